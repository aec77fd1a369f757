// Bid Freely: the sides and the spread test, the window ending on a day with a row, suspended
// days, the Sum rows, the form's remembered values and its minimum, and the switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/app_state.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "platform/xbase/work_area.h"
#include "scans/bid_freely/bid_fixture.h"
#include "scans/bid_freely/stm622.h"
#include "scans/bid_freely/stm622f.h"
#include "test_support.h"

namespace scans::bid_freely {
namespace {

using namespace kit::literals;
using Rows = std::vector<std::vector<std::string>>;

class BidFreelyTest : public BidFixture {
 protected:
  void SetUp() override {
    BidFixture::SetUp();
    // Saves the process-wide deleted-rows setting before turning it on, so TearDown can restore it
    // and leave the process as it found it.
    hidden_ = xbase::deletedHidden();
    xbase::setDeletedHidden(true);
  }
  void TearDown() override {
    xbase::setDeletedHidden(hidden_);
    // The form object outlives a test, so its window is dropped here; the language goes back to
    // ENG because MinimumSpreadCheck switches it to CHI.
    kit::screenObject<Stm622f>().oWin.reset();
    common::app().pSysLang = "ENG";
    BidFixture::TearDown();
  }
  // Cells come back as text, in the order of the columns named here.
  Rows dayRows() {
    return result("PRN623", {"StCode", "TxDate", "StName", "BidClo", "AskClo", "Percent2",
                             "TotalDay", "ShaTrade"});
  }
  bool hidden_ = false;
};

// The spread is (ask − bid) / bid × 100, e.g. (0.650 − 0.500) / 0.500 = 30 %, and stock 2's 18 %
// is below the minimum of 20. Stock 8, at exactly 20 %, is kept, so the minimum is inclusive. Rows
// come in code order and TotalDay is 0 when Sum is off.
TEST_F(BidFreelyTest, BothSidesWithTheDefaultMinimum) {
  addStock(1, "WIDE");
  quote(1, "15/01/2019", 0.500, 0.650);  // 30 %
  addStock(2, "NARROW");
  quote(2, "15/01/2019", 0.500, 0.590);  // 18 %
  addStock(3, "ASK BELOW BID");
  quote(3, "15/01/2019", 0.600, 0.500);
  addStock(4, "HUGE");
  quote(4, "15/01/2019", 0.001, 20.000);  // 1999900 %: no spread
  addStock(5, "NO ROW TODAY");
  quote(5, "14/01/2019", 0.500, 0.900);
  addStock(6, "OTHER TYPE", "IDX");
  quote(6, "15/01/2019", 0.500, 0.900);
  addStock(7, "SUSPENDED");
  quote(7, "15/01/2019", 0.500, 0.900, /*suspended=*/true);
  addStock(8, "AT MINIMUM");
  quote(8, "15/01/2019", 0.500, 0.600);  // exactly 20 %
  EXPECT_TRUE(autoSTM622());
  EXPECT_EQ(dayRows(),
            (Rows{{"1", "20190115", "WIDE", "0.500", "0.650", "30.0000", "0", "1000"},
                  {"8", "20190115", "AT MINIMUM", "0.500", "0.600", "20.0000", "0", "1000"}}));
}

// Stock 2 has five bid-only days from the From date on; the sixth falls before it. Stock 1 counts
// 3 (15th, 14th and 9th): its suspended day and its two-sided day do not count. Sum rows have an
// empty TxDate and come in descending TotalDay.
TEST_F(BidFreelyTest, BidOnlySummedOverTheWindow) {
  addStock(1, "THREE DAYS");
  quote(1, "15/01/2019", 0.1, 0);
  quote(1, "14/01/2019", 0.1, 0);
  quote(1, "10/01/2019", 0.1, 0, /*suspended=*/true);
  quote(1, "09/01/2019", 0.1, 0);
  quote(1, "08/01/2019", 0.1, 0.5);  // both quotes: not bid only
  addStock(2, "FIVE DAYS");
  for (const char* d :
       {"15/01/2019", "11/01/2019", "07/01/2019", "03/01/2019", "02/01/2019", "31/12/2018"}) {
    quote(2, d, 0.2, 0);
  }
  addStock(3, "NOT ON THE LAST DAY");
  quote(3, "14/01/2019", 0.1, 0);
  kit::TestDriver driver;
  // The driver queues typing and actions that are used up when XSTM622 opens the form: "wri"
  // accepts it and the next "esc" leaves the browser.
  driver.script.type("sFmDate", "02/01/2019");
  driver.script.type("rdb0023", "X");  // Bid Only
  driver.script.type("ckb0029", "X");  // Sum
  driver.script.act("wri");
  driver.script.act("esc");  // the browser
  EXPECT_TRUE(XSTM622(false));
  const std::string desc = "02/01/2019-15/01/2019 Min spread 20%";
  EXPECT_EQ(result("PRN623", {"StCode", "StName", "TxDate", "TotalDay", "Descript2"}),
            (Rows{{"2", "FIVE DAYS", "", "5", desc}, {"1", "THREE DAYS", "", "3", desc}}));
  EXPECT_EQ(driver.script.shownScreens.back(), "Bid Freely Browser");

  // The next opening offers the values of that OK; Ask Only lists the ask-only days.
  addStock(4, "ASK ONLY");
  quote(4, "15/01/2019", 0, 0.1);
  // The row with neither quote does not stop the last day from being listed. The bid-only stocks 1
  // to 3 are absent, and a bid of 0 gives a Percent2 of 0.0000.
  quote(4, "14/01/2019", 0, 0);        // no quote at all
  driver.script.type("rdb0036", "X");  // Ask Only
  driver.script.type("ckb0029", " ");
  driver.script.act("wri");
  driver.script.act("esc");
  EXPECT_TRUE(XSTM622(false));
  const Stm622f& f = kit::screenObject<Stm622f>();
  EXPECT_EQ(f.sFmDate.date(), day("02/01/2019"));
  EXPECT_EQ(dayRows(),
            (Rows{{"4", "20190115", "ASK ONLY", "0.000", "0.100", "0.0000", "0", "1000"}}));
}

// An empty From date bounds nothing: the sum takes every bid-only day up to the To date.
TEST_F(BidFreelyTest, EmptyFromDateReadsTheWholeHistory) {
  addStock(2, "YEARS OF BIDS");
  for (const char* d : {"15/01/2019", "11/01/2019", "02/06/2015", "03/03/2010"}) {
    quote(2, d, 0.2, 0);
  }
  kit::TestDriver driver;
  driver.script.type("sFmDate", "");
  driver.script.type("rdb0023", "X");  // Bid Only
  driver.script.type("ckb0029", "X");  // Sum
  driver.script.act("wri");
  driver.script.act("esc");  // the browser
  EXPECT_TRUE(XSTM622(false));
  // The four days span years before the To date, and all of them count.
  EXPECT_EQ(result("PRN623", {"StCode", "TotalDay"}), (Rows{{"2", "4"}}));
}

TEST_F(BidFreelyTest, MinimumSpreadCheck) {
  Stm622f& f = kit::screenObject<Stm622f>();
  xbase::Value least{5};
  // For the life of the scope, the form's private minimum reads 5 in place of its own value.
  kit::PrivateScope scope{{"xMinPcnConstant", &least}};
  struct Case {
    const char* side;
    int mode;
    double value;
    bool accepted;
  };
  const Case cases[] = {{"BOTH", 1, 0, true},  {"BID", 1, 20, false}, {"BOTH", 2, 4, false},
                        {"BOTH", 3, 0, false}, {"BOTH", 2, 5, true},  {"ASK", 3, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " " + std::to_string(c.mode) + " " +
                 std::to_string(c.value));
    f.sIEO = c.side;
    f.sMinPcn = c.value;
    EXPECT_EQ(f.SMINPCN(c.mode), c.accepted);
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Input error !", "Input error !"}));
  common::app().pSysLang = "CHI";
  f.sIEO = "BOTH";
  f.sMinPcn = 4;
  EXPECT_FALSE(f.SMINPCN(2));
  // The Chinese text is compared as Big5 bytes, including its trailing space.
  EXPECT_EQ(boxTexts().back(), "輸入錯誤 ! "_b5);
}

// The scan has no batch setting to read: STPARAM held elsewhere asks nothing.
TEST_F(BidFreelyTest, RunsWithoutTheBatchSetting) {
  addStock(1, "WIDE");
  quote(1, "15/01/2019", 0.500, 0.650);
  // STPARAM stays held while `held` lives, and the batch run still completes with no box.
  auto held = holdStparam();
  EXPECT_TRUE(XSTM622(true));
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(result("PRN623", {"StCode", "Percent2"}), (Rows{{"1", "30.0000"}}));
}

TEST_F(BidFreelyTest, SwitchRunsWithoutDisplay) {
  addStock(1, "WIDE");
  quote(1, "15/01/2019", 0.500, 0.650);
  testing_support::TempDir root;
  std::error_code ec;
  // Links the scan folder as "app" under a fresh root, so that the separate program started with
  // --root finds its tables there.
  std::filesystem::create_directory_symlink(folder(), root.file("app"), ec);
  std::string output;
  // The program runs as its own process with the /STM622 switch. A non-zero exit prints its
  // output.
  EXPECT_EQ(testing_support::runWithoutDisplay(
                TOLVO_PROGRAM, {"--root", root.path().string(), "/STM622"}, &output),
            0)
      << output;
  EXPECT_EQ(result("PRN623", {"StCode", "Percent2"}), (Rows{{"1", "30.0000"}}));
}

}  // namespace
}  // namespace scans::bid_freely
