#pragma once

#include <string>
#include <vector>

#include "platform/xbase/date.h"

namespace chart {

// The price part of a chart row: date, high, low, close.
struct PriceRow {
  xbase::Date date;
  double high = 0;
  double low = 0;
  double close = 0;
};

// A bar of the chart (DlyAryRow): one day, or one week or month on a weekly or monthly chart.
struct DlyAryRow : PriceRow {
  double volume = 0;  // -99.0 marks a suspended day
  bool news = false;
  double preClo = 0;
  char tradeMark = ' ';  // first letter of the own trade's direction, or a blank
};
inline constexpr double kSuspendedVolume = -99.0;

// An older row that only warms up the indicators (DlyExtentRow).
struct DlyExtentRow : PriceRow {
  double shares = 0;
};

// A value of an indicator line (IndicatorRow). A filler row of a MACD line has the empty date and
// the value 0: it stands for a day whose history is too short for a value.
struct IndicatorRow {
  xbase::Date date;
  double value = 0;
  bool filler() const { return date.isEmpty(); }
  friend bool operator==(const IndicatorRow&, const IndicatorRow&) = default;
};
using IndicatorLine = std::vector<IndicatorRow>;

// FILLDLYARY500: repairs rows ordered newest first, in place. A row whose close is 0 takes the
// close of the nearest older row that has one as its high, low and close; when no older row has a
// close, the repair stops there and that row and all older ones stay as they are. A row with a
// close but a high or a low of 0 gets the close there. Only date, high, low and close are read;
// an empty list stays empty.
void FILLDLYARY500(std::vector<DlyAryRow>& rows);
void FILLDLYARY500(std::vector<DlyExtentRow>& rows);

// CALCMALINE: the simple moving average of the close over `length` rows. `visible` and `warmUp`
// are ordered newest first and every warm-up row is older than every visible row; they are joined
// (visible, then warm-up) and each joined row from the newest gets the plain average of its close
// and the closes of the length - 1 older joined rows that exist, rounded half up to 3 decimals
// (ROUNDZNQ). At most `rowCount` rows are made, at least one when there is a row at all; the
// result is sorted oldest first. A length below 1 averages no close and gives 0 for every row.
// The MA crossover scan calls it with rows of its own {date, 0, 0, close}, no warm-up rows and
// the days of its period as the row count.
void CALCMALINE(const std::vector<DlyAryRow>& visible, const std::vector<DlyExtentRow>& warmUp,
                IndicatorLine& result, int length, int rowCount);

// CALCRSILINE: the RSI over the last `length` day-to-day changes ending on each day, as plain sums:
// 100 x gains / (gains + losses), rounded half up to 2 decimals; 50.0 when the window holds no
// gain and no loss (the oldest row, a flat price, a length below 1). Rows, row count and order as
// for CALCMALINE; the chart passes xScrRecMax as the row count.
void CALCRSILINE(const std::vector<DlyAryRow>& visible, const std::vector<DlyExtentRow>& warmUp,
                 IndicatorLine& result, int length, int rowCount);

// The three MACD lines of one indicator panel and their limits.
struct MacdLines {
  IndicatorLine signal;
  IndicatorLine macd;
  IndicatorLine osc;
  double max = -9999.0;  // highest value of the MACD and signal lines
  double min = 9999.0;
  double oscMax = -9999.0;
  double oscMin = 9999.0;
  // True when no day carries a value (the limits keep their starting values).
  bool empty() const { return max < min; }
};

// The rule under which MACD is computed and drawn: the signal period is not greater than the
// smaller of the two EMA periods.
bool macdPeriodsValid(int first, int second, int third);

// CALCMACDRTN: the MACD of the demand index (high + low + 2 x close) / 4: the EMA of the first
// period minus the EMA of the second, its signal line (the EMA of the third period over the MACD
// values) and the oscillator (MACD minus signal). Each EMA is seeded with the plain average of its
// n oldest values; demand index, smoothing factor, seeds and EMA values are rounded half up to 6
// decimals. Each line gets exactly one row per visible row, oldest first: the newest days carry
// values, the oldest days without enough history carry filler rows at the start. A period below 1
// gives filler rows only.
void CALCMACDRTN(const std::vector<DlyAryRow>& visible, const std::vector<DlyExtentRow>& warmUp,
                 MacdLines& lines, int first, int second, int third);

// The days of history before the oldest bar that the lines in use need (the warm-up count): the
// longest period among the lines switched on, where a panel showing MACD counts all its periods
// (its second as twice the larger of the second and the third) and needs at least the longer EMA
// period plus the signal period, so that every visible day carries a MACD value.
struct LineSwitches {
  bool ma[3] = {false, false, false};
  bool taA[3] = {false, false, false};
  bool taB[3] = {false, false, false};
};
struct LinePeriods {
  int ma[3] = {0, 0, 0};
  int taA[3] = {0, 0, 0};
  int taB[3] = {0, 0, 0};
};
int warmUpCount(const std::string& taTypeA, const std::string& taTypeB,
                const LineSwitches& switches, const LinePeriods& periods);

}  // namespace chart
