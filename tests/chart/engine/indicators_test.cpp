#include "chart/engine/indicators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "chart/engine/chart_rows.h"
#include "common/display_helpers.h"

namespace chart {
namespace {

using common::ROUNDZNQ;

TEST(IndicatorsTest, MovingAverageAgainstValuesWorkedByHand) {
  struct Case {
    const char* name;
    std::vector<double> closes;  // oldest first
    size_t visible;
    int length;
    int rowCount;
    std::vector<double> expected;  // oldest first
  };
  const Case cases[] = {
      // 5 bars over 2 warm-up rows: (3+4+5)/3, (4+5+6)/3, ...
      {"FullWindows", {1, 2, 3, 4, 5, 6, 7}, 5, 3, 5, {2, 3, 4, 5, 6}},
      // Near the oldest row the window holds the rows that exist; the oldest is its own close.
      {"ShortHistory", {2, 4, 9}, 3, 5, 3, {2, 3, 5}},
      {"LengthOneIsTheClose", {1.2345, 2.5}, 2, 1, 2, {1.235, 2.5}},
      // 10.0005 is stored as 10.001 (half up at the third decimal).
      {"RoundsHalfUp", {10.000, 10.001}, 2, 2, 2, {10.0, 10.001}},
      // The row count limits the rows; 0 still gives the newest day.
      {"RowCountLimits", {1, 2, 3, 4}, 4, 2, 2, {2.5, 3.5}},
      {"RowCountZeroGivesOne", {1, 2, 3, 4}, 4, 2, 0, {3.5}},
      {"LengthZeroGivesZero", {5, 6}, 2, 0, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRows rows = testRows(c.closes, c.visible);
    IndicatorLine line{{testDay(99), 1}};  // emptied first
    CALCMALINE(rows.visible, rows.warmUp, line, c.length, c.rowCount);
    ASSERT_EQ(line.size(), c.expected.size());
    for (size_t i = 0; i < line.size(); ++i) {
      EXPECT_NEAR(line[i].value, c.expected[i], 1e-9) << i;
    }
    // Oldest first, each value on its own day.
    size_t first = c.closes.size() - line.size();
    EXPECT_EQ(line.front().date, testDay(static_cast<int>(first)));
    EXPECT_EQ(line.back().date, testDay(static_cast<int>(c.closes.size() - 1)));
  }
  IndicatorLine empty{{testDay(1), 1}};
  CALCMALINE({}, {}, empty, 5, 10);
  EXPECT_TRUE(empty.empty());
}

TEST(IndicatorsTest, RsiAgainstValuesWorkedByHand) {
  struct Case {
    const char* name;
    std::vector<double> closes;
    int length;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"LengthOneRiseFallFlat", {10, 11, 10, 10}, 1, {50, 100, 0, 50}},
      // Changes +2, -1: 100 x 2 / 3 = 66.666... stored as 66.67.
      {"TwoToOne", {10, 12, 11}, 2, {50, 100, 66.67}},
      {"OnlyRising", {1, 2, 3, 4}, 3, {50, 100, 100, 100}},
      {"OnlyFalling", {4, 3, 2, 1}, 3, {50, 0, 0, 0}},
      {"NeverChanging", {5, 5, 5}, 2, {50, 50, 50}},
      {"LengthZero", {1, 2, 3}, 0, {50, 50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRows rows = testRows(c.closes, c.closes.size());
    IndicatorLine line;
    CALCRSILINE(rows.visible, rows.warmUp, line, c.length, static_cast<int>(c.closes.size()));
    EXPECT_EQ(values(line), c.expected);
  }
}

TEST(IndicatorsTest, MacdAgainstValuesWorkedByHand) {
  // High = low = close, so the demand index is the close. Periods 3, 1, 1: the EMA of period 1 is
  // the series itself, so MACD = EMA3 - close and the signal (period 1) equals the MACD. EMA3
  // over 1, 2, 4 is seeded with 2.333333 on the day of the 4; with the 5 next: K = 0.5,
  // (5 - 2.333333) x 0.5 + 2.333333 = 3.666667.
  TestRows rows = testRows({1, 2, 4, 5}, 2);
  MacdLines lines;
  CALCMACDRTN(rows.visible, rows.warmUp, lines, 3, 1, 1);
  ASSERT_EQ(lines.macd.size(), 2u);
  EXPECT_NEAR(lines.macd[0].value, 2.333333 - 4, 1e-9);
  EXPECT_NEAR(lines.macd[1].value, 3.666667 - 5, 1e-9);
  EXPECT_EQ(lines.macd[0].date, testDay(2));
  // The signal's seed and values are rounded to 6 decimals; the MACD is a plain difference.
  ASSERT_EQ(lines.signal.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(lines.signal[i].date, lines.macd[i].date);
    EXPECT_NEAR(lines.signal[i].value, lines.macd[i].value, 5e-7);
  }
  EXPECT_EQ(values(lines.osc), (std::vector<double>{0, 0}));
  EXPECT_NEAR(lines.max, -1.333333, 1e-9);
  EXPECT_NEAR(lines.min, -1.666667, 1e-9);
  EXPECT_EQ(lines.oscMax, 0);
  EXPECT_EQ(lines.oscMin, 0);
}

TEST(IndicatorsTest, MacdFillsTheDaysWithoutHistoryAndHoldsFlatPricesAtZero) {
  std::vector<double> closes;
  for (int i = 0; i < 40; ++i) {
    closes.push_back(10 + (i % 7) * 0.25);
  }
  struct Case {
    const char* name;
    size_t visible;
    int p1, p2, p3;
    size_t valued;  // days with values, the rest fillers at the start
  };
  const Case cases[] = {
      // A stock with 40 days in all: 40 - 26 - 9 + 2 = 7 days carry values.
      {"ShortHistory", 40, 12, 26, 9, 7},
      // 20 bars over 20 warm-up rows: every bar has a value.
      {"EnoughWarmUp", 20, 12, 10, 9, 20},
      {"PeriodBelowOne", 10, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRows rows = testRows(closes, c.visible);
    MacdLines lines;
    CALCMACDRTN(rows.visible, rows.warmUp, lines, c.p1, c.p2, c.p3);
    for (const IndicatorLine* line : {&lines.macd, &lines.signal, &lines.osc}) {
      ASSERT_EQ(line->size(), c.visible);
      size_t fillers = c.visible - c.valued;
      for (size_t i = 0; i < line->size(); ++i) {
        EXPECT_EQ((*line)[i].filler(), i < fillers) << i;
      }
      if (c.valued > 0) {
        EXPECT_EQ(line->back().date, testDay(39));
      }
    }
    EXPECT_EQ(lines.empty(), c.valued == 0);
  }
  TestRows flat = testRows(std::vector<double>(60, 3.5), 30);
  MacdLines lines;
  CALCMACDRTN(flat.visible, flat.warmUp, lines, 12, 26, 9);
  for (const IndicatorLine* line : {&lines.macd, &lines.signal, &lines.osc}) {
    for (const IndicatorRow& r : *line) {
      EXPECT_EQ(r.value, 0);
    }
  }
  EXPECT_EQ(lines.max, 0);
  EXPECT_EQ(lines.min, 0);
}

// ---- A few hundred days against a second, forward-walking computation of the same definitions.

std::vector<double> series(int days) {
  std::vector<double> closes;
  for (int i = 0; i < days; ++i) {
    double c = 20 + 4 * std::sin(i / 9.0) + 1.5 * std::cos(i / 3.7) + i * 0.013;
    closes.push_back(ROUNDZNQ(c, 3));
  }
  return closes;
}

// Moving average of the day t (oldest first) over the `length` days ending on it.
double referenceMa(const std::vector<double>& c, size_t t, int length) {
  double sum = 0;
  int count = 0;
  for (size_t j = t + 1; j-- > 0 && count < length;) {
    sum += c[j];
    ++count;
  }
  return ROUNDZNQ(sum / count, 3);
}

double referenceRsi(const std::vector<double>& c, size_t t, int length) {
  double up = 0;
  double down = 0;
  for (int j = 0; j < length && t >= static_cast<size_t>(j) + 1; ++j) {
    double d = c[t - static_cast<size_t>(j)] - c[t - static_cast<size_t>(j) - 1];
    (d > 0 ? up : down) += std::fabs(d);
  }
  return up + down == 0 ? 50.0 : ROUNDZNQ(100 * up / (up + down), 2);
}

// EMA of period n over `s` (oldest first), seeded at index from + n - 1.
std::vector<std::optional<double>> referenceEma(const std::vector<std::optional<double>>& s,
                                                size_t from, int n) {
  std::vector<std::optional<double>> out(s.size());
  double k = ROUNDZNQ(2.0 / (n + 1), 6);
  size_t seedAt = from + static_cast<size_t>(n) - 1;
  if (seedAt >= s.size()) {
    return out;
  }
  double sum = 0;
  for (size_t i = from; i <= seedAt; ++i) {
    sum += *s[i];
  }
  out[seedAt] = ROUNDZNQ(sum / n, 6);
  for (size_t i = seedAt + 1; i < s.size(); ++i) {
    out[i] = ROUNDZNQ((*s[i] - *out[i - 1]) * k + *out[i - 1], 6);
  }
  return out;
}

TEST(IndicatorsTest, LongSeriesMatchTheDefinitionsForThreeParameterSets) {
  const std::vector<double> closes = series(400);
  const size_t visible = 300;
  TestRows rows = testRows(closes, visible, 0.2);
  const size_t first = closes.size() - visible;
  for (int length : {5, 20, 60}) {
    SCOPED_TRACE(length);
    IndicatorLine ma;
    IndicatorLine rsi;
    CALCMALINE(rows.visible, rows.warmUp, ma, length, static_cast<int>(visible));
    CALCRSILINE(rows.visible, rows.warmUp, rsi, length, static_cast<int>(visible));
    ASSERT_EQ(ma.size(), visible);
    ASSERT_EQ(rsi.size(), visible);
    for (size_t i = 0; i < visible; ++i) {
      EXPECT_NEAR(ma[i].value, referenceMa(closes, first + i, length), 1e-9) << i;
      EXPECT_NEAR(rsi[i].value, referenceRsi(closes, first + i, length), 1e-9) << i;
    }
  }
  struct Periods {
    int p1, p2, p3;
  };
  for (Periods p : {Periods{12, 26, 9}, Periods{26, 12, 9}, Periods{5, 35, 5}}) {
    SCOPED_TRACE(testing::Message() << p.p1 << "," << p.p2 << "," << p.p3);
    std::vector<std::optional<double>> demand;
    for (double c : closes) {
      demand.push_back(ROUNDZNQ((c + 0.2 + c - 0.2 + 2 * c) / 4, 6));
    }
    auto e1 = referenceEma(demand, 0, p.p1);
    auto e2 = referenceEma(demand, 0, p.p2);
    size_t macdFrom = static_cast<size_t>(std::max(p.p1, p.p2)) - 1;
    std::vector<std::optional<double>> macd(closes.size());
    for (size_t t = macdFrom; t < closes.size(); ++t) {
      macd[t] = *e1[t] - *e2[t];
    }
    auto signal = referenceEma(macd, macdFrom, p.p3);
    MacdLines lines;
    CALCMACDRTN(rows.visible, rows.warmUp, lines, p.p1, p.p2, p.p3);
    ASSERT_EQ(lines.macd.size(), visible);
    double max = -9999;
    for (size_t i = 0; i < visible; ++i) {
      size_t t = first + i;
      ASSERT_TRUE(signal[t].has_value()) << "every bar has history here";
      EXPECT_NEAR(lines.macd[i].value, *macd[t], 1e-9) << i;
      EXPECT_NEAR(lines.signal[i].value, *signal[t], 1e-9) << i;
      EXPECT_NEAR(lines.osc[i].value, *macd[t] - *signal[t], 1e-9) << i;
      max = std::max({max, *macd[t], *signal[t]});
    }
    EXPECT_NEAR(lines.max, max, 1e-9);
  }
}

TEST(IndicatorsTest, RepairTakesTheNearestOlderClose) {
  auto row = [](double high, double low, double close) {
    DlyAryRow r;
    r.high = high;
    r.low = low;
    r.close = close;
    return r;
  };
  // Newest first.
  std::vector<DlyAryRow> rows = {row(0, 0, 0), row(5, 4, 0), row(0, 0, 4.5), row(6, 0, 5.5),
                                 row(0, 0, 0)};
  FILLDLYARY500(rows);
  const double expected[][3] = {
      {4.5, 4.5, 4.5}, {4.5, 4.5, 4.5}, {4.5, 4.5, 4.5}, {6, 5.5, 5.5}, {0, 0, 0}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].high, expected[i][0]) << i;
    EXPECT_EQ(rows[i].low, expected[i][1]) << i;
    EXPECT_EQ(rows[i].close, expected[i][2]) << i;
  }
  // No older close at all: the repair stops and leaves the rows.
  std::vector<DlyExtentRow> none(2);
  none[1].high = 3;
  FILLDLYARY500(none);
  EXPECT_EQ(none[1].high, 3);
  EXPECT_EQ(none[0].close, 0);
}

TEST(IndicatorsTest, WarmUpCoversTheLongestLineAndAMacdSignal) {
  struct Case {
    const char* name;
    std::string a, b;
    LineSwitches on;
    LinePeriods periods;
    int expected;
  };
  LinePeriods p;
  p.ma[0] = 10;
  p.ma[1] = 20;
  p.ma[2] = 50;
  p.taA[0] = 12;
  p.taA[1] = 26;
  p.taA[2] = 9;
  p.taB[0] = 12;
  p.taB[1] = 26;
  p.taB[2] = 9;
  LinePeriods slowFirst = p;
  slowFirst.taA[0] = 40;
  slowFirst.taA[1] = 12;
  slowFirst.taB[0] = 5;
  slowFirst.taB[1] = 5;
  slowFirst.taB[2] = 1;
  LineSwitches none;
  LineSwitches ma2;
  ma2.ma[1] = true;
  LineSwitches rsiA;
  rsiA.taA[2] = true;
  const Case cases[] = {
      {"NothingOn", "VOL", "RSI", none, p, 0},
      {"OneMovingAverage", "VOL", "RSI", ma2, p, 20},
      {"RsiLine", "RSI", "RSI", rsiA, p, 9},
      // MACD counts all panel periods, the second as twice the larger of second and third.
      {"MacdPanelB", "VOL", "MACD", none, p, 52},
      // First EMA period longer than the second: 40 + 9 rows so that the signal reaches every bar.
      {"SlowFirstPeriod", "MACD", "RSI", none, slowFirst, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(warmUpCount(c.a, c.b, c.on, c.periods), c.expected);
  }
  // With that warm-up every visible bar carries a signal value.
  TestRows rows = testRows(series(30 + 49), 30);
  MacdLines lines;
  CALCMACDRTN(rows.visible, rows.warmUp, lines, 40, 12, 9);
  EXPECT_FALSE(lines.macd.front().filler());
  EXPECT_FALSE(lines.signal.front().filler());
}

}  // namespace
}  // namespace chart
