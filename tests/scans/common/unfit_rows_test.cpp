// A scan whose computed value for one stock does not fit its result field: that row is left out
// with one line in the error log, the other rows are written, the run completes and says how
// many rows it left out.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "platform/xbase/file_names.h"
#include "scans/bid_freely/bid_tables.h"
#include "scans/bid_freely/stm622.h"
#include "scans/ma_crossover/crossover_tables.h"
#include "scans/ma_crossover/stm640.h"
#include "scans/ma_crossover/stm640f.h"
#include "scans/movers/mover_tables.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm604.h"
#include "scans/movers/stm610.h"
#include "scans/period_high_low/period_tables.h"
#include "scans/period_high_low/stm630.h"
#include "scans/scan_fixture.h"
#include "scans/top_interval/interval_tables.h"
#include "scans/top_interval/stm636.h"
#include "tables/stm105f.h"

namespace scans {
namespace {

// These result tables are the ones fresh() makes again before each case.
const std::vector<std::string> kResults = {"PRN602A", "PRN604A", "PRN610", "PRN630",
                                           "PRN636",  "PRN623",  "PRN640"};

class UnfitRowsTest : public testing_support::ScanFixture {
 protected:
  const xbase::Date thu = day("04/01/2024");
  const xbase::Date fri = day("05/01/2024");

  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans(
        {movers::registerTables, period_high_low::registerTables, top_interval::registerTables,
         ma_crossover::registerTables, bid_freely::registerTables},
        kResults);
    seedShippedTexts(testing_support::programTexts());
    // The log goes into the test folder, and fresh() deletes it so that each case sees only its
    // own line.
    common::app().pErrorLogFile = dir_.file("AllError.log");
  }
  void TearDown() override {
    kit::screenObject<ma_crossover::Stm640f>().oWin.reset();
    kit::screenObject<tables::Stm105f>().oWin.reset();
    ScanFixture::TearDown();
  }

  // Empty tables, no error log and no boxes, for the next case.
  void fresh() {
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    for (const char* t : {"STMAST", "DLYSUMY", "HSINDEX", "STPARAM", "SPREAD"}) {
      ASSERT_TRUE(dd.create(folder(), t).ok()) << t;
    }
    for (const std::string& t : kResults) {
      ASSERT_TRUE(dd.create(folder(), t).ok()) << t;
    }
    append("STPARAM", {{"SysLang", "ENG"}, {"BatRunBack", "Y"}});
    std::filesystem::remove(common::app().pErrorLogFile);
    ui_->boxes.clear();
    addTradingDays({thu, fri});
  }

  // The result table made again with `field` narrower than its declaration, so that a value
  // that the declared width holds does not fit.
  void narrow(const std::string& table, const std::string& field, int width, int decimals) {
    // Copies the declaration and registers it in a local dictionary. Only the file on disk gets
    // the narrow field, while the global declaration keeps its width. Names are matched without
    // regard to case.
    xbase::TableDecl t = *xbase::DataDictionary::global().find(table);
    for (xbase::FieldDescriptor& f : t.fields) {
      if (xbase::toUpperAscii(f.name) == xbase::toUpperAscii(field)) {
        f.width = width;
        f.decimals = decimals;
      }
    }
    xbase::DataDictionary local;
    ASSERT_TRUE(local.add(t).ok());
    ASSERT_TRUE(local.create(folder(), table).ok());
  }

  // A stock's day with its closing bid and ask.
  void addQuote(double code, xbase::Date date, double close, double bid, double ask) {
    // PreClo and DlyClo both take `close`.
    append("DLYSUMY", {{"StCode2", common::STENCODE(code)},
                       {"TxDate", date},
                       {"PreClo", close},
                       {"DlyClo", close},
                       {"BidClo", bid},
                       {"AskClo", ask},
                       {"ShaTrade", 1000}});
  }

  std::vector<std::string> logLines() {
    std::ifstream in(common::app().pErrorLogFile);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
      lines.push_back(l);
    }
    return lines;
  }

  kit::TestDriver driver_;
};

// In each case fresh() runs first, then the case's setup and its scan. The check expects the
// result codes that remain, exactly one log line and one box with the count. The widths count the
// digits and the point, e.g. 100.00 needs 6 characters and so misses N(5,2).
TEST_F(UnfitRowsTest, EachScanLeavesOutTheRowThatDoesNotFitAndKeepsTheRest) {
  // Two stocks that every scan below keeps: both close on Friday above Thursday, with more
  // shares; the reference stock 5 of Top Suspect trades both days.
  auto twoRisers = [this] {
    addStock(5, "REFERENCE", "IDX");
    addStock(11, "FIRST");
    addStock(12, "SECOND");
    addDailies({{5, thu, 1, 1, 1, 1},
                {5, fri, 1, 1, 1, 1},
                {11, thu, 2, 2.2, 1000, 2200},
                {11, fri, 2.2, 2.5, 3500, 8750},
                {12, thu, 3, 3, 1000, 3000},
                {12, fri, 3, 3.3, 4000, 13200}});
  };
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::function<bool()> run;
    const char* table;
    std::vector<std::string> codes;  // the result rows' stock codes afterwards
    const char* logged;
  };
  const Case cases[] = {
      {"Top Raise, a previous close of 0.001",
       [&] {
         twoRisers();
         addStock(8434, "THIRD");
         // (39.35 − 0.001) / 0.001 × 100 = 3934900.00, which is 10 characters against a width of
         // 8.
         addDaily({8434, fri, 0.001, 39.35, 100, 3935});
       },
       [] { return movers::XSTM602(1, true); },
       "PRN602A",
       {"11", "12"},
       "PRN602A: stock 8434 left out: its PERCENT 3934900.00 does not fit N(8,2)"},
      {"Top Suspect, shares from 1 to twelve digits",
       [&] {
         twoRisers();
         addStock(8434, "THIRD");
         // The row left out needs 15 characters while N(12,2) takes 12. In this case the result
         // order puts 12 before 11.
         addDailies({{8434, thu, 5, 5, 1, 5}, {8434, fri, 5, 5, 999999999999, 5}});
       },
       [] { return movers::XSTM610(true); },
       "PRN610",
       {"12", "11"},
       "PRN610: stock 8434 left out: its PERCENT2 999999999998.00 does not fit N(12,2)"},
      {"Slow Movement, a percentage wider than its field",
       [&] {
         twoRisers();
         setParams({{"TotPassDy1", 2}, {"MovePcn1", 50}});
         narrow("PRN604A", "Percent", 5, 2);  // 50.00 fits, 100.00 does not
       },
       [] { return movers::XSTM604("R", true); },
       "PRN604A",
       {"12"},
       "PRN604A: stock 11 left out: its PERCENT 100.00 does not fit N(5,2)"},
      {"Period Highest, a stock code wider than its field",
       [&] {
         twoRisers();
         addStock(1000, "FOURTH");
         addDailies({{1000, thu, 2, 2.2, 1000, 2200}, {1000, fri, 2.2, 2.5, 1000, 2500}});
         // The four-digit code 1000 does not fit N(3,0), while 11 and 12 do.
         narrow("PRN630", "StCode", 3, 0);
       },
       [] { return period_high_low::XSTM630(true, "H"); },
       "PRN630",
       {"11", "12"},
       "PRN630: stock 1000 left out: its STCODE 1000 does not fit N(3,0)"},
      {"Top Interval, a high wider than its field",
       [&] {
         twoRisers();
         addStock(13, "THIRD");
         addDailies({{13, thu, 20, 20, 1000, 20000}, {13, fri, 20, 25, 1000, 25000}});
         narrow("PRN636", "HiPrice", 5, 3);  // 3.300 fits, 25.000 does not
       },
       [] { return top_interval::XSTM636("RAISE", true); },
       "PRN636",
       {"11", "12"},
       "PRN636: stock 13 left out: its HIPRICE 25.000 does not fit N(5,3)"},
      {"Bid Freely, a spread wider than its field",
       [&] {
         addStock(11, "FIRST");
         addStock(12, "SECOND");
         addStock(13, "THIRD");
         addQuote(11, fri, 1.2, 1, 1.5);      // 50 %
         addQuote(12, fri, 2, 1, 3);          // 200 %
         addQuote(13, fri, 1.2, 1, 1.25);     // 25 %
         // 200.0000 is 8 characters against 7, while 50.0000 and 25.0000 fit.
         narrow("PRN623", "Percent2", 7, 4);  // 50.0000 fits, 200.0000 does not
       },
       [] { return bid_freely::XSTM622(true); },
       "PRN623",
       {"11", "13"},
       "PRN623: stock 12 left out: its PERCENT2 200.0000 does not fit N(7,4)"},
      {"MA Crossover, a distance wider than its field",
       [&] {
         setParams({{"CkBox1Val", 2},
                    {"CkBox2Val", 4},
                    {"CkBox3Val", 3},
                    {"FmToler", -10},
                    {"ToToler", 10},
                    {"MaPriceFm", 1},
                    {"MaPriceTo", 5}});
         addStock(1, "INSIDE");
         addDailies({{1, thu, 2, 2}, {1, fri, 2, 2.2}});  // 4.7619 %
         addStock(6, "AT BAND EDGE");
         addDailies({{6, thu, 1.8, 1.8}, {6, fri, 1.8, 2.2}});  // 10.0000 %
         // 10.0000 is 7 characters against 6, while 4.7619 fits.
         narrow("PRN640", "Col1Pcn", 6, 4);
         // This scan takes no batch flag and opens its form, so the driver accepts the form and
         // leaves the browser.
         driver_.script.act("wri");
         driver_.script.act("esc");  // the browser
       },
       [] { return ma_crossover::XSTM640(); },
       "PRN640",
       {"0", "1"},
       "PRN640: stock 6 left out: its COL1PCN 10.0000 does not fit N(6,4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.setUp();
    EXPECT_TRUE(c.run());
    std::vector<std::string> codes;
    for (const auto& row : result(c.table, {"StCode"})) {
      codes.push_back(row[0]);
    }
    EXPECT_EQ(codes, c.codes);
    const std::vector<std::string> log = logLines();
    // Only one line is expected, because fresh() removed the log written by the previous case.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
    const std::string told =
        std::string(c.table) + ": 1 row left out, a value too large for its field";
    const std::vector<std::string> boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(told), std::string::npos) << boxes[0];
  }
}

// In Chinese the log line and the count are Chinese too.
TEST_F(UnfitRowsTest, TheRowLeftOutIsToldInTheUsersLanguage) {
  using namespace kit::literals;
  fresh();
  common::app().pSysLang = "CHI";
  addStock(11, "FIRST");
  addDaily({11, fri, 2, 2.5, 100, 250});
  addStock(8434, "THIRD");
  addDaily({8434, fri, 0.001, 39.35, 100, 3935});
  EXPECT_TRUE(movers::XSTM602(1, true));
  EXPECT_EQ(result("PRN602A", {"StCode"}), (std::vector<std::vector<std::string>>{{"11"}}));
  const std::vector<std::string> log = logLines();
  ASSERT_EQ(log.size(), 1u);
  // Both parts are Big5 literals joined, with the table name kept as it is.
  EXPECT_NE(log[0].find("PRN602A: "_b5 + "股票 8434 略去: PERCENT 3934900.00 超出 N(8,2)"_b5),
            std::string::npos)
      << log[0];
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("PRN602A: 1 行因數值超出欄位而略去"_b5), std::string::npos);
}

}  // namespace
}  // namespace scans
