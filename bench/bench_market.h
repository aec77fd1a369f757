#pragma once

// The made-up market of the benchmarks: trading days and each stock's daily prices and volumes,
// the same for a given stock and day in every run and every benchmark.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/xbase/date.h"

namespace bench_market {

// A size from the environment (TOLVO_BENCH_STOCKS, ...), else `fallback`.
inline int envInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') {
    return fallback;
  }
  int v = std::atoi(text);
  return v > 0 ? v : fallback;
}

inline uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Monday to Friday from 2 January 2015 on, oldest first.
inline std::vector<xbase::Date> tradingDays(int count) {
  std::vector<xbase::Date> days;
  xbase::Date d = xbase::Date::fromYmd(2015, 1, 2);
  while (static_cast<int>(days.size()) < count) {
    int dow = d.dayOfWeek();
    if (dow != 1 && dow != 7) {
      days.push_back(d);
    }
    d = d.addDays(1);
  }
  return days;
}

inline double thousandths(uint64_t n) {
  return static_cast<double>(n) / 1000.0;
}

struct DailyRow {
  bool suspended;
  double closeBid, closeAsk, high, low, close, preClose;
  double shaTrade, turnOver;
};

// A stock's row of a day: a close from 0.80 to 1.25 times the stock's own price level (0.010 to
// 500.009), so that a day moves a close by 56 % at most, as on a real market; a previous close
// up to 0.199 above it, one suspension in about 97 rows, shares up to two thousand million.
inline DailyRow makeRow(int stock, int day) {
  uint64_t h = mix((static_cast<uint64_t>(stock) << 32) | static_cast<uint32_t>(day));
  DailyRow r;
  const uint64_t level = 10 + mix(static_cast<uint64_t>(stock)) % 500'000;
  const uint64_t closeMilli = std::max<uint64_t>(10, level * (800 + h % 451) / 1000);
  r.close = thousandths(closeMilli);
  r.high = thousandths(closeMilli + (h >> 20) % 5'000);
  r.low = thousandths(closeMilli - std::min<uint64_t>(closeMilli - 1, (h >> 32) % 5'000));
  r.preClose = thousandths(closeMilli + (h >> 12) % 200);
  r.closeBid = r.low;
  r.closeAsk = r.high;
  h = mix(h);
  r.suspended = h % 97 == 0;
  r.shaTrade = r.suspended ? 0.0 : static_cast<double>(h % 2'000'000'000ULL);
  r.turnOver = std::round(r.shaTrade * r.close);
  return r;
}

}  // namespace bench_market
