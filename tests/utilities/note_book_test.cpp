/*
 * Tests the note book: STM206EXE lists the NOTESTB notes, and its editor STM206E adds, modifies
 * and deletes them, each kept under a date and a time. The fixture fixes the clock, so a new
 * note's default date and time are known. A script played when STM206EXE runs drives the forms,
 * and the stored notes and the boxes are compared afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/clock.h"
#include "platform/kit/test_driver.h"
#include "utilities/stm206.h"
#include "utilities/utilities_fixture.h"

namespace utilities {
namespace {

class NoteBookTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    saved_ = common::clockSource();
    // The clock returns the `clock` field, so a test can change the reading by assigning to it.
    common::clockSource() = [this] { return clock; };
  }
  void TearDown() override {
    common::clockSource() = saved_;
    STM206().oWin.reset();
    STM206E().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
  // Date, time and description of each note, newest first.
  std::vector<std::string> notes() {
    std::vector<std::string> out;
    for (const auto& row : rows("NOTESTB", "NOTESTB1")) {
      // The date, time and description of each row are joined with single blanks.
      out.push_back(row[0] + " " + row[1] + " " + row[2]);
    }
    return out;
  }
  common::ClockReading clock{xbase::Date::fromYmd(2024, 3, 15), "10:30:00"};
  std::function<common::ClockReading()> saved_;
};

TEST_F(NoteBookTest, NewNotesTakeTheClockAndADuplicateDateAndTimeIsRefused) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("NoteDesc", "first");
  s.act("wri");
  // The default is again the clock's second, which "first" already holds. Typing that time is
  // refused once on leaving the field, with a "duplicated" box, and 10:30:01 is then accepted.
  s.act("anr");  // the same second again: refused on leaving the time and at OK
  s.type("NoteTime", "10:30:00");
  s.type("NoteTime", "10:30:01");
  s.type("NoteDesc", "second");
  s.act("wri");
  s.act("anr");
  // On another day the same time is allowed.
  s.type("NoteDate", "14/03/2024");
  s.type("NoteDesc", "older");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM206EXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"NoteTime:2"}));
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_NE(ui_->boxes[0].text.find("duplicated"), std::string::npos) << ui_->boxes[0].text;
  EXPECT_EQ(notes(),
            (std::vector<std::string>{"20240315 10:30:01 second", "20240315 10:30:00 first",
                                      "20240314 10:30:00 older"}));
}

TEST_F(NoteBookTest, ModifyKeepsDateAndTimeAndEmptyFieldsAreRefused) {
  addRow("NOTESTB", "NOTESTB1",
         {{"NoteDate", xbase::Date::fromYmd(2024, 3, 1)},
          {"NoteTime", "09:00:00"},
          {"NoteDesc", "old"}});
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("mcr");
  // Modify keeps the stored date and time; only the description changes.
  s.type("NoteDate", "02/03/2024");  // cannot be entered in modify
  s.type("NoteDesc", "changed");
  s.act("wri");
  s.act("anr");
  // A blank time is refused with the empty-field box, and the two escs abandon the add, so no
  // second note is stored.
  s.type("NoteTime", "        ");
  s.act("esc");
  s.act("esc");
  EXPECT_TRUE(STM206EXE());
  EXPECT_EQ(notes(), (std::vector<std::string>{"20240301 09:00:00 changed"}));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"note time//Can not leave field empty"}));
}

TEST_F(NoteBookTest, EmptyBookRefusesModifyAndDeleteAndDeleteAsksFirst) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("mcr");
  s.act("ecr");
  s.act("esc");
  EXPECT_TRUE(STM206EXE());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"No records to modify !", "No records to delete !"}));
  addRow("NOTESTB", "NOTESTB1",
         {{"NoteDate", xbase::Date::fromYmd(2024, 3, 1)}, {"NoteTime", "09:00:00"}});
  // Each delete asks first. The answers queued below keep the note at the first delete and remove
  // it at the second.
  s.act("ecr");
  s.act("ecr");
  s.act("esc");
  ui_->answerBoxes({kit::ScriptedUi::kEnter, 1});  // the preset No, then Yes
  EXPECT_TRUE(STM206EXE());
  EXPECT_TRUE(notes().empty());
}

}  // namespace
}  // namespace utilities
