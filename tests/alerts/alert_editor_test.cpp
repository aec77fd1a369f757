/*
 * Tests the alert editor's field checks by calling them directly, then drives the alert list with
 * a scripted driver: two inserts, a modify with Clear Date, a delete, and the refusals on an empty
 * list. SetUp adds stock code 5, so a look-up of 5 succeeds and a look-up of 6 fails. TearDown
 * drops both windows so that the next test builds new ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alerts/stm420.h"
#include "platform/kit/test_driver.h"
#include "utilities/utilities_fixture.h"

namespace alerts {
namespace {

class AlertEditorTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    addRow("STMAST", "STMAST1", {{"StCode", 5}, {"StEngName", "HSBC HOLDINGS"}});
  }
  void TearDown() override {
    STM420().oWin.reset();
    STM420E().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
  // The STALERT rows as the fixture gives them for index STALERT1, each row a list of field texts.
  std::vector<std::vector<std::string>> alerts() { return rows("STALERT", "STALERT1"); }
};

// The field checks on leaving a field, with the box each shows.
TEST_F(AlertEditorTest, FieldChecks) {
  Stm420e& e = STM420E();
  const xbase::Date d = xbase::Date::fromYmd(2024, 3, 15);
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<bool()> check;
    bool ok;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"operand with a blank before",
       [&] { e.Operand = std::string(" <"); },
       [&] { return e.OPERAND(2); },
       true,
       {}},
      {"operand =>",
       [&] { e.Operand = std::string("=>"); },
       [&] { return e.OPERAND(2); },
       true,
       {}},
      {"operand >=",
       [&] { e.Operand = std::string(">="); },
       [&] { return e.OPERAND(2); },
       false,
       {"< <= = => > <>"}},
      {"operand blank",
       [&] { e.Operand = std::string("  "); },
       [&] { return e.OPERAND(3); },
       false,
       {"< <= = => > <>"}},
      {"price 0.001", [&] { e.StPrice = 0.001; }, [&] { return e.STPRICE(2); }, true, {}},
      {"price 0",
       [&] { e.StPrice = 0.0; },
       [&] { return e.STPRICE(3); },
       false,
       {"Cannot Empty !"}},
      {"tone count 0",
       [&] { e.NeedSound = std::string("0"); },
       [&] { return e.NEEDSOUND(2); },
       false,
       {"1 2 3 4 5 6 7 8 9"}},
      {"tone count blank",
       [&] { e.NeedSound = std::string(" "); },
       [&] { return e.NEEDSOUND(2); },
       true,
       {}},
      {"tone count 9",
       [&] { e.NeedSound = std::string("9"); },
       [&] { return e.NEEDSOUND(2); },
       true,
       {}},
      {"dates equal",
       [&] {
         e.DateFm = d;
         e.DateTo = d;
       },
       [&] { return e.DATETO(2); },
       true,
       {}},
      {"last date a day earlier",
       [&] {
         e.DateFm = d;
         e.DateTo = d.addDays(-1);
       },
       [&] { return e.DATETO(3); },
       false,
       {"Date Error !"}},
      {"no last date",
       [&] {
         e.DateFm = d;
         e.DateTo = xbase::Date();
       },
       [&] { return e.DATETO(2); },
       true,
       {}},
      {"moment 1 passes untested",
       [&] { e.Operand = std::string("xx"); },
       [&] { return e.OPERAND(1); },
       true,
       {}},
  };
  // The boxes are cleared before each case so that each case compares only its own boxes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->boxes.clear();
    c.set();
    EXPECT_EQ(c.check(), c.ok);
    EXPECT_EQ(boxTexts(), c.boxes);
  }
  // Moment 1 left "xx" untouched, while a check at moment 2 trims " <" to "<".
  EXPECT_EQ(e.Operand.text(), "xx");
  e.Operand = std::string(" <");
  EXPECT_TRUE(e.OPERAND(2));
  EXPECT_EQ(e.Operand.text(), "<");
}

TEST_F(AlertEditorTest, InsertTwoEqualAlertsModifyClearAndDelete) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Each pass inserts the same alert, and tries the unknown code 6 before the real code 5.
  for (int i = 0; i < 2; ++i) {
    s.act("anr");
    s.type("StCode", "6");  // not a stock: refused by the look-up
    s.type("StCode", "5");
    s.type("ckb0031", "Y");
    s.type("Operand", " <");
    s.type("StPrice", "12.5");
    s.type("NeedSound", "2");
    s.act("wri");
  }
  s.act("esc");
  ui_->boxes.clear();
  // The queued script is played while STM420EXE runs the list.
  EXPECT_TRUE(STM420EXE());
  ASSERT_EQ(alerts().size(), 2u);
  // Two identical alerts are both stored, so equal rows are not refused.
  EXPECT_EQ(alerts()[0], alerts()[1]);
  EXPECT_EQ(alerts()[0][0], "5");
  EXPECT_EQ(alerts()[0][1], "Y");
  EXPECT_EQ(alerts()[0][2], "");
  EXPECT_EQ(alerts()[0][6], "<");
  EXPECT_EQ(alerts()[0][7], "12.500");
  EXPECT_EQ(alerts()[0][9], "2");
  ASSERT_EQ(ui_->boxes.size(), 2u);  // the missing stock, once per insert

  // A match date is cleared by Clear Date even when the edit is cancelled.
  {
    // A separate handle sets a match date and commits it, so the list sees a dated alert.
    auto a = open("STALERT");
    ASSERT_TRUE(a->replace("LastMatch", xbase::Date::fromYmd(2024, 3, 15)).ok());
    ASSERT_TRUE(a->commit().ok());
  }
  s.act("mcr");
  s.press("but0030");
  s.type("StPrice", "99");
  s.act("esc");
  s.act("ecr");
  // Answers the delete question with the first choice.
  ui_->answerBoxes({1});  // yes, delete
  s.act("esc");
  EXPECT_TRUE(STM420EXE());
  ASSERT_EQ(alerts().size(), 1u);
  // The kept alert still has 12.500, because the edit to 99 was cancelled, and its match date in
  // field 10 is empty.
  EXPECT_EQ(alerts()[0][7], "12.500");
  EXPECT_EQ(alerts()[0][10], "");
}

TEST_F(AlertEditorTest, EmptyListRefusesModifyAndDelete) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Both actions run on an empty STALERT, so each should give only its refusal box.
  s.act("mcr");
  s.act("ecr");
  s.act("esc");
  EXPECT_TRUE(STM420EXE());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"No records to modify !", "No records to delete !"}));
}

}  // namespace
}  // namespace alerts
