// The mover scans' screens through the test driver: the parameter forms' checks and texts, the
// result copies, the browsers' footers and chart hand-over, and the reports' pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/report.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "scans/movers/movers_fixture.h"
#include "scans/movers/result_copies.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm602f.h"
#include "scans/movers/stm604.h"
#include "scans/movers/stm604f.h"
#include "scans/movers/stm610.h"
#include "scans/movers/stm610f.h"

namespace scans::movers {
namespace {

using namespace kit::literals;
using Rows = std::vector<std::vector<std::string>>;

class MoverScreensTest : public MoversFixture {
 protected:
  const xbase::Date friday = day("05/01/2024");

  void SetUp() override {
    MoversFixture::SetUp();
    seedTexts();
  }
  void TearDown() override {
    kit::screenObject<Stm602f>().oWin.reset();
    kit::screenObject<Stm604f>().oWin.reset();
    kit::screenObject<Stm610f>().oWin.reset();
    common::chartWindowHook() = nullptr;
    common::app().pSysLang = "ENG";
    MoversFixture::TearDown();
  }
  // Three risers on Friday: 3 (+30 %), 1 (+10 %), 2 (+20 %) in code order.
  void risers() {
    addTradingDays({friday});
    const double closes[] = {11, 12, 13};
    for (int i = 0; i < 3; ++i) {
      addStock(i + 1, "RISER " + std::to_string(i + 1), "SEC", "升"_b5 + std::to_string(i + 1));
      addDaily({static_cast<double>(i + 1), friday, 10, closes[i], 100.0 * (i + 1), 1000});
    }
  }

  // Slow Raise over one day: stocks 30, 10 and 20 rose on Friday, written in code order.
  void slowRisers() {
    addTradingDays({friday});
    setParams({{"TotPassDy1", 1}, {"MovePcn1", 100}});
    for (double code : {30, 10, 20}) {
      addStock(code, "S");
      addDaily({code, friday, 1, 2, 1});
    }
  }

  kit::TestDriver driver_;
};

TEST_F(MoverScreensTest, TopSomethingFormRefusesFewerThanTwoAndChangesOnlyTheTest) {
  risers();
  driver_.script.type("sTopTot", "1");
  driver_.script.type("sTopTot", "2");
  driver_.script.type("rdb0023", "x");  // Top Transaction
  driver_.script.act("wri");
  driver_.script.act("esc");  // the browser
  EXPECT_TRUE(XSTM602A(false));
  EXPECT_EQ(driver_.script.refusals, std::vector<std::string>{"sTopTot:2"});
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Too small !"});
  // The shares test of the way chosen, in the table and the browser of the entry way.
  EXPECT_EQ(result("PRN602A", {"StCode", "ShaTrade", "Descript"}),
            (Rows{{"3", "300", "Top Transaction 2"}, {"2", "200", "Top Transaction 2"}}));
  EXPECT_EQ(driver_.script.shownScreens,
            (std::vector<std::string>{"Top Something Entry", "Top Something Browser"}));
  const kit::WindowSnapshot& browser = driver_.script.last();
  ASSERT_EQ(browser.rows.size(), 2u);
  EXPECT_EQ(browser.rows[0].cells[0], "    3");
  // The footers of the current row.
  EXPECT_EQ(browser.footers,
            (std::vector<std::string>{"", "Trade Date:05/01/2024", "Top Transaction 2   ", "", "",
                                      "", "", "", ""}));
}

TEST_F(MoverScreensTest, CancelledFormLeavesTheResultAndOpensNothing) {
  risers();
  ASSERT_TRUE(XSTM602A(true));
  driver_.script.type("sTopTot", "2");
  driver_.script.act("esc");
  EXPECT_FALSE(XSTM602A(false));
  EXPECT_EQ(result("PRN602A", {"StCode"}), (Rows{{"3"}, {"2"}, {"1"}}));
  EXPECT_EQ(driver_.script.shownScreens, std::vector<std::string>{"Top Something Entry"});
}

TEST_F(MoverScreensTest, TopSuspectFormChecks) {
  risers();
  driver_.script.type("sTopTot", "0");  // refused when left
  driver_.script.type("sTopTot", "5");
  driver_.script.type("rdb0002", "x");   // Decrease
  driver_.script.type("sBackDay", "3");  // refused: only with an increase
  driver_.script.type("sBackDay", "0");  // refused: below 1
  driver_.script.type("sBackDay", "1");
  driver_.script.act("esc");
  EXPECT_FALSE(XSTM610(false));
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Too small !", "More Back Day can only use when Increase !",
                                      "Back Day Error !"}));
}

TEST_F(MoverScreensTest, SlowMovementFormRefusesAWindowOfNoRows) {
  addTradingDays({friday});
  setParams({{"TotPassDy1", 20}, {"MovePcn1", 80}});
  driver_.script.type("sTotPassDy", "0");
  driver_.script.type("sTotPassDy", "10");
  driver_.script.act("esc");
  EXPECT_FALSE(XSTM604A(false));
  EXPECT_EQ(driver_.script.refusals, std::vector<std::string>{"sTotPassDy:2"});
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Too small !"});
  // The form opened with the action's defaults and explained them.
  const kit::WindowSnapshot& first = driver_.script.snapshots.at(1);
  EXPECT_EQ(first.control("exp0001"), "Minimum Raise %    :");
  EXPECT_EQ(first.control("exp0002"), "Total 16 day raise in 20 trade day      ");
}

TEST(SlowMovementTextsTest, LabelAndLineOfEachActionInBothLanguages) {
  struct Case {
    const char* language;
    const char* action;
    double days;
    double pcn;
    std::string label;
    std::string line;
  };
  const Case cases[] = {
      {"ENG", "R", 20, 80, "Minimum Raise %    :", "Total 16 day raise in 20 trade day   "},
      {"ENG", "N", 10, 25, "None Transaction % :", "Total 2 day no trade in 10 day"},
      {"ENG", "H", 20, 3, "Max Spread         :", "Within Max Of 3 Spread          "},
      {"ENG", "D", 20, 0, "Minimum Decline %  :", "Total 0 day decline in 20 trade day   "},
      // Three-digit values make 42 bytes: only trailing blanks are cut.
      {"ENG", "D", 100, 100, "Minimum Decline %  :", "Total 100 day decline in 100 trade day "},
      {"CHI", "R", 20, 80, "最少上升 %     :    "_b5, "在 20 日內最少有 16 日是上升    "_b5},
      {"CHI", "H", 20, 3, "最闊價位       :    "_b5, "在上下 3 個價位內移動         "_b5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.action);
    common::app().pSysLang = c.language;
    EXPECT_EQ(SAYACTSTR(c.action), c.label);
    EXPECT_EQ(SAYACTSTR(c.action).size(), 20u);
    std::string line = SAYMOVSTR(c.action, c.days, c.pcn);
    EXPECT_EQ(line.size(), 40u);
    EXPECT_EQ(line.substr(0, c.line.size()), c.line);
    EXPECT_EQ(line.find_first_not_of(' ', c.line.size()), std::string::npos);
  }
  common::app().pSysLang = "ENG";
}

TEST_F(MoverScreensTest, CopyWhileAnotherOpenHoldsTheDisplayTableChangesNothing) {
  risers();
  ASSERT_TRUE(XSTM602A(true));
  ASSERT_TRUE(XSTM605(1));  // PRN602 now holds way 1
  ASSERT_TRUE(XSTM602(2, true));
  auto other = xbase::WorkArea::open(dir_.file("PRN602"), xbase::ShareMode::kShared);
  ASSERT_TRUE(other.ok());
  ui_->boxes.clear();
  EXPECT_FALSE(XSTM606(2));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"File PRN602 in use, retry ?"});
  other->reset();
  EXPECT_EQ(result("PRN602", {"StCode"}), (Rows{{"3"}, {"2"}, {"1"}}));
  EXPECT_EQ(driver_.script.shownScreens, std::vector<std::string>{});
}

TEST_F(MoverScreensTest, CopyRebuildsTheIndexOrNothingOpens) {
  slowRisers();
  ASSERT_TRUE(XSTM604A(true));
  // Rows written in code order; the display copy must list them through PRN6041.
  append("PRN604A", {{"StCode", 5}});
  driver_.script.act("esc");
  EXPECT_TRUE(XSTM607("R"));
  ASSERT_EQ(driver_.script.shownScreens, std::vector<std::string>{"Slow Movement Browser"});
  std::vector<std::string> codes;
  for (const auto& row : driver_.script.last().rows) {
    codes.push_back(row.cells[0]);
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"    5", "   10", "   20", "   30"}));
  EXPECT_EQ(rows("PRN604", "PRN6041").size(), 4u);

  // A copy that cannot be made: the table and its index stay, and no browser opens.
  std::filesystem::create_directory(dir_.file("PRN604.TMP"));
  ASSERT_TRUE(XSTM604A(true));
  EXPECT_FALSE(XSTM607("R"));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0].rfind("Cannot copy the result into PRN604 !", 0), 0u) << boxTexts()[0];
  EXPECT_EQ(rows("PRN604", "PRN6041").size(), 4u);
  EXPECT_EQ(driver_.script.shownScreens.size(), 1u);
}

// The copy's files take the display table's names together: when the old index cannot be moved
// aside after the old table was, the old table goes back, so table and index still match.
TEST_F(MoverScreensTest, ACopyThatFailsHalfWayKeepsTheOldTableAndIndex) {
  slowRisers();
  ASSERT_TRUE(XSTM604A(true));
  driver_.script.act("esc");
  ASSERT_TRUE(XSTM607("R"));
  auto bytes = [this](const char* name) {
    std::ifstream in(dir_.file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string table = bytes("PRN604.DBF");
  const std::string index = bytes("PRN6041.NTX");
  // A new result of four rows, and a folder where the old index would be moved aside.
  append("PRN604A", {{"StCode", 5}});
  std::filesystem::create_directories(dir_.file("PRN6041.OLD") + "/blocked");
  EXPECT_FALSE(XSTM607("R"));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0].rfind("Cannot copy the result into PRN604 !", 0), 0u) << boxTexts()[0];
  EXPECT_EQ(bytes("PRN604.DBF"), table);
  EXPECT_EQ(bytes("PRN6041.NTX"), index);
  EXPECT_EQ(rows("PRN604", "PRN6041").size(), 3u);
  for (const char* left : {"PRN604.TMP", "PRN6041.TMP", "PRN604.OLD"}) {
    EXPECT_FALSE(std::filesystem::exists(dir_.file(left))) << left;
  }
  // Once the way is clear the copy is made and nothing is left aside.
  std::filesystem::remove_all(dir_.file("PRN6041.OLD"));
  driver_.script.act("esc");
  EXPECT_TRUE(XSTM607("R"));
  EXPECT_EQ(rows("PRN604", "PRN6041").size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("PRN604.OLD")));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("PRN6041.OLD")));
}

TEST_F(MoverScreensTest, ChartGetsTheBrowsedStocksInOrder) {
  risers();
  ASSERT_TRUE(XSTM602A(true));
  std::vector<std::string> codes;
  std::vector<std::vector<std::string>> lists;
  std::vector<int> positions;
  common::chartWindowHook() = [&](const std::string& code) {
    codes.push_back(code);
    lists.push_back(common::app().p500CodeAry);
    positions.push_back(common::app().p500CodePos);
  };
  driver_.script.act("new");
  driver_.script.act("esc");
  EXPECT_TRUE(XSTM606(1));
  EXPECT_EQ(codes, std::vector<std::string>{"    3"});
  EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"    3", "    2", "    1"}}));
  EXPECT_EQ(positions, std::vector<int>{1});
}

TEST_F(MoverScreensTest, SuspectBrowserTitlesItsCountOrRatioColumnByTheRun) {
  addStock(5, "REFERENCE", "IDX");
  addTradingDays({friday});
  addDailies({{5, friday.addDays(-1), 1, 1, 1}, {5, friday, 1, 1, 1}});
  ASSERT_TRUE(XSTM610(true));  // one back day, nothing found
  append("PRN610", {{"StCode", 7}, {"PreTxDate", friday}, {"BackDay", 1}});
  driver_.script.act("esc");
  EXPECT_TRUE(STM612EXE());
  EXPECT_EQ(driver_.script.last().footers[2], "This Date:  /  /    ");
  EXPECT_EQ(driver_.script.last().footers[1], "Prev Date:05/01/2024");
  EXPECT_EQ(driver_.script.last().footers[6], "Back Day:  1");
}

}  // namespace
}  // namespace scans::movers
