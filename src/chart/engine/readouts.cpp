/*
 * Shows readouts for the bar under the mouse or keyboard cursor on the message line above the
 * chart, and draws the cursor line. Bars are found by x through hitBar on xBarAry; the index value
 * comes from xHsiAry and the indicator values from the panel's lines at the same row. Earlier
 * drawings are wiped by restoring saved pictures: oScrMsgLn for the message line, oScrFull and
 * oScrIndLnV for the cursor column, oScrMouse for the date under the mouse. drawMonthCutLines must
 * have stored oScrFull before these readouts restore from it.
 */
#include "chart/engine/readouts.h"

#include <cmath>

#include "chart/engine/chart_drawing.h"
#include "common/date_helpers.h"
#include "common/display_helpers.h"
#include "common/language.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"

namespace chart {
namespace {

using kit::literals::operator""_b5;

std::string dayWithWeekday(xbase::Date d) {
  return d.toText() + "(" + common::DOWSTR(d) + ")";
}

std::string noBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') {
      out += c;
    }
  }
  return out;
}

// Writes at an offset from xInnerX1 on the message line's base line.
void at(ChartState& s, int offset, int color, const std::string& text) {
  s.oPs.setColor(color);
  // The base line sits 58 pixels above the top of the price panel.
  s.oPs.text({s.xInnerX1 + offset, s.xInnerY1 - 58}, text);
}

void clearMessageLine(ChartState& s) {
  if (!s.oScrMsgLn.isNull()) {
    // The saved strip is put back 71 pixels above the panel top to erase the previous readout; the
    // font is set in either case.
    s.oPs.restore({s.xInnerX1, s.xInnerY1 - 71}, s.oScrMsgLn);
  }
  s.oPs.setFont(s.font(FontId::k08));
}

std::string valueAt(const IndicatorLine& line, size_t i, int decimals, int width) {
  // A row past the end of the line shows as empty text.
  if (i >= line.size()) {
    return {};
  }
  if (decimals < 0) {
    return common::CUTRZERO(line[i].value);
  }
  return noBlanks(xbase::str(line[i].value, width, decimals));
}

}  // namespace

std::optional<size_t> hitBar(const ChartState& s, double x) {
  // Each bar claims half a step either side: a step of 6 and x1 at 100 covers x from 97 to 103; a
  // point shared by two bars goes to the first.
  int h = s.xXLocInc / 2;
  for (size_t i = 0; i < s.xBarAry.size(); ++i) {
    if (s.xBarAry[i].x1 - h <= x && x <= s.xBarAry[i].x1 + h) {
      return i;
    }
  }
  return std::nullopt;
}

double SEARCHHSIARY(const ChartState& s, xbase::Date date) {
  for (const HsiAryRow& h : s.xHsiAry) {
    if (h.date == date) {
      return h.points;
    }
  }
  // -99 when no index row has that date.
  return -99;
}

void SAYCLOSEPRICELINE(ChartState& s, size_t row) {
  // The row is counted from 1, so 0 and anything past the last bar are ignored.
  if (row < 1 || row > s.xBarAry.size()) {
    return;
  }
  const BarAryRow& bar = s.xBarAry[row - 1];
  std::string index = common::CUTRZERO(SEARCHHSIARY(s, bar.date));
  clearMessageLine(s);
  bool eng = common::english();
  std::string volumeLabel = s.xToggleVol == "HSI" ? "HSI$" : (eng ? "Vo:" : "數:"_b5);
  at(s, 120, color::kPaleGrey, eng ? "Hi:" : "高:"_b5);
  at(s, 205, color::kPaleGrey, eng ? "Lo:" : "低:"_b5);
  at(s, 290, color::kPaleGrey, eng ? "Co:" : "收:"_b5);
  at(s, 375, color::kPaleGrey, volumeLabel);
  at(s, 525, color::kPaleGrey, "HSI");
  int value = s.colors.xRedGreen;
  at(s, 0, value, dayWithWeekday(bar.date));
  at(s, 145, value, bar.high);
  at(s, 230, value, bar.low);
  at(s, 315, value, bar.close);
  at(s, 405, value, noBlanks(bar.volume));
  at(s, 560, value, index);
  // Records the bar whose readout was last written.
  s.xPreEndDate = bar.date;
}

void SAYCLOSEPRICEFULL(ChartState& s, double x, double y) {
  if (s.xDlyAry.empty()) {
    return;
  }
  // An open magnified view is closed and the whole saved chart restored before the cursor is
  // drawn.
  if (s.xMagnifyRatio > 0) {
    s.xMagnifyRatio = 0;
    s.oPs.restore({0, 0}, s.oScrFull);
  }
  if (y < s.xInnerY1 || y > s.xInnerY4) {
    return;
  }
  std::optional<size_t> hit = hitBar(s, x);
  if (!hit) {
    return;
  }
  const BarAryRow& bar = s.xBarAry[*hit];
  int bx = bar.x;
  // The strip saved under the old cursor is put back first, then the new column is copied from
  // oScrFull and saved before the green line is drawn, so the next move can wipe this line.
  if (s.xOldCursorX != 0 && !s.oScrIndLnV.isNull()) {
    s.oPs.restore({s.xOldCursorX, s.xInnerY1}, s.oScrIndLnV);
  }
  gfx::Rect column{bx, s.xInnerY1, bx, s.xInnerY4};
  s.oPs.restorePart(column, column, s.oScrFull);
  s.oScrIndLnV = s.oPs.save({bx, s.xInnerY1}, {1, s.xInnerY4 - s.xInnerY1 + 1});
  s.oPs.setColor(color::kGreen);
  // "S" draws the cursor only from the bar's high to its low; any other value spans the full panel
  // height.
  if (s.xIndLineX == "S") {
    s.oPs.line({bx, bar.yHigh}, {bx, bar.yLow});
  } else {
    s.oPs.line({bx, s.xInnerY1}, {bx, s.xInnerY4});
  }
  s.xOldCursorX = bx;
  SAYCLOSEPRICELINE(s, *hit + 1);
  // Narrow screens get only the price line; the indicator readouts need xOuterX2 of at least
  // kWideScreen.
  if (s.xOuterX2 < kWideScreen) {
    return;
  }
  int value = s.colors.xRedGreen;
  if (s.xTaTypeA == "RSI") {
    at(s, 500, color::kPaleGrey, "RSI1:");
    at(s, 600, color::kPaleGrey, "RSI2:");
    if (s.xL2TaAvgOnA) {
      // The bar's index is used directly as the row of the RSI line.
      at(s, 540, value, valueAt(s.xL2RsiAryA, *hit, -1, 0));
    }
    if (s.xL3TaAvgOnA) {
      at(s, 640, value, valueAt(s.xL3RsiAryA, *hit, -1, 0));
    }
  } else if (s.xTaTypeA == "MACD") {
    at(s, 500, color::kPaleGrey, "MACD:");
    at(s, 605, color::kPaleGrey, "SIG:");
    at(s, 715, color::kPaleGrey, "OSC:");
    // MACD values are shown only under the same switch and period rule that finishDayArrays
    // applies.
    if (s.xL3TaAvgOnA && macdPeriodsValid(s.xTa1ValA, s.xTa2ValA, s.xTa3ValA)) {
      at(s, 546, value, valueAt(s.xMacdA.macd, *hit, 3, 8));
      at(s, 650, value, valueAt(s.xMacdA.signal, *hit, 3, 8));
      at(s, 750, value, valueAt(s.xMacdA.osc, *hit, 3, 8));
    }
  }
}

void MOVELEFTRIGHTKEY(ChartState& s, const std::string& key) {
  // Only an unsynced chart with pen type "CO" moves; "LEFT" steps left, and any other key steps
  // right while a full step still fits.
  if (s.xIsSyncChart || s.xPenType != "CO") {
    return;
  }
  if (key == "LEFT") {
    if (s.xCursorX > s.xInnerX1) {
      s.xCursorX -= s.xXLocInc;
    }
  } else if (s.xCursorX <= s.xInnerX2 - s.xXLocInc) {
    s.xCursorX += s.xXLocInc;
  }
  // Passing the panel top as y always passes the readout's height check.
  SAYCLOSEPRICEFULL(s, s.xCursorX, s.xInnerY1);
}

std::string magnifyText(const ChartState& s, size_t row) {
  // The row is counted from 1.
  const BarAryRow& bar = s.xBarAry[row - 1];
  return dayWithWeekday(bar.date) + " $" + bar.close + " " + noBlanks(bar.volume);
}

void DRAWTEXTBOX(ChartState& s, gfx::Point at, const std::string& text, int boxColor) {
  s.oPs.setFont(s.font(FontId::k12));
  // The box is filled in its own colour first so that the text stays readable over the chart.
  gfx::Rect box = s.oPs.textBox(at, text);
  s.oPs.setColor(boxColor);
  s.oPs.fill(box);
  s.oPs.setColor(s.colors.xRedGreen);
  s.oPs.text(at, text);
}

void SAYMAGNIFYDATE(ChartState& s, double x, double y, int boxX, int boxY) {
  if (s.xDlyAry.empty() || y < s.xInnerY1 || y > s.xInnerY4) {
    return;
  }
  if (std::optional<size_t> hit = hitBar(s, x)) {
    DRAWTEXTBOX(s, {boxX, boxY}, magnifyText(s, *hit + 1), s.colors.xWhiteBlack);
  }
}

void SAYDATEONMOUSEMOVE(ChartState& s, double x, double y) {
  if (s.xDlyAry.empty() || y < s.xInnerY1 || y > s.xInnerY4) {
    return;
  }
  std::optional<size_t> hit = hitBar(s, x);
  if (!hit) {
    return;
  }
  // A fixed spot 135 pixels left of the right outer edge and 40 above the panel top; the saved
  // picture there is restored before the new date is written.
  gfx::Point at{s.xOuterX2 - 135, s.xInnerY1 - 40};
  if (!s.oScrMouse.isNull()) {
    s.oPs.restore(at, s.oScrMouse);
  }
  s.oPs.setFont(s.font(FontId::k08));
  s.oPs.setColor(color::kPaleGrey);
  s.oPs.text(at, dayWithWeekday(s.xBarAry[*hit].date));
}

void SAYDIFFPRICE(ChartState& s, std::optional<double> x1, std::optional<double> x2) {
  if (!x1 || !x2 || s.xDlyAry.empty()) {
    return;
  }
  int h = s.xXLocInc / 2;
  xbase::Date date1;
  xbase::Date date2;
  std::string close1;
  std::string close2;
  // After the swap x1 is the left point, which suits the left-to-right scan.
  if (*x1 > *x2) {
    std::swap(x1, x2);
  }
  auto hits = [&](double x, const BarAryRow& bar) { return bar.x1 - h <= x && x <= bar.x1 + h; };
  for (const BarAryRow& bar : s.xBarAry) {
    if (hits(*x1, bar)) {
      date1 = bar.date;
      close1 = bar.close;
    }
    // The right point only counts once the left point has matched, and the scan stops at its first
    // hit; when both points fall on one bar, both ends take that bar.
    if (!date1.isEmpty() && hits(*x2, bar)) {
      date2 = bar.date;
      close2 = bar.close;
      break;
    }
  }
  clearMessageLine(s);
  at(s, 0, color::kPaleGrey, date1.toText());
  at(s, 80, color::kPaleGrey, "$" + close1);
  at(s, 145, s.colors.xRedGreen, "---->");
  at(s, 190, color::kPaleGrey, date2.toText());
  at(s, 270, color::kPaleGrey, "$" + close2);
  double first = xbase::val(close1);
  // The percentage needs both ends found and a first close that is not 0: closes 10 and 11 give
  // 10.00.
  if (!date1.isEmpty() && !date2.isEmpty() && !close1.empty() && !close2.empty() && first != 0) {
    double change = (xbase::val(close2) - first) / first * 100;
    std::string text = xbase::str(change, 7, 2);
    // When the text at width 7 holds a '*', it is written again at width 20 and then trimmed.
    if (text.find('*') != std::string::npos) {
      text = xbase::str(change, 20, 2);
    }
    at(s, 340, s.colors.xRedGreen, xbase::allTrim(text) + "%");
  }
}

}  // namespace chart
