#pragma once

#include <vector>

#include "chart/engine/indicators.h"
#include "platform/xbase/date.h"

namespace chart {

// Bars and warm-up rows for the tests: day i (from 0) is 2 January 2019 plus i days; rows are
// made newest first, as the loading hands them to the indicator lines.
inline xbase::Date testDay(int i) {
  return xbase::Date::fromYmd(2019, 1, 2).addDays(i);
}

// `closes` oldest first; the newest `visible` of them become bars, the older ones warm-up rows.
// High and low are the close unless `spread` widens them.
struct TestRows {
  std::vector<DlyAryRow> visible;
  std::vector<DlyExtentRow> warmUp;
};
inline TestRows testRows(const std::vector<double>& closes, size_t visible, double spread = 0) {
  TestRows rows;
  for (size_t k = closes.size(); k-- > 0;) {
    PriceRow p;
    p.date = testDay(static_cast<int>(k));
    p.close = closes[k];
    p.high = closes[k] + spread;
    p.low = closes[k] - spread;
    if (closes.size() - k <= visible) {
      DlyAryRow r;
      static_cast<PriceRow&>(r) = p;
      rows.visible.push_back(r);
    } else {
      DlyExtentRow r;
      static_cast<PriceRow&>(r) = p;
      rows.warmUp.push_back(r);
    }
  }
  return rows;
}

inline std::vector<double> values(const IndicatorLine& line) {
  std::vector<double> out;
  for (const IndicatorRow& r : line) {
    out.push_back(r.value);
  }
  return out;
}

}  // namespace chart
