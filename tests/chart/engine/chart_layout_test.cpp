/*
 * Checks the chart layout against a table of desktop sizes and settings, and the colour and font
 * helpers against fixed values. Each case runs computeLayout once and compares every field with
 * the expected row. The outer height is always the desktop height less 54, and the left edge is
 * always 40. The layout is then computed again from the same inputs to show the result depends on
 * nothing else.
 */
#include "chart/engine/chart_layout.h"

#include <gtest/gtest.h>

namespace chart {
namespace {

TEST(ChartLayoutTest, DesktopSizesGiveTheTabulatedLayouts) {
  struct Case {
    const char* name;
    gfx::Size desktop;
    const char* ta2Chart;
    const char* scale;
    // Ascending heights, e.g. 90, 90, 180, 500, 605 in the fixed layout, where the first two are
    // equal because there is no panel B.
    int y[5];  // xInnerY1 .. xInnerY5
    int innerX2;
    int volBar;
    bool twoPanels;
    // Pixels per bar, set by the scale: E 1, S 2, M 4, L 8 in these rows.
    int xLocInc;
    int scrRecMax;
  };
  // The Height rows sit on each side of a limit. 818 (chart 764) is the smallest height with the
  // free layout, while 817 falls back to the fixed one. 1074 (chart 1020) is the smallest with
  // 200-pixel panels, while 1073 gets 100-pixel ones.
  const Case cases[] = {
      // Chart height 714: the fixed layout, no panel B even when wanted.
      {"1024x768", {1024, 768}, "Y", "S", {90, 90, 180, 500, 605}, 880, 50, false, 2, 420},
      {"800x600", {800, 600}, "N", "M", {90, 90, 180, 500, 605}, 640, 50, false, 4, 150},
      // Chart height 970: two panels of 100.
      {"1280x1024Two", {1280, 1024}, "Y", "M", {310, 410, 510, 830, 970}, 1120, 50, true, 4, 270},
      {"1280x1024One", {1280, 1024}, "N", "M", {340, 340, 540, 860, 970}, 1120, 100, false, 4, 270},
      // Chart height 1026: two panels of 200.
      {"1920x1080E", {1920, 1080}, "Y", "E", {166, 366, 566, 886, 1026}, 1760, 100, true, 1, 1720},
      {"1920x1080L", {1920, 1080}, "Y", "L", {166, 366, 566, 886, 1026}, 1760, 100, true, 8, 215},
      // The smallest heights of the free layout and of the 200-pixel panels.
      {"Height818", {1024, 818}, "Y", "M", {104, 204, 304, 624, 764}, 880, 50, true, 4, 210},
      {"Height817", {1024, 817}, "Y", "M", {90, 90, 180, 500, 605}, 880, 50, false, 4, 210},
      {"Height1074", {1280, 1074}, "Y", "M", {160, 360, 560, 880, 1020}, 1120, 100, true, 4, 270},
      {"Height1073", {1280, 1073}, "Y", "M", {359, 459, 559, 879, 1019}, 1120, 50, true, 4, 270},
      // A stored scale that is none of E, S, M, L falls back to M.
      {"UnknownScale", {1024, 768}, "N", "X", {90, 90, 180, 500, 605}, 880, 50, false, 4, 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartSettings settings;
    settings.ta2Chart = c.ta2Chart;
    settings.chartScale = c.scale;
    ChartLayout l = computeLayout(c.desktop, settings);
    EXPECT_EQ(l.xOuterX2, c.desktop.width);
    // E.g. 768 - 54 = 714, the chart height named in the first rows.
    EXPECT_EQ(l.xOuterY2, c.desktop.height - 54);
    EXPECT_EQ(l.xInnerX1, 40);
    EXPECT_EQ(l.xInnerX2, c.innerX2);
    const int y[5] = {l.xInnerY1, l.xInnerY2, l.xInnerY3, l.xInnerY4, l.xInnerY5};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(y[i], c.y[i]) << "xInnerY" << i + 1;
    }
    EXPECT_EQ(l.xcVolBarHigh, c.volBar);
    EXPECT_EQ(l.xTwoTaChart, c.twoPanels);
    EXPECT_EQ(l.xXLocInc, c.xLocInc);
    EXPECT_EQ(l.xScrRecMax, c.scrRecMax);
    // The cursor starts one bar step left of the right edge, e.g. 880 - 2 = 878 for the 1024 x 768
    // row at scale S.
    EXPECT_EQ(l.xCursorX, c.innerX2 - c.xLocInc);
    // A pure function: the same inputs give the same layout.
    EXPECT_EQ(computeLayout(c.desktop, settings), l);
  }
}

TEST(ChartLayoutTest, PaletteAndFontsFollowTheBackgroundAndTheFontOffset) {
  // A white background (0) gets its own set; backgrounds 1, 8, 9 and 14 all share another.
  ContrastColors white = contrastColors(0);
  EXPECT_EQ(white, (ContrastColors{11, 1, 3, 6, 1, 0}));
  for (int background : {1, 8, 9, 14}) {
    EXPECT_EQ(contrastColors(background), (ContrastColors{6, 7, 5, 7, 0, 1})) << background;
  }
  struct Case {
    FontId id;
    int ratio;
    gfx::Font expected;
  };
  // The size is the id's number plus the ratio, e.g. k12 with 4 gives 16 and k18 with -4 gives 14.
  const Case cases[] = {
      {FontId::k06, 0, {"Courier New", 6}},       {FontId::k07, 2, {"Times New Roman", 9}},
      {FontId::k08, -2, {"Courier New", 6}},      {FontId::k09, 0, {"Times New Roman", 9}},
      {FontId::k12, 4, {"Courier New", 16}},      {FontId::k13, 0, {"Courier New", 13}},
      {FontId::k18, -4, {"Times New Roman", 14}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chartFont(c.id, c.ratio), c.expected);
  }
  // A leading sign is read either way, and an empty text gives 0.
  EXPECT_EQ(settingNumber("-2"), -2);
  EXPECT_EQ(settingNumber("+3"), 3);
  EXPECT_EQ(settingNumber(""), 0);
}

}  // namespace
}  // namespace chart
