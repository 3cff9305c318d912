#pragma once
// A variable replaced for as long as the guard lives, its old value put back after: how the
// tests fix what a process-wide setting reports (the user name, the regional formats, the
// SQLite library verdict).

#include <utility>

namespace kn {

template <typename T>
class ScopedValue {
public:
    ScopedValue(T& place, T value) : m_place(place), m_saved(std::exchange(place, std::move(value))) {}
    ~ScopedValue() { m_place = std::move(m_saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_place;
    T m_saved;
};

} // namespace kn
