/*
 * Tests that load a stock into a chart window's state and draw it, against the tables
 * ChartTablesFixture writes to a temporary program folder. Each test first calls openChart. It
 * opens the chart's tables, reads the settings, sets up the state, the dates and the trades, then
 * draws the grid and pushes the screen, in that order. It also collects every text drawn from then
 * on into `texts`. The tests then load a stock or run single steps, and check the loaded rows,
 * indicator lines, written texts with their place, font and colour, and screen pixels. TearDown
 * puts back the caller's tables before closing the chart's own.
 */
#include "chart/engine/chart_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/engine/chart_drawing.h"
#include "chart/engine/chart_tables.h"
#include "chart/engine/chart_tables_fixture.h"
#include "chart/engine/month_cuts.h"
#include "platform/gfx/palette.h"
#include "platform/xbase/workspace.h"

namespace chart {
namespace {

// Dates are written day first: "03/08/2019" is named a Saturday below, which holds for 3 August
// 2019.
xbase::Date d(const char* text) {
  return xbase::Date::fromText(text);
}

class ChartLoadTest : public ChartTablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChartTablesFixture::SetUp());
    addStock(5, "TOLVO HOLDINGS", 3);
    // 1 July 2019 is a Monday, so 80 weekdays are 16 whole weeks and days.back() is Friday 18
    // October.
    days = weekdays(d("01/07/2019"), 80);
    ASSERT_NO_FATAL_FAILURE(addDays(5, days));
    // Three days after that Friday is a Monday that only the market has, so the market's newest
    // row is newer than the stock's; the "*" check in the first test rests on this.
    ASSERT_NO_FATAL_FAILURE(addMarketDay(days.back().addDays(3)));
  }

  // Opens the chart's tables, reads the settings and the dates as a chart window does, on a
  // 1024 x 768 desktop with `bars` bars at most.
  void openChart(int bars = 50) {
    tables.CHKPREOPEN();
    ASSERT_TRUE(tables.OPENDBF());
    tables.OPENNTX();
    ChartSettings settings = readChartSettings();
    // The scale is set to M whatever the stored settings hold.
    settings.chartScale = "M";
    initChartState(s, {1024, 768}, settings);
    // Set after initChartState so the loading uses the test's bar count rather than the value the
    // state was set up with.
    s.xScrRecMax = bars;
    setDatesAndTrades(s);
    // Taken before the grid is drawn, so texts from the grid and every later step land in `texts`
    // for writtenAt to search.
    s.oPs.takeTextsDown(&texts);
    DRAWGRID(s);
    PUSHSCRMISC(s);
  }
  void TearDown() override {
    // The caller's tables are restored before the chart's are closed.
    tables.RESPREOPEN();
    tables.CLOSEDBF();
    ChartTablesFixture::TearDown();
  }
  bool wroteAt(const std::string& text, gfx::Point at) const { return writtenAt(text, at); }
  // The text `text` written last at `at`; null when none.
  const WrittenText* writtenAt(const std::string& text, gfx::Point at) const {
    // Walks from the end, so a place written twice yields its latest text, such as a message line
    // that was written and then blanked.
    for (auto t = texts.rbegin(); t != texts.rend(); ++t) {
      if (t->text == text && t->at == at) {
        return &*t;
      }
    }
    return nullptr;
  }
  // In the typed code's font and colour (13 point Courier New, yellow on black).
  void expectCodeFont(const WrittenText* w) const {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->font, s.font(FontId::k13));
    EXPECT_EQ(w->color, s.colors.xBlackYellow);
  }

  // The stock's trading days oldest first; the tests call days[i] "day i".
  std::vector<xbase::Date> days;
  // Reassigned to a fresh ChartTables after a test closes it, so TearDown and the next openChart
  // start with nothing open.
  ChartTables tables;
  ChartState s;
  std::vector<WrittenText> texts;
};

TEST_F(ChartLoadTest, LoadsTheNewestBarsWithTheirFlagsAndMarksAndDrawsThem) {
  // A news row from day 70 to day 72 flags only its two end days.
  addNews(5, days[70], days[72]);
  // Stock 6's trade shares day 77's table but must leave stock 5's day 77 unmarked.
  std::string trades =
      makeTradeTable("trade", {{5, days[75], "Buy"}, {5, days[76], "Sell"}, {6, days[77], "Buy"}});
  ASSERT_NO_FATAL_FAILURE(openChart());
  s.xIsTlTrade = true;
  s.xTlTradePath = trades;
  ASSERT_TRUE(tables.OPENTLTRADEDBF(s));
  EXPECT_TRUE(s.xIsTlTrade);
  s.xL1MaAvgOn = true;
  s.xMa1Val = 10;
  ASSERT_TRUE(loadAndDrawStock(s, 5));
  // 50 bars, the openChart default, oldest first: days 30 to 79.
  ASSERT_EQ(s.xDlyAry.size(), 50u);
  EXPECT_EQ(s.xDlyAry.back().date, days.back());
  EXPECT_EQ(s.xDlyAry.front().date, days[30]);
  // Panel B's MACD periods count for the warm-up even when it is not shown (2 x 26 rows), and
  // the stock has 30 more rows.
  EXPECT_EQ(s.xDlyExtent.size(), 30u);
  EXPECT_EQ(s.xL1MaAry.size(), 50u);
  // Closes are 10 + 0.01 × i, so the 10-day average ending on day 30 is over days 21 to 30: 10 +
  // 0.01 × 25.5 = 10.255.
  EXPECT_NEAR(s.xL1MaAry.front().value, 10.255, 1e-9) << "days 21 to 30";
  // Maps a day index to its bar; bar 0 is day 30.
  auto row = [&](size_t i) { return s.xDlyAry[i - 30]; };
  EXPECT_TRUE(row(70).news);
  EXPECT_FALSE(row(71).news) << "the days between the first and the last are not flagged";
  EXPECT_TRUE(row(72).news);
  EXPECT_EQ(row(75).tradeMark, 'B');
  EXPECT_EQ(row(76).tradeMark, 'S');
  EXPECT_EQ(row(77).tradeMark, ' ');
  ASSERT_EQ(s.xTlTradeAry.size(), 2u);
  // The fixture wrote " two " into the 10-character Remark2, so it reads back padded with spaces
  // to 10.
  EXPECT_EQ(s.xTlTradeAry[0].remarks, " two      ");
  EXPECT_EQ(s.xStName, "TOLVO HOLDINGS");
  EXPECT_EQ(s.xMonLevel, 3);
  // The stock's newest row is older than the market's: "*" beside the code.
  expectCodeFont(writtenAt("*", {880 - 60, 50}));
  EXPECT_TRUE(wroteAt("TOLVO HOLDINGS", {40, 50}));
  // 60 spaces at y 32 blank the progress line.
  EXPECT_TRUE(wroteAt(std::string(60, ' '), {40, 32})) << "the progress is cleared at the end";
  EXPECT_EQ(s.xBarAry.size(), 50u);
  EXPECT_FALSE(s.oScrFull.isNull());
}

TEST_F(ChartLoadTest, EndDateChoosesTheStartAndUnknownStocksOrDatesShowNothing) {
  ASSERT_NO_FATAL_FAILURE(openChart());
  s.xIsGoDate = true;
  // The end date picks day 40 as the newest bar instead of the stock's last day.
  s.xEndDate = days[40];
  ASSERT_TRUE(loadAndDrawStock(s, 5));
  EXPECT_EQ(s.xDlyAry.back().date, days[40]);
  // A blank where the first test wrote "*".
  EXPECT_TRUE(wroteAt(" ", {880 - 60, 50}));
  // A Saturday: no row on it, nothing loaded.
  s.xEndDate = d("03/08/2019");
  EXPECT_FALSE(loadAndDrawStock(s, 5));
  EXPECT_TRUE(s.xDlyAry.empty());
  texts.clear();
  // Font and colour are changed first, so the check below shows that the "Not Found" text sets its
  // own.
  s.oPs.setFont(s.font(FontId::k08));  // as the last drawing may leave them
  s.oPs.setColor(3);
  // Code 77 has no row in the stock master.
  EXPECT_FALSE(loadAndDrawStock(s, 77));
  expectCodeFont(writtenAt("Not Found ! ", {40 + 375, 32}));
}

TEST_F(ChartLoadTest, InvalidMacdPeriodsWriteTheMessageAndTheChartStillLoads) {
  // 30 bars, not 50.
  ASSERT_NO_FATAL_FAILURE(openChart(30));
  s.xTaTypeA = "MACD";
  s.xL3TaAvgOnA = true;
  s.xTa1ValA = 12;
  s.xTa2ValA = 26;
  // A signal period of 13 is above the smaller EMA period of 12, which the load rejects; 9 below
  // is accepted.
  s.xTa3ValA = 13;
  ASSERT_TRUE(loadAndDrawStock(s, 5));
  // In the middle of panel A (90 to 180), not on the message line, which the load clears.
  const gfx::Point inPanel{40 + 375, 135};
  const WrittenText* error = writtenAt("MACD value error ! ", inPanel);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->color, 3);
  // The message line is blanked after the panel text is written, so the error survives only inside
  // the panel.
  EXPECT_EQ(texts.back().text, std::string(60, ' ')) << "the message line cleared last";
  EXPECT_NE(texts.back().at.y, inPanel.y);
  EXPECT_TRUE(s.xMacdA.macd.empty());
  s.xTa3ValA = 9;
  texts.clear();
  ASSERT_TRUE(loadAndDrawStock(s, 5));
  EXPECT_FALSE(wroteAt("MACD value error ! ", inPanel));
  ASSERT_EQ(s.xMacdA.macd.size(), 30u);
  // With 30 bars and the stock's warm-up rows, the signal line has a real value even at the oldest
  // bar.
  EXPECT_FALSE(s.xMacdA.signal.front().filler()) << "the warm-up reaches every bar";
}

TEST_F(ChartLoadTest, CallersTablesComeBackAtTheirRecordAndOrder) {
  // Opened shared under the StMast alias, with order 2 and the top record, as a caller's window
  // would leave it.
  auto stmast = xbase::Workspace::active().open(dir_.file("STMAST"), xbase::ShareMode::kShared,
                                                false, "StMast");
  ASSERT_TRUE(stmast.ok());
  xbase::WorkArea* caller = *stmast;
  ASSERT_TRUE(caller->addIndex("STMAST1").ok());
  ASSERT_TRUE(caller->addIndex("STMAST2").ok());
  ASSERT_TRUE(caller->setOrder(2).ok());
  ASSERT_TRUE(caller->goTop().ok());
  uint32_t record = caller->recno();
  ASSERT_NO_FATAL_FAILURE(openChart());
  EXPECT_FALSE(tables.needOpen(0));
  EXPECT_TRUE(tables.needOpen(1));
  // While the chart runs, the caller's work area is switched to order 1.
  EXPECT_EQ(caller->order(), 1) << "the chart's order while it runs";
  ASSERT_TRUE(loadAndDrawStock(s, 5));
  tables.RESPREOPEN();
  tables.CLOSEDBF();
  xbase::Workspace& ws = xbase::Workspace::active();
  EXPECT_EQ(ws.find("StMast"), caller);
  EXPECT_EQ(caller->order(), 2);
  EXPECT_EQ(caller->recno(), record);
  for (const char* alias : {"DLYSUMY", "DLYDETL", "DLYNEWS", "HSINDEX", "STPARAM"}) {
    EXPECT_EQ(ws.find(alias), nullptr) << alias;
  }
  EXPECT_NE(ws.find("StLang"), nullptr) << "the caller's STLANG stays";
  // Both close steps are already done, so a fresh object leaves TearDown nothing to restore or
  // close twice.
  tables = ChartTables();
}

TEST_F(ChartLoadTest, SettingsChangedInTheWindowAreStoredAndReadBack) {
  ASSERT_NO_FATAL_FAILURE(openChart());
  s.xBgColor = 9;
  s.xMa2Val = 33;
  s.xTa3ValB = 7;
  s.xChartType = "W";
  s.xChartScale = "L";
  s.xHasHsiLine = "Y";
  s.xBarOrLine = "L";
  s.xIndLineX = "S";
  ASSERT_TRUE(storeChartSettings(s));
  tables.RESPREOPEN();
  tables.CLOSEDBF();
  // Closing and building a fresh ChartTables makes readChartSettings read from a new open, not
  // from values held in memory.
  tables = ChartTables();
  ASSERT_NO_FATAL_FAILURE(openChart());
  ChartSettings read = readChartSettings();
  EXPECT_EQ(read.chartBgCol, 9);
  EXPECT_EQ(read.ma[1], 33);
  EXPECT_EQ(read.taB[2], 7);
  EXPECT_EQ(read.chartType, "W");
  EXPECT_EQ(read.chartScale, "L");
  EXPECT_EQ(read.hasHsi, "Y");
  EXPECT_EQ(read.lineType, "L");
  EXPECT_EQ(read.indLnType, "S");
}

TEST_F(ChartLoadTest, MonthCutLinesSkipTheNonTradeDaysOfRestday) {
  {
    // Monday 2 September 2019 is entered as a non-trade day, so September's cut falls on Tuesday 3
    // September.
    auto rest = open("RESTDAY", "RESTDAY1");
    ASSERT_TRUE(rest->append().ok());
    ASSERT_TRUE(rest->replace("TxDate", d("02/09/2019")).ok());
    ASSERT_TRUE(rest->commit().ok());
  }
  ASSERT_NO_FATAL_FAILURE(openChart());
  ASSERT_TRUE(loadAndDrawStock(s, 5));
  EXPECT_EQ(GENMTHCUTDAYARY(s),
            (std::vector<xbase::Date>{d("01/07/2019"), d("01/08/2019"), d("03/09/2019"),
                                      d("01/10/2019"), d("01/11/2019"), d("02/12/2019")}));
  // GENMTHCUTDAYARY opens RESTDAY itself and leaves it closed again.
  EXPECT_EQ(xbase::Workspace::active().find("RESTDAY"), nullptr) << "closed again";
  DRAWMONTHCUTLINE(s);
  auto xOf = [&](xbase::Date day) {
    for (size_t i = 0; i < s.xDlyAry.size(); ++i) {
      if (s.xDlyAry[i].date == day) {
        // A bar's x is the inner left edge plus its index times the bar step; -1 means the day has
        // no bar.
        return s.xInnerX1 + static_cast<int>(i) * s.xXLocInc;
      }
    }
    return -1;
  };
  const QRgb grey = gfx::paletteColor(color::kPaleGrey).rgb();
  for (const char* day : {"03/09/2019", "01/10/2019"}) {
    int x = xOf(d(day));
    ASSERT_GT(x, 0) << day;
    EXPECT_EQ(s.oScrFull.pixel({x, s.xInnerY1 + 1}), grey) << day;
    EXPECT_EQ(s.oScrFull.pixel({x, s.xInnerY4 - 1}), grey) << day;
  }
  // No line is drawn at the rest day's bar.
  EXPECT_NE(s.oScrFull.pixel({xOf(d("02/09/2019")), s.xInnerY4 - 1}), grey);
}

TEST_F(ChartLoadTest, TradeTableThatCannotBeOpenedMeansNoOwnTrades) {
  ASSERT_NO_FATAL_FAILURE(openChart());
  // No TRMAST.DBF in the folder: the switch goes off before any open.
  s.xIsTlTrade = true;
  // A folder with no trade table: setDatesAndTrades turns the switch off.
  s.xTlTradePath = folder() + "/nowhere/";
  setDatesAndTrades(s);
  EXPECT_FALSE(s.xIsTlTrade);
  // A table file in small letters is the same table.
  std::string lower = makeTradeTable("lower", {{5, days[75], "Buy"}});
  // Renamed to small letters to show the open still finds the file.
  std::filesystem::rename(dir_.path() / "lower" / "TRMAST.DBF",
                          dir_.path() / "lower" / "trmast.dbf");
  s.xIsTlTrade = true;
  s.xTlTradePath = lower;
  setDatesAndTrades(s);
  EXPECT_TRUE(s.xIsTlTrade);
  // The table without its index, and a table file that is not a table.
  std::string noIndex = makeTradeTable("noindex", {{5, days[75], "Buy"}}, false);
  s.xIsTlTrade = true;
  s.xTlTradePath = noIndex;
  EXPECT_FALSE(tables.OPENTLTRADEDBF(s));
  EXPECT_FALSE(s.xIsTlTrade);
  EXPECT_EQ(xbase::Workspace::active().find("TRMAST"), nullptr);
  std::filesystem::create_directories(dir_.path() / "broken");
  // A file with the table's name but text content.
  std::ofstream(dir_.path() / "broken" / "TRMAST.DBF") << "not a table";
  s.xIsTlTrade = true;
  s.xTlTradePath = folder() + "/broken/";
  EXPECT_FALSE(tables.OPENTLTRADEDBF(s));
  EXPECT_FALSE(s.xIsTlTrade);
  // Loading with the switch on but no table open shows the stock without marks.
  s.xIsTlTrade = true;
  ASSERT_TRUE(loadAndDrawStock(s, 5));
  EXPECT_TRUE(s.xTlTradeAry.empty());
  for (const DlyAryRow& r : s.xDlyAry) {
    EXPECT_EQ(r.tradeMark, ' ');
  }
}

}  // namespace
}  // namespace chart
