#pragma once
// Every notice screen registered for its type, as the program registers them at start-up.

#include "screens/t11/t11_screen.h"
#include "screens/t12/t12_screen.h"
#include "screens/t13/t13_screen.h"
#include "screens/t14/t14_screen.h"

namespace kn::test {

inline void RegisterEveryScreen()
{
    RegisterT11Screen();
    RegisterT12Screen();
    RegisterT13Screen();
    RegisterT14Screen();
}

} // namespace kn::test
