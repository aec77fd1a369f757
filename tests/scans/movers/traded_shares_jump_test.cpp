// Top Suspect over trade days marked by stock 5: the ratio of the change of shares traded, the
// previous trade day of a Monday, and the count of appearances over several back days.
#include <gtest/gtest.h>

#include "common/chart_handover.h"
#include "platform/kit/test_driver.h"
#include "scans/movers/movers_fixture.h"
#include "scans/movers/stm610.h"
#include "scans/movers/stm610f.h"

namespace scans::movers {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Each test lists its trade days through tradeDays, and a stock's previous trade day is the one
// before it in that list. A stock row on a date outside the list has no effect on the scan.
class TopSuspectTest : public MoversFixture {
 protected:
  // The reference stock trades on each of the days.
  void tradeDays(std::initializer_list<xbase::Date> days) {
    // Each listed day gets one reference row with close 1 and 1 share, so the reference stock
    // itself never has a change of shares to rank.
    addStock(5, "REFERENCE", "IDX");
    for (xbase::Date d : days) {
      addDaily({5, d, 1, 1, 1, 1});
    }
  }
};

// Only stock 11 is listed. Friday's previous trade day is Thursday, and its ratio is (3500 - 1000)
// / 1000 = 2.50. Stock 12 falls, so the default increase run leaves it out. Stock 13 trades
// nothing on Friday, and stock 14 has no Thursday row to compare with. Percent stays empty while
// Percent2 holds the ratio.
TEST_F(TopSuspectTest, RatioOfTheChangeOfSharesTraded) {
  const xbase::Date thu = day("04/01/2024");
  const xbase::Date fri = day("05/01/2024");
  addTradingDays({fri});
  tradeDays({thu, fri});
  addStock(11, "JUMP");
  addStock(12, "DROP");
  addStock(13, "NO TRADE TODAY");
  addStock(14, "NO ROW YESTERDAY");
  addDailies({{11, thu, 2, 2, 1000},
              {11, fri, 2, 2.5, 3500},  // (3500 - 1000) / 1000 = 2.50
              {12, thu, 3, 3, 4000},
              {12, fri, 3, 2.9, 1000},  // (4000 - 1000) / 4000 = 0.75
              {13, thu, 1, 1, 100},
              {13, fri, 1, 1, 0},
              {14, fri, 1, 1, 500}});
  // The unattended run uses the defaults shown by the expected row: increase, top 20 and one back
  // day.
  EXPECT_TRUE(XSTM610(true));
  EXPECT_EQ(result("PRN610", {"StCode", "Seq", "Percent2", "Percent", "ShaTrade", "PShaTrade",
                              "DlyClo", "PreClo", "TxDate", "PreTxDate", "BackDay", "Descript"}),
            (Rows{{"11", "1", "2.50", "", "3500", "1000", "2.500", "2.000", "20240105", "20240104",
                   "1", "Top 20 suspect increase trans."}}));
}

// TearDown drops the form's window and the chart hook so that the next test starts without either.
class TopSuspectFormTest : public TopSuspectTest {
 protected:
  void SetUp() override {
    TopSuspectTest::SetUp();
    seedTexts();
  }
  void TearDown() override {
    kit::screenObject<Stm610f>().oWin.reset();
    common::chartWindowHook() = nullptr;
    TopSuspectTest::TearDown();
  }
  kit::TestDriver driver_;
};

// Monday's previous trade day is Friday, the last reference row before it. The decrease ratio
// (4000 - 1000) / 4000 = 0.75 goes to Percent this time, and Percent2 stays empty.
TEST_F(TopSuspectFormTest, DecreaseFromTheFridayBeforeAMonday) {
  const xbase::Date fri = day("05/01/2024");
  const xbase::Date mon = day("08/01/2024");
  addTradingDays({mon});
  tradeDays({fri, mon});
  addStock(12, "DROP");
  addDailies({{12, fri, 3, 3, 4000}, {12, mon, 3, 2.9, 1000}});
  // The script picks Decrease on the radio group, writes the form to run the scan, then escapes
  // the browser that the run opens.
  driver_.script.type("rdb0002", "D");  // Decrease
  driver_.script.act("wri");
  driver_.script.act("esc");  // the browser
  EXPECT_TRUE(XSTM610(false));
  EXPECT_EQ(result("PRN610", {"StCode", "Percent", "Percent2", "TxDate", "PreTxDate", "Descript"}),
            (Rows{{"12", "0.75", "", "20240108", "20240105", "Top 20 suspect decrease trans."}}));
  EXPECT_EQ(driver_.script.shownScreens.back(), "Top Suspect Browser");
}

// With 3 back days and top 1, the scan ranks d1, d2 and d3, each against its previous trade day.
// On d1, stock 22 rises 100 to 900 = 8.00 while stock 21 stays flat. On d2 and d3, stock 21 rises
// 300 to 900 and 100 to 300, both 2.00. Percent2 then holds each stock's count of days (2 and 1),
// rows are ordered by that count, and the per-day columns are left empty.
TEST_F(TopSuspectFormTest, BackDaysCountTheDaysEachStockMadeTheList) {
  const xbase::Date d1 = day("10/01/2024");
  const xbase::Date d2 = day("09/01/2024");
  const xbase::Date d3 = day("08/01/2024");
  const xbase::Date d4 = day("05/01/2024");
  addTradingDays({d1});
  tradeDays({d4, d3, d2, d1});
  addStock(21, "TWICE");
  addStock(22, "ONCE");
  // Top 1 each day: 22 leads on d1; 21 leads on d2 and d3.
  addDailies({{21, d4, 1, 1, 100},
              {21, d3, 1, 1, 300},
              {21, d2, 1, 1, 900},
              {21, d1, 1, 1, 900},
              {22, d4, 1, 1, 100},
              {22, d3, 1, 1, 100},
              {22, d2, 1, 1, 100},
              {22, d1, 1, 1, 900}});
  driver_.script.type("sBackDay", "3");
  driver_.script.type("sTopTot", "1");
  driver_.script.act("wri");
  driver_.script.act("esc");
  EXPECT_TRUE(XSTM610(false));
  EXPECT_EQ(
      result("PRN610", {"StCode", "Seq", "Percent2", "ShaTrade", "PreClo", "TxDate", "PreTxDate",
                        "BackDay", "Descript"}),
      (Rows{{"21", "1", "2.00", "", "", "20240110", "", "3", "Top 1 suspect increase trans."},
            {"22", "2", "1.00", "", "", "20240110", "", "3", "Top 1 suspect increase trans."}}));
}

// Each of the two back days shows its own box. The run still reports success and writes no rows.
TEST_F(TopSuspectFormTest, MissingPreviousTradeDateMovesTheNextBackDayOn) {
  const xbase::Date d1 = day("10/01/2024");
  addTradingDays({d1});
  tradeDays({d1});  // no trade day before it
  driver_.script.type("sBackDay", "2");
  driver_.script.act("wri");
  driver_.script.act("esc");
  EXPECT_TRUE(XSTM610(false));
  // The second back day looks before d1, instead of finding d1 and failing the same way again.
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Previous trade date not found, data may be wrong !",
                                      "Trade date not found, data may be wrong !"}));
  EXPECT_TRUE(result("PRN610", {"StCode"}).empty());
}

}  // namespace
}  // namespace scans::movers
