// Closing Price Compare over daily rows built here: the four comparisons against days with and
// without trades and a suspended day, the exact seek on the To date, the collapse, a zero ask,
// the form's refusals and its remembered values.
#include <gtest/gtest.h>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "common/stock_code_scrambler.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "scans/listings/listings_fixture.h"
#include "scans/listings/stm618.h"
#include "scans/listings/stm618f.h"

namespace scans::listings {
namespace {

using namespace kit::literals;
using Rows = std::vector<std::vector<std::string>>;

class ClosingPriceCompareTest : public ListingsFixture {
 protected:
  void SetUp() override {
    ListingsFixture::SetUp();
    seedTexts();
    addTradingDays({mon, tue, wed});
    addStock(1, "ONE");
    addStock(2, "TWO");
    addStock(3, "NOT ON WEDNESDAY");
    addStock(4, "OTHER TYPE", "GEM");
    // Stock 1: Wednesday bid above the close, traded; Tuesday bid equal, traded; Monday bid above
    // but no trade.
    day(1, wed, 2.0, 2.1, 2.2, 1000);
    day(1, tue, 2.0, 2.0, 2.1, 500);
    day(1, mon, 2.0, 2.1, 2.2, 0);
    // Stock 2: Wednesday ask below the close; Tuesday ask equal; Monday ask 0 (no ask), traded;
    // a suspended day in between would qualify on every test.
    day(2, wed, 5.0, 4.8, 4.9, 100);
    day(2, tue, 5.0, 4.9, 5.0, 100);
    day(2, mon, 5.0, 4.9, 0, 100);
    // Stock 3 has no Wednesday row: it yields nothing.
    day(3, tue, 1.0, 1.5, 0.5, 100);
    day(4, wed, 1.0, 1.5, 0.5, 100);
  }
  void TearDown() override {
    kit::screenObject<Stm618f>().oWin.reset();
    kit::screenObject<Stm618f>().forgetConfirmed();
    common::chartWindowHook() = nullptr;
    common::app().pSysLang = "ENG";
    ListingsFixture::TearDown();
  }
  void day(double code, xbase::Date d, double close, double bid, double ask, double shares,
           const char* suspend = "N") {
    append("DLYSUMY", {{"StCode2", common::STENCODE(code)},
                       {"TxDate", d},
                       {"IsSuspend", suspend},
                       {"DlyClo", close},
                       {"BidClo", bid},
                       {"AskClo", ask},
                       {"ShaTrade", shares}});
  }
  bool runWith(const std::vector<std::pair<std::string, std::string>>& typed) {
    for (const auto& [control, text] : typed) {
      driver_.script.type(control, text);
    }
    driver_.script.act("wri");
    driver_.script.act("esc");  // the browser
    return XSTM618();
  }
  Rows days() { return result("PRN618", {"StCode", "TxDate", "TotalDay", "Descript2"}); }

  const xbase::Date mon = ScanFixture::day("01/04/2024");
  const xbase::Date tue = ScanFixture::day("02/04/2024");
  const xbase::Date wed = ScanFixture::day("03/04/2024");
  kit::TestDriver driver_;
};

TEST_F(ClosingPriceCompareTest, ComparisonsAgainstTradedAndUntradedDays) {
  // A suspended Tuesday row for a fifth stock that would pass every comparison.
  addStock(5, "SUSPENDED");
  day(5, wed, 1.0, 1.0, 1.0, 100);
  day(5, tue, 1.0, 2.0, 0.5, 0, "Y");
  struct Case {
    const char* operand;
    const char* ieo;
    std::vector<std::string> codesAndDays;
  };
  const Case cases[] = {
      {"rdb0006", "rdb0036", {"1 20240403"}},
      {"rdb0006", "rdb0023", {"1 20240403", "1 20240401"}},
      {"rdb0006", "rdb0037", {"1 20240401"}},
      {"rdb0030", "rdb0036", {"1 20240403", "1 20240402", "5 20240403"}},
      {"rdb0031", "rdb0036", {"2 20240403"}},
      // The zero ask of Monday is no ask: not below the close.
      {"rdb0032", "rdb0023", {"2 20240403", "2 20240402", "5 20240403"}},
      {"rdb0032", "rdb0037", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operand) + " " + c.ieo);
    ASSERT_TRUE(runWith({{"sFmDate", "01/04/2024"}, {c.operand, "x"}, {c.ieo, "x"}}));
    std::vector<std::string> got;
    for (const auto& r : result("PRN618", {"StCode", "TxDate"})) {
      got.push_back(r[0] + " " + r[1]);
    }
    EXPECT_EQ(got, c.codesAndDays);
  }
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(ClosingPriceCompareTest, DayRowsDescribeTheComparisonAndCollapseCountsByStock) {
  ASSERT_TRUE(runWith({{"sFmDate", "01/04/2024"}, {"rdb0030", "x"}, {"rdb0023", "x"}}));
  EXPECT_EQ(days(), (Rows{{"1", "20240403", "0", "CloseBid >= ClosePrice"},
                          {"1", "20240402", "0", "CloseBid >= ClosePrice"},
                          {"1", "20240401", "0", "CloseBid >= ClosePrice"}}));
  // Collapsed under "> " on traded days: stock 1 once (Wednesday), stock 2 on two older days;
  // the stock with more days comes first.
  day(2, ScanFixture::day("29/03/2024"), 5.0, 6.0, 6.1, 100);
  day(2, ScanFixture::day("28/03/2024"), 5.0, 5.5, 6.1, 100);
  ASSERT_TRUE(
      runWith({{"sFmDate", "28/03/2024"}, {"rdb0006", "x"}, {"rdb0036", "x"}, {"ckb0029", "Y"}}));
  EXPECT_EQ(days(), (Rows{{"2", "", "2", "28/03/2024-03/04/2024 CloseBid > ClosePrice"},
                          {"1", "", "1", "28/03/2024-03/04/2024 CloseBid > ClosePrice"}}));
  EXPECT_EQ(result("PRN618", {"DlyClo", "BidClo", "AskClo", "ShaTrade"}),
            (Rows{{"0.000", "0.000", "0.000", "0"}, {"0.000", "0.000", "0.000", "0"}}));
}

TEST_F(ClosingPriceCompareTest, ChineseRunDescribesInChinese) {
  common::app().pSysLang = "CHI";
  ASSERT_TRUE(runWith({}));
  EXPECT_EQ(result("PRN618", {"StName", "Descript2"}), (Rows{{"ONE", "收市買價 > 收市價"_b5}}));
}

TEST_F(ClosingPriceCompareTest, FormRefusalsAndTheValuesRememberedAfterOk) {
  driver_.script.type("sTypeCode", "");
  driver_.script.type("sTypeCode", "sec");
  driver_.script.type("sFmDate", "30/03/2024");  // a Saturday
  driver_.script.type("sFmDate", "02/04/2024");
  driver_.script.type("sToDate", "01/04/2024");
  driver_.script.type("sToDate", "03/04/2024");
  driver_.script.act("wri");
  driver_.script.act("esc");
  ASSERT_TRUE(XSTM618());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Cannot Emtpy !", "It is Saturday !", "Date Error !"}));
  EXPECT_EQ(days(), (Rows{{"1", "20240403", "0", "CloseBid > ClosePrice"}}));
  // A newer trading day does not move the dates confirmed last; a cancelled opening keeps them.
  addTradingDays({ScanFixture::day("04/04/2024")});
  driver_.script.act("esc");
  EXPECT_FALSE(XSTM618());
  driver_.script.act("wri");
  driver_.script.act("esc");
  ASSERT_TRUE(XSTM618());
  const kit::WindowSnapshot* form = nullptr;
  for (const kit::WindowSnapshot& s : driver_.script.snapshots) {
    if (s.title == "Closing Price Compare") {
      form = &s;
    }
  }
  ASSERT_NE(form, nullptr);

  EXPECT_EQ(form->control("sFmDate"), "02/04/2024");
  EXPECT_EQ(form->control("sToDate"), "03/04/2024");
}

TEST_F(ClosingPriceCompareTest, ChartGetsTheRowsInTheOrderWritten) {
  ASSERT_TRUE(runWith({{"sFmDate", "01/04/2024"}, {"rdb0032", "x"}, {"rdb0023", "x"}}));
  std::vector<std::string> codes;
  std::vector<std::vector<std::string>> lists;
  common::chartWindowHook() = [&](const std::string& code) {
    codes.push_back(code);
    lists.push_back(common::app().p500CodeAry);
  };
  driver_.script.act("new");
  driver_.script.act("esc");
  EXPECT_TRUE(STM619EXE());
  EXPECT_EQ(codes, std::vector<std::string>{"    2"});
  EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"    2", "    2"}}));
}

}  // namespace
}  // namespace scans::listings
