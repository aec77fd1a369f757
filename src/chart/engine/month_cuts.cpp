/*
 * Finds the days on which month boundary lines are drawn and draws them across the bar panels.
 * monthCutDays lists the working days, marks the first one of each month and shifts that mark by
 * the configured count. GENMTHCUTDAYARY feeds it the RESTDAY table as the source of non-trade
 * days, using the bars' date span widened on both sides, then closes the table and reselects the
 * previous work area. drawMonthCutLines walks the bars at their screen steps and keeps the
 * finished picture in oScrFull.
 */
#include "chart/engine/month_cuts.h"

#include <algorithm>
#include <cstdlib>

#include "chart/engine/chart_tables.h"
#include "common/table_access.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/workspace.h"

namespace chart {
namespace {

// The margin keeps months near the first or last bar in range when the shift moves the cut day
// across the span's edge.
constexpr int kMarginDays = 60;

}  // namespace

std::vector<xbase::Date> monthCutDays(xbase::Date from, xbase::Date to, int shift,
                                      const std::function<bool(xbase::Date)>& nonTradeDay) {
  std::vector<xbase::Date> days;
  // The loop also ends if a date turns empty.
  for (xbase::Date d = from; !d.isEmpty() && d <= to; d = d.addDays(1)) {
    int weekday = d.dayOfWeek();
    if (weekday == 1 || weekday == 7 || (nonTradeDay && nonTradeDay(d))) {
      continue;
    }
    days.push_back(d);
  }
  std::vector<bool> monthStart(days.size(), false);
  int previous = 99;
  // Scanning from the newest day back, the day of month falls within a month; when it does not
  // fall (a 31 after a 2), days[i + 1] was the first working day of the later month. Resetting to
  // 99 lets the older month start a new run; the first step can never mark, so i + 1 stays in
  // range.
  for (size_t i = days.size(); i-- > 0;) {
    int day = days[i].day();
    if (day < previous) {
      previous = day;
    } else {
      monthStart[i + 1] = true;
      previous = 99;
    }
  }
  std::vector<xbase::Date> cuts;
  long n = static_cast<long>(days.size());
  long k = shift;
  // Index i runs from |shift| to n - |shift| - 1, so i + shift stays inside the list; a month
  // start within |shift| of either end gives no cut, whatever the sign.
  for (long i = std::labs(k); i < n - std::labs(k); ++i) {
    if (monthStart[static_cast<size_t>(i)]) {
      cuts.push_back(days[static_cast<size_t>(i + k)]);
    }
  }
  return cuts;
}

std::vector<xbase::Date> GENMTHCUTDAYARY(const ChartState& s) {
  if (s.xDlyAry.empty()) {
    return {};
  }
  xbase::Workspace& ws = xbase::Workspace::active();
  xbase::WorkArea* previous = ws.current();
  // When the table cannot be opened nothing was changed, so no reselection is needed.
  if (!common::SNETUSE(tableFile("RESTDAY"), false, 2)) {
    return {};
  }
  xbase::WorkArea* rest = ws.find("RESTDAY");
  rest->clearIndexes();
  // If the index cannot be added, no day counts as non-trade; the list is still built but thrown
  // away below.
  bool indexed = rest->addIndex("RESTDAY1").ok();
  auto nonTrade = [&](xbase::Date d) {
    // A day is non-trade when a seek on its key through that index finds a record.
    return indexed && rest->seek(xbase::descendText(d.dtos())).ok() && rest->found();
  };
  std::vector<xbase::Date> cuts =
      monthCutDays(s.xDlyAry.front().date.addDays(-kMarginDays),
                   s.xDlyAry.back().date.addDays(kMarginDays), s.xMthCutDay, nonTrade);
  ws.close("RESTDAY");
  // The earlier area is reselected only if it is still open as the same object under its alias.
  if (previous != nullptr && ws.find(previous->alias()) == previous) {
    (void)ws.select(previous->alias());
  }
  if (!indexed) {
    return {};
  }
  return cuts;
}

void drawMonthCutLines(ChartState& s, const std::vector<xbase::Date>& cutDays) {
  s.oPs.setColor(color::kPaleGrey);
  // Bars are oldest first by now, so x moves right one bar step at a time from the left edge.
  int x = s.xInnerX1;
  for (const DlyAryRow& r : s.xDlyAry) {
    if (std::find(cutDays.begin(), cutDays.end(), r.date) != cutDays.end()) {
      s.oPs.line({x, s.xInnerY1}, {x, s.xInnerY4});
    }
    x += s.xXLocInc;
    // Bars past the right edge of the inner area get no line.
    if (x > s.xInnerX2) {
      break;
    }
  }
  // This saved screen is what the cursor readout restores columns and the magnify view from.
  s.oScrFull = s.oPs.save({0, 0}, {s.xOuterX2, s.xOuterY2});
}

void DRAWMONTHCUTLINE(ChartState& s) {
  if (s.xDlyAry.empty()) {
    return;
  }
  drawMonthCutLines(s, GENMTHCUTDAYARY(s));
}

}  // namespace chart
