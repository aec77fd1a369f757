#include "chart/engine/chart_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/engine/chart_print.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/month_cuts.h"
#include "chart/engine/readouts.h"
#include "common/app_state.h"
#include "platform/gfx/palette.h"

namespace chart {
namespace {

using gfx::Point;

xbase::Date d(const char* text) {
  return xbase::Date::fromText(text);
}

DlyAryRow bar(const char* date, double high, double low, double close, double volume,
              double preClo = 0) {
  DlyAryRow r;
  r.date = d(date);
  r.high = high;
  r.low = low;
  r.close = close;
  r.volume = volume;
  r.preClo = preClo;
  return r;
}

// A chart on a 1024 x 768 desktop (the fixed layout: panels from x 40 to 880, price panel from
// y 180 to 500, panel A from 90 to 180) on a white background, texts taken down.
class ChartDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedApp_ = common::app();
    common::app().pSysLang = "ENG";
    common::app().p500CodeAry.clear();
    common::app().p500CodePos = 0;
    ChartSettings settings;
    settings.chartBgCol = 0;
    settings.chartGrid = "N";
    settings.chartScale = "M";
    initChartState(s, {1024, 768}, settings);
    s.oPs.takeTextsDown(&texts);
  }
  void TearDown() override { common::app() = savedApp_; }

  common::AppState savedApp_;

  bool is(Point p, int color) const {
    return s.oPs.space().pixel(p) == gfx::paletteColor(color).rgb();
  }
  // The texts written at `at`.
  std::vector<std::string> textsAt(Point at) const {
    std::vector<std::string> out;
    for (const WrittenText& t : texts) {
      if (t.at == at) {
        out.push_back(t.text);
      }
    }
    return out;
  }
  bool wrote(const std::string& text) const {
    for (const WrittenText& t : texts) {
      if (t.text == text) {
        return true;
      }
    }
    return false;
  }

  // Two bars: prices from 10 to 14 (4 price units on 320 pixels), volumes up to 2,000.
  void twoBars() {
    s.xDlyAry = {bar("14/03/2019", 12, 10, 11, 1000), bar("15/03/2019", 14, 11, 13, 2000, 12)};
    s.xHsiAry = {{d("14/03/2019"), 28000}, {d("15/03/2019"), 29000}};
    FINDMAXMINPRICE(s);
  }

  ChartState s;
  std::vector<WrittenText> texts;
};

TEST_F(ChartDrawingTest, FrameLinesStandWhereTheLayoutPutsThem) {
  DRAWGRID(s, d("16/12/2019"));
  EXPECT_TRUE(is({2, 300}, color::kGreen)) << "outer left edge";
  EXPECT_TRUE(is({880, 300}, color::kGreen)) << "right edge";
  EXPECT_TRUE(is({500, 180}, color::kBlack)) << "bottom of the price panel";
  EXPECT_TRUE(is({500, 500}, color::kPaleGrey)) << "top of the price panel";
  EXPECT_TRUE(is({500, 90}, color::kPaleGrey)) << "bottom of panel A";
  EXPECT_TRUE(is({500, 300}, color::kWhite));
  EXPECT_EQ(textsAt({880 - 172, 605 - 83}), (std::vector<std::string>{"Today:(Mon) 16/12/2019"}));
  EXPECT_EQ(textsAt({410, 605 - 91}), (std::vector<std::string>{"Magnify"}));
  EXPECT_EQ(s.oScrGrid.size(), (gfx::Size{885, 560}));
  // A second frame only draws the saved one back: no new captions.
  texts.clear();
  s.oPs.clear(color::kWhite);
  DRAWGRID(s, d("17/12/2019"));
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(is({2, 300}, color::kGreen));
}

TEST_F(ChartDrawingTest, BarsVolumesAndMarkersAtTheirColumns) {
  s.xDlyAry = {bar("13/03/2019", 12, 10, 11, 0), bar("14/03/2019", 12, 10, 11, 1000),
               bar("15/03/2019", 14, 11, 13, kSuspendedVolume)};
  s.xDlyAry[0].news = true;
  s.xDlyAry[1].tradeMark = 'B';
  s.xDlyAry[2].tradeMark = 'X';
  FINDMAXMINPRICE(s);
  DRAWBAR(s);
  // Bar 2 at x = 44: high 12 at 500 - INT(320 x 2 / 4) = 340, low 10 at 180, close 11 at 260.
  const int cyan = s.colors.xDkPinkCyan;
  for (int x : {44, 45}) {
    EXPECT_TRUE(is({x, 181}, cyan));
    EXPECT_TRUE(is({x, 340}, cyan));
    EXPECT_FALSE(is({x, 341}, cyan));
  }
  for (int x : {46, 47, 48}) {
    EXPECT_TRUE(is({x, 260}, cyan)) << x;
  }
  // Its volume bar: INT(50 x 1000 / 1000) = 50 pixels above y 90 (the largest volume).
  EXPECT_TRUE(is({44, 90}, color::kBlue));
  EXPECT_TRUE(is({44, 140}, color::kBlue));
  EXPECT_FALSE(is({44, 141}, color::kBlue));
  // No trade: a red marker 10 high; suspended: yellow; news: a pink tick under the price panel.
  EXPECT_TRUE(is({40, 100}, color::kRed));
  EXPECT_FALSE(is({40, 101}, color::kRed));
  EXPECT_TRUE(is({49, 95}, color::kYellow));
  EXPECT_TRUE(is({41, 172}, color::kPink));
  EXPECT_FALSE(is({41, 171}, color::kPink));
  // Own trades: only B and S are written.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "B");
  EXPECT_EQ(texts[0].at, (Point{42, 162}));
  EXPECT_EQ(texts[0].color, color::kBlue);
  // The bars' records for the read-outs.
  ASSERT_EQ(s.xBarAry.size(), 3u);
  EXPECT_EQ(s.xBarAry[1].high, "12.000");
  EXPECT_EQ(s.xBarAry[1].volume, "          1,000");
  EXPECT_EQ(s.xBarAry[1].x1, 45);
  EXPECT_EQ(s.xBarAry[1].yHigh, 340);
  EXPECT_EQ(s.xBarAry[1].yLow, 180);

  // With panel A on RSI no volume, marker, tick or letter is drawn.
  ChartState other = s;
  other.oPs.clear(color::kWhite);
  other.xTaTypeA = "RSI";
  texts.clear();
  FINDMAXMINPRICE(other);
  DRAWBAR(other);
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(other.oPs.space().pixel({44, 90}) == gfx::paletteColor(color::kBlue).rgb());
}

TEST_F(ChartDrawingTest, LineModeSkipsDaysWithoutAClose) {
  s.xBarOrLine = "L";
  s.xDlyAry = {bar("11/03/2019", 14, 10, 14, 1), bar("12/03/2019", 12, 10, 10, 1),
               bar("13/03/2019", 0, 0, 0, 1), bar("14/03/2019", 14, 10, 14, 1)};
  FINDMAXMINPRICE(s);
  DRAWBAR(s);
  const int cyan = s.colors.xDkPinkCyan;
  EXPECT_TRUE(is({40, 500}, cyan));
  EXPECT_TRUE(is({44, 180}, cyan));
  // Day 3 has no point: the line runs from day 2 (44, 180) straight to day 4 (52, 500).
  EXPECT_TRUE(is({52, 500}, cyan));
  EXPECT_TRUE(is({48, 340}, cyan));
}

TEST_F(ChartDrawingTest, FlatRangesMapOntoTheTopLine) {
  s.xHasHsiLine = "Y";
  s.xDlyAry = {bar("14/03/2019", 5, 5, 5, 10), bar("15/03/2019", 5, 5, 5, 10)};
  s.xHsiAry = {{d("14/03/2019"), 100}, {d("15/03/2019"), 100}};
  FINDMAXMINPRICE(s);
  EXPECT_EQ(s.xQuoteDiff, 0);
  EXPECT_EQ(priceY(s, 5), 500);
  EXPECT_EQ(priceY(s, 7), 500);
  EXPECT_EQ(indexY(s, 100), 500);
  DRAWBAR(s);
  DRAWHSIVOLBAR(s);
  SAYMALINE(s, {{d("14/03/2019"), 5}, {d("15/03/2019"), 6}}, color::kRed);
  EXPECT_TRUE(is({40, 500}, color::kPink));
  EXPECT_EQ(pixelInt(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(pixelInt(std::nan("")), 0);
}

TEST_F(ChartDrawingTest, MovingAverageEndsAreClampedToThePricePanel) {
  twoBars();
  s.xDlyAry.push_back(bar("18/03/2019", 14, 10, 12, 1));
  FINDMAXMINPRICE(s);
  // Day 1 far above the panel, day 2 at 13 (y 420), day 3 above again, day 4 above.
  IndicatorLine line = {
      {d("13/03/2019"), 20}, {d("14/03/2019"), 13}, {d("15/03/2019"), 30}, {d("18/03/2019"), 25}};
  s.oPs.setColor(color::kPaleGrey);
  s.oPs.line({40, 500}, {880, 500});
  SAYMALINE(s, line, color::kRed);
  EXPECT_TRUE(is({40, 500}, color::kRed)) << "the end above is moved down to the top line";
  EXPECT_TRUE(is({44, 420}, color::kRed));
  EXPECT_TRUE(is({48, 500}, color::kRed));
  EXPECT_TRUE(is({51, 500}, color::kPaleGrey)) << "both ends above: no segment";
  EXPECT_TRUE(is({52, 500}, color::kPaleGrey));
}

TEST_F(ChartDrawingTest, RsiGuideLinesLabelsAndExtremes) {
  SAYRSISCALE(s, 90, 180);
  // y50 = 135, y75 = 157, y25 = 112.
  EXPECT_TRUE(is({500, 157}, color::kRed));
  EXPECT_TRUE(is({500, 112}, color::kRed));
  EXPECT_TRUE(is({500, 135}, color::kPaleGrey));
  EXPECT_EQ(textsAt({22, 157}), (std::vector<std::string>{"75"}));
  EXPECT_EQ(textsAt({22, 135}), (std::vector<std::string>{"50"}));
  EXPECT_EQ(textsAt({22, 112}), (std::vector<std::string>{"25"}));
  SAYRSILINE(s, 90, 180, {{d("14/03/2019"), 100}, {d("15/03/2019"), 0}}, color::kPink);
  EXPECT_TRUE(is({40, 180}, color::kPink)) << "100 on the top edge";
  EXPECT_TRUE(is({44, 90}, color::kPink)) << "0 on the bottom edge";
}

TEST_F(ChartDrawingTest, MacdPanelHoldsZeroOnItsScaleAndSkipsFillers) {
  struct Case {
    const char* name;
    double lowest, highest;
    double wantLowest, wantHighest;
    int zeroY;
    std::vector<std::string> labels;  // y25, yMid, y75, bottom
  };
  const Case cases[] = {
      // All below 0: -1.5 and -0.5 widen to a highest of 0.5, and zero stands at 3/4 of the height.
      {"BelowZero", -1.5, -0.5, -1.5, 0.5, 180 - 22, {"-1.000", "-0.500", " 0.000", "-1.500"}},
      {"WidenedDown", 0.1, 0.9, -0.3, 0.9, 180 - 67, {" 0.000", " 0.300", " 0.600", "-0.300"}},
      // Both above 0 and not widened by the quarter rule: the scale is taken down to 0.
      {"AboveZero", 0.2, 0.6, 0, 0.6, 90, {" 0.150", " 0.300", " 0.450", " 0.000"}},
      // A flat price: both limits 0 get a height around 0.
      {"Flat", 0, 0, -1, 1, 135, {"-0.500", " 0.000", " 0.500", "-1.000"}},
      // No value at all (the starting limits): a scale around 0 all the same.
      {"NoValues", 9999, -9999, -1, 1, 135, {"-0.500", " 0.000", " 0.500", "-1.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    texts.clear();
    s.oPs.clear(color::kWhite);
    double lowest = c.lowest;
    double highest = c.highest;
    SAYMACDYVAL(s, 90, 180, lowest, highest);
    EXPECT_NEAR(lowest, c.wantLowest, 1e-12);
    EXPECT_NEAR(highest, c.wantHighest, 1e-12);
    std::vector<std::string> labels;
    for (const WrittenText& t : texts) {
      labels.push_back(t.text);
    }
    EXPECT_EQ(labels, c.labels);
    SAYOSCLINE(s, 90, 180, -0.1, 0.1, lowest, highest, {});
    EXPECT_TRUE(is({500, c.zeroY}, s.colors.xCyanYellow)) << c.zeroY;
  }
  // Filler rows at the start draw nothing; the line starts at the first value.
  s.oPs.clear(color::kWhite);
  IndicatorLine macd = {{}, {}, {d("14/03/2019"), 0.5}, {d("15/03/2019"), 0.5}};
  IndicatorLine signal = macd;
  SAYMACDLINE(s, 90, 180, -1, 1, signal, macd);
  EXPECT_TRUE(is({48, 180 - 22}, color::kRed));
  EXPECT_TRUE(is({52, 180 - 22}, color::kRed));
  for (int x = 40; x < 48; ++x) {
    EXPECT_TRUE(is({x, 135}, color::kWhite)) << x;
    EXPECT_TRUE(is({x, 158}, color::kWhite)) << x;
  }
  // Oscillator bars: the largest is a quarter of the panel, fillers and zeros none.
  s.oPs.clear(color::kWhite);
  IndicatorLine osc = {{}, {d("14/03/2019"), 0.2}, {d("15/03/2019"), -0.1}, {d("18/03/2019"), 0}};
  SAYOSCLINE(s, 90, 180, -0.1, 0.2, -1, 1, osc);
  EXPECT_TRUE(is({44, 135 + 22}, color::kCyan));
  EXPECT_FALSE(is({44, 135 + 23}, color::kCyan));
  EXPECT_TRUE(is({48, 135 - 11}, color::kCyan));
}

TEST_F(ChartDrawingTest, AxisLabelsAndNameLineAreWrittenWhereTheyBelong) {
  twoBars();
  s.xHasHsiLine = "Y";
  FINDMAXMINPRICE(s);
  SAYYVOLUP(s);
  // The lowest just above the price panel's bottom line (180), clear of the panel below.
  const int ys[] = {482, 402, 322, 242, 184};
  const char* prices[] = {"14", "13", "12", "11", "10"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(textsAt({4, ys[i]}), (std::vector<std::string>{prices[i]})) << i;
  }
  SAYYVOLLO(s);
  EXPECT_EQ(textsAt({4, 130}), (std::vector<std::string>{"2"}));
  EXPECT_EQ(textsAt({4, 120}), (std::vector<std::string>{"(K)"}));
  EXPECT_EQ(textsAt({4, 100}), (std::vector<std::string>{"1"}));
  SAYHSITURNOVER(s);
  EXPECT_EQ(textsAt({4, 490}), (std::vector<std::string>{"29000"}));
  EXPECT_EQ(textsAt({4, 330}), (std::vector<std::string>{"28500"}));
  DRAWDATE(s);
  EXPECT_EQ(textsAt({40, 80}), (std::vector<std::string>{"14"}));
  EXPECT_EQ(textsAt({40, 70}), (std::vector<std::string>{"03"}));
  EXPECT_TRUE(wrote("14/03/2019 - 15/03/2019"));
  s.xStName = "TOLVO HOLDINGS";
  SAYSTKNAME(s);
  EXPECT_EQ(textsAt({40, 50}), (std::vector<std::string>{"TOLVO HOLDINGS"})) << "no list";
  texts.clear();
  // The window's own list counts, whatever the shared one holds now.
  s.xCodeAry.assign(25, "1");
  s.xCodePos = 3;
  common::app().p500CodeAry.clear();
  SAYSTKNAME(s);
  EXPECT_EQ(textsAt({40, 50}), (std::vector<std::string>{"3/25 TOLVO HOLDINGS"}));
  s.xHasDlyPcn = "Y";
  texts.clear();
  s.xDlyAry = {bar("14/03/2019", 11, 10, 10.5, 1, 10), bar("15/03/2019", 8, 7, 7, 1, 10),
               bar("18/03/2019", 1, 0, 1, 1, 0), bar("19/03/2019", 1, 1, 1, 1, 1)};
  SAYDLYPCN(s);
  // 5 % (one digit, blue), -30 % (3 over 0, red); no previous close and no change: nothing.
  EXPECT_EQ(textsAt({39, 152}), (std::vector<std::string>{"5"}));
  EXPECT_EQ(textsAt({43, 160}), (std::vector<std::string>{"3"}));
  EXPECT_EQ(textsAt({43, 152}), (std::vector<std::string>{"0"}));
  EXPECT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].color, color::kRed);
}

TEST_F(ChartDrawingTest, VolumeLabelsAreShortenedWithTheirUnits) {
  struct Case {
    double value;
    const char* text;
    const char* unit;
  };
  const Case cases[] = {{999, "999", " "},       {1500, "1.5", "K"},         {2345678, "2.35", "M"},
                        {123456789, "123", "M"}, {52.3e9, "52.3", "B"},      {999999, "1000", "K"},
                        {0, "0", " "},           {99999999999.0, "100", "B"}};
  for (const Case& c : cases) {
    VolumeLabel label = volumeLabel(c.value);
    EXPECT_EQ(label.text, c.text) << c.value;
    EXPECT_EQ(label.unit, c.unit) << c.value;
  }
  EXPECT_EQ(ONLY4CHAR("123.46"), "123.");
  EXPECT_EQ(ONLY4CHAR("12345"), "12345");
}

TEST_F(ChartDrawingTest, ClickReadOutFindsTheBarAndWritesTheDayLine) {
  s.xChartScale = "L";
  setVideoScale(s);
  twoBars();
  s.xDlyAry[0].close = 1.23;
  FINDMAXMINPRICE(s);
  DRAWBAR(s);
  PUSHSCRMISC(s);
  s.oScrFull = s.oPs.save({0, 0}, {s.xOuterX2, s.xOuterY2});
  texts.clear();
  // Scale L: h = 4; bar 1 at x 40 (hit point 41), bar 2 at 48 (hit point 49).
  EXPECT_EQ(hitBar(s, 45), std::optional<size_t>(0));
  EXPECT_EQ(hitBar(s, 46), std::optional<size_t>(1));
  EXPECT_EQ(hitBar(s, 36), std::nullopt);
  SAYCLOSEPRICEFULL(s, 45, 300);
  EXPECT_EQ(s.xOldCursorX, 40);
  EXPECT_TRUE(is({40, 95}, color::kGreen)) << "the cursor line through all panels";
  EXPECT_EQ(textsAt({40, 32}), (std::vector<std::string>{"14/03/2019(4)"}));
  EXPECT_EQ(textsAt({315 + 40, 32}), (std::vector<std::string>{"1.230"}));
  EXPECT_EQ(textsAt({405 + 40, 32}), (std::vector<std::string>{"1,000"}));
  EXPECT_EQ(textsAt({560 + 40, 32}), (std::vector<std::string>{"28000"}));
  EXPECT_EQ(s.xPreEndDate, d("14/03/2019"));
  // The next bar: the old cursor column comes back.
  SAYCLOSEPRICEFULL(s, 49, 300);
  EXPECT_EQ(s.xOldCursorX, 48);
  EXPECT_FALSE(is({40, 95}, color::kGreen));
  // Outside the panels' height nothing changes.
  SAYCLOSEPRICEFULL(s, 45, 50);
  EXPECT_EQ(s.xOldCursorX, 48);
  EXPECT_EQ(magnifyText(s, 1), "14/03/2019(4) $1.230 1,000");

  // The arrow keys move the cursor a bar at a time and stop at the first bar.
  s.xCursorX = 48;
  MOVELEFTRIGHTKEY(s, "LEFT");
  EXPECT_EQ(s.xCursorX, 40);
  EXPECT_EQ(s.xOldCursorX, 40);
  MOVELEFTRIGHTKEY(s, "LEFT");
  EXPECT_EQ(s.xCursorX, 40) << "already at the first bar";
  MOVELEFTRIGHTKEY(s, "RIGHT");
  EXPECT_EQ(s.xCursorX, 48);
  EXPECT_EQ(s.xOldCursorX, 48);
  s.xPenType = "LN";
  MOVELEFTRIGHTKEY(s, "LEFT");
  EXPECT_EQ(s.xCursorX, 48) << "only with the close-price pen";
  s.xPenType = "CO";

  texts.clear();
  s.xBarAry[0].close = "1.230";
  s.xBarAry[1].close = "1.300";
  SAYDIFFPRICE(s, 49.0, 41.0);
  EXPECT_EQ(textsAt({40, 32}), (std::vector<std::string>{"14/03/2019"}));
  EXPECT_EQ(textsAt({230, 32}), (std::vector<std::string>{"15/03/2019"}));
  EXPECT_EQ(textsAt({380, 32}), (std::vector<std::string>{"5.69%"}));
  texts.clear();
  SAYDIFFPRICE(s, 41.0, 500.0);
  EXPECT_TRUE(textsAt({380, 32}).empty()) << "an end without a bar: no change";
}

TEST_F(ChartDrawingTest, MonthCutDaysFollowTheShiftAndTheNonTradeDays) {
  // 1 June 2019 is a Saturday; 3 June a non-trade day in the second run.
  auto none = [](xbase::Date) { return false; };
  auto third = [](xbase::Date day) { return day == xbase::Date::fromText("03/06/2019"); };
  xbase::Date from = d("01/05/2019");
  xbase::Date to = d("31/07/2019");
  EXPECT_EQ(monthCutDays(from, to, 0, none),
            (std::vector<xbase::Date>{d("03/06/2019"), d("01/07/2019")}))
      << "the list's first row is never a month start";
  EXPECT_EQ(monthCutDays(from, to, 0, third),
            (std::vector<xbase::Date>{d("04/06/2019"), d("01/07/2019")}));
  EXPECT_EQ(monthCutDays(from, to, -1, none),
            (std::vector<xbase::Date>{d("31/05/2019"), d("28/06/2019")}));
  EXPECT_EQ(monthCutDays(from, to, 2, none),
            (std::vector<xbase::Date>{d("05/06/2019"), d("03/07/2019")}));
  // Lines only at bars that are cut days.
  s.xDlyAry = {bar("31/05/2019", 2, 1, 1.5, 1), bar("03/06/2019", 2, 1, 1.5, 1)};
  drawMonthCutLines(s, {d("03/06/2019"), d("01/07/2019")});
  EXPECT_TRUE(is({44, 90}, color::kPaleGrey));
  EXPECT_TRUE(is({44, 500}, color::kPaleGrey));
  EXPECT_FALSE(is({40, 300}, color::kPaleGrey));
  EXPECT_EQ(s.oScrFull.pixel({44, 300}), gfx::paletteColor(color::kPaleGrey).rgb());
}

TEST_F(ChartDrawingTest, PrintedPictureIsTheChartRectangleWithTheNotice) {
  DRAWGRID(s, d("16/12/2019"));
  gfx::Bitmap picture = chartPrintPicture(s);
  EXPECT_EQ(picture.size(), (gfx::Size{885, 560}));
  // Its lower-left pixel is (0, 45) of the surface: the green left edge at x 2 from y 90 up.
  EXPECT_EQ(picture.pixel({2, 90 - 45}), gfx::paletteColor(color::kGreen).rgb());
  EXPECT_EQ(picture.pixel({880, 300 - 45}), gfx::paletteColor(color::kGreen).rgb());
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, printNotice());
  // From the price panel's left edge, just above its top line (500), its descenders clear of it.
  EXPECT_EQ(texts.back().at, (Point{40, 504}));
}

}  // namespace
}  // namespace chart
