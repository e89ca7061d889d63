#pragma once
// Sums of amounts that stop at the ends of the 32-bit range instead of wrapping round: a reward
// added to a full wallet must not turn it negative.

#include <climits>

namespace Loomwork::Modules::Shared {

inline int SaturatingAdd(int a, int b)
{
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

inline int SaturatingSubtract(int a, int b)
{
    long long difference = static_cast<long long>(a) - b;
    if (difference > INT_MAX) return INT_MAX;
    if (difference < INT_MIN) return INT_MIN;
    return static_cast<int>(difference);
}

} // namespace Loomwork::Modules::Shared
