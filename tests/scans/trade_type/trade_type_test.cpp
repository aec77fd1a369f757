// Trade Type over deals built here: two stocks, three days, marked and ordinary deals and a
// checksum ("--") row; the filters as a table of cases, the form's refusals and the check of
// "ALL" without a code.
#include <gtest/gtest.h>

#include "common/app_state.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "scans/trade_type/stm620.h"
#include "scans/trade_type/stm620f.h"
#include "scans/trade_type/trade_type_fixture.h"

namespace scans::trade_type {
namespace {

using namespace kit::literals;
using Rows = std::vector<std::vector<std::string>>;

class TradeTypeTest : public TradeTypeFixture {
 protected:
  void SetUp() override {
    TradeTypeFixture::SetUp();
    seedTexts();
    // Stock 11 has four deals on d3: seq 2 is short of 1,000,000 shares, seq 3 has a blank
    // ordinary type and seq 4 is the "--" row. Stock 12 has no deal on d3, and stock 13 is added
    // with "GEM".
    addTradingDays({d1, d2, d3});
    addStock(11, "ALPHA");
    addStock(12, "BETA");
    addStock(13, "GAMMA", "GEM");
    addDeal({11, d3, 1, 1000000, 2.0, "U"});
    addDeal({11, d3, 2, 999999, 2.0, "U"});
    addDeal({11, d3, 3, 2000000, 2.5, " "});
    addDeal({11, d3, 4, 3000000, 2.0, "Y", "--"});
    addDeal({11, d2, 1, 1500000, 1.5, "P"});
    addDeal({11, d1, 1, 1000000, 0.5, "X"});
    addDeal({12, d2, 1, 5000000, 999, "U"});
    addDeal({12, d1, 1, 1000000, 0, "C"});
    addDeal({13, d3, 1, 9000000, 1, "U"});
    // Only these code and day pairs have a summary row. Deals without one read back a close of
    // 0.000.
    addDailies({{11, d3, 2, 2.1}, {11, d2, 1, 1.6}, {12, d2, 990, 998}});
  }
  void TearDown() override {
    // Drops the form's window and restores English, so the next test starts from a fresh form.
    kit::screenObject<Stm620f>().oWin.reset();
    common::app().pSysLang = "ENG";
    TradeTypeFixture::TearDown();
  }
  // Values come back as the table stores them, for example a close of 2.100 and a date of
  // 20240105.
  Rows deals() { return result("PRN620", {"StCode", "TxDate", "Seq2", "DlyClo", "TxType"}); }

  const xbase::Date d1 = day("03/01/2024");
  const xbase::Date d2 = day("04/01/2024");
  const xbase::Date d3 = day("05/01/2024");
  kit::TestDriver driver_;
};

TEST_F(TradeTypeTest, UnattendedRunTakesTheMarkedBigDealsOfTheLatestDay) {
  EXPECT_TRUE(XSTM620(true));
  // Seq 2 is short of 1,000,000 shares, seq 3 is ordinary, seq 4 is the checksum row; stock 12
  // has no deal on the day and stock 13 is no "SEC".
  EXPECT_EQ(deals(), (Rows{{"11", "20240105", "1", "2.100", "U"}}));
  EXPECT_EQ(result("PRN621", {"StCode", "StEngName"}), (Rows{{"11", "ALPHA"}}));
  EXPECT_TRUE(driver_.script.shownScreens.empty());
}

TEST_F(TradeTypeTest, FiltersAsTyped) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> typed;
    Rows deals;
    Rows stocks;
  };
  // all5 holds every marked deal of at least 1,000,000 shares over the three days. Stock 13 is
  // absent because of the default stock type.
  const Rows all5 = {{"11", "20240105", "1", "2.100", "U"},
                     {"11", "20240104", "1", "1.600", "P"},
                     {"11", "20240103", "1", "0.000", "X"},
                     {"12", "20240104", "1", "998.000", "U"},
                     {"12", "20240103", "1", "0.000", "C"}};
  // Each case types only the fields it names, on top of whatever the form already holds, and lists
  // the PRN620 and PRN621 rows expected after the run.
  const std::vector<Case> cases = {
      {"three days, every marked deal, no close without a summary row",
       {{"sFmDate", "03/01/2024"}},
       all5,
       {{"11"}, {"12"}}},
      {"the code U",
       {{"sFmDate", "03/01/2024"}, {"sTypeCode", "U"}},
       {{"11", "20240105", "1", "2.100", "U"}, {"12", "20240104", "1", "998.000", "U"}},
       {{"11"}, {"12"}}},
      {"the code u upper-cased",
       {{"sFmDate", "03/01/2024"}, {"sTypeCode", "u"}},
       {{"11", "20240105", "1", "2.100", "U"}, {"12", "20240104", "1", "998.000", "U"}},
       {{"11"}, {"12"}}},
      {"a piece of the codes matches nothing",
       {{"sFmDate", "03/01/2024"}, {"sTypeCode", "PE"}},
       {},
       {}},
      {"ALL with a code takes ordinary deals too",
       {{"sStCode", "11"}, {"sTypeCode", "ALL"}},
       {{"11", "20240105", "1", "2.100", "U"}, {"11", "20240105", "3", "2.100", ""}},
       {{"11"}}},
      {"price edges inclusive",
       {{"sFmDate", "03/01/2024"}, {"sPriceFm", "1.5"}, {"sPriceTo", "2"}},
       {{"11", "20240105", "1", "2.100", "U"}, {"11", "20240104", "1", "1.600", "P"}},
       {{"11"}}},
      {"price edges at 0 and 999",
       {{"sFmDate", "03/01/2024"}, {"sStCode", "12"}},
       {{"12", "20240104", "1", "998.000", "U"}, {"12", "20240103", "1", "0.000", "C"}},
       {{"12"}}},
      {"share edge inclusive",
       {{"sFmDate", "03/01/2024"}, {"sShareVal", "1500000"}},
       {{"11", "20240104", "1", "1.600", "P"}, {"12", "20240104", "1", "998.000", "U"}},
       {{"11"}, {"12"}}},
      {"no deal on the To day starts at the older deal",
       {{"sFmDate", "04/01/2024"}, {"sStCode", "12"}},
       {{"12", "20240104", "1", "998.000", "U"}},
       {{"12"}}},
      {"date edges inclusive",
       {{"sFmDate", "04/01/2024"}, {"sToDate", "04/01/2024"}},
       {{"11", "20240104", "1", "1.600", "P"}, {"12", "20240104", "1", "998.000", "U"}},
       {{"11"}, {"12"}}},
      {"From after To", {{"sFmDate", "05/01/2024"}, {"sToDate", "03/01/2024"}}, {}, {}},
      {"a blank stock type takes every type",
       {{"sStockType", ""}, {"sTypeCode", "U"}},
       {{"11", "20240105", "1", "2.100", "U"}, {"13", "20240105", "1", "0.000", "U"}},
       {{"11"}, {"13"}}},
      {"a stock type of two letters matches no stock", {{"sStockType", "SE"}}, {}, {}},
  };
  // Each case fills the form, writes with "wri" and answers the closing report menu with nullopt,
  // so nothing is printed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [control, text] : c.typed) {
      driver_.script.type(control, text);
    }
    driver_.script.act("wri");
    ui_->answerPrintMenus({std::nullopt});  // the report at the end
    EXPECT_TRUE(XSTM620(false));
    EXPECT_EQ(deals(), c.deals);
    EXPECT_EQ(result("PRN621", {"StCode"}), c.stocks);
    // The script must be used up by each run, so no typed step carries into the next case.
    EXPECT_TRUE(driver_.script.empty());
  }
  // No message box appears in any case, the empty results included.
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(TradeTypeTest, FormRefusesTradeTypesOutsideTheList) {
  // Three entries give two refusals, each showing the allowed list in a box. The run still reaches
  // the report menu once.
  driver_.script.type("sTypeCode", "Q");
  driver_.script.type("sTypeCode", "");
  driver_.script.type("sTypeCode", " L-S");
  driver_.script.act("wri");
  ui_->answerPrintMenus({std::nullopt});
  EXPECT_TRUE(XSTM620(false));
  EXPECT_EQ(driver_.script.refusals, (std::vector<std::string>{"sTypeCode:2", "sTypeCode:2"}));
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"ALL-SPE-U-Y-X-P-D-M-C", "ALL-SPE-U-Y-X-P-D-M-C"}));
  EXPECT_EQ(ui_->printMenus.size(), 1u);
}

TEST_F(TradeTypeTest, AllWithoutACodeIsRefusedAndKeepsTheLastResult) {
  // A first unattended run leaves one deal, which the refused runs below must keep.
  ASSERT_TRUE(XSTM620(true));
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    driver_.script.type("sTypeCode", "ALL");
    driver_.script.act("wri");
    // "ALL" with no stock code makes the run return false, with the message in the current
    // language.
    EXPECT_FALSE(XSTM620(false));
  }
  // The Chinese message is in Big5 and padded with blanks.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Need stock code !", "需要股票號碼 !    "_b5}));
  EXPECT_EQ(deals().size(), 1u);
  // A refused run offers no report menu.
  EXPECT_TRUE(ui_->printMenus.empty());
  // Cancel: nothing written, no report.
  driver_.script.type("sStCode", "12");
  driver_.script.act("esc");
  // esc cancels even after a code is typed: the run returns false and PRN620 keeps its one row.
  EXPECT_FALSE(XSTM620(false));
  EXPECT_EQ(deals().size(), 1u);
}

// TYPECODEMATCH rewrites the code in place, so " u " is stored as "U". "ALL" matches a blank
// letter, "SPE" matches "M" but not a blank, and a single letter matches only itself. "PE" and an
// empty code match nothing.
TEST(TradeTypeMatch, CodesAgainstTheDealsLetter) {
  struct Case {
    const char* code;
    const char* txType;
    bool match;
    const char* stored;
  };
  const Case cases[] = {{"ALL", " ", true, "ALL"}, {"SPE", " ", false, "SPE"},
                        {"SPE", "M", true, "SPE"}, {" u ", "U", true, "U"},
                        {"U", "Y", false, "U"},    {"PE", "P", false, "PE"},
                        {"", " ", false, ""}};
  for (const Case& c : cases) {
    xbase::Value code(c.code);
    EXPECT_EQ(TYPECODEMATCH(code, c.txType), c.match) << c.code << "/" << c.txType;
    EXPECT_EQ(code.text(), c.stored);
  }
}

}  // namespace
}  // namespace scans::trade_type
