#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/params_fixture.h"
#include "params/stm104.h"
#include "platform/kit/test_driver.h"

namespace params {
namespace {

class StockTypeTest : public ParamsFixture {
 protected:
  void SetUp() override {
    ParamsFixture::SetUp();
    empty("STTYPE");
    addType("SEC", "Main Board Security");
    addType("WAR", "Warrant");
  }
  void addType(const char* code, const char* english) {
    auto a = open("STTYPE", "STTYPE1");
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("TypeCode", code).ok());
    ASSERT_TRUE(a->replace("TypeEng", english).ok());
    ASSERT_TRUE(a->commit().ok());
  }
  std::vector<std::vector<std::string>> types() { return rows("STTYPE", "STTYPE1"); }
};

TEST_F(StockTypeTest, InsertModifyWithRefusedCheckAndDelete) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Insert: a code in the table is refused on leaving the field; small letters are stored in
  // capitals.
  s.act("anr");
  s.type("TypeCode", "sec");
  s.type("TypeCode", "gem");
  s.type("TypeEng", "Growth Enterprise Market");
  s.type("TypeChi", "創業板"_b5);
  s.act("wri");
  // Modify the new row: the code cannot be entered, the English text changes.
  s.act("mcr");
  s.type("TypeCode", "XYZ");
  s.type("TypeEng", "GEM board");
  s.act("wri");
  // Delete the row under the cursor, the new one.
  s.act("ecr");
  ui_->answerBoxes({1, 1});  // the duplicate box, then yes to the question
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"TypeCode:2", "TypeCode:1"}));
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Record Duplicate !", "Confirm RECORD deletion !"}));
  EXPECT_EQ(types(), (std::vector<std::vector<std::string>>{{"SEC", "Main Board Security", ""},
                                                            {"WAR", "Warrant", ""}}));
  EXPECT_EQ(xbase::Workspace::active().find("StType"), nullptr);
}

TEST_F(StockTypeTest, SavedRowIsShownWithTheCursorOnItAndModifyKeepsItsCode) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TypeCode", "gem");
  s.type("TypeEng", "Growth");
  s.act("wri");
  s.act("mcr");
  s.type("TypeEng", "Growth Enterprise Market");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_TRUE(s.refusals.empty());
  EXPECT_EQ(types()[0], (std::vector<std::string>{"GEM", "Growth Enterprise Market", ""}));
  const kit::WindowSnapshot& browse = s.snapshots.back();
  EXPECT_EQ(browse.title, "Stock Type Maintenance");
  ASSERT_EQ(browse.currentRow, 0);
  EXPECT_EQ(browse.rows[0].cells[0], "GEM   ");
}

TEST_F(StockTypeTest, AnEmptyCodeIsRefusedAndACancelledInsertSavesNothing) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TypeCode", "   ");
  s.act("wri");  // refused again: the code is still empty
  s.act("esc");  // the insert is cancelled
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"TypeCode:2", "TypeCode:2"}));
  EXPECT_EQ(ui_->boxes.size(), 2u);
  EXPECT_EQ(types().size(), 2u);
}

TEST_F(StockTypeTest, InsertEndedWithNewStartsAnotherInsert) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TypeCode", "ETF");
  s.act("new");
  s.type("TypeCode", "CBB");  // the second insert starts at once
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  ASSERT_EQ(types().size(), 4u);
  EXPECT_EQ(types()[0][0], "CBB");
  EXPECT_EQ(types()[1][0], "ETF");
}

TEST_F(StockTypeTest, DeleteAnsweredNoKeepsTheRow) {
  kit::TestDriver driver;
  driver.script.act("ecr");
  driver.script.act("esc");
  ui_->answerBoxes({2});
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(types().size(), 2u);
}

TEST_F(StockTypeTest, EmptyTableRefusesModifyAndDelete) {
  empty("STTYPE");
  kit::TestDriver driver;
  driver.script.act("mcr");
  driver.script.act("ecr");
  driver.script.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"No records to modify !", "No records to delete !"}));
}

TEST_F(StockTypeTest, EditorTitleIsItsIdInBothLanguagesAndLockedRowIsNotEdited) {
  auto other = open("STTYPE", "STTYPE1");
  ASSERT_TRUE(other->goTop().ok());
  ASSERT_TRUE(other->lockRecord().ok());  // SEC, the first row
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    kit::TestDriver driver;
    driver.script.act("mcr");
    driver.script.type("TypeEng", "Changed");
    driver.script.act("wri");
    driver.script.act("esc");
    EXPECT_TRUE(STM104EXE());
    EXPECT_EQ(driver.script.shownScreens.back(), "STM104E") << lang;
  }
  EXPECT_EQ(types()[0][1], "Main Board Security");
}

}  // namespace
}  // namespace params
