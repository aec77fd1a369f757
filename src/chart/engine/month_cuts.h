#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chart/engine/chart_state.h"
#include "platform/xbase/date.h"

namespace chart {

// The month cut days from `from` to `to`: the working days (no Saturday, Sunday or non-trade day)
// are listed, the first working day of each month is found (never the first of the list), and
// each month's cut day is the working day `shift` places after it (before it when negative);
// months whose cut day would leave the list give none.
std::vector<xbase::Date> monthCutDays(xbase::Date from, xbase::Date to, int shift,
                                      const std::function<bool(xbase::Date)>& nonTradeDay);

// GENMTHCUTDAYARY: the cut days around the bars (60 days either side), the non-trade days read
// from RESTDAY (opened shared for the call); none when RESTDAY cannot be opened.
std::vector<xbase::Date> GENMTHCUTDAYARY(const ChartState& s);

// DRAWMONTHCUTLINE: a pale grey line from the bottom of the lowest panel to the top of the price
// panel at each bar whose date is a cut day; the picture is kept as oScrFull. Nothing without bars.
void DRAWMONTHCUTLINE(ChartState& s);
// The same with the cut days given.
void drawMonthCutLines(ChartState& s, const std::vector<xbase::Date>& cutDays);

}  // namespace chart
