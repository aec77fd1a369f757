/*
 * Runs the chart calculation program, whose path the build passes in as a macro, on CSV files
 * written to a temporary folder. The tests check its output lines and exit status. One test checks
 * short series against values worked by hand. One compares the program's columns with CALCMALINE,
 * CALCRSILINE and CALCMACDRTN run on the same rows built with testRows. One checks that bad
 * arguments exit with 2, unreadable input exits with 1, and help exits with 0.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart/engine/chart_rows.h"
#include "chart/engine/indicators.h"
#include "platform/xbase/number_text.h"
#include "test_support.h"

namespace chart {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    out.push_back(line);
  }
  return out;
}

class ChartCalcTest : public ::testing::Test {
 protected:
  std::string csv(const std::string& text) {
    // Every call writes the same days.csv, so each call replaces the file that earlier paths point
    // to.
    std::string path = dir_.file("days.csv");
    std::ofstream(path) << text;
    return path;
  }
  int run(std::vector<std::string> args, std::string* out) {
    // The program path becomes the first argument, as a process expects.
    args.insert(args.begin(), TOLVO_CHARTCALC);
    return testing_support::runProgram(args, out);
  }
  testing_support::TempDir dir_;
};

TEST_F(ChartCalcTest, PrintsTheHandWorkedValuesOfShortSeries) {
  // Closes 1, 2, 4, 5 with high = low = close: MACD 3,1,1 as worked by hand.
  std::string file =
      csv("date,high,low,close,volume\n"
          "2019-01-02,1,1,1,100\n2019-01-03,2,2,2,100\n20190104,4,4,4,100\n07/01/2019,5,5,5,100\n");
  std::string out;
  // Two visible days over two warm-up rows. On 4 January ma2 is (2 + 4) / 2 = 3.000 and ma3 is (1
  // + 2 + 4) / 3 = 2.333; on 7 January they are 4.500 and 11 / 3 = 3.667.
  ASSERT_EQ(run({file, "--visible", "2", "--ma", "2,3", "--rsi", "1", "--macd", "3,1,1"}, &out), 0);
  EXPECT_EQ(lines(out), (std::vector<std::string>{
                            "date,close,ma2,ma3,rsi1,macd,signal,osc",
                            "2019-01-04,4.000,3.000,2.333,100.00,-1.666667,-1.666667,0.000000",
                            "2019-01-07,5.000,4.500,3.667,100.00,-1.333333,-1.333333,0.000000",
                        }));
  // Without warm-up rows the oldest visible day has no history.
  ASSERT_EQ(run({file, "--visible", "2", "--warm-up", "0", "--ma", "3", "--rsi", "1"}, &out), 0);
  // With no warm-up rows, ma3 on 4 January is its own close, 4.000, and rsi1 is 50.00.
  EXPECT_EQ(lines(out)[1], "2019-01-04,4.000,4.000,50.00");
}

TEST_F(ChartCalcTest, ValuesAreThoseOfTheChartsOwnFunctions) {
  std::string text;
  std::vector<double> closes;
  for (int i = 0; i < 200; ++i) {
    // (i × 7919) % 1000 lies in 0 to 999, so closes stay between 10.000 and 10.999 in 0.001 steps.
    double c = 10 + 0.001 * ((i * 7919) % 1000);
    closes.push_back(c);
    xbase::Date d = testDay(i);
    std::string iso = d.dtos();
    text += iso + "," + xbase::str(c + 0.05, 8, 3) + "," + xbase::str(c - 0.05, 8, 3) + "," +
            xbase::str(c, 8, 3) + ",1000\n";
  }
  std::string out;
  ASSERT_EQ(run({csv(text), "--visible", "120", "--warm-up", "60", "--ma", "5,20,60", "--rsi", "14",
                 "--macd", "12,26,9"},
                &out),
            0);
  std::vector<std::string> got = lines(out);
  // A header line plus 120 visible days.
  ASSERT_EQ(got.size(), 121u);
  // The same rows straight into the engine: the newest 120 days over the 60 before them.
  std::vector<double> used(closes.begin() + 20, closes.end());
  // A spread of 0.05 matches the high and low columns written to the file.
  TestRows rows = testRows(used, 120, 0.05);
  IndicatorLine ma60;
  IndicatorLine rsi;
  MacdLines macd;
  CALCMALINE(rows.visible, rows.warmUp, ma60, 60, 120);
  CALCRSILINE(rows.visible, rows.warmUp, rsi, 14, 120);
  CALCMACDRTN(rows.visible, rows.warmUp, macd, 12, 26, 9);
  for (size_t i : {size_t{0}, size_t{57}, size_t{119}}) {
    std::vector<std::string> f;
    std::stringstream cells(got[i + 1]);
    std::string cell;
    while (std::getline(cells, cell, ',')) {
      f.push_back(cell);
    }
    // Columns: date, close, ma5, ma20, ma60, rsi14, macd, signal, osc; so f[4] is ma60.
    ASSERT_EQ(f.size(), 9u);
    // The tolerances are half a unit of the printed decimals: 3 for averages, 2 for RSI, 6 for
    // MACD.
    EXPECT_NEAR(xbase::val(f[4]), ma60[i].value, 5e-4) << i;
    EXPECT_NEAR(xbase::val(f[5]), rsi[i].value, 5e-3) << i;
    EXPECT_NEAR(xbase::val(f[6]), macd.macd[i].value, 5e-7) << i;
    EXPECT_NEAR(xbase::val(f[7]), macd.signal[i].value, 5e-7) << i;
  }
}

TEST_F(ChartCalcTest, RefusesWrongUsageAndUnreadableInput) {
  std::string file = csv("2019-01-02,1,1,1,100\n");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Usage errors exit with 2; a missing or unreadable file exits with 1.
  const Case cases[] = {
      {{file, "--macd", "12,26,13"}, 2},  // signal period above the smaller EMA period
      {{file, "--ma", "1,2,3,4"}, 2},    {{file, "--rsi", "0"}, 2},
      {{file, "--visible"}, 2},          {{file, "--bogus"}, 2},
      {{dir_.file("missing.csv")}, 1},   {{csv("2019-01-02,1,1,1,100\nnot a day,1,1,1,1\n")}, 1},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(run(c.args, &out), c.status) << c.args.back();
  }
  std::string help;
  ASSERT_EQ(run({"--help"}, &help), 0);
  EXPECT_NE(help.find("--warm-up W"), std::string::npos);
}

}  // namespace
}  // namespace chart
