#include "platform/xbase/number_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace xbase {
namespace {

// Powers of ten up to the widest decimal part a field can hold.
double powerOfTen(int n) {
  return (n >= 0 && n <= 18) ? kPowersOfTen[n] : std::pow(10.0, n);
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

bool strInto(double n, int width, int decimals, char* out) {
  if (width <= 0) {
    return true;
  }
  decimals = std::max(decimals, 0);
  // A whole number without decimals (codes, counts, shares) is its own rounding.
  const double a = std::fabs(n);
  const double mag =
      decimals == 0 && a < kWholeFrom && a == static_cast<double>(static_cast<int64_t>(a)) ? a
      : std::isfinite(n) ? scaledMagnitude(n, decimals)
                         : HUGE_VAL;
  if (mag < 9e18) {
    // Right to left: the decimals and the point, the digits before it (at least one), the sign,
    // then blanks. Each step first checks that the field has room left.
    auto rest = static_cast<uint64_t>(mag);
    const bool negative = n < 0 && rest != 0;
    char* p = out + width;
    bool room = decimals < width;
    for (int k = 0; room && k < decimals; ++k) {
      *--p = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    if (room && decimals > 0) {
      *--p = '.';
      room = p != out;
    }
    while (room) {
      *--p = static_cast<char>('0' + rest % 10);
      rest /= 10;
      if (rest == 0 || p == out) {
        room = rest == 0;
        break;
      }
    }
    if (room && negative) {
      room = p != out;
      if (room) {
        *--p = '-';
      }
    }
    if (room) {
      while (p != out) {
        *--p = ' ';
      }
      return true;
    }
  }
  std::memset(out, '*', static_cast<size_t>(width));
  return false;
}

std::string str(double n, int width, int decimals) {
  if (width <= 0) {
    return std::string();
  }
  std::string text(static_cast<size_t>(width), ' ');
  strInto(n, width, decimals, text.data());
  return text;
}

double val(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') {
    ++p;
  }
  // Only [+-]digits[.digits] counts: no exponent, hexadecimal, "inf" or "nan". The digits are
  // gathered into a whole number as they are passed.
  const char* const start = p;
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }
  uint64_t digits = 0;
  int count = 0;
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d >= 10) {
      break;
    }
    digits = digits * 10 + d;
    ++count;
  }
  int decimals = 0;
  if (p != end && *p == '.') {
    for (++p; p != end; ++p) {
      const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (d >= 10) {
        break;
      }
      digits = digits * 10 + d;
      ++count;
      ++decimals;
    }
  }
  if (count == 0) {
    return 0.0;
  }
  // Up to 15 digits and 22 decimals: the digits as a whole number and the power of ten are both
  // exact doubles, so one division gives the correctly rounded value, as strtod() does.
  if (count <= 15 && decimals <= 22) {
    double v = static_cast<double>(digits) / kPowersOfTen[decimals];
    return negative ? -v : v;
  }
  std::string buf(start, p);
  return std::strtod(buf.c_str(), nullptr);
}

}  // namespace xbase
