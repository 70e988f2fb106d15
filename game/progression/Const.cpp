#include "game/progression/Const.h"

#include <algorithm>
#include <cstddef>

namespace Vantorel {

int Const::AirlineIndex(int airlineLevel)
{
    const int last = static_cast<int>(AIRLINE_INCREASE_PERCENT.size()) - 1;
    // Compare before subtracting so that INT_MIN cannot overflow.
    if (airlineLevel < 1) {
        return 0;
    }
    return std::min(airlineLevel - 1, last);
}

float Const::AirlineMultiplier(int airlineLevel)
{
    return AIRLINE_INCREASE_PERCENT[static_cast<std::size_t>(AirlineIndex(airlineLevel))];
}

} // namespace Vantorel
