#pragma once
// The name of a parameterised test's case: the case's own `name`, or the text of a string
// parameter ("ADD", "T11"). Names stay the same from run to run and are plain gtest names
// (letters, digits and underscores), so ctest lists them as they are.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace kn::test {

struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        if constexpr (std::is_convertible_v<Param, const char*>)
            return info.param;
        else
            return info.param.name;
    }
};

} // namespace kn::test
