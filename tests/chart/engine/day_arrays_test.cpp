#include "chart/engine/day_arrays.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace chart {
namespace {

xbase::Date d(const char* text) {
  return xbase::Date::fromText(text);
}

DaySourceRow day(const char* date, double high, double low, double close, double shares,
                 bool suspended = false) {
  DaySourceRow r;
  r.date = d(date);
  r.high = high;
  r.low = low;
  r.close = close;
  r.shares = shares;
  r.preClo = close - 0.5;
  r.suspended = suspended;
  return r;
}

// Reads `rows` (newest first) into a chart of `type` with `bars` bars and `warmUp` warm-up rows,
// the market index of a day being its day of the month x 100 and its turnover x 1000.
struct Load {
  ChartState state;
  int rowsRead = 0;
  std::vector<std::string> progress;
};
Load load(const std::vector<DaySourceRow>& rows, const char* type, int bars, int warmUp,
          const char* toggle = "STK") {
  Load l;
  l.state.xChartType = type;
  l.state.xScrRecMax = bars;
  l.state.xToggleVol = toggle;
  size_t next = 0;
  DayLookups lookups;
  lookups.hsiPoints = [](xbase::Date date) { return date.day() * 100.0; };
  lookups.hsiTurnover = [](xbase::Date date) { return date.day() * 1000.0; };
  lookups.news = [](xbase::Date date) { return date.day() == 3; };
  lookups.tradeMark = [](xbase::Date date) { return date.day() == 4 ? 'B' : ' '; };
  lookups.progress = [&l](const std::string& text) { l.progress.push_back(text); };
  readDayRows(
      l.state, warmUp,
      [&](DaySourceRow& row) {
        if (next == rows.size()) {
          return false;
        }
        row = rows[next++];
        ++l.rowsRead;
        return true;
      },
      lookups);
  return l;
}

TEST(DayArraysTest, DailyBarsThenWarmUpRowsAndNoRowBeyond) {
  // Newest first: Fri 4, Thu 3 (suspended), Wed 2, Mon 31/12, Fri 28/12, Thu 27/12.
  std::vector<DaySourceRow> rows = {
      day("04/01/2019", 11, 9, 10, 500),  day("03/01/2019", 0, 0, 0, 0, true),
      day("02/01/2019", 12, 10, 11, 700), day("31/12/2018", 13, 11, 12, 800),
      day("28/12/2018", 14, 12, 13, 900), day("27/12/2018", 15, 13, 14, 1000)};
  Load l = load(rows, "D", 3, 2);
  EXPECT_EQ(l.rowsRead, 5) << "bars + warm-up rows, not one more";
  ASSERT_EQ(l.state.xDlyAry.size(), 3u);
  ASSERT_EQ(l.state.xDlyExtent.size(), 2u);
  const DlyAryRow& newest = l.state.xDlyAry[0];
  EXPECT_EQ(newest.volume, 500);
  EXPECT_EQ(newest.tradeMark, 'B');
  EXPECT_FALSE(newest.news);
  const DlyAryRow& suspended = l.state.xDlyAry[1];
  EXPECT_EQ(suspended.volume, kSuspendedVolume);
  EXPECT_TRUE(suspended.news);
  EXPECT_EQ(l.state.xDlyExtent[0].date, d("31/12/2018"));
  EXPECT_EQ(l.state.xDlyExtent[1].shares, 900);
  ASSERT_EQ(l.state.xHsiAry.size(), 3u);
  EXPECT_EQ(l.state.xHsiAry[2].points, 200);
  EXPECT_EQ(l.progress, (std::vector<std::string>{" >            "})) << "one step per Monday";

  // The market turnover instead of the shares; a suspended day stays -99.0.
  Load market = load(rows, "D", 3, 0, "HSI");
  EXPECT_EQ(market.state.xDlyAry[0].volume, 4000);
  EXPECT_EQ(market.state.xDlyAry[1].volume, kSuspendedVolume);

  // The repair then fills the suspended day from the older close, and the bars turn oldest first.
  finishDayArrays(l.state, {});
  EXPECT_EQ(l.state.xDlyAry[0].date, d("02/01/2019"));
  EXPECT_EQ(l.state.xDlyAry[1].close, 11);
  EXPECT_EQ(l.state.xDlyAry[1].high, 11);
  EXPECT_EQ(l.state.xHsiAry[0].date, d("02/01/2019"));
}

TEST(DayArraysTest, WeeksCloseAtTheirMondayAndCountOnlyTradingDays) {
  std::vector<DaySourceRow> rows = {
      // Week of Mon 14/01: Wed 16 and Mon 14, the Monday suspended with a low of 0.
      day("16/01/2019", 12, 10, 11, 600), day("14/01/2019", 0, 0, 0, 0, true),
      // Mon 07/01 a holiday: the days of that week join the week before.
      day("11/01/2019", 13, 11, 12, 300), day("08/01/2019", 9, 8, 8.5, 100),
      day("04/01/2019", 10, 9, 9.5, 200), day("31/12/2018", 11, 9.5, 10, 400),
      // Only a Friday of the week before: dropped, as no Monday closes it.
      day("28/12/2018", 20, 1, 15, 999)};
  Load l = load(rows, "W", 10, 0);
  ASSERT_EQ(l.state.xDlyAry.size(), 2u);
  const DlyAryRow& week1 = l.state.xDlyAry[0];
  EXPECT_EQ(week1.date, d("14/01/2019")) << "the date of the oldest row";
  EXPECT_EQ(week1.high, 12);
  EXPECT_EQ(week1.low, 10) << "the suspended day's low of 0 is not taken";
  EXPECT_EQ(week1.close, 11) << "one trading day";
  EXPECT_EQ(week1.volume, 600);
  EXPECT_EQ(week1.preClo, 10.5);
  EXPECT_FALSE(week1.news);
  EXPECT_EQ(week1.tradeMark, ' ');
  EXPECT_EQ(l.state.xHsiAry[0].points, (1600 + 1400) / 2.0) << "index over all days";
  const DlyAryRow& week2 = l.state.xDlyAry[1];
  EXPECT_EQ(week2.date, d("31/12/2018"));
  EXPECT_EQ(week2.high, 13);
  EXPECT_EQ(week2.low, 8);
  EXPECT_EQ(week2.close, (12 + 8.5 + 9.5 + 10) / 4);
  EXPECT_EQ(week2.volume, 250);

  // Market turnover: the average over all days of the week, the suspended one included.
  Load market = load(rows, "W", 10, 0, "HSI");
  EXPECT_EQ(market.state.xDlyAry[0].volume, (16000 + 14000) / 2.0);
}

TEST(DayArraysTest, MonthsCompareYearAndMonthAndAllSuspendedBucketsStayBars) {
  std::vector<DaySourceRow> rows = {
      day("15/01/2020", 6, 5, 5.5, 100), day("02/01/2020", 7, 4, 6.5, 300),
      // A whole month suspended.
      day("20/12/2019", 0, 0, 0, 0, true), day("02/12/2019", 0, 0, 0, 0, true),
      // The same month number a year earlier: a month of its own.
      day("31/01/2019", 9, 8, 8.5, 50), day("02/01/2019", 9, 7, 8, 70),
      day("31/12/2018", 9, 7, 8, 70)};
  rows.push_back(day("30/11/2018", 5, 4, 4.5, 10));
  Load l = load(rows, "M", 3, 1);
  ASSERT_EQ(l.state.xDlyAry.size(), 3u);
  EXPECT_EQ(l.state.xDlyAry[0].date, d("02/01/2020"));
  EXPECT_EQ(l.state.xDlyAry[0].close, 6);
  const DlyAryRow& suspended = l.state.xDlyAry[1];
  EXPECT_EQ(suspended.date, d("02/12/2019"));
  EXPECT_EQ(suspended.volume, kSuspendedVolume);
  EXPECT_EQ(suspended.close, 0);
  EXPECT_EQ(l.state.xDlyAry[2].date, d("02/01/2019"));
  EXPECT_EQ(l.state.xDlyAry[2].close, 8.25);
  ASSERT_EQ(l.state.xDlyExtent.size(), 1u);
  EXPECT_EQ(l.state.xDlyExtent[0].date, d("31/12/2018"));
  EXPECT_EQ(l.state.xDlyExtent[0].high, 9);
  EXPECT_EQ(l.state.xDlyExtent[0].low, 7);
  EXPECT_EQ(l.state.xDlyExtent[0].shares, 70);
  // The repair gives the suspended month the close of the month before it.
  finishDayArrays(l.state, {});
  EXPECT_EQ(l.state.xDlyAry[1].close, 8.25);
  EXPECT_EQ(l.state.xDlyAry[1].low, 8.25);

  // January of two years with nothing between them: two months.
  Load years = load({day("02/01/2020", 7, 4, 6.5, 300), day("31/01/2019", 9, 8, 8.5, 50),
                     day("31/12/2018", 9, 7, 8, 70)},
                    "M", 5, 0);
  ASSERT_EQ(years.state.xDlyAry.size(), 2u);
  EXPECT_EQ(years.state.xDlyAry[1].date, d("31/01/2019"));
}

TEST(DayArraysTest, ProgressStepsWrapAfterSeven) {
  EXPECT_EQ(progressText(1), " >            ");
  EXPECT_EQ(progressText(7), " > > > > > > >");
  std::vector<DaySourceRow> rows;
  xbase::Date monday = d("30/09/2019");
  for (int w = 0; w < 9; ++w) {
    rows.push_back(day(monday.addDays(-7 * w).toText().c_str(), 2, 1, 1.5, 10));
  }
  Load l = load(rows, "D", 20, 0);
  ASSERT_EQ(l.progress.size(), 9u);
  EXPECT_EQ(l.progress[6], progressText(7));
  EXPECT_EQ(l.progress[7], progressText(1));
}

TEST(DayArraysTest, InvalidMacdPeriodsAreReportedAndNotComputed) {
  Load l = load({day("04/01/2019", 2, 1, 1.5, 10), day("03/01/2019", 2, 1, 1.2, 10)}, "D", 5, 0);
  l.state.xTaTypeA = "MACD";
  l.state.xL3TaAvgOnA = true;
  l.state.xTa1ValA = 12;
  l.state.xTa2ValA = 26;
  l.state.xTa3ValA = 13;
  l.state.xMacdA.macd = {{d("01/01/2019"), 7}};
  int errors = 0;
  finishDayArrays(l.state, [&errors] { ++errors; });
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(l.state.xMacdA.macd.size(), 1u) << "left as it was";
  l.state.xTa3ValA = 12;
  finishDayArrays(l.state, [&errors] { ++errors; });
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(l.state.xMacdA.macd.size(), 2u);
}

}  // namespace
}  // namespace chart
