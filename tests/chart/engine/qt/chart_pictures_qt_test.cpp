// The chart drawn with its real fonts into pictures of real desktop sizes, kept as screenshots.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/engine/chart_drawing.h"
#include "chart/engine/chart_load.h"
#include "chart/engine/chart_print.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/day_arrays.h"
#include "chart/engine/readouts.h"
#include "common/app_state.h"
#include "platform/gfx/palette.h"
#include "scripted_session.h"
#include "test_support.h"

namespace chart {
namespace {

// Five years of one stock, newest first: a wave with a drift, a suspension of a week and a few
// days without trade; the market index moves against it.
std::vector<DaySourceRow> stockDays() {
  std::vector<DaySourceRow> days;
  xbase::Date d = xbase::Date::fromYmd(2019, 12, 31);
  int i = 0;
  while (days.size() < 1300) {
    if (d.dayOfWeek() != 1 && d.dayOfWeek() != 7) {
      double close = 20 + 6 * std::sin(i / 40.0) + 2 * std::sin(i / 7.0) - i * 0.004;
      DaySourceRow r;
      r.date = d;
      r.close = std::round(close * 1000) / 1000;
      r.high = r.close + 0.3 + 0.2 * std::sin(i / 3.0);
      r.low = r.close - 0.3;
      r.preClo = r.close - 0.25 * std::sin(i / 5.0);
      r.shares = 200000 + 150000 * std::fabs(std::sin(i / 11.0));
      if (i % 97 == 5) {
        r.shares = 0;
      }
      if (i >= 30 && i < 35) {
        r.suspended = true;
        r.close = r.high = r.low = 0;
      }
      days.push_back(r);
      ++i;
    }
    d = d.addDays(-1);
  }
  return days;
}

struct Picture {
  const char* name;
  gfx::Size desktop;
  const char* ta2Chart;
  const char* chartType;
  const char* lineType;
  const char* hasHsi;
  int background;
  const char* panelA;
  const char* panelB;
};

ChartState draw(const Picture& p) {
  ChartSettings settings;
  settings.ta2Chart = p.ta2Chart;
  settings.chartType = p.chartType;
  settings.lineType = p.lineType;
  settings.hasHsi = p.hasHsi;
  settings.chartBgCol = p.background;
  settings.chartScale = std::string(p.chartType) == "D" ? "S" : "L";
  ChartState s;
  initChartState(s, p.desktop, settings);
  s.xTaTypeA = p.panelA;
  s.xTaTypeB = p.panelB;
  s.xL1MaAvgOn = s.xL2MaAvgOn = s.xL3MaAvgOn = true;
  s.xL2TaAvgOnA = s.xL3TaAvgOnA = s.xL2TaAvgOnB = s.xL3TaAvgOnB = true;
  s.xTa2ValA = 26;
  s.xTa3ValA = 9;
  s.xTa2ValB = 14;
  s.xTa3ValB = 9;
  s.xHasDlyPcn = "Y";
  s.xStName = "TOLVO HOLDINGS";
  DRAWGRID(s, xbase::Date::fromYmd(2019, 12, 31));
  PUSHSCRMISC(s);
  std::vector<DaySourceRow> days = stockDays();
  size_t next = 0;
  DayLookups lookups;
  lookups.hsiPoints = [](xbase::Date d) { return 27000 + 1500 * std::cos(d.julian() / 50.0); };
  lookups.hsiTurnover = [](xbase::Date) { return 6e10; };
  lookups.news = [](xbase::Date d) { return d.day() == 15; };
  lookups.tradeMark = [](xbase::Date d) {
    return d.day() == 10 && d.month() % 2 == 0 ? 'B' : d.day() == 20 ? 'S' : ' ';
  };
  readDayRows(
      s, warmUpRows(s),
      [&](DaySourceRow& row) {
        if (next == days.size()) {
          return false;
        }
        row = days[next++];
        return true;
      },
      lookups);
  finishDayArrays(s, {});
  drawLoadedStock(s);
  SAYMSGLN(s, "Screenshot of the chart engine");
  return s;
}

// Pixels of `color` in the rectangle.
int count(const ChartState& s, gfx::Rect r, int color) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) {
      n += s.oPs.space().pixel({x, y}) == gfx::paletteColor(color).rgb() ? 1 : 0;
    }
  }
  return n;
}

TEST(ChartPicturesQtTest, StockDrawnDailyWeeklyMonthlyWithPanelsLinesAndBackgrounds) {
  common::app().pSysLang = "ENG";
  QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  const Picture pictures[] = {
      {"chart_daily_one_panel_black", {1280, 1024}, "N", "D", "B", "N", 1, "VOL", "MACD"},
      {"chart_daily_two_panels_white", {1920, 1080}, "Y", "D", "B", "N", 0, "RSI", "MACD"},
      {"chart_weekly_two_panels_black", {1280, 1024}, "Y", "W", "B", "N", 1, "MACD", "RSI"},
      {"chart_monthly_one_panel_white", {1280, 1024}, "N", "M", "B", "N", 0, "VOL", "MACD"},
      {"chart_daily_line_mode_white", {1280, 1024}, "N", "D", "L", "N", 0, "VOL", "MACD"},
      {"chart_daily_index_overlay_black", {1280, 1024}, "N", "D", "B", "Y", 1, "VOL", "MACD"},
  };
  size_t dailyBars = 0;
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    ChartState s = draw(p);
    ASSERT_FALSE(s.xDlyAry.empty());
    std::string chartType = p.chartType;
    if (chartType == "D" && s.xChartScale == "S") {
      dailyBars = s.xDlyAry.size();
      EXPECT_EQ(static_cast<int>(dailyBars), s.xScrRecMax);
    } else if (chartType != "D") {
      EXPECT_LT(s.xDlyAry.size(), 1300u / 4);
    }
    gfx::Rect pricePanel{s.xInnerX1, s.xInnerY3 + 1, s.xInnerX2 - 1, s.xInnerY4 - 1};
    EXPECT_GT(count(s, pricePanel, s.colors.xDkPinkCyan), 100) << "bars or line";
    EXPECT_GT(count(s, pricePanel, color::kRed), 50) << "moving average 1";
    if (std::string(p.hasHsi) == "Y") {
      EXPECT_GT(count(s, pricePanel, color::kPink), 100) << "the index line";
    }
    gfx::Rect panelA{s.xInnerX1, s.xInnerY2 + 1, s.xInnerX2 - 1, s.xInnerY3 - 1};
    if (std::string(p.panelA) == "VOL") {
      EXPECT_GT(count(s, panelA, color::kBlue), 100) << "volume bars";
    } else {
      EXPECT_GT(count(s, panelA, color::kRed), 50) << "RSI guides or MACD line";
    }
    if (s.xTwoTaChart) {
      gfx::Rect panelB{s.xInnerX1, s.xInnerY1 + 1, s.xInnerX2 - 1, s.xInnerY2 - 1};
      EXPECT_GT(count(s, panelB, color::kRed), 50) << "panel B";
    }
    std::string file = std::string(TOLVO_SCREENSHOT_DIR) + "/" + p.name + ".png";
    EXPECT_TRUE(s.oPs.space().image().save(QString::fromStdString(file)));
  }
  EXPECT_GT(dailyBars, 0u);
}

// The magnifier's read-out box covers its text in the 12 point font it is written in, whatever
// font the drawing before left selected (the mouse date leaves the 8 point one).
TEST(ChartPicturesQtTest, TheReadoutBoxCoversItsTextInTheFontItIsWrittenIn) {
  for (int background : {1, 0}) {
    SCOPED_TRACE(background);
    ChartSettings settings;
    settings.chartBgCol = background;
    ChartState s;
    initChartState(s, {1280, 1024}, settings);
    const std::string text = "31/12/2019(2) $20.125 1,250,000";
    const gfx::Point at{600, 40};
    s.oPs.setFont(s.font(FontId::k12));
    gfx::Rect box = s.oPs.textBox(at, text);
    s.oPs.setColor(color::kPink);  // the picture under the box
    s.oPs.fill({box.x1 - 5, box.y1 - 5, box.x2 + 5, box.y2 + 5});
    s.oPs.setFont(s.font(FontId::k08));
    DRAWTEXTBOX(s, at, text, s.colors.xWhiteBlack);
    EXPECT_EQ(count(s, box, color::kPink), 0) << "nothing of the picture under the text's box";
    EXPECT_GT(count(s, box, s.colors.xRedGreen), 20) << "the text";
    EXPECT_GT(count(s, box, s.colors.xWhiteBlack), 20) << "the box";
    EXPECT_EQ(s.oPs.font(), s.font(FontId::k12));
  }
}

// Two panels of 100 pixels, the RSI scale under the price panel: the price labels stay in the
// price panel (the lowest just above its bottom line), clear of the "75" of the scale.
TEST(ChartPicturesQtTest, ThePriceLabelsStayClearOfTheRsiScaleBelow) {
  common::app().pSysLang = "ENG";
  QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  ChartState s =
      draw({"chart_rsi_under_prices", {1280, 1024}, "Y", "D", "B", "N", 1, "RSI", "MACD"});
  ASSERT_EQ(s.xInnerY3 - s.xInnerY2, 100);
  const int labels = s.colors.xDkPinkCyan;
  const int left = s.xInnerX1 - 1;  // the labels stand left of the panels
  EXPECT_EQ(count(s, {0, s.xInnerY2, left, s.xInnerY3 - 1}, labels), 0) << "none below the panel";
  EXPECT_GT(count(s, {0, s.xInnerY3 + 1, left, s.xInnerY3 + 20}, labels), 5) << "the lowest";
  const int y50 = (s.xInnerY2 + s.xInnerY3) / 2;
  s.oPs.setFont(s.font(FontId::k08));
  gfx::Rect seventyFive = s.oPs.textBox({22, (s.xInnerY3 + y50) / 2}, "75");
  EXPECT_GT(count(s, seventyFive, color::kRed), 5) << "the 75";
  EXPECT_EQ(count(s, seventyFive, labels), 0) << "nothing of a price label over the 75";
  EXPECT_TRUE(s.oPs.space().image().save(
      QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) + "/chart_rsi_under_prices.png")));
}

// The notice stands above the price panel's top line: the line and the panel under it are left
// as they were, and the notice shows above the line.
TEST(ChartPicturesQtTest, ThePrintedNoticeStandsAboveTheTopLine) {
  common::app().pSysLang = "ENG";
  ChartState s = draw({"notice", {1280, 1024}, "N", "D", "B", "N", 1, "VOL", "MACD"});
  s.oPs.setFont(s.font(FontId::k08));
  const int right = s.xInnerX1 + s.oPs.textBox({0, 0}, printNotice()).x2;
  // Rows of the surface as pixels of the image, which counts rows from the top.
  const QImage& image = s.oPs.space().image();
  auto rows = [&image, &s, right](int from, int to) {
    return image.copy(
        QRect(s.xInnerX1, image.height() - 1 - to, right - s.xInnerX1 + 1, to - from + 1));
  };
  const QImage lineAndBelow = rows(s.xInnerY4 - 6, s.xInnerY4);
  gfx::Bitmap printed = chartPrintPicture(s);
  ASSERT_FALSE(printed.isNull());
  EXPECT_TRUE(rows(s.xInnerY4 - 6, s.xInnerY4) == lineAndBelow)
      << "the line and the panel untouched";
  EXPECT_GT(count(s, {s.xInnerX1, s.xInnerY4 + 1, right, s.xInnerY4 + 20}, color::kPaleGrey), 50)
      << "the notice above the line";
  EXPECT_TRUE(printed.image().save(
      QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) + "/chart_printed_picture.png")));
}

TEST(ChartPicturesQtTest, PrintingStampsTheNoticeAndPrintsThePanelsOnlyWhenAPrinterIsChosen) {
  common::app().pSysLang = "ENG";
  testing_support::TempDir dir;
  testing_support::ScriptedSession<> session;
  kit::Ui::PrinterChoice choice;
  choice.pdfPath = dir.file("chart.pdf");
  choice.paperWidth = 210;
  choice.paperHeight = 297;
  session.ui()->answerPrinters({std::nullopt, choice});
  ChartState s = draw({"print", {1280, 1024}, "Y", "D", "B", "N", 0, "VOL", "MACD"});
  gfx::Bitmap full = s.oScrFull;
  PRINTRTN(s);  // cancelled: nothing printed, the notice stays on the screen
  EXPECT_FALSE(std::filesystem::exists(choice.pdfPath));
  PRINTRTN(s);
  ASSERT_TRUE(std::filesystem::exists(choice.pdfPath));
  EXPECT_GT(std::filesystem::file_size(choice.pdfPath), 1000u);
  EXPECT_TRUE(session.ui()->boxes.empty());
  // The notice is on the screen above the price panel, not in the saved full picture.
  gfx::Rect notice{s.xInnerX1, s.xInnerY4 + 1, s.xInnerX1 + 200, s.xInnerY4 + 12};
  EXPECT_GT(count(s, notice, color::kPaleGrey), 20);
  EXPECT_EQ(s.oScrFull.image(), full.image());
  EXPECT_TRUE(s.oPs.space().image().save(
      QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) + "/chart_printed_notice.png")));
}

}  // namespace
}  // namespace chart
