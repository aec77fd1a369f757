#include "platform/xbase/number_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace xbase {
namespace {

// Powers of ten up to the widest decimal part a field can hold.
double powerOfTen(int n) {
  static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  return (n >= 0 && n <= 18) ? kPowers[n] : std::pow(10.0, n);
}

// Doubles from 2^52 up have no fractional bits: they are whole already.
constexpr double kWholeFrom = 4503599627370496.0;

// |n| * 10^decimals rounded half away from zero. A scaled value a few units in the last place
// below a half counts as the half, so binary near-halves (2.675 is stored as 2.67499999...,
// 1.15 * 3 computes as 3.4499999999999997) round the way the decimal text reads. The margin is
// relative to the value's own precision, never wider than 1/16, so the real fraction .49 of a
// large amount still rounds down.
double scaledMagnitude(double n, int decimals) {
  double scaled = std::fabs(n) * powerOfTen(decimals);
  if (!(scaled < kWholeFrom)) {
    return scaled;
  }
  double whole = std::floor(scaled);
  double margin = std::min(scaled * 4 * DBL_EPSILON, 1.0 / 16);
  return (scaled - whole >= 0.5 - margin) ? whole + 1 : whole;
}

}  // namespace

double roundTo(double n, int decimals) {
  double r = scaledMagnitude(n, decimals) / powerOfTen(decimals);
  return n < 0 ? -r : r;
}

std::string str(double n, int width, int decimals) {
  if (width <= 0) {
    return std::string();
  }
  if (decimals < 0) {
    decimals = 0;
  }
  std::string text;
  double mag = std::isfinite(n) ? scaledMagnitude(n, decimals) : HUGE_VAL;
  if (mag < 9e18) {
    auto units = static_cast<uint64_t>(mag);
    std::string digits = std::to_string(units);
    if (decimals > 0) {
      if (digits.size() <= static_cast<size_t>(decimals)) {
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
      }
      digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
    }
    text = (n < 0 && units != 0) ? "-" + digits : digits;
  }
  if (text.empty() || text.size() > static_cast<size_t>(width)) {
    return std::string(static_cast<size_t>(width), '*');
  }
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

double val(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  // Only [+-]digits[.digits] counts: no exponent, hexadecimal, "inf" or "nan".
  size_t end = i;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) {
    ++end;
  }
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
    ++end;
  }
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      ++end;
    }
  }
  std::string buf(text.substr(i, end - i));
  return std::strtod(buf.c_str(), nullptr);
}

}  // namespace xbase
