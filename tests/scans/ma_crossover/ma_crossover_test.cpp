// MA Crossover: the distance of the numerator from the ticked averages within the tolerance
// band, the end-date price range and Skip Suspend, the period's own days, the tags, the saved
// parameters, the form's choice rules, and the browser's search, chart and delete.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "integrity/delete_routines.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "scans/ma_crossover/crossover_fixture.h"
#include "scans/ma_crossover/stm640.h"
#include "scans/ma_crossover/stm640f.h"
#include "scans/refused_steps.h"
#include "tables/stm105f.h"

namespace scans::ma_crossover {
namespace {

using namespace kit::literals;
using Rows = std::vector<std::vector<std::string>>;

// The column order of rows(): every expected row in these tests lists its cells in this order, so
// a field added here needs a cell added to each expected row.
const std::vector<std::string> kFields = {"StCode", "TxDate",  "StName", "DlyClo",
                                          "Ma1Val", "Col1Pcn", "Ma2Val", "Col2Pcn",
                                          "Ma3Val", "Col3Pcn", "TagTag"};

// Every test starts from two trading days, 09/01 and 10/01/2024, and saved parameters. The tests
// type into the form through driver_'s script, then call XSTM640, which replays the typing and
// actions in order.
class MaCrossoverTest : public CrossoverFixture {
 protected:
  void SetUp() override {
    CrossoverFixture::SetUp();
    seedTexts();
    addTradingDays({day("09/01/2024"), day("10/01/2024")});
    // The lengths 2, 4 and 3 come back in the header row of each result, and the band runs from
    // -10 to 10 percent. A close must lie from 1 to 5 to pass.
    setParams({{"CkBox1Val", 2},
               {"CkBox2Val", 4},
               {"CkBox3Val", 3},
               {"FmToler", -10},
               {"ToToler", 10},
               {"MaPriceFm", 1},
               {"MaPriceTo", 5}});
  }
  // The objects kit::screenObject returns outlive a test, so their windows are dropped here. The
  // chart hook and the language are set back because some tests change them.
  void TearDown() override {
    kit::screenObject<Stm640f>().oWin.reset();
    kit::screenObject<tables::Stm105f>().oWin.reset();
    common::chartWindowHook() = nullptr;
    common::app().pSysLang = "ENG";
    CrossoverFixture::TearDown();
  }
  // These rows come in the order result gives them, with the header row first and each stock's
  // days newest first; ordered() is the one that walks the browse index.
  Rows rows() { return result("PRN640", kFields); }
  // Rows in the browse order.
  Rows ordered() {
    // The table is opened with the PRN6401 index, so goTop and skip walk in that index's order
    // rather than in the order the rows were written.
    auto a = open("PRN640", "PRN6401");
    Rows out;
    EXPECT_TRUE(a->goTop().ok());
    // The walk stops at eof or at the first skip that fails, so a read error gives a short list
    // rather than an endless loop.
    for (xbase::Status st; st.ok() && !a->eof(); st = a->skip()) {
      // Fields are trimmed, so a padded code such as "    3" compares as "3".
      out.push_back({xbase::allTrim(a->fieldBytes(a->fieldIndex("StCode"))),
                     xbase::allTrim(a->fieldBytes(a->fieldIndex("TxDate"))),
                     xbase::allTrim(a->fieldBytes(a->fieldIndex("TagTag")))});
    }
    return out;
  }
  kit::TestDriver driver_;
};

// Each stock is chosen to meet exactly one rule while the form is confirmed unchanged, so the
// saved parameters decide the result.
TEST_F(MaCrossoverTest, DefaultsConfirmedAtOnce) {
  addStock(1, "INSIDE");
  close(1, "09/01/2024", 2.0);
  close(1, "10/01/2024", 2.2);  // MA1 2.100, (2.2 - 2.1) / 2.1 = 4.7619 %
  addStock(2, "OUTSIDE");
  close(2, "09/01/2024", 2.0);
  close(2, "10/01/2024", 2.5);  // 11.1111 %
  // A close of 6.0 lies above the top of the price range, 5, so this stock is left out.
  addStock(3, "ABOVE PRICE RANGE");
  close(3, "09/01/2024", 6.0);
  close(3, "10/01/2024", 6.0);
  addStock(4, "SUSPENDED END DAY");
  // The end day is suspended, so this stock is left out even though its closes would pass.
  close(4, "09/01/2024", 2.0);
  close(4, "10/01/2024", 2.0, /*suspended=*/true);
  // A close of 1.0 equals the price floor and passes the range, but its distance of 33 % puts it
  // outside the band.
  addStock(5, "AT PRICE FLOOR");
  close(5, "09/01/2024", 0.5);
  close(5, "10/01/2024", 1.0);  // MA1 0.750: 33.3333 %, out of the band
  addStock(6, "AT BAND EDGE");
  close(6, "09/01/2024", 1.8);
  close(6, "10/01/2024", 2.2);  // MA1 2.000: exactly 10 %
  // This stock has another type and only one day, and no row is written for it.
  addStock(7, "OTHER TYPE", "IDX");
  close(7, "10/01/2024", 2.0);
  addStock(8, "LOWER EDGE");
  close(8, "09/01/2024", 2.2);
  close(8, "10/01/2024", 1.8);  // MA1 2.000: exactly -10 %
  // "wri" confirms the form; "esc" then leaves the browser that opens after a completed run.
  driver_.script.act("wri");
  driver_.script.act("esc");  // the browser
  EXPECT_TRUE(XSTM640());
  // The header row has code 0 and holds the numerator label and the three lengths. Both edges, 10
  // % and -10 %, are kept, so the band includes its ends. Only MA1 is filled here. TagTag
  // alternates 1, 2, 1, 2 from the header through each stock in write order.
  EXPECT_EQ(rows(),
            (Rows{{"0", "", "Numerator:CLO", "", "2.000", "", "4.000", "", "3.000", "", "1"},
                  {"1", "20240110", "INSIDE", "2.200", "2.100", "4.7619", "0.000", "0.0000",
                   "0.000", "0.0000", "2"},
                  {"6", "20240110", "AT BAND EDGE", "2.200", "2.000", "10.0000", "0.000", "0.0000",
                   "0.000", "0.0000", "1"},
                  {"8", "20240110", "LOWER EDGE", "1.800", "2.000", "-10.0000", "0.000", "0.0000",
                   "0.000", "0.0000", "2"}}));
  EXPECT_EQ(driver_.script.shownScreens.back(), "MA Crossover Browser");
}

// The from date is a Saturday, so the period holds only 08/01, 09/01 and 10/01, and one row is
// written for each of these. The earlier closes only feed the averages.
TEST_F(MaCrossoverTest, NumeratorMa2OverThePeriodsTradingDaysOnly) {
  addStock(7, "SEVEN");
  close(7, "03/01/2024", 1);
  close(7, "04/01/2024", 2);
  close(7, "05/01/2024", 3);
  close(7, "08/01/2024", 4);
  close(7, "09/01/2024", 0);  // repaired to 4
  close(7, "10/01/2024", 6);
  // The zero has no earlier close before it, and the expected row shows MA1 and MA2 both at 1.000,
  // which (0 + 2) / 2 gives, so the distance is 0.
  addStock(9, "ZERO TO THE OLD END");
  close(9, "09/01/2024", 0);
  close(9, "10/01/2024", 2);
  // Saturday to Wednesday: five calendar days, three trading days.
  driver_.script.type("sFmDate", "06/01/2024");
  driver_.script.type("sPriceTo", "9");
  driver_.script.type("sFmToler", "-100");
  driver_.script.type("sToToler", "100");
  // With MA2 as numerator its own tick is dropped on OK, so MA3 is the only other average that
  // could count. MA3 is not ticked, so its columns stay zero while its length 3 still shows in the
  // header.
  driver_.script.type("rdb0104", "X");  // numerator MA2
  driver_.script.type("ckb0119", "X");  // MA2 ticked as well: unticked on OK
  driver_.script.act("wri");
  driver_.script.act("esc");
  EXPECT_TRUE(XSTM640());
  // MA1 (2 days): 5.0, 4.0, 3.5; MA2 (4 days): 4.25, 3.25, 2.5; (MA2 - MA1) / MA1.
  EXPECT_EQ(rows(),
            (Rows{{"0", "", "Numerator:MA2", "", "2.000", "", "4.000", "", "3.000", "", "1"},
                  {"7", "20240110", "SEVEN", "6.000", "5.000", "-15.0000", "4.250", "0.0000",
                   "0.000", "0.0000", "2"},
                  {"7", "20240109", "SEVEN", "4.000", "4.000", "-18.7500", "3.250", "0.0000",
                   "0.000", "0.0000", "2"},
                  {"7", "20240108", "SEVEN", "4.000", "3.500", "-28.5714", "2.500", "0.0000",
                   "0.000", "0.0000", "2"},
                  {"9", "20240110", "ZERO TO THE OLD END", "2.000", "1.000", "0.0000", "1.000",
                   "0.0000", "0.000", "0.0000", "1"}}));
  // The band and the price range are kept for the next run, the lengths are not written.
  auto param = open("STPARAM");
  // The fields are read from the first record, so the test stops here if STPARAM is empty.
  ASSERT_TRUE(param->goTop().ok());
  EXPECT_EQ(param->field("FmToler")->number(), -100);
  EXPECT_EQ(param->field("ToToler")->number(), 100);
  EXPECT_EQ(param->field("MaPriceTo")->number(), 9);
  EXPECT_EQ(param->field("CkBox1Val")->number(), 2);
}

// The cases run one after another against one fixture. Each must refuse with its box text and
// leave the earlier PRN640 row untouched.
TEST_F(MaCrossoverTest, ChoiceRulesRefuseTheRun) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> typed;
    std::string box;
  };
  // MA1 is the only average ticked by default, so making it the numerator leaves no denominator,
  // just as unticking it does.
  const std::vector<Case> cases = {
      {"numerator MA1 the only denominator", {{"rdb0103", "X"}}, "No denominator selected !"},
      {"no average ticked", {{"ckb0118", " "}}, "No denominator selected !"},
      {"all lengths 0",
       {{"sMa1Val", "0"}, {"sMa2Val", "0"}, {"sMa3Val", "0"}},
       "MA value is empty !"},
  };
  // This single row stands for an earlier result that a refused run must not clear.
  append("PRN640", {{"StCode", 77}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [control, text] : c.typed) {
      driver_.script.type(control, text);
    }
    driver_.script.act("wri");
    EXPECT_FALSE(XSTM640());
    ASSERT_FALSE(boxTexts().empty());
    EXPECT_EQ(boxTexts().back(), c.box);
    EXPECT_EQ(result("PRN640", {"StCode"}), (Rows{{"77"}}));  // the old result stays
  }
  // The same refusal in Chinese gives the Big5 text built by the _b5 literal.
  common::app().pSysLang = "CHI";
  driver_.script.type("ckb0118", " ");
  driver_.script.act("wri");
  EXPECT_FALSE(XSTM640());
  EXPECT_EQ(boxTexts().back(), "沒有選擇分母 !"_b5);
}

// The form's checks are called directly. In every date case STODATE(1) accepts, and only
// STODATE(2) applies the range.
TEST_F(MaCrossoverTest, FieldChecksOfThePairs) {
  Stm640f& f = kit::screenObject<Stm640f>();
  const xbase::Date from = day("01/01/2024");
  struct DateCase {
    int days;
    bool accepted;
    const char* box;
  };
  // The range is To minus From in days. 366 days passes and 367 is too large; 0 passes, and a To
  // before From (-1) is an error.
  const DateCase dates[] = {{366, true, ""},
                            {367, false, "Date range too large !"},
                            {0, true, ""},
                            {-1, false, "Date range error !"}};
  for (const DateCase& c : dates) {
    SCOPED_TRACE(c.days);
    f.sFmDate = from;
    f.sToDate = from.addDays(c.days);
    // The count is taken first, so a refusal must add exactly one box and an acceptance none.
    const size_t before = boxTexts().size();
    EXPECT_TRUE(f.STODATE(1));
    EXPECT_EQ(f.STODATE(2), c.accepted);
    EXPECT_EQ(boxTexts().size() - before, c.accepted ? 0u : 1u);
    if (!c.accepted) {
      ASSERT_FALSE(boxTexts().empty());
      EXPECT_EQ(boxTexts().back(), c.box);
    }
  }
  // Equal prices pass, while a To only 0.001 below From is refused.
  f.sPriceFm = 2.5;
  f.sPriceTo = 2.5;
  EXPECT_TRUE(f.SPRICETO(3));
  f.sPriceTo = 2.499;
  EXPECT_FALSE(f.SPRICETO(3));
  EXPECT_EQ(boxTexts().back(), "Price range error !");
  // Equal tolerances pass, and a To of -1000 below a From of -999.9999 is refused.
  f.sFmToler = -999.9999;
  f.sToToler = -999.9999;
  EXPECT_TRUE(f.STOTOLER(2));
  f.sToToler = -1000;
  EXPECT_FALSE(f.STOTOLER(2));
  EXPECT_EQ(boxTexts().back(), "Tolerance range error !");
}

// Each browser test starts from a hand-built PRN640: a header row and four rows, three of them for
// stock 3 and one for stock 11. Stock 3 gets tag 2 and the others tag 1.
class MaBrowserTest : public MaCrossoverTest {
 protected:
  void SetUp() override {
    MaCrossoverTest::SetUp();
    // The browser's delete action needs these routines registered first.
    integrity::registerDeleteRoutines();
    append("PRN640", {{"StCode", 0}, {"StName", "Numerator:CLO"}, {"TagTag", 1}});
    const std::pair<double, const char*> kept[] = {
        {3, "10/01/2024"}, {3, "08/01/2024"}, {3, "05/01/2024"}, {11, "09/01/2024"}};
    for (const auto& [code, date] : kept) {
      append("PRN640", {{"StCode", code}, {"TxDate", day(date)}, {"TagTag", code == 3 ? 2 : 1}});
    }
  }
  // Search with a code and a date typed on the question, then Chart: the code handed over.
  std::string searchThenChart(const std::string& code, const std::string& date) {
    std::string charted = "none";
    common::chartWindowHook() = [&](const std::string& c) { charted = c; };
    driver_.script.act("win");
    driver_.script.type("sStCode", code);
    driver_.script.type("sTxDate", date);
    driver_.script.act("wri");
    driver_.script.act("new");
    driver_.script.act("esc");
    EXPECT_TRUE(STM640BEXE());
    return charted;
  }
};

// Codes are handed over padded to five characters. A missing date for stock 3 lands on one of its
// rows, and a date older than all of stock 3's rows lands on the next code, 11. Code 12, past
// every row, and a blank date both end on the header row, code 0.
TEST_F(MaBrowserTest, SearchLandsByTheIndexOrder) {
  struct Case {
    const char* code;
    const char* date;
    const char* charted;
  };
  const Case cases[] = {{"3", "08/01/2024", "    3"},  {"3", "09/01/2024", "    3"},
                        {"3", "04/01/2024", "   11"},  {"5", "10/01/2024", "   11"},
                        {"12", "10/01/2024", "    0"}, {"11", "  /  /    ", "    0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.date);
    EXPECT_EQ(searchThenChart(c.code, c.date), c.charted);
  }
}

// "new" charts from the current row, which is the header row when the browser opens.
TEST_F(MaBrowserTest, ChartListsEveryRowAndDeleteAsksFirst) {
  std::vector<std::vector<std::string>> lists;
  std::vector<int> positions;
  common::chartWindowHook() = [&](const std::string&) {
    lists.push_back(common::app().p500CodeAry);
    positions.push_back(common::app().p500CodePos);
  };
  driver_.script.act("new");
  driver_.script.act("ecr");  // the header row, after the confirmation
  driver_.script.act("esc");
  ui_->answerBoxes({1});  // yes to the question
  EXPECT_TRUE(STM640BEXE());
  // The list holds every row, header included, in browse order. Position 1 is that first entry,
  // the current row when charting began.
  EXPECT_EQ(lists,
            (std::vector<std::vector<std::string>>{{"    0", "    3", "    3", "    3", "   11"}}));
  EXPECT_EQ(positions, std::vector<int>{1});
  EXPECT_EQ(boxTexts().back(), "Confirm RECORD deletion !");
  // The header row is gone. The index orders the rest by code and, within a code, by date newest
  // first.
  EXPECT_EQ(ordered(), (Rows{{"3", "20240110", "2"},
                             {"3", "20240108", "2"},
                             {"3", "20240105", "2"},
                             {"11", "20240109", "1"}}));
}

// A refused step stops the run: it is told, the browser does not open, and PRN640 holds only
// whole rows (the header row is the first; "TagTag" is written over every row after the walk).
class MaCrossoverRefusedTest : public testing_support::RefusedStepsFixture<MaCrossoverTest> {
 protected:
  // The whole list of shown screens is searched, so a browser shown at any point in the test
  // counts, not only the last screen.
  bool browserShown() const {
    const auto& shown = driver_.script.shownScreens;
    return std::find(shown.begin(), shown.end(), "MA Crossover Browser") != shown.end();
  }
};

TEST_F(MaCrossoverRefusedTest, ARefusedStepStopsTheRunWithoutItsBrowser) {
  addStock(1, "INSIDE");
  close(1, "09/01/2024", 2.0);
  close(1, "10/01/2024", 2.2);
  addStock(2, "ALSO INSIDE");
  close(2, "09/01/2024", 2.0);
  close(2, "10/01/2024", 2.1);
  auto run = [this] {
    driver_.script.act("wri");
    return XSTM640();
  };
  using xbase::FaultOp;
  // In each entry the last number equals the whole rows written before the refused step. Refusing
  // the header, the first append, leaves 0 rows. Refusing the third append, the second stock,
  // leaves 2 rows. Refusing the tag rewrite leaves all 3 rows, and refusing the first DLYSUMY skip
  // leaves only the header.
  expectEachStops(run, "PRN640", {"StCode", "StName", "Ma1Val"},
                  {{"header", "PRN640", FaultOp::kAppend, 1, "Cannot write to PRN640", 0},
                   {"second stock", "PRN640", FaultOp::kAppend, 3, "Cannot write to PRN640", 2},
                   {"the tags", "PRN640", FaultOp::kReplace, 2, "Cannot write to PRN640", 3},
                   {"a stock's days", "DLYSUMY", FaultOp::kSkip, 1, "Cannot read DLYSUMY", 1}});
  EXPECT_FALSE(browserShown());
  // A run after the refused ones completes, opens its browser and writes the header and both
  // stocks, since 2.1 against an MA1 of 2.05 is about 2.4 %, inside the band.
  driver_.script.act("wri");
  driver_.script.act("esc");  // the browser
  EXPECT_TRUE(XSTM640());
  EXPECT_TRUE(browserShown());
  EXPECT_EQ(result("PRN640", {"StCode"}).size(), 3u);
}

}  // namespace
}  // namespace scans::ma_crossover
