#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chart/engine/chart_state.h"
#include "platform/xbase/date.h"

namespace chart {

// One stored row of DLYSUMY as the loading reads it.
struct DaySourceRow {
  xbase::Date date;
  double high = 0;
  double low = 0;
  double close = 0;
  double shares = 0;
  double preClo = 0;
  bool suspended = false;
};

// What the loading looks up per day: the market index points and turnover (0 for a day without a
// market row), the news flag and the own-trade mark.
struct DayLookups {
  std::function<double(xbase::Date)> hsiPoints;
  std::function<double(xbase::Date)> hsiTurnover;
  std::function<bool(xbase::Date)> news;
  std::function<char(xbase::Date)> tradeMark;  // null: no own trades
  // Called with the progress text (" >" repeated 1 to 7 times, 14 characters) on each Monday.
  std::function<void(const std::string&)> progress;
};

// Turns a stock's rows, read newest first by `next` (false: no more rows), into the bars
// (xDlyAry), the warm-up rows (xDlyExtent) and the index rows (xHsiAry) of `state`, for its chart
// type, bar count xScrRecMax and volume toggle; reads at most xScrRecMax + `warmUp` rows on a
// daily chart, the days of as many weeks or months otherwise. A week closes at its Monday (the
// days of a week without a Monday row join the week before) and a month at its first row; the
// rows older than the last closed week or month are dropped. A week or month carries the date of
// its oldest row, the highest high, lowest low and average close, previous close and shares of its
// trading days (suspended days count only for the average index and market turnover, over all its
// days); a week or month with no trading day is a suspended bar without prices. The rows are
// left newest first; the repair and the indicator lines follow (loadDayArrays).
void readDayRows(ChartState& state, int warmUp, const std::function<bool(DaySourceRow&)>& next,
                 const DayLookups& lookups);

// The repair (FILLDLYARY500 of bars and warm-up rows), the indicator lines switched on (moving
// averages, RSI and MACD of panel A, and of panel B when it is shown), then the bars and the index
// rows put oldest first. A MACD panel whose periods break the rule is not computed; `macdError`
// is then called once per such panel.
void finishDayArrays(ChartState& state, const std::function<void()>& macdError);

// The warm-up count of the lines in use (see warmUpCount).
int warmUpRows(const ChartState& state);

// The progress text of step 1 to 7.
std::string progressText(int step);

}  // namespace chart
