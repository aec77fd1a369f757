#pragma once

#include <string>
#include <string_view>

namespace xbase {

// str(n, width, decimals): n rounded half away from zero to `decimals` places, right-aligned in
// `width` characters; a number that does not fit gives `width` asterisks. Negative zero prints as
// 0.
std::string str(double n, int width = 10, int decimals = 0);
// str() into exactly `width` bytes at `out`; false when the number does not fit (the bytes are
// then asterisks).
bool strInto(double n, int width, int decimals, char* out);

// val(text): the number at the start of the text after leading blanks ("  12.50xyz" -> 12.5);
// 0 when there is none.
double val(std::string_view text);

// 10^0 .. 10^22, each an exact double.
inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// n rounded half away from zero to `decimals` places, as round() of the reports does.
double roundTo(double n, int decimals);

}  // namespace xbase
