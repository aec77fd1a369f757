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

// n rounded half away from zero to `decimals` places, as round() of the reports does.
double roundTo(double n, int decimals);

}  // namespace xbase
