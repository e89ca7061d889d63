#pragma once
// How floating numbers write values: whole below a thousand ("7", "-250", "999"); from a thousand
// on, one decimal and a suffix: K (thousands), M (millions), B (billions), T (trillions). The decimal
// is cut, not rounded, and dropped when it is 0:
//   1 000 -> "1K"   1 250 -> "1.2K"   999 999 -> "999.9K"   1 999 999 -> "1.9M"   -45 600 -> "-45.6K"
// Cutting means a number never reads larger than it is.

#include <string>

namespace Engine {

std::string FormatCompactNumber(long long value);

} // namespace Engine
