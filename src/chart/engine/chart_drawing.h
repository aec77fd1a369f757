#pragma once

#include <string>

#include "chart/engine/chart_state.h"
#include "platform/gfx/font.h"
#include "platform/xbase/date.h"

namespace chart {

// The drawing of a chart into its presentation space state.oPs. Pixels of the drawing area,
// origin at its bottom left, y upwards; the bar of position i (from 1) of xDlyAry stands at
// x = xInnerX1 + (i - 1) x xXLocInc. Values are mapped onto the panels by the scale limits; a
// flat range (every value on screen equal) maps onto the panel's top line, and no mapping turns
// an infinite or undefined number into a pixel.

// ---- Mappings
// A price onto the price panel: xInnerY4 - INT(320 x (xQuoteMax - price) / xQuoteDiff).
int priceY(const ChartState& s, double price);
// An index value onto the price panel with xHsiMax and xHsiDiff.
int indexY(const ChartState& s, double value);
// INT() of a computed pixel position: truncated towards zero; an undefined number gives 0 and a
// huge one is held far outside any surface.
int pixelInt(double value);

// ---- Scale limits, frame and axes
// FINDMAXMINPRICE: empties xBarAry, forgets the cursor line and computes the price and volume
// limits over the bars (rows with a high above 0; volumes above 0), and the index limits while
// the index line is on.
void FINDMAXMINPRICE(ChartState& s);
// DRAWGRID: the frame, the dotted grid when xHasGrid is "Y", the today and magnifier captions;
// saves the frame as oScrGrid and the whole picture as oScrFull. When oScrGrid exists it is only
// drawn back.
void DRAWGRID(ChartState& s, xbase::Date today = xbase::Date::today());
// PUSHSCRMISC: saves the empty backgrounds of the message line, the period, the code and the
// mouse date (after the frame is drawn).
void PUSHSCRMISC(ChartState& s);
// SAYYVOLUP: the five price labels.
void SAYYVOLUP(ChartState& s);
// SAYYVOLLO: the largest and smallest volume with their units.
void SAYYVOLLO(ChartState& s);
// ONLY4CHAR: the first four characters of a text longer than four that holds a ".".
std::string ONLY4CHAR(const std::string& text);
// The shortened volume text and its unit (" ", "K", "M", "B"), as SAYYVOLLO writes them.
struct VolumeLabel {
  std::string text;
  std::string unit;
};
VolumeLabel volumeLabel(double value);
// SAYHSITURNOVER: the five labels of the index axis.
void SAYHSITURNOVER(ChartState& s);
// DRAWDATE: the date labels under the panels and the shown period (needs a bar).
void DRAWDATE(ChartState& s);

// ---- Bars, lines and markers
// DRAWBAR: every bar (or the close line), the volume bars and markers, news ticks and own-trade
// letters when panel A shows the volume; fills xBarAry.
void DRAWBAR(ChartState& s);
// SAYDLYPCN: the daily change in percent as stacked digits under the price panel. A day without
// a previous close gets no digits; a change of 1,000 % or more shows 999.
void SAYDLYPCN(ChartState& s);

// ---- Indicator lines and panels
void SAYMALINE(ChartState& s, const IndicatorLine& line, int color);
void SAYRSISCALE(ChartState& s, int bottom, int top);
void SAYRSILINE(ChartState& s, int bottom, int top, const IndicatorLine& line, int color);
// SAYMACDYVAL: widens the limits (so that they hold 0 and are not equal), writes the labels and
// the dotted guides. The widened limits are written back.
void SAYMACDYVAL(ChartState& s, int bottom, int top, double& lowest, double& highest);
// SAYOSCLINE: the oscillator bars on the zero line (0 mapped as the MACD lines map it).
void SAYOSCLINE(ChartState& s, int bottom, int top, double oscLowest, double oscHighest,
                double lowest, double highest, const IndicatorLine& osc);
// SAYMACDLINE: the signal line (blue) and the MACD line (red); filler rows are not drawn.
void SAYMACDLINE(ChartState& s, int bottom, int top, double lowest, double highest,
                 const IndicatorLine& signal, const IndicatorLine& macd);
// The text of a MACD label: right-aligned in six characters, three decimals (wider when the
// value needs it); `zeroFix` writes "-0.000" as " 0.000".
std::string macdLabel(double value, bool zeroFix);

// ---- Index overlay, name line and monitor level
void DRAWHSIVOLBAR(ChartState& s);
// SAYSTKNAME: the name line, with the place in the chart code list when there is one.
void SAYSTKNAME(ChartState& s);
// SAYMONLEVEL: the font and caption of the monitor-level button.
struct ButtonCaption {
  gfx::Font font;
  std::string caption;
};
ButtonCaption SAYMONLEVEL(const ChartState& s);

// ---- Texts of the message line and the code area
// SAYMSGLN: clears the message line and writes `text` at its start.
void SAYMSGLN(ChartState& s, const std::string& text);
// SAYMSGLN for a text no longer than the one on the line: only the start of the line that such a
// text covers (kMessageStartWidth pixels) is cleared.
inline constexpr int kMessageStartWidth = 160;
void sayOnMessageLineStart(ChartState& s, const std::string& text);
// Writes `text` at `at` in the font and colour of the typed code (xoFont13, xBlackYellow), which
// stay selected: the code, the last-date mark and "Not Found ! " beside it.
void sayInCodeFont(ChartState& s, gfx::Point at, const std::string& text);
// "Not Found ! " on the message line's base line, for a code the stock master does not hold.
void sayNotFound(ChartState& s);
// CHKLASTDATE: "*" when the first day read is not the end date, else " ", beside the code.
void CHKLASTDATE(ChartState& s, xbase::Date first, xbase::Date end);
// The MACD periods of a panel between `bottom` and `top` that break the rule (signal period
// above one of the average periods): "MACD value error ! " in red across the middle of the
// panel, where it stays with the picture (the message line is cleared after every load).
void sayMacdError(ChartState& s, int bottom, int top);

}  // namespace chart
