#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/test_driver.h"
#include "platform/xbase/date.h"
#include "platform/xbase/test_faults.h"
#include "tables/stm112.h"
#include "tables/stm112r.h"
#include "tables/tables_fixture.h"

namespace tables {
namespace {

// Three stocks over three days of SHORTSL. HSINDEX has 3 and 5 March but not 4 March; stock 5
// traded no shares on 5 March; stock 700 is not in STMAST.
class ShortSellingListingTest : public TablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TablesFixture::SetUp());
    add("STMAST", {{"StCode", 1}, {"StEngName", "CKH Holdings"}});
    add("STMAST", {{"StCode", 5}, {"StEngName", "HSBC Holdings"}});
    addIndex(day(3), 22900, 2000000, 4000000);
    addIndex(day(5), 23000.5, 1000000, 2000000);
    // code, day, short shares, short turnover, shares traded, turnover, percent
    addShort(1, day(5), 1000, 50000, 10000, 1000000, 5.00);
    addShort(5, day(5), 200, 49900, 0, 500000, 4.99);
    addShort(700, day(5), 300, 120000, 3000, 600000, 20.00);
    addShort(1, day(4), 500, 10000, 5000, 100000, 10.00);
    addShort(5, day(4), 100, 2000, 1000, 100000, 2.00);
    addShort(1, day(3), 400, 100000, 4000, 400000, 25.00);
    // 99992 / 2000000 x 100 = 4.9996, stored with three decimals as 5.000.
    addShort(700, day(3), 100, 99992, 1000, 1000000, 4.00);
    // A later day outside every range below.
    addShort(1, day(6), 1, 1, 1, 1, 1);
  }
  void addIndex(xbase::Date d, double hsi, double turnover, double shares) {
    add("HSINDEX", {{"TxDate", d}, {"DlyHsi", hsi}, {"TurnOver", turnover}, {"ShaTrade", shares}});
  }
  void addShort(int code, xbase::Date d, double shortSha, double shortTurn, double shares,
                double turnover, double percent) {
    add("SHORTSL", {{"StCode", code},
                    {"TxDate", d},
                    {"ShortSha", shortSha},
                    {"ShortTurn", shortTurn},
                    {"ShaTrade", shares},
                    {"TurnOver", turnover},
                    {"Percent", percent}});
  }
  // The listed rows in code order within each day: "code day" pairs.
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (const auto& r : rows("PRN112", "PRN1121")) {
      out.push_back(r[0] + " " + r[2]);
    }
    return out;
  }
};

struct ListingCase {
  const char* name;
  int sort;  // 1 code, 2 Tree, 3 Forest
  const char* tolerance;
  const char* code;
  const char* from;
  std::vector<std::string> rows;
};

TEST_F(ShortSellingListingTest, FormChoicesSelectAndDropRows) {
  const ListingCase cases[] = {
      {"TreeKeepsTheLimitAndDropsBelow",
       2,
       "5",
       "0",
       "03/03/2025",
       {"1 20250303", "1 20250304", "5 20250304", "1 20250305", "700 20250305"}},
      {"CodeDropsNothing",
       1,
       "5",
       "0",
       "03/03/2025",
       {"1 20250303", "700 20250303", "1 20250304", "5 20250304", "1 20250305", "5 20250305",
        "700 20250305"}},
      // 700 on 3 March is 4.9996 computed but 5.000 stored: it stays; 5 on 5 March (4.990) goes.
      // The day without HSINDEX keeps its rows whatever their percentages.
      {"ForestComparesTheStoredPercentage",
       3,
       "5",
       "0",
       "03/03/2025",
       {"1 20250303", "700 20250303", "1 20250304", "5 20250304", "1 20250305", "700 20250305"}},
      {"OneStockOnly", 3, "0", "700", "03/03/2025", {"700 20250303", "700 20250305"}},
      {"FromAfterToListsNothing", 3, "0", "0", "06/03/2025", {}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.type("sFmDate", c.from);
    s.type("sToDate", "05/03/2025");
    s.type("sStCode", c.code);
    s.type(c.sort == 1 ? "rdb0024" : c.sort == 2 ? "rdb0025" : "rdb0026", "X");
    s.type("sTolerance", c.tolerance);
    s.act("wri");
    ui_->answerPrintMenus({std::nullopt});
    EXPECT_TRUE(XSTM112(false));
    EXPECT_EQ(listed(), c.rows);
    EXPECT_EQ(ui_->printMenus.size(), 1u);
    ui_->printMenus.clear();
  }
}

TEST_F(ShortSellingListingTest, FiguresOfARowWithAndWithoutTheMarketDay) {
  ASSERT_TRUE(XSTM112(true));  // automatic: the latest HSINDEX day, all stocks
  // StCode StName TxDate ShortSha ShortTurn ShaTrade TurnOver ThisToPcn AllToPcn ThisShaPcn
  // AllShaPcn DlyHsi AllTotSha AllTotTurn DlyHigh DlyLow DlyClo PreClo FmDate ToDate
  std::vector<std::vector<std::string>> got = rows("PRN112", "PRN1121");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0],
            (std::vector<std::string>{
                "1",     "CKH Holdings", "20250305", "1000",  "50000",    "10000",   "1000000",
                "5.00",  "5.000",        "10.00",    "0.050", "23000.50", "2000000", "1000000",
                "0.000", "0.000",        "0.000",    "0.000", "20250305", "20250305"}));
  // No shares traded: the stock's share percentage is 0, not a failure.
  EXPECT_EQ(got[1][9], "0.00");
  EXPECT_EQ(got[1][8], "4.990");
  // Not a stock of STMAST: listed with an empty name.
  EXPECT_EQ(got[2][0], "700");
  EXPECT_EQ(got[2][1], "");
  EXPECT_TRUE(ui_->printMenus.empty());
  EXPECT_TRUE(ui_->boxes.empty());

  // The day without HSINDEX keeps zeros for the index and the market figures.
  kit::TestDriver driver;
  driver.script.type("sFmDate", "04/03/2025");
  driver.script.type("sToDate", "04/03/2025");
  driver.script.act("wri");
  ASSERT_TRUE(XSTM112(false));
  got = rows("PRN112", "PRN1121");
  ASSERT_EQ(got.size(), 2u);
  for (size_t field : {8u, 9u, 10u, 11u, 12u, 13u}) {
    EXPECT_EQ(std::stod(got[0][field]), 0.0) << field;
  }
}

// A refused step stops the listing: it is told, and PRN112 holds no part-written row.
TEST_F(ShortSellingListingTest, ARefusedStepStopsTheListingWithoutAPartRow) {
  struct Case {
    const char* name;
    const char* table;
    xbase::FaultOp op;
    int nth;
    const char* told;
    size_t rowsLeft;
  };
  const Case cases[] = {
      {"first row's third field", "PRN112", xbase::FaultOp::kReplace, 3, "Cannot write to PRN112",
       0},
      {"second row", "PRN112", xbase::FaultOp::kAppend, 2, "Cannot write to PRN112", 1},
      {"the walk", "SHORTSL", xbase::FaultOp::kSkip, 1, "Cannot read SHORTSL", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->boxes.clear();
    {
      xbase::ScopedFault fault(c.table, c.op, c.nth);
      EXPECT_FALSE(XSTM112(true));
      EXPECT_TRUE(fault.fired());
    }
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find(std::string(c.told) + ", the run is not completed !"),
              std::string::npos)
        << boxTexts()[0];
    EXPECT_EQ(listed().size(), c.rowsLeft);
    for (const auto& row : rows("PRN112", "PRN1121")) {
      EXPECT_EQ(row[2], "20250305") << "a part-written row";
    }
  }
  EXPECT_TRUE(XSTM112(true));
  EXPECT_EQ(listed().size(), 3u);
}

TEST_F(ShortSellingListingTest, CancelKeepsThePreviousResultAndPrintsNothing) {
  ASSERT_TRUE(XSTM112(true));
  kit::TestDriver driver;
  driver.script.type("sFmDate", "03/03/2025");
  driver.script.act("esc");
  EXPECT_FALSE(XSTM112(false));
  EXPECT_EQ(listed(), (std::vector<std::string>{"1 20250305", "5 20250305", "700 20250305"}));
  EXPECT_TRUE(ui_->printMenus.empty());
}

TEST_F(ShortSellingListingTest, FormStartsOnTheLatestDayAndRefusesEmptyDates) {
  {
    kit::TestDriver driver;
    driver.script.act("wri");
    ui_->answerPrintMenus({std::nullopt});
    ASSERT_TRUE(XSTM112(false));
    EXPECT_EQ(listed(), (std::vector<std::string>{"1 20250305", "5 20250305", "700 20250305"}));
  }
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sFmDate", "");
  s.type("sFmDate", "04/03/2025");
  // Ordered by code, the tolerance cannot be entered.
  s.type("rdb0024", "X");
  s.type("sTolerance", "3");
  s.act("wri");
  ui_->answerPrintMenus({std::nullopt});
  ASSERT_TRUE(XSTM112(false));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Cannot Empty ! "}));
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"sFmDate:2", "sTolerance:1"}));
  EXPECT_EQ(listed().size(), 5u);
}

TEST_F(ShortSellingListingTest, AStockMasterOpenElsewhereDoesNotStopTheListing) {
  auto held = open("STMAST", "STMAST1");
  EXPECT_TRUE(XSTM112(true));
  EXPECT_EQ(rows("PRN112", "PRN1121")[0][1], "CKH Holdings");
}

TEST_F(ShortSellingListingTest, AHeldResultTableStopsTheRunAndKeepsItsRows) {
  ASSERT_TRUE(XSTM112(true));
  auto held = open("PRN112");
  ui_->answerBoxes({2});  // no further try
  EXPECT_FALSE(XSTM112(true));
  held.reset();
  EXPECT_EQ(listed().size(), 3u);
  EXPECT_EQ(xbase::Workspace::active().find("SHORTSL"), nullptr);
  EXPECT_EQ(xbase::Workspace::active().find("HSINDEX"), nullptr);
}

}  // namespace
}  // namespace tables

namespace tables {
namespace {

// The page worked out from the band layout: 4 March has no HSINDEX row (zero index, blank
// market columns); stock 5 traded no shares on 5 March (blank stock share percentage).
TEST_F(ShortSellingListingTest, ReportPageWithAndWithoutDateFooters) {
  const std::string today = xbase::Date::today().toText();
  const std::vector<std::string> header = {
      "                                                            Tolvo Stock Short Selling "
      "Listing                                         Date : " +
          today,
      "                                                                 04/03/2025 - 05/03/2025    "
      "                                          Page :    1",
      "",
      "                       Tree  Forest  Tree  Forest              |-- Tree Short Selling --|  "
      "|------- Tree Total ---------|   |------ Forest Total -------|",
      " Date           Code   Tun%   Tun%   Sha%   Sha%      HSI      | Share        Turnover  |  "
      "|  Share         Turnover    |   | Share            Turnover |",
      " -------------------------------------------------------------------------------------------"
      "-------------------------------------------------------------",
  };
  const std::vector<std::string> days4 = {
      " 04/03/2025(2)     1  10.00                          0.00             500          10,000   "
      "        5,000         100,000                                ",
      " 04/03/2025(2)     5   2.00                          0.00             100           2,000   "
      "        1,000         100,000                                ",
  };
  const std::vector<std::string> days5 = {
      " 05/03/2025(3)     1   5.00  5.000  10.00  0.050 23000.50           1,000          50,000   "
      "       10,000       1,000,000       2,000,000       1,000,000",
      " 05/03/2025(3)     5   4.99  4.990         0.010 23000.50             200          49,900   "
      "                      500,000       2,000,000       1,000,000",
      " 05/03/2025(3)   700  20.00 12.000  10.00  0.015 23000.50             300         120,000   "
      "        3,000         600,000       2,000,000       1,000,000",
  };
  const std::vector<std::string> footer4 = {
      "                                                           --------------  -------------- "
      "--------------- ---------------",
      "                                                                      600          12,000   "
      "        6,000         200,000",
  };
  const std::vector<std::string> footer5 = {
      "                                                           --------------  -------------- "
      "--------------- ---------------",
      "                                                                    1,500         219,900   "
      "       13,000       2,100,000",
  };
  const std::vector<std::string> end = {
      "",
      "                                                                          -- End --",
  };
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) {
      all.insert(all.end(), p.begin(), p.end());
    }
    return all;
  };
  for (bool footer : {true, false}) {
    SCOPED_TRACE(footer ? "footers" : "no footers");
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.type("sFmDate", "04/03/2025");
    s.type("rdb0024", "X");
    if (footer) {
      s.type("ckb0022", "X");
    }
    s.act("wri");
    ui_->answerPrintMenus({kit::PrintDevice::kPreview});
    ASSERT_TRUE(XSTM112(false));
    ASSERT_EQ(ui_->previews.size(), 1u);
    EXPECT_EQ(ui_->previews[0].pages.at(0).texts(),
              footer ? join({header, days4, footer4, days5, footer5, end})
                     : join({header, days4, days5, end}));
    EXPECT_TRUE(ui_->previews[0].landscape());
    ui_->previews.clear();
  }
}

// Run alone from the menu, the report prints the last listing in code order without footers,
// whatever the listing asked for.
TEST_F(ShortSellingListingTest, ReportAloneUsesTheCodeOrderWithoutFooters) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sFmDate", "04/03/2025");
  s.type("ckb0022", "X");
  s.act("wri");
  ui_->answerPrintMenus({std::nullopt});
  ASSERT_TRUE(XSTM112(false));  // ordered by Forest, footers asked for
  ui_->answerPrintMenus({kit::PrintDevice::kPreview});
  ASSERT_TRUE(STM112REXE());
  ASSERT_EQ(ui_->previews.size(), 1u);
  // The page header's six lines, five rows and the report footer's two: no date footers.
  EXPECT_EQ(ui_->previews[0].pages.at(0).texts().size(), 13u);
  std::vector<std::string> body;
  for (const std::string& line : ui_->previews[0].pages.at(0).texts()) {
    if (line.size() > 20 && line[3] == '/') {
      body.push_back(line.substr(1, 19));
    }
  }
  EXPECT_EQ(body, (std::vector<std::string>{"04/03/2025(2)     1", "04/03/2025(2)     5",
                                            "05/03/2025(3)     1", "05/03/2025(3)     5",
                                            "05/03/2025(3)   700"}));
}

}  // namespace
}  // namespace tables
