#pragma once

#include <optional>
#include <string>

#include "chart/engine/chart_state.h"
#include "platform/xbase/date.h"

namespace chart {

// The read-outs of one day of the chart on the message line below the panels. A point with
// abscissa x hits bar i of xBarAry when its x + 1 - h <= x <= its x + 1 + h, h = INT(xXLocInc / 2),
// trying the bars from the oldest.

// The index (from 0) of the first bar that `x` hits; none when no bar is hit.
std::optional<size_t> hitBar(const ChartState& s, double x);

// SAYCLOSEPRICEFULL: the click read-out at (x, y): turns the magnifier off, moves the cursor line
// to the bar under x (over the bar's own span when xIndLineX is "S", through all panels
// otherwise), writes the day line and, on a screen at least 1024 wide, panel A's RSI or MACD
// values of that day.
void SAYCLOSEPRICEFULL(ChartState& s, double x, double y);
// SAYCLOSEPRICELINE: the day line of bar `row` (from 1); sets xPreEndDate.
void SAYCLOSEPRICELINE(ChartState& s, size_t row);
// SEARCHHSIARY: the index value of `date`, or -99.
double SEARCHHSIARY(const ChartState& s, xbase::Date date);
// MOVELEFTRIGHTKEY: moves the keyboard cursor one bar ("LEFT", else right) and reads it out.
void MOVELEFTRIGHTKEY(ChartState& s, const std::string& key);
// SAYMAGNIFYDATE: the date box of the bar under (x, y) at (boxX, boxY).
void SAYMAGNIFYDATE(ChartState& s, double x, double y, int boxX, int boxY);
// SAYDATEONMOUSEMOVE: the date and weekday digit of the bar under the pointer (x, y) in the area
// at (xOuterX2 - 135, xInnerY1 - 40), its background put back first. Nothing changes while no day
// is loaded, the pointer is above or below the panels or it hits no bar.
void SAYDATEONMOUSEMOVE(ChartState& s, double x, double y);
// The text of the magnifier's date box for bar `row` (from 1): "15/03/2019(5) $1.230 500".
std::string magnifyText(const ChartState& s, size_t row);
// DRAWTEXTBOX: `text` on a box of `boxColor` at `at`, in xoFont12 and xRedGreen.
void DRAWTEXTBOX(ChartState& s, gfx::Point at, const std::string& text, int boxColor);
// SAYDIFFPRICE: the dates and closes at the two ends of a trend line and the change between them.
void SAYDIFFPRICE(ChartState& s, std::optional<double> x1, std::optional<double> x2);

}  // namespace chart
