/*
 * Turns the desktop size and the stored chart settings into the pixel layout, the horizontal
 * scale, the contrast colours, the fonts and the numbers of the offset settings. computeLayout
 * picks one of three vertical layouts from the drawing height. It then calls applyVideoScale,
 * which needs xInnerX2 already set because the bar count is taken from it.
 */
#include "chart/engine/chart_layout.h"

#include "platform/xbase/number_text.h"

namespace chart {

VideoScale videoScale(const std::string& chartScale) {
  if (chartScale == "E") {
    return {1, 40};
  }
  if (chartScale == "S") {
    return {2, 20};
  }
  if (chartScale == "L") {
    return {8, 5};
  }
  return {4, 10};
}

std::string knownScale(const std::string& chartScale) {
  if (chartScale == "E" || chartScale == "S" || chartScale == "M" || chartScale == "L") {
    return chartScale;
  }
  return "M";
}

void applyVideoScale(ChartLayout& layout, const std::string& chartScale) {
  VideoScale scale = videoScale(chartScale);
  layout.xXLocInc = scale.xLocInc;
  layout.xGridDay = scale.gridDay;
  // Whole 40-pixel cells right of the left margin, times the bars per cell. Example: xInnerX2 1200
  // at scale "M" gives (1200 / 40 - 1) x 10 = 290 bars.
  layout.xScrRecMax = (layout.xInnerX2 / layout.xcGridPoint - 1) * scale.gridDay;
  layout.xCursorX = layout.xInnerX2 - layout.xXLocInc;
  // As the chart has always placed it: the bottom of the panels plus half the top's height.
  layout.xCursorY = layout.xInnerY1 + layout.xInnerY4 / 2.0;
}

ChartLayout computeLayout(gfx::Size desktop, const ChartSettings& settings) {
  ChartLayout l;
  l.xOuterX2 = desktop.width;
  l.xOuterY2 = desktop.height - kDesktopHeightAllowance;
  l.xTwoTaChart = l.xOuterY2 >= kFreeLayoutHeight && settings.ta2Chart == "Y";
  l.xInnerX1 = l.xcGridPoint;
  // Rounded down to a whole grid cell. Example: a width of 1366 gives (1366 - 144) / 40 x 40 =
  // 1200.
  l.xInnerX2 = (l.xOuterX2 - kRightAllowance) / l.xcGridPoint * l.xcGridPoint;
  // A width narrower than the right allowance gets no drawing width at all.
  if (l.xOuterX2 < kRightAllowance) {
    l.xInnerX2 = 0;
  }
  // Two indicator panels. Example: a desktop 1080 high gives xOuterY2 1026, so the panels are 200
  // high: Y4 886, Y3 566, Y2 366, Y1 166.
  if (l.xOuterY2 >= kFreeLayoutHeight && l.xTwoTaChart) {
    l.xInnerY5 = l.xOuterY2;
    l.xInnerY4 = l.xOuterY2 - 140;
    l.xInnerY3 = l.xInnerY4 - l.xcDrawAreaPoint;
    int panel = l.xOuterY2 >= kTallPanelsHeight ? 200 : 100;
    l.xInnerY2 = l.xInnerY3 - panel;
    l.xInnerY1 = l.xInnerY2 - panel;
    l.xcVolBarHigh = l.xOuterY2 >= kTallPanelsHeight ? 100 : 50;
  } else if (l.xOuterY2 >= kFreeLayoutHeight) {
    l.xInnerY5 = l.xOuterY2;
    l.xInnerY4 = l.xOuterY2 - 110;
    l.xInnerY3 = l.xInnerY4 - l.xcDrawAreaPoint;
    l.xInnerY2 = l.xInnerY3 - 200;
    l.xInnerY1 = l.xInnerY2;
    l.xcVolBarHigh = 100;
  } else {
    // Short screens get fixed positions whatever ta2Chart says; xTwoTaChart is already false here.
    l.xInnerY5 = 605;
    l.xInnerY4 = 500;
    l.xInnerY3 = 180;
    l.xInnerY2 = 90;
    l.xInnerY1 = 90;
    l.xcVolBarHigh = 50;
  }
  applyVideoScale(l, knownScale(settings.chartScale));
  return l;
}

ContrastColors contrastColors(int background, int white) {
  if (background == white) {
    return {11, 1, 3, 6, 1, 0};
  }
  return {6, 7, 5, 7, 0, 1};
}

gfx::Font chartFont(FontId id, int fontRatio) {
  static constexpr const char* kCourier = "Courier New";
  static constexpr const char* kTimes = "Times New Roman";
  struct Entry {
    const char* face;
    int size;
  };
  static constexpr Entry kFonts[] = {{kCourier, 6},  {kTimes, 7},    {kCourier, 8}, {kTimes, 9},
                                     {kCourier, 12}, {kCourier, 13}, {kTimes, 18}};
  // The enum order indexes the table. Example: FontId::k13 with an offset of -2 gives Courier New
  // at 11.
  const Entry& e = kFonts[static_cast<int>(id)];
  return gfx::Font{e.face, static_cast<double>(e.size + fontRatio)};
}

int settingNumber(const std::string& text) {
  // VAL of a text with a leading "+": the sign is read like "-".
  std::string t = text;
  // Only a "+" at the first non-blank character is dropped.
  size_t first = t.find_first_not_of(' ');
  if (first != std::string::npos && t[first] == '+') {
    t.erase(first, 1);
  }
  return static_cast<int>(xbase::val(t));
}

}  // namespace chart
