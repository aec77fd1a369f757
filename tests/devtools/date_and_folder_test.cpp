/*
 * Drives developer-tool forms without windows: the date calculator's weekday and calendar-day
 * counts and date shifts, its form and the daily-data folder form through scripted kit::TestDriver
 * steps, the seeding of the link-list inputs table, and the new-stock-name form's path check.
 * Script steps are queued before the form runs, and the boxes it shows are read back in order. The
 * forms are reached through STM902(), STM908() and STM905F(), whose windows TearDown resets
 * together with the daily-data folder the tests change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "devtools/devtool_tables.h"
#include "devtools/stm902.h"
#include "devtools/stm905f.h"
#include "platform/kit/test_driver.h"
#include "table_folder_fixture.h"

namespace devtools {
namespace {

using xbase::Date;

Date ymd(int y, int m, int d) {
  return Date::fromYmd(y, m, d);
}

class DevToolsTest : public testing_support::TableFolderFixture {
 protected:
  // Resetting each form's window lets the next test open it afresh; pDlyDatDir is restored because
  // STM908EXE sets it.
  void TearDown() override {
    STM902().oWin.reset();
    STM908().oWin.reset();
    STM905F().oWin.reset();
    common::app().pDlyDatDir = saved_;
    TableFolderFixture::TearDown();
  }
  // Captured when the fixture is built, before any test changes the folder.
  std::string saved_ = common::app().pDlyDatDir;
};

TEST_F(DevToolsTest, DateDifferences) {
  struct Case {
    Date first;
    Date second;
    const char* weekdays;
    const char* days;
  };
  // 04/03/2019 is a Monday: Monday to Friday counts 5 weekdays and 4 days, both ends included; the
  // same day gives 1 and 0; Saturday to Sunday gives 0 weekdays; reversed dates give 0 weekdays
  // and -4 days; an empty first date gives 0 and 0.
  const Case cases[] = {
      {ymd(2019, 3, 4), ymd(2019, 3, 8), "5", "4"},  {ymd(2019, 3, 6), ymd(2019, 3, 6), "1", "0"},
      {ymd(2019, 3, 9), ymd(2019, 3, 10), "0", "1"}, {ymd(2019, 3, 8), ymd(2019, 3, 11), "2", "3"},
      {ymd(2019, 3, 8), ymd(2019, 3, 4), "0", "-4"}, {Date(), ymd(2019, 3, 4), "0", "0"},
  };
  Stm902& f = STM902();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.toText() + "-" + c.second.toText());
    f.sFmDate = c.first;
    f.sToDate = c.second;
    EXPECT_EQ(f.weekdays(), c.weekdays);
    EXPECT_EQ(f.calendarDays(), c.days);
  }
  // shifted moves sFmDate by sTotPassDy days in the sign's direction, across year and month ends:
  // 31/12/2018 plus 2 is 02/01/2019, 01/03/2019 minus 1 is 28/02/2019, and 0 days leaves the date.
  const std::tuple<Date, double, int, const char*> shifts[] = {
      {ymd(2018, 12, 31), 2, 1, "New Date:02/01/2019"},
      {ymd(2019, 3, 1), 1, -1, "New Date:28/02/2019"},
      {ymd(2019, 3, 8), 1, 1, "New Date:09/03/2019"},
      {ymd(2019, 3, 8), 0, -1, "New Date:08/03/2019"},
  };
  for (const auto& [from, days, sign, shown] : shifts) {
    f.sFmDate = from;
    f.sTotPassDy = days;
    EXPECT_EQ(f.shifted(sign), shown);
  }
}

TEST_F(DevToolsTest, DateFormShowsItsResultsInBoxesAndStartsFromItsDefaultsEachTime) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sFmDate", "04/03/2019");
  s.type("sToDate", "08/03/2019");
  s.press("but0007");
  // The two presses show the weekday count, then the day count, matched by the two boxes below.
  s.press("but0014");
  s.act("esc");
  EXPECT_TRUE(STM902EXE("a"));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"5", "4"}));
  s.act("esc");
  EXPECT_TRUE(STM902EXE("a"));
  // The second run starts from an empty date template, not from the dates typed before.
  EXPECT_EQ(s.last().control("sFmDate"), "  /  /    ");
}

TEST_F(DevToolsTest, FolderChangeTakesAnExistingFolderAsTyped) {
  // The names are typed relative to the current folder, so that they fit the field wherever the
  // test's folder lies.
  testing_support::CurrentFolder here(folder());
  const std::string mixed = "Daily Data/";
  std::filesystem::create_directories(mixed);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Each refused value brings one box in turn: blank gives "Cannot empty !", no closing slash
  // gives "Format error !", a missing folder gives "not found", and the leading spaces of the last
  // value are dropped.
  s.type("sInFile", "   ");
  s.type("sInFile", "Daily Data");  // no closing '/'
  s.type("sInFile", "Nowhere/");
  s.type("sInFile", "  " + mixed);
  s.act("wri");
  EXPECT_TRUE(STM908EXE("a"));
  EXPECT_EQ(common::app().pDlyDatDir, mixed);
  // The check tells the folder each time it accepts it: on leaving the field and again when
  // the form is confirmed (the field left with its check passed is not checked again first).
  const std::string told = "New data path is set to " + mixed;
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Cannot empty !", "Format error !",
                                                  "Nowhere/ not found !", told, told}));
  // Cancelled after the check accepted: the folder stays.
  common::app().pDlyDatDir = "/x/";
  s.type("sInFile", mixed);
  s.act("esc");
  EXPECT_TRUE(STM908EXE("a"));
  EXPECT_EQ(common::app().pDlyDatDir, "/x/");
}

TEST_F(DevToolsTest, LinkListInputsTableHoldsOneRecord) {
  ASSERT_TRUE(registerTables(xbase::DataDictionary::global()).ok());
  ASSERT_TRUE(seedTables(folder()).ok());
  // Seeding a second time still leaves one row, with its 18 fields.
  ASSERT_TRUE(seedTables(folder()).ok());
  auto rows = this->rows("STM520", "");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].size(), 18u);
}

TEST_F(DevToolsTest, NewStockNameFormWantsAPathEndingWithTheFolderMark) {
  xbase::Value xInputDate(Date{});
  xbase::Value xOutPath(xbase::padRight("/old/", 40));  // the field's width
  xbase::Value xRet(false);
  kit::PrivateScope scope{{"xInputDate", &xInputDate}, {"xOutPath", &xOutPath}, {"xRet", &xRet}};
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sOutPath", "  ");
  s.type("sOutPath", "/srv/Names");
  // Only this value ends with "/"; the two before it bring the two boxes checked below, and its
  // leading space is trimmed in xOutPath.
  s.type("sOutPath", " /srv/Names/");
  s.type("sInputDate", "15/03/2024");
  s.act("wri");
  EXPECT_TRUE(STM905F().EXE("a"));
  EXPECT_EQ(boxTexts(), std::vector<std::string>(2, "Output path should end with \"/\" "));
  EXPECT_TRUE(xRet.logical());
  EXPECT_EQ(xbase::allTrim(xOutPath.text()), "/srv/Names/");
  EXPECT_EQ(xInputDate.date(), ymd(2024, 3, 15));
  // The hidden field exp0004 holds the typed date as year, month and day digits.
  EXPECT_EQ(s.last().control("exp0004"), "20240315");
}

}  // namespace
}  // namespace devtools
