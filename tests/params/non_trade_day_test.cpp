/*
 * Drives the non-trade day screen STM107 through a TestDriver script and checks the RESTDAY rows
 * it leaves. addDay writes and commits rows directly, which skips the screen's checks, so weekend
 * rows can be stored. days reads the rows back in RESTDAY1 order. The tests cover the date checks
 * on insert, the weekend and empty-date messages in both languages, the newest-first browse with
 * weekday numbers, delete confirmation, and the 30-character description.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/params_fixture.h"
#include "params/stm107.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/blanks.h"

namespace params {
namespace {

class NonTradeDayTest : public ParamsFixture {
 protected:
  // A direct write, so the row can hold a date the screen would refuse, such as the Saturday in
  // the browse test.
  void addDay(const char* ddmmyyyy, const char* description) {
    auto a = open("RESTDAY", "RESTDAY1");
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("TxDate", xbase::Date::fromText(ddmmyyyy)).ok());
    ASSERT_TRUE(a->replace("Descript", description).ok());
    ASSERT_TRUE(a->commit().ok());
  }
  // Each row is returned as the stored date text followed by the description. The expected lists
  // show that RESTDAY1 puts newest first.
  std::vector<std::vector<std::string>> days() { return rows("RESTDAY", "RESTDAY1"); }
};

TEST_F(NonTradeDayTest, InsertRefusesWeekendsAndDuplicatesThenModifyAndDelete) {
  addDay("25/12/2023", "Christmas Day");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // anr starts a new record, and each typed date below is checked when the field is left.
  s.act("anr");
  s.type("TxDate", "25/12/2023");  // already in the table
  s.type("TxDate", "30/12/2023");  // a Saturday
  s.type("TxDate", "31/12/2023");  // a Sunday
  s.type("TxDate", "01/01/2024");
  s.type("Descript", "New Year");
  s.act("wri");
  s.act("mcr");
  // In modify, the date of an existing row is refused with code 1 and no box; only the description
  // is changed.
  s.type("TxDate", "02/01/2024");  // the date of a row cannot be entered
  s.type("Descript", "The first day of January");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM107EXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"TxDate:2", "TxDate:2", "TxDate:2", "TxDate:1"}));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Record Duplicate !", "Cannot Saturday !",
                                                  "Cannot Sunday !"}));
  // The modify acted on the row just written, not on the older Christmas row.
  EXPECT_EQ(days(), (std::vector<std::vector<std::string>>{{"20240101", "The first day of January"},
                                                           {"20231225", "Christmas Day"}}));
}

// An empty date is no day: refused when the field is left and when the form is saved, in the
// language of the program; the user stays in the form and a real date is then taken.
TEST_F(NonTradeDayTest, InsertRefusesAnEmptyDate) {
  // Each pass empties the table and clears the boxes, so days and boxTexts reflect only that
  // language.
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    empty("RESTDAY");
    ui_->boxes.clear();
    // The _b5 suffix turns the literal into Big5, the form in which the boxes hold Chinese text.
    const std::string refusal = std::string(lang) == "ENG" ? "Cannot Empty !" : "不能留空 !"_b5;
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.act("anr");
    s.act("wri");  // nothing typed: the date is empty
    s.type("TxDate", "");
    s.type("TxDate", "02/01/2024");
    s.act("wri");
    s.act("esc");
    EXPECT_TRUE(STM107EXE());
    ASSERT_GE(boxTexts().size(), 2u);
    // Every box carries the same refusal. There are at least two: one on leaving the field and one
    // on saving.
    EXPECT_EQ(boxTexts(), std::vector<std::string>(boxTexts().size(), refusal));
    // The description was never typed, so it is saved empty beside the accepted date.
    EXPECT_EQ(days(), (std::vector<std::vector<std::string>>{{"20240102", ""}}));
  }
}

TEST_F(NonTradeDayTest, WeekendMessagesFollowTheLanguage) {
  common::app().pSysLang = "CHI";
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TxDate", "06/01/2024");  // Saturday
  s.type("TxDate", "07/01/2024");  // Sunday
  s.act("esc");
  s.act("esc");
  EXPECT_TRUE(STM107EXE());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"不能星期六 !"_b5, "不能星期天 !"_b5}));
  EXPECT_TRUE(days().empty());
}

TEST_F(NonTradeDayTest, BrowseListsNewestFirstWithWeekdayNumbers) {
  // Rows are added through addDay in mixed order, with weekdays noted, so the browse must reorder
  // them and show the day numbers.
  addDay("01/05/2024", "Labour Day");      // Wednesday
  addDay("25/12/2023", "Christmas Day");   // Monday
  addDay("10/02/2024", "Lunar New Year");  // Saturday, stored by other means
  addDay("09/06/2024", "");                // Sunday
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // A day older than all the others goes into its place in date order.
  s.act("anr");
  // This date is older than every stored row, so the browse places it last.
  s.type("TxDate", "02/01/2023");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM107EXE());
  const kit::WindowSnapshot& shown = s.snapshots.back();
  EXPECT_EQ(shown.title, "Non-Trade Date");
  std::vector<std::pair<std::string, std::string>> listed;
  for (const auto& row : shown.rows) {
    listed.emplace_back(xbase::allTrim(row.cells[0]), xbase::allTrim(row.cells[1]));
  }
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{{"09/06/2024", "0"},
                                                                      {"01/05/2024", "3"},
                                                                      {"10/02/2024", "6"},
                                                                      {"25/12/2023", "1"},
                                                                      {"02/01/2023", "1"}}));
  // The row index counts from 0, so 4 is the fifth and last row, where the new oldest day was
  // placed.
  EXPECT_EQ(shown.currentRow, 4);  // on the new row
}

TEST_F(NonTradeDayTest, WeekdayNumberCountsFromSundayAndIsMinusOneForNoDate) {
  EXPECT_EQ(weekDayNumber(xbase::Date::fromText("07/01/2024")), 0);
  EXPECT_EQ(weekDayNumber(xbase::Date::fromText("08/01/2024")), 1);
  EXPECT_EQ(weekDayNumber(xbase::Date::fromText("12/01/2024")), 5);
  EXPECT_EQ(weekDayNumber(xbase::Date::fromText("13/01/2024")), 6);
  // A default Date, which holds no day, gives −1 rather than a weekday.
  EXPECT_EQ(weekDayNumber(xbase::Date()), -1);
}

TEST_F(NonTradeDayTest, DeleteNeedsYesAndAnEmptyTableRefusesModifyAndDelete) {
  addDay("01/05/2024", "Labour Day");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("ecr");  // answered no
  s.act("ecr");  // answered yes
  s.act("mcr");
  s.act("ecr");
  s.act("esc");
  // Answers are used in order: 2 declines the first confirmation and 1 accepts the second. After
  // the deletion empties the table, mcr and ecr are refused with their own boxes.
  ui_->answerBoxes({2, 1});
  EXPECT_TRUE(STM107EXE());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Confirm RECORD deletion !", "Confirm RECORD deletion !",
                                      "No records to modify !", "No records to delete !"}));
  EXPECT_TRUE(days().empty());
}

TEST_F(NonTradeDayTest, DescriptionHoldsThirtyCharacters) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TxDate", "02/01/2024");
  // Thirty-five characters are typed, but only the first 30 are stored.
  s.type("Descript", std::string(35, 'd'));
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM107EXE());
  ASSERT_EQ(days().size(), 1u);
  EXPECT_EQ(days()[0][1], std::string(30, 'd'));
}

TEST_F(NonTradeDayTest, AltDownOnTheDescriptionOpensTheTextBox) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TxDate", "02/01/2024");
  s.type("Descript", "  Holiday  ");
  // Ada opens an input box seeded with the trimmed description. The 36-character answer is cut to
  // 30, like typed text.
  s.act("Ada");
  s.act("wri");
  s.act("esc");
  ui_->answerInputs({std::string(36, 'h')});
  EXPECT_TRUE(STM107EXE());
  ASSERT_EQ(ui_->inputs.size(), 1u);
  EXPECT_EQ(ui_->inputs[0].title, "Please Input");
  EXPECT_EQ(ui_->inputs[0].value, "Holiday");
  ASSERT_EQ(days().size(), 1u);
  EXPECT_EQ(days()[0][1], std::string(30, 'h'));
}

}  // namespace
}  // namespace params
