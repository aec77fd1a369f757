// Period Highest or Lowest: the tree closes against the extremes of the forest, the stock type,
// the description in both languages, the form's date checks and the browser's chart hand-over.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "scans/period_high_low/period_fixture.h"
#include "scans/period_high_low/stm630.h"
#include "scans/period_high_low/stm630f.h"

namespace scans::period_high_low {
namespace {

using namespace kit::literals;
using Rows = std::vector<std::vector<std::string>>;

// The English descriptions end with the form's start forest, 20/03/2018 to 15/03/2019, which
// FormStartValuesTypeAndCancel checks.
const std::string kForest = " between 20/03/2018-15/03/2019";

// SetUp makes 15/03/2019 the latest trading day, and so the tree day. TearDown puts back the
// language, the chart hook and the form window, because tests change them.
class PeriodHighLowTest : public PeriodFixture {
 protected:
  void SetUp() override {
    PeriodFixture::SetUp();
    addTradingDays({day("14/03/2019"), day("15/03/2019")});
  }
  void TearDown() override {
    kit::screenObject<Stm630f>().oWin.reset();
    common::chartWindowHook() = nullptr;
    common::app().pSysLang = "ENG";
    PeriodFixture::TearDown();
  }
  Rows rows() { return result("PRN630", {"StCode", "TreeType", "Descript2"}); }
};

// Traced: stock 1 beats its forest, and stock 2 only equals 2.00 yet is listed, so a tie counts as
// highest. Stock 3 is below 3.00. Stock 4's tree row is suspended. Stock 5's 9.00 falls before the
// forest starts, so 1.00 beats 0.50. Stock 6 is IDX, not the default type. Stock 7 closes at zero.
// Stock 8's suspended 5.00 is ignored. Stock 9 has no row on 15/03/2019.
TEST_F(PeriodHighLowTest, HighestWithTheStartPeriods) {
  addStock(1, "NEW HIGH");
  close(1, "10/01/2019", 1.00);
  close(1, "14/03/2019", 1.10);
  close(1, "15/03/2019", 1.23);
  addStock(2, "EQUALS EARLIER HIGH");
  close(2, "01/02/2019", 2.00);
  close(2, "15/03/2019", 2.00);
  addStock(3, "BELOW HIGH");
  close(3, "01/02/2019", 3.00);
  close(3, "15/03/2019", 2.50);
  addStock(4, "SUSPENDED TREE DAY");
  close(4, "01/02/2019", 1.00);
  close(4, "15/03/2019", 9.00, /*suspended=*/true);
  addStock(5, "HIGH BEFORE FOREST");
  close(5, "19/03/2018", 9.00);
  close(5, "01/06/2018", 0.50);
  close(5, "15/03/2019", 1.00);
  addStock(6, "OTHER TYPE", "IDX");
  close(6, "15/03/2019", 1.00);
  addStock(7, "ZERO CLOSE");
  close(7, "15/03/2019", 0);
  addStock(8, "SUSPENDED HIGH");
  close(8, "01/02/2019", 5.00, /*suspended=*/true);
  close(8, "15/03/2019", 4.00);
  addStock(9, "NO TREE ROW");
  close(9, "14/03/2019", 4.00);
  EXPECT_TRUE(autoSTM630A());
  EXPECT_EQ(rows(), (Rows{{"1", "H", "15/03/2019 $1.230 is highest" + kForest},
                          {"2", "H", "15/03/2019 $2.000 is highest" + kForest},
                          {"5", "H", "15/03/2019 $1.000 is highest" + kForest},
                          {"8", "H", "15/03/2019 $4.000 is highest" + kForest}}));
  // The unattended highest run leaves a byte copy of the table file.
  EXPECT_EQ(fileBytes("PRN630A.DBF"), fileBytes("PRN630.DBF"));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("PRN630B.DBF")));
}

// autoSTM630 runs both tests, and a flat stock that passes both is reported as L. autoSTM630B runs
// lowest only, so stock 3 drops out. In CHI the Big5 text replaces " is lowest between ".
TEST_F(PeriodHighLowTest, LowestBothAndTheChineseDescription) {
  addStock(1, "FLAT");  // every close equal: both tests pass, the low wins
  close(1, "01/02/2019", 1.50);
  close(1, "15/03/2019", 1.50);
  addStock(2, "NEW LOW");
  close(2, "01/02/2019", 2.00);
  close(2, "15/03/2019", 1.20);
  addStock(3, "NEW HIGH");
  close(3, "01/02/2019", 2.00);
  close(3, "15/03/2019", 3.00);
  EXPECT_TRUE(autoSTM630());
  EXPECT_EQ(rows(), (Rows{{"1", "L", "15/03/2019 $1.500 is lowest" + kForest},
                          {"2", "L", "15/03/2019 $1.200 is lowest" + kForest},
                          {"3", "H", "15/03/2019 $3.000 is highest" + kForest}}));
  // The run by name makes no copy.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("PRN630A.DBF")));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("PRN630B.DBF")));

  common::app().pSysLang = "CHI";
  EXPECT_TRUE(autoSTM630B());
  EXPECT_EQ(
      rows(),
      (Rows{{"1", "L", "15/03/2019 $1.500" + " 在這範圍是最低 "_b5 + "20/03/2018-15/03/2019"},
            {"2", "L", "15/03/2019 $1.200" + " 在這範圍是最低 "_b5 + "20/03/2018-15/03/2019"}}));
  EXPECT_EQ(fileBytes("PRN630B.DBF"), fileBytes("PRN630.DBF"));
}

// Each form test scripts its keys before calling the scan. The scan then opens Stm630f and reads
// the script.
class PeriodFormTest : public PeriodHighLowTest {
 protected:
  void SetUp() override {
    PeriodHighLowTest::SetUp();
    seedTexts();
  }
  kit::TestDriver driver_;
};

// The forest is all of 2017. Stock 1 has no row there and is not listed. Stock 2's only forest
// close, 0.50, is under 1.00, so it is listed. Stock 3's only forest row is suspended, which
// leaves it nothing to compare with.
TEST_F(PeriodFormTest, ForestWithoutUsableRowsListsNothing) {
  addStock(1, "ROWS FROM 2019");
  close(1, "02/01/2019", 5.00);
  close(1, "15/03/2019", 1.00);
  addStock(2, "ROWS IN 2017");
  close(2, "01/06/2017", 0.50);
  close(2, "15/03/2019", 1.00);
  addStock(3, "SUSPENDED IN 2017");
  close(3, "01/06/2017", 0.50, /*suspended=*/true);
  close(3, "15/03/2019", 1.00);
  driver_.script.type("sForestFm", "01/01/2017");
  driver_.script.type("sForestTo", "31/12/2017");
  driver_.script.act("wri");
  driver_.script.act("esc");  // the browser
  EXPECT_TRUE(XSTM630(false, "H"));
  EXPECT_EQ(rows(),
            (Rows{{"2", "H", "15/03/2019 $1.000 is highest between 01/01/2017-31/12/2017"}}));
  EXPECT_EQ(driver_.script.shownScreens.back(), "Highest Lowest Browser");
}

// An empty forest from-date reads every row up to the to-date: a high of any year counts.
TEST_F(PeriodFormTest, EmptyForestFromDateMeansTheWholeHistory) {
  // Stock 1's 2010 close of 9.00 beats 1.00, so it is not listed. Stock 2's 2.50 beats 2.00. The
  // blank from-date prints as its empty date mask.
  addStock(1, "HIGH IN 2010");
  close(1, "01/06/2010", 9.00);
  close(1, "15/03/2019", 1.00);
  addStock(2, "HIGHEST EVER");
  close(2, "01/06/2010", 2.00);
  close(2, "15/03/2019", 2.50);
  driver_.script.type("sForestFm", "");
  driver_.script.act("wri");
  driver_.script.act("esc");  // the browser
  EXPECT_TRUE(XSTM630(false, "H"));
  EXPECT_EQ(rows(),
            (Rows{{"2", "H", "15/03/2019 $2.500 is highest between   /  /    -15/03/2019"}}));
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_TRUE(driver_.script.refusals.empty());
  EXPECT_EQ(driver_.script.shownScreens.back(), "Highest Lowest Browser");
}

// Escaping straight away cancels the run, returns false and keeps the old result row 99. The
// checks after it read the start values that the form filled in. The second run then types three
// spaces for the type, which lets the IDX stock through.
TEST_F(PeriodFormTest, FormStartValuesTypeAndCancel) {
  addStock(1, "OTHER TYPE", "IDX");
  close(1, "15/03/2019", 1.00);
  append("PRN630", {{"StCode", 99}});
  driver_.script.act("esc");
  EXPECT_FALSE(XSTM630(false, "H"));
  EXPECT_EQ(rows(), (Rows{{"99", "", ""}}));  // cancelled: the old result stays
  const Stm630f& f = kit::screenObject<Stm630f>();
  EXPECT_EQ(f.sTypeCode.text(), "SEC");
  EXPECT_EQ(f.sTreeType.text(), "H");
  EXPECT_EQ(f.sForestFm.date(), day("20/03/2018"));
  EXPECT_EQ(f.sForestTo.date(), day("15/03/2019"));
  EXPECT_EQ(f.sTreeFm.date(), day("15/03/2019"));
  EXPECT_EQ(f.sTreeTo.date(), day("15/03/2019"));

  // Blank type: every stock.
  driver_.script.type("sTypeCode", "   ");
  driver_.script.act("wri");
  driver_.script.act("esc");
  EXPECT_TRUE(XSTM630(false, "H"));
  EXPECT_EQ(rows(), (Rows{{"1", "H", "15/03/2019 $1.000 is highest" + kForest}}));
}

// Each case sets both to-dates and calls both checks at one moment. A date after today passes at
// moment 1 but is refused at moments 2 and 3, with one box from each check, hence the 2 new boxes.
// A date 400 days back is accepted.
TEST_F(PeriodFormTest, ToDatesNotAfterToday) {
  Stm630f& f = kit::screenObject<Stm630f>();
  const xbase::Date today = xbase::Date::today();
  struct Case {
    xbase::Date date;
    int moment;
    bool accepted;
  };
  const Case cases[] = {{today, 2, true},
                        {today.addDays(1), 1, true},
                        {today.addDays(1), 2, false},
                        {today.addDays(1), 3, false},
                        {today.addDays(-400), 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toText() + " " + std::to_string(c.moment));
    const size_t before = boxTexts().size();
    f.sForestTo = c.date;
    f.sTreeTo = c.date;
    EXPECT_EQ(f.SFORESTTO(c.moment), c.accepted);
    EXPECT_EQ(f.STREETO(c.moment), c.accepted);
    EXPECT_EQ(boxTexts().size() - before, c.accepted ? 0u : 2u);
  }
  // The refusal text follows pSysLang: English by default, Big5 Chinese under CHI.
  EXPECT_EQ(boxTexts().front(), "Date too large !");
  common::app().pSysLang = "CHI";
  f.sTreeTo = today.addDays(1);
  EXPECT_FALSE(f.STREETO(2));
  EXPECT_EQ(boxTexts().back(), "日期太大 !"_b5);
}

// The script's new action reaches the hook once, for the first browser row. At that moment the
// hook records the padded code, position 1 and every PRN630 code in table order.
TEST_F(PeriodFormTest, ChartHandsOverTheListAndPosition) {
  for (double code : {3, 11, 700}) {
    append("PRN630", {{"StCode", code}, {"TreeType", "H"}});
  }
  std::vector<std::string> codes;
  std::vector<int> positions;
  std::vector<std::vector<std::string>> lists;
  common::chartWindowHook() = [&](const std::string& code) {
    codes.push_back(code);
    positions.push_back(common::app().p500CodePos);
    lists.push_back(common::app().p500CodeAry);
  };
  driver_.script.act("new");
  driver_.script.act("esc");
  EXPECT_TRUE(STM632EXE());
  EXPECT_EQ(codes, std::vector<std::string>{"    3"});
  EXPECT_EQ(positions, std::vector<int>{1});
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0], (std::vector<std::string>{"    3", "   11", "  700"}));
}

}  // namespace
}  // namespace scans::period_high_low
