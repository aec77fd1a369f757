/*
 * Draws a stock chart onto `ChartState`'s surface `oPs`, whose y values grow upward.
 * `FINDMAXMINPRICE` must run first. It sets the price, volume and index ranges that `priceY`,
 * `indexY` and the label routines scale by, and it empties `xBarAry`, which `DRAWBAR` then fills
 * with one entry per drawn bar. `DRAWGRID` draws the frame once and caches it in `oScrGrid`.
 * `PUSHSCRMISC` saves background patches that `DRAWDATE` and the message-line routines restore
 * before writing, so it must run before them. The indicator routines take a panel's `bottom` and
 * `top` and draw only within them.
 */
#include "chart/engine/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/date_helpers.h"
#include "common/display_helpers.h"
#include "common/language.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"

namespace chart {
namespace {

using gfx::Point;
using kit::literals::operator""_b5;

// Pixel values are clamped to ±1e7 before conversion, so a huge scaled value still fits in an
// `int`.
constexpr double kPixelLimit = 1e7;
// Starting value for the price and volume minimums. Any real low or volume below it replaces it.
constexpr double kNoQuoteMin = 99999999999.0;
constexpr double kNoHsiMin = 99999;
constexpr int kGridDotStep = 3;

// value / range scaled to `pixels`; 0 when the range is flat or undefined.
double share(double value, double range, double pixels) {
  if (range == 0 || !std::isfinite(range)) {
    return 0;
  }
  double r = pixels * value / range;
  return std::isfinite(r) ? r : 0;
}

// Two-digit text.
std::string twoDigits(int n) {
  // Only the last two digits are kept, so 2024 gives "24" and 7 gives "07".
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

// str(value, 15, 3) without blanks: wide enough for any price the tables hold.
std::string priceText(double value) {
  return xbase::allTrim(xbase::str(value, 15, 3));
}

// The picture "999,999,999,999": the whole number with thousands separated by commas,
// right-aligned in fifteen characters.
std::string volumeText(double value) {
  // Non-finite values print as 0. For example, 1234567 gets commas where 6 and then 3 digits
  // remain, giving "1,234,567", padded on the left to 15 characters. A longer text is neither
  // padded nor cut.
  long long n = std::isfinite(value)
                    ? static_cast<long long>(std::llround(std::clamp(value, -1e14, 1e15)))
                    : 0;
  bool negative = n < 0;
  std::string digits = std::to_string(negative ? -n : n);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      grouped += ',';
    }
    grouped += digits[i];
  }
  if (negative) {
    grouped.insert(grouped.begin(), '-');
  }
  if (grouped.size() < 15) {
    grouped.insert(0, 15 - grouped.size(), ' ');
  }
  return grouped;
}

// A mark one pixel wide at scale "S", two pixels (x and x + 1) at every other scale.
void mark(ChartState& s, int x, int y1, int y2) {
  s.oPs.line({x, y1}, {x, y2});
  if (s.xChartScale != "S") {
    s.oPs.line({x + 1, y1}, {x + 1, y2});
  }
}

// Sync charts take their colour from `kSyncColors` by `xSyncChCt` clamped to 1..4. For example, a
// count of 6 uses the fourth entry.
int barColor(const ChartState& s) {
  if (s.xIsSyncChart) {
    int i = std::clamp(s.xSyncChCt, 1, 4) - 1;
    return kSyncColors[i].color;
  }
  return s.colors.xDkPinkCyan;
}

// The points of a line array, oldest first, one per bar while it fits left of xInnerX2; filler
// rows give no point but keep their column.
template <typename MapY>
std::vector<Point> linePoints(const ChartState& s, const IndicatorLine& line, MapY mapY) {
  // `x` also advances past filler rows, so each point stays above its own bar. Rows past
  // `xInnerX2` are dropped.
  std::vector<Point> points;
  int x = s.xInnerX1;
  for (const IndicatorRow& row : line) {
    if (x > s.xInnerX2) {
      break;
    }
    if (!row.filler()) {
      points.push_back({x, mapY(row.value)});
    }
    x += s.xXLocInc;
  }
  return points;
}

// Fewer than two points draw nothing.
void polyline(ChartState& s, const std::vector<Point>& points) {
  for (size_t i = 1; i < points.size(); ++i) {
    s.oPs.line(points[i - 1], points[i]);
  }
}

// Five labels from `max` down to `min` at every second grid line.
void fiveLevels(double max, double min, double out[5]) {
  // For example, max 100 and min 20 give 100, 80, 60, 40, 20.
  double mid = (max + min) / 2;
  out[0] = max;
  out[1] = (max + mid) / 2;
  out[2] = mid;
  out[3] = (mid + min) / 2;
  out[4] = min;
}

}  // namespace

// Conversion truncates toward zero, so -3.7 gives -3. NaN and infinities give 0.
int pixelInt(double value) {
  if (!std::isfinite(value)) {
    return 0;
  }
  return static_cast<int>(std::trunc(std::clamp(value, -kPixelLimit, kPixelLimit)));
}

// The highest price sits on `xInnerY4`, and lower prices fall below it in proportion. For example,
// max 12, diff 4, area 320 and price 10 give `xInnerY4` − 160. A flat range puts every price on
// `xInnerY4`.
int priceY(const ChartState& s, double price) {
  return s.xInnerY4 - pixelInt(share(s.xQuoteMax - price, s.xQuoteDiff, s.xcDrawAreaPoint));
}

int indexY(const ChartState& s, double value) {
  return s.xInnerY4 - pixelInt(share(s.xHsiMax - value, s.xHsiDiff, s.xcDrawAreaPoint));
}

// Only rows with a high above 0 count toward the price range, and their close is included so a
// close outside high..low still fits. Only volumes above 0 count toward the volume range. If no
// row qualifies, the minimums keep their start values. The index range is recomputed only when
// `xHasHsiLine` is "Y"; otherwise the earlier values stay.
void FINDMAXMINPRICE(ChartState& s) {
  s.xBarAry.clear();
  s.xOldCursorX = s.xOldCursorY = 0;
  s.xQuoteMax = s.xShareMax = 0;
  s.xShareMin = s.xQuoteMin = kNoQuoteMin;
  for (const DlyAryRow& r : s.xDlyAry) {
    if (r.high > 0) {
      s.xQuoteMax = std::max({s.xQuoteMax, r.high, r.close});
      s.xQuoteMin = std::min({s.xQuoteMin, r.low, r.close});
    }
    if (r.volume > 0) {
      s.xShareMax = std::max(s.xShareMax, r.volume);
      s.xShareMin = std::min(s.xShareMin, r.volume);
    }
  }
  s.xQuoteDiff = s.xQuoteMax - s.xQuoteMin;
  if (s.xHasHsiLine == "Y") {
    s.xHsiMax = 0;
    s.xHsiMin = kNoHsiMin;
    for (const HsiAryRow& h : s.xHsiAry) {
      s.xHsiMax = std::max(s.xHsiMax, h.points);
      s.xHsiMin = std::min(s.xHsiMin, h.points);
    }
    s.xHsiDiff = s.xHsiMax - s.xHsiMin;
  }
}

// Once `oScrGrid` holds an image, later calls only paste it back. The today caption and grid
// therefore stay as first drawn until `oScrGrid` is nulled. The dotted rows run every
// `xcGridPoint` from `xInnerY4` down to `xInnerY3`. The dotted columns run every `xcGridPoint`
// across from `xInnerX1`, with dots every three pixels.
void DRAWGRID(ChartState& s, xbase::Date today) {
  if (!s.oScrGrid.isNull()) {
    s.oPs.restore({0, 0}, s.oScrGrid);
    return;
  }
  ChartSurface& ps = s.oPs;
  ps.setColor(color::kGreen);
  ps.line({2, s.xInnerY4}, {2, s.xInnerY1});
  ps.line({s.xInnerX2, s.xInnerY4}, {s.xInnerX2, s.xInnerY1});
  ps.line({s.xInnerX1, s.xInnerY1}, {s.xInnerX2, s.xInnerY1});
  ps.setColor(s.colors.xBlackWhite);
  ps.line({s.xInnerX1, s.xInnerY3}, {s.xInnerX2, s.xInnerY3});
  ps.setColor(color::kPaleGrey);
  ps.line({s.xInnerX1, s.xInnerY4}, {s.xInnerX2, s.xInnerY4});
  ps.line({s.xInnerX1, s.xInnerY2}, {s.xInnerX2, s.xInnerY2});
  if (s.xHasGrid == "Y") {
    for (int y = s.xInnerY4; y >= s.xInnerY3; y -= s.xcGridPoint) {
      for (int x = 2; x <= s.xInnerX2; x += kGridDotStep) {
        ps.dot({x, y});
      }
    }
    for (int x = s.xInnerX1; x <= s.xInnerX2; x += s.xcGridPoint) {
      for (int y = s.xInnerY1; y <= s.xInnerY4; y += kGridDotStep) {
        ps.dot({x, y});
      }
    }
  }
  std::string caption =
      common::engChi("Today:", "今 天:"_b5) + common::GETWEEK(today) + " " + today.toText();
  ps.setFont(s.font(FontId::k08));
  ps.setColor(s.colors.xBlackYellow);
  int todayX = s.xInnerX2 - (s.xOuterX2 >= kWideScreen ? 172 : 153);
  ps.text({todayX, s.xInnerY5 - 83}, caption);
  ps.setFont(s.font(FontId::k09));
  ps.text({410, s.xInnerY5 - 91}, common::engChi("Magnify", "放大"_b5));
  // The grid image is saved before any bars are drawn, so restoring it wipes the bars. `oScrFull`
  // saves the whole outer area as it stands at this point.
  s.oScrGrid = ps.save({0, 0}, {s.xInnerX2 + 5, s.xInnerY4 + 60});
  s.oScrFull = ps.save({0, 0}, {s.xOuterX2, s.xOuterY2});
}

// The patches are saved before any label is written on them. Their corners must match where
// `DRAWDATE`, `SAYMSGLN` and `sayOnMessageLineStart` restore them.
void PUSHSCRMISC(ChartState& s) {
  s.oScrMouse = s.oPs.save({s.xOuterX2 - 135, s.xInnerY1 - 40}, {120, 20});
  s.oScrCode = s.oPs.save({s.xInnerX2 - 50, s.xInnerY1 - 40}, {55, 20});
  int periodX = s.xInnerX2 - (s.xOuterX2 >= kWideScreen ? 180 : 160);
  s.oScrDateFmTo = s.oPs.save({periodX, s.xInnerY5 - 102}, {140, 15});
  s.oScrMsgLn = s.oPs.save({s.xInnerX1, s.xInnerY1 - 71}, {s.xInnerX2 - s.xInnerX1, 27});
}

// The upper four levels land at `xInnerY4` minus 18, 98, 178 and 258, one on every second grid
// line of 40 pixels.
void SAYYVOLUP(ChartState& s) {
  double levels[5];
  fiveLevels(s.xQuoteMax, s.xQuoteMin, levels);
  s.oPs.setFont(s.font(FontId::k07));
  s.oPs.setColor(s.colors.xDkPinkCyan);
  for (int i = 0; i < 4; ++i) {
    s.oPs.text({4, s.xInnerY4 - (40 * 2 * i + 18)}, common::CUTRZERO(levels[i]));
  }
  // The lowest price stands just above the panel's bottom line, inside the price panel: under
  // the line it would run into the labels of the indicator panel below ("75" of the RSI scale,
  // the MACD values).
  const std::string lowest = common::CUTRZERO(levels[4]);
  // `textBox` at baseline 0 gives the box's lower edge, which is negative for a descender. Raising
  // the baseline by that amount keeps the text's bottom 2 pixels above `xInnerY3`.
  const int descent = -s.oPs.textBox({4, 0}, lowest).y1;
  s.oPs.text({4, s.xInnerY3 + 2 + descent}, lowest);
}

// Only text that has a point and is longer than four characters is cut. "12.345" gives "12.3",
// while "12345" is kept whole.
std::string ONLY4CHAR(const std::string& text) {
  if (text.find('.') != std::string::npos && text.size() > 4) {
    return text.substr(0, 4);
  }
  return text;
}

// Values from 1,000 up are divided by a thousand, million or billion and tagged K, M or B. For
// example, 2,500,000 is divided to 2.5 and tagged M. The figure then passes through `ONLY4CHAR`
// and `val`, so a decimal text keeps at most four characters.
VolumeLabel volumeLabel(double value) {
  VolumeLabel label{"", " "};
  double shortened = value;
  if (value < 1e3) {
    label.unit = " ";
  } else if (value < 1e6) {
    shortened = common::ROUNDZNQ(value / 1e3, 2);
    label.unit = "K";
  } else if (value < 1e9) {
    shortened = common::ROUNDZNQ(value / 1e6, 2);
    label.unit = "M";
  } else {
    shortened = common::ROUNDZNQ(value / 1e9, 2);
    label.unit = "B";
  }
  label.text = common::CUTRZERO(xbase::val(ONLY4CHAR(common::CUTRZERO(shortened))));
  return label;
}

// The "$" appears only when the volume panel shows the index and the index line is on. The largest
// volume is written near the panel's top (`xInnerY2` + `xcVolBarHigh`), the smallest at its
// bottom.
void SAYYVOLLO(ChartState& s) {
  std::string dollar = s.xToggleVol == "HSI" && s.xHasHsiLine == "Y" ? "$" : "";
  VolumeLabel most = volumeLabel(s.xShareMax);
  VolumeLabel least = volumeLabel(s.xShareMin);
  s.oPs.setFont(s.font(FontId::k08));
  s.oPs.setColor(color::kRed);
  s.oPs.text({4, s.xInnerY2 + s.xcVolBarHigh - 10}, most.text);
  s.oPs.text({4, s.xInnerY2 + s.xcVolBarHigh - 20}, "(" + dollar + most.unit + ")");
  s.oPs.text({4, s.xInnerY2 + 10}, least.text);
  s.oPs.text({4, s.xInnerY2}, "(" + dollar + least.unit + ")");
}

// All five index levels are written, truncated to whole points, at `xInnerY4` minus 10, 90, 170,
// 250 and 330.
void SAYHSITURNOVER(ChartState& s) {
  double levels[5];
  fiveLevels(s.xHsiMax, s.xHsiMin, levels);
  s.oPs.setFont(s.font(FontId::k08));
  s.oPs.setColor(color::kPink);
  for (int i = 0; i < 5; ++i) {
    s.oPs.text({4, s.xInnerY4 - (40 * 2 * i + 10)}, std::to_string(pixelInt(levels[i])));
  }
}

// A label is written every `xGridDay` rows (at least every row), moving `xcGridPoint` to the right
// each time. Charts other than type "D" add the two-digit year to the month. The period text is
// written over its restored patch, so an earlier, longer period does not show through.
void DRAWDATE(ChartState& s) {
  if (s.xDlyAry.empty()) {
    return;
  }
  s.oPs.setFont(s.font(FontId::k08));
  s.oPs.setColor(s.colors.xBlackWhite);
  int x = s.xInnerX1;
  for (size_t i = 0; i < s.xDlyAry.size(); i += static_cast<size_t>(std::max(1, s.xGridDay))) {
    xbase::Date d = s.xDlyAry[i].date;
    s.oPs.text({x, s.xInnerY1 - 10}, twoDigits(d.day()));
    std::string month = twoDigits(d.month());
    if (s.xChartType != "D") {
      month += twoDigits(d.year());
    }
    s.oPs.text({x, s.xInnerY1 - 20}, month);
    x += s.xcGridPoint;
  }
  std::string period = s.xDlyAry.front().date.toText() + " - " + s.xDlyAry.back().date.toText();
  s.oPs.setColor(color::kPaleGrey);
  Point at{s.xInnerX2 - (s.xOuterX2 >= kWideScreen ? 180 : 160), s.xInnerY5 - 102};
  if (!s.oScrDateFmTo.isNull()) {
    s.oPs.restore(at, s.oScrDateFmTo);
  }
  s.oPs.text(at, period);
}

// The volume panel is drawn only for a chart that is not synced and whose first indicator is
// "VOL". Zero volume gives a 10-pixel red stub, and `kSuspendedVolume` gives a yellow one. A
// positive volume is scaled to `xShareMax`, so half the maximum with `xcVolBarHigh` 60 gives 30
// pixels. Each row gets an `xBarAry` entry even when its close is 0.
void DRAWBAR(ChartState& s) {
  ChartSurface& ps = s.oPs;
  bool volumePanel = !s.xIsSyncChart && s.xTaTypeA == "VOL";
  bool narrow = s.xChartScale == "S";
  std::vector<Point> closes;
  int x = s.xInnerX1;
  for (const DlyAryRow& r : s.xDlyAry) {
    if (volumePanel) {
      if (r.volume == 0) {
        ps.setColor(color::kRed);
        mark(s, x, s.xInnerY2, s.xInnerY2 + 10);
      } else if (r.volume == kSuspendedVolume) {
        ps.setColor(color::kYellow);
        mark(s, x, s.xInnerY2, s.xInnerY2 + 10);
      } else if (r.volume > 0) {
        int h = pixelInt(share(r.volume, s.xShareMax, s.xcVolBarHigh));
        ps.setColor(s.xToggleVol == "HSI" ? color::kPink : color::kBlue);
        mark(s, x, s.xInnerY2, s.xInnerY2 + h);
      }
      if (r.news) {
        ps.setColor(color::kPink);
        mark(s, x, s.xInnerY3, s.xInnerY3 - 8);
      }
      if (r.tradeMark == 'B' || r.tradeMark == 'S') {
        ps.setColor(r.tradeMark == 'B' ? color::kBlue : color::kRed);
        ps.setFont(s.font(FontId::k07));
        ps.text({x - 2, s.xInnerY3 - 18}, std::string(1, r.tradeMark));
      }
    }
    int yHigh = priceY(s, r.high);
    int yLow = priceY(s, r.low);
    int yClose = priceY(s, r.close);
    if (r.close != 0) {
      ps.setColor(barColor(s));
      if (s.xBarOrLine == "L") {
        closes.push_back({x, yClose});
      } else if (narrow) {
        ps.line({x, yLow}, {x, yHigh});
        ps.dot({x + 1, yClose});
        ps.dot({x + 2, yClose});
      } else {
        ps.line({x, yLow}, {x, yHigh});
        ps.line({x + 1, yLow}, {x + 1, yHigh});
        ps.dot({x + 2, yClose});
        ps.dot({x + 3, yClose});
        ps.dot({x + 4, yClose});
      }
    }
    s.xBarAry.push_back({r.date, priceText(r.high), priceText(r.low), priceText(r.close),
                         volumeText(r.volume), x, x + 1, yHigh, yLow});
    // `x` is advanced before the test, so the last bar drawn is the one that still starts at or
    // left of `xInnerX2`.
    x += s.xXLocInc;
    if (x > s.xInnerX2) {
      break;
    }
  }
  // In line mode the closes are only collected inside the loop and joined here, after all bars, in
  // one colour.
  if (s.xBarOrLine == "L") {
    ps.setColor(barColor(s));
    polyline(s, closes);
  }
}

// The change from the previous close is rounded to a whole percent and capped at 999 in size. Its
// digits are stacked downward, so 12 puts "1" at `xInnerY3` − 20 and "2" at `xInnerY3` − 28. Red
// means a fall and blue a rise. Unchanged closes, a zero previous close and non-finite results
// write nothing.
void SAYDLYPCN(ChartState& s) {
  s.oPs.setFont(s.font(FontId::k08));
  int x = s.xInnerX1 - 1;
  static constexpr int kPlaces[3] = {28, 20, 12};  // the last digit lowest
  for (const DlyAryRow& r : s.xDlyAry) {
    double p = 0;
    if (r.close != r.preClo && r.preClo != 0) {
      p = common::ROUNDZNQ((r.close - r.preClo) / r.preClo * 100, 0);
    }
    s.oPs.setColor(p < 0 ? color::kRed : color::kBlue);
    if (p != 0 && std::isfinite(p)) {
      std::string digits = std::to_string(std::min<long long>(std::llabs(std::llround(p)), 999));
      for (size_t i = 0; i < digits.size(); ++i) {
        int place = kPlaces[digits.size() - 1 - i];
        s.oPs.text({x, s.xInnerY3 - place}, std::string(1, digits[i]));
      }
    }
    x += s.xXLocInc;
  }
}

// Each end is clamped into the price panel `xInnerY3`..`xInnerY4`. A segment lying wholly on the
// top or bottom edge is skipped, so an average outside the price range is not drawn along the
// border.
void SAYMALINE(ChartState& s, const IndicatorLine& line, int color) {
  std::vector<Point> points = linePoints(s, line, [&](double v) { return priceY(s, v); });
  s.oPs.setColor(color);
  for (size_t i = 1; i < points.size(); ++i) {
    Point a = points[i - 1];
    Point b = points[i];
    a.y = std::clamp(a.y, s.xInnerY3, s.xInnerY4);
    b.y = std::clamp(b.y, s.xInnerY3, s.xInnerY4);
    bool bothTop = a.y == s.xInnerY4 && b.y == s.xInnerY4;
    bool bothBottom = a.y == s.xInnerY3 && b.y == s.xInnerY3;
    if (!bothTop && !bothBottom) {
      s.oPs.line(a, b);
    }
  }
}

// For example, bottom 0 and top 100 put the 75, 50 and 25 lines at 75, 50 and 25.
void SAYRSISCALE(ChartState& s, int bottom, int top) {
  int y50 = (bottom + top) / 2;
  int y75 = (top + y50) / 2;
  int y25 = (bottom + y50) / 2;
  s.oPs.setFont(s.font(FontId::k08));
  s.oPs.setColor(color::kRed);
  s.oPs.text({22, y75}, "75");
  s.oPs.text({22, y50}, "50");
  s.oPs.text({22, y25}, "25");
  s.oPs.line({s.xInnerX1, y75}, {s.xInnerX2, y75});
  s.oPs.line({s.xInnerX1, y25}, {s.xInnerX2, y25});
  s.oPs.setColor(color::kPaleGrey);
  s.oPs.line({s.xInnerX1, y50}, {s.xInnerX2, y50});
}

// RSI 0..100 maps linearly from `bottom` to `top`. For example, bottom 40, top 140 and value 70
// give 110.
void SAYRSILINE(ChartState& s, int bottom, int top, const IndicatorLine& line, int color) {
  double perPoint = (top - bottom) / 100.0;
  std::vector<Point> points =
      linePoints(s, line, [&](double v) { return pixelInt(v * perPoint) + bottom; });
  s.oPs.setColor(color);
  polyline(s, points);
}

// A value too wide for six characters is written without the width limit. With `zeroFix`, a
// negative zero is written as " 0.000" instead.
std::string macdLabel(double value, bool zeroFix) {
  std::string text = xbase::str(value, 6, 3);
  if (text.find('*') != std::string::npos) {
    text = xbase::allTrim(xbase::str(value, 20, 3));
  }
  if (zeroFix && text == "-0.000") {
    text = " 0.000";
  }
  return text;
}

// `highest` and `lowest` are changed through the references so the caller's range, used by `macdY`
// in `SAYOSCLINE` and `SAYMACDLINE`, matches these labels. For example, 0.4 and −0.2 already hold
// 0. They give labels of −0.2 at the bottom, −0.05, 0.1 and 0.25. A range of 0 to 0 becomes −1 to
// 1.
void SAYMACDYVAL(ChartState& s, int bottom, int top, double& lowest, double& highest) {
  double mid = (highest + lowest) / 2;
  double upper = (highest + mid) / 2;
  double quarter = upper - mid;
  if (highest < quarter) {
    highest = 2 * quarter;
  }
  if (std::fabs(lowest) < quarter) {
    lowest = lowest - 2 * quarter;
  }
  // The scale holds 0, where the oscillator's zero line stands, and has a height.
  highest = std::max(highest, 0.0);
  lowest = std::min(lowest, 0.0);
  if (highest == lowest) {
    highest += 1;
    lowest -= 1;
  }
  mid = (highest + lowest) / 2;
  upper = (highest + mid) / 2;
  double lower = (mid + lowest) / 2;
  double yMid = (top + bottom) / 2.0;
  double y75 = (top + yMid) / 2;
  double y25 = (yMid + bottom) / 2;
  s.oPs.setFont(s.font(FontId::k07));
  s.oPs.setColor(color::kRed);
  s.oPs.text({8, pixelInt(y25)}, macdLabel(lower, true));
  s.oPs.text({8, pixelInt(yMid)}, macdLabel(mid, true));
  s.oPs.text({8, pixelInt(y75)}, macdLabel(upper, true));
  s.oPs.text({8, bottom}, macdLabel(lowest, false));
  if (s.xHasGrid == "Y") {
    s.oPs.setColor(color::kPaleGrey);
    for (int x = s.xInnerX1; x <= s.xInnerX2; x += kGridDotStep) {
      s.oPs.dot({x, pixelInt(y75)});
      s.oPs.dot({x, pixelInt(yMid)});
      s.oPs.dot({x, pixelInt(y25)});
    }
  }
}

namespace {

// A MACD value onto the panel: top - INT(h x (highest - value) / (highest - lowest)).
int macdY(int bottom, int top, double lowest, double highest, double value) {
  // For example, bottom 0, top 200, lowest −1, highest 3 and value 0 give 200 − 150 = 50.
  return top - pixelInt(share(highest - value, highest - lowest, top - bottom));
}

}  // namespace

// The zero line is placed with the MACD range. Bars are scaled so the oscillator's largest
// magnitude spans a quarter of the panel; a 200-pixel panel gives 50 pixels. A bar is drawn only
// when both its ends lie within bottom..top. Zero and filler rows advance `x` without drawing.
void SAYOSCLINE(ChartState& s, int bottom, int top, double oscLowest, double oscHighest,
                double lowest, double highest, const IndicatorLine& osc) {
  int unit = (top - bottom) / 4;
  double biggest = std::max(oscHighest, std::fabs(oscLowest));
  int y0 = macdY(bottom, top, lowest, highest, 0);
  s.oPs.setColor(s.colors.xCyanYellow);
  s.oPs.line({s.xInnerX1, y0}, {s.xInnerX2, y0});
  int x = s.xInnerX1;
  for (const IndicatorRow& row : osc) {
    if (!row.filler() && row.value != 0) {
      int end = y0 + pixelInt(share(row.value, biggest, unit));
      if (y0 >= bottom && y0 <= top && end >= bottom && end <= top) {
        s.oPs.line({x, y0}, {x, end});
      }
    }
    x += s.xXLocInc;
  }
}

// A segment is drawn only when both its points lie within the panel. The signal line is drawn
// first in blue, then the MACD line in red over it.
void SAYMACDLINE(ChartState& s, int bottom, int top, double lowest, double highest,
                 const IndicatorLine& signal, const IndicatorLine& macd) {
  auto mapY = [&](double v) { return std::abs(macdY(bottom, top, lowest, highest, v)); };
  auto inside = [&](Point p) { return p.y >= bottom && p.y <= top; };
  auto draw = [&](const IndicatorLine& line, int color) {
    std::vector<Point> points = linePoints(s, line, mapY);
    s.oPs.setColor(color);
    for (size_t i = 1; i < points.size(); ++i) {
      if (inside(points[i - 1]) && inside(points[i])) {
        s.oPs.line(points[i - 1], points[i]);
      }
    }
  };
  draw(signal, color::kBlue);
  draw(macd, color::kRed);
}

// Uses the index range from `FINDMAXMINPRICE`. Every row gives a point, with no filler skipping,
// up to `xInnerX2`.
void DRAWHSIVOLBAR(ChartState& s) {
  std::vector<Point> points;
  int x = s.xInnerX1;
  for (const HsiAryRow& h : s.xHsiAry) {
    points.push_back({x, indexY(s, h.points)});
    x += s.xXLocInc;
    if (x > s.xInnerX2) {
      break;
    }
  }
  s.oPs.setColor(color::kPink);
  polyline(s, points);
}

// With a list of codes, the position is shown first, for example "3/10 " before the name.
void SAYSTKNAME(ChartState& s) {
  std::string text = s.xStName;
  if (!s.xCodeAry.empty()) {
    text = std::to_string(s.xCodePos) + "/" + std::to_string(s.xCodeAry.size()) + " " + s.xStName;
  }
  s.oPs.setFont(s.font(FontId::k12));
  s.oPs.setColor(s.colors.xBlackYellow);
  s.oPs.text({s.xInnerX1, s.xInnerY1 - 40}, text);
}

// Level 0 gives the caption in the small font. Any other level shows its last digit in the large
// font, so 12 shows "2".
ButtonCaption SAYMONLEVEL(const ChartState& s) {
  if (s.xMonLevel == 0) {
    return {s.font(FontId::k06), common::engChi("Monitor Level", "監察級別"_b5)};
  }
  return {s.font(FontId::k18), std::to_string(s.xMonLevel % 10)};
}

// The whole saved line is pasted back first, so the previous message is erased before the new one
// is written.
void SAYMSGLN(ChartState& s, const std::string& text) {
  Point corner{s.xInnerX1, s.xInnerY1 - 71};
  if (!s.oScrMsgLn.isNull()) {
    s.oPs.restore(corner, s.oScrMsgLn);
  }
  s.oPs.setFont(s.font(FontId::k08));
  s.oPs.setColor(s.colors.xRedGreen);
  s.oPs.text({s.xInnerX1, s.xInnerY1 - 58}, text);
}

// Only the leftmost `kMessageStartWidth` pixels (or the patch's width, if smaller) are restored,
// so the rest of the message line stays. The rectangles give inclusive end corners, hence the −1s.
void sayOnMessageLineStart(ChartState& s, const std::string& text) {
  if (!s.oScrMsgLn.isNull()) {
    int width = std::min(kMessageStartWidth, s.oScrMsgLn.size().width);
    int height = s.oScrMsgLn.size().height;
    gfx::Rect source{0, 0, width - 1, height - 1};
    gfx::Rect target{s.xInnerX1, s.xInnerY1 - 71, s.xInnerX1 + width - 1,
                     s.xInnerY1 - 71 + height - 1};
    s.oPs.restorePart(target, source, s.oScrMsgLn);
  }
  s.oPs.setFont(s.font(FontId::k08));
  s.oPs.setColor(s.colors.xRedGreen);
  s.oPs.text({s.xInnerX1, s.xInnerY1 - 58}, text);
}

void sayInCodeFont(ChartState& s, gfx::Point at, const std::string& text) {
  s.oPs.setFont(s.font(FontId::k13));
  s.oPs.setColor(s.colors.xBlackYellow);
  s.oPs.text(at, text);
}

void sayNotFound(ChartState& s) {
  sayInCodeFont(s, {s.xInnerX1 + 375, s.xInnerY1 - 58},
                common::engChi("Not Found ! ", "沒 有 股 票 ! "_b5));
}

// "*" is shown when the two dates differ and a blank when they are equal, so an earlier mark is
// overwritten.
void CHKLASTDATE(ChartState& s, xbase::Date first, xbase::Date end) {
  sayInCodeFont(s, {s.xInnerX2 - 60, s.xInnerY1 - 40}, first == end ? " " : "*");
}

// The message is written halfway up the panel whose bounds are given.
void sayMacdError(ChartState& s, int bottom, int top) {
  s.oPs.setFont(s.font(FontId::k08));
  s.oPs.setColor(color::kRed);
  s.oPs.text({s.xInnerX1 + 375, (bottom + top) / 2},
             common::engChi("MACD value error ! ", "MACD 數值出錯 ! "_b5));
}

}  // namespace chart
