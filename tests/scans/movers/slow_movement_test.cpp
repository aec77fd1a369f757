// Slow Movement over windows of daily rows worked out by hand: the share of rising, falling and
// untraded rows, and the horizontal test against the price ticks.
#include <gtest/gtest.h>

#include "scans/movers/movers_fixture.h"
#include "scans/movers/stm604.h"

namespace scans::movers {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class SlowMovementTest : public MoversFixture {
 protected:
  const xbase::Date end = day("31/01/2024");

  void SetUp() override {
    MoversFixture::SetUp();
    addTradingDays({end});
    append("SPREAD", {{"SpreadFm", 0}, {"SpreadTo", 20}, {"SpreadPr", 0.5}});
    append("SPREAD", {{"SpreadFm", 20}, {"SpreadTo", 100}, {"SpreadPr", 1}});
  }

  // Rows of a stock going back one day at a time from the end date, newest first.
  void history(double code, const std::vector<DailyRow>& newestFirst) {
    addStock(code, "S" + std::to_string(static_cast<int>(code)));
    int back = 0;
    for (DailyRow r : newestFirst) {
      r.code = code;
      r.date = end.addDays(-back++);
      addDaily(r);
    }
  }
  static std::vector<DailyRow> repeat(int n, DailyRow r) { return std::vector<DailyRow>(n, r); }
};

TEST_F(SlowMovementTest, ShareOfActionDaysIsTakenOfTheWholeWindow) {
  setParams({{"TotPassDy1", 20},
             {"MovePcn1", 50},
             {"TotPassDy2", 20},
             {"MovePcn2", 50},
             {"TotPassDy4", 4},
             {"MovePcn4", 50}});
  history(1, repeat(10, {0, {}, 1, 2, 10}));  // 10 rising rows of a window of 20: 50.00
  auto nine = repeat(9, {0, {}, 1, 2, 10});
  nine.push_back({0, {}, 2, 2, 10});  // unchanged: neither rising nor falling
  history(2, nine);                   // 45.00
  auto falling = repeat(25, {0, {}, 3, 2, 0});
  history(3, falling);  // every row falls and trades nothing: 100.00 (only 20 rows read)
  addStock(4, "NO ROW ON THE DAY");
  addDaily({4, end.addDays(-1), 1, 2, 10});

  EXPECT_TRUE(XSTM604("R", true));
  EXPECT_EQ(result("PRN604A", {"StCode", "Percent", "ActDay", "TotalDay", "MoveDesc", "EndDate"}),
            (Rows{{"1", "50.00", "10", "20", "Slow Raise Movement", "20240131"}}));
  EXPECT_TRUE(XSTM604("D", true));
  EXPECT_EQ(result("PRN604B", {"StCode", "Percent", "ActDay"}), (Rows{{"3", "100.00", "20"}}));
  EXPECT_TRUE(XSTM604("N", true));
  EXPECT_EQ(result("PRN604D", {"StCode", "Percent", "ActDay", "MoveDesc"}),
            (Rows{{"3", "100.00", "4", "No Transaction Day"}}));
}

TEST_F(SlowMovementTest, HorizontalMovementStaysWithinTheTicks) {
  // A window of 2 rows, 2 ticks of 0.5 around an average of 10.00: a distance of 1.00 at most.
  setParams({{"TotPassDy3", 2}, {"MovePcn3", 2}});
  history(1, {{0, {}, 0, 9, 100}, {0, {}, 0, 11, 100}});
  history(2, {{0, {}, 0, 8.5, 100}, {0, {}, 0, 11.5, 100}});
  history(3, {{0, {}, 0, 10, 100}, {0, {}, 0, 30, 0}});  // one traded row of two: under 80 %
  EXPECT_TRUE(XSTM604("H", true));
  EXPECT_EQ(result("PRN604C", {"StCode", "Percent", "ActDay", "MoveDesc"}),
            (Rows{{"1", "2.00", "0", "Horizontal Movement"}}));
}

TEST_F(SlowMovementTest, HorizontalMovementNeedsEightyPercentTradedRows) {
  setParams({{"TotPassDy3", 20}, {"MovePcn3", 1}});
  for (int traded : {16, 15}) {
    auto rows = repeat(traded, {0, {}, 0, 5, 100});
    auto idle = repeat(20 - traded, {0, {}, 0, 5, 0});
    rows.insert(rows.end(), idle.begin(), idle.end());
    history(traded, rows);
  }
  EXPECT_TRUE(XSTM604("H", true));
  EXPECT_EQ(result("PRN604C", {"StCode"}), (Rows{{"16"}}));
}

TEST_F(SlowMovementTest, PriceBandIncludesBothEndsAndRowsOutsideUseUpTheWindow) {
  setParams({{"TotPassDy1", 4}, {"MovePcn1", 50}});
  // Closes 999.9 (the upper end: in), 999.95 (out), 999.95 (out), 2 (in): two rising rows in
  // the band of four read.
  history(1,
          {{0, {}, 1, 999.9, 1}, {0, {}, 1, 999.95, 1}, {0, {}, 1, 999.95, 1}, {0, {}, 1, 2, 1}});
  EXPECT_TRUE(XSTM604("R", true));
  EXPECT_EQ(result("PRN604A", {"StCode", "Percent"}), (Rows{{"1", "50.00"}}));
}

TEST_F(SlowMovementTest, WindowOfNoRowsIsRefusedBeforeTheResultIsEmptied) {
  setParams({{"TotPassDy1", 20}, {"MovePcn1", 0}});
  history(1, repeat(2, {0, {}, 1, 2, 10}));
  ASSERT_TRUE(XSTM604("R", true));
  setParams({{"TotPassDy1", 0}});
  EXPECT_FALSE(XSTM604("R", true));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Total Pass Day Too small !"});
  EXPECT_EQ(result("PRN604A", {"StCode", "Percent"}), (Rows{{"1", "10.00"}}));
}

}  // namespace
}  // namespace scans::movers
