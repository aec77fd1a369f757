/*
 * Tests the schedule forms: the Stm504e time checks TIMEFM and TIMETO, the Chinese texts of their
 * boxes, and STM504EXE driven by a kit::TestDriver script that modifies rows of the shipped BATRUN
 * schedule or starts a pass. Scripted acts are played when STM504EXE runs. The tests then compare
 * the stored rows and the box texts the UI collected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "utilities/stm504.h"
#include "utilities/utilities_fixture.h"

namespace utilities {
namespace {

using namespace kit::literals;

class BatchScheduleEditorTest : public testing_support::UtilityFolderFixture {
 protected:
  void TearDown() override {
    // The windows the two forms hold are released before the folder fixture's own teardown, so
    // none carries into the next test.
    STM504().oWin.reset();
    STM504E().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
};

// The two time checks on leaving To (moment 2), and the box each shows.
TEST_F(BatchScheduleEditorTest, TimeChecks) {
  struct Case {
    const char* from;
    const char* to;
    bool fromOk;
    bool toOk;
    std::vector<std::string> boxes;
  };
  // Cases: a From later than To gives "Time Error !". A To of 23:59 or a From of 00:00 passes,
  // with a box saying it equals blank. A value not written as two-digit hh:mm, such as 24:00,
  // 12:60, 12.30 or 9:30, is refused with the format box.
  const Case cases[] = {
      {"     ", "12:00", true, true, {}},
      {"12:00", "12:00", true, true, {}},
      {"12:00", "11:59", true, false, {"Time Error !"}},
      {"08:00", "00:00", true, false, {"Time Error !"}},
      {"08:30", "23:59", true, true, {"23:59 Same as blank !"}},
      {"00:00", "     ", true, true, {"00:00 Same as blank !"}},
      {"24:00", "     ", false, true, {"Format is 23:59 !"}},
      {"12:60", "     ", false, true, {"Format is 23:59 !"}},
      {"12.30", "     ", false, true, {"Format is 23:59 !"}},
      {"9:30 ", "     ", false, true, {"Format is 23:59 !"}},
      {"     ", "24:00", true, false, {"Format is 23:59 !"}},
      {"18:00", "17:00", true, false, {"Time Error !"}},
  };
  Stm504e& e = STM504E();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to);
    // Boxes are cleared for each case, so only that case's boxes are compared.
    ui_->boxes.clear();
    e.TimeFm = std::string(c.from);
    e.TimeTo = std::string(c.to);
    EXPECT_EQ(e.TIMEFM(2), c.fromOk);
    EXPECT_EQ(e.TIMETO(2), c.toOk);
    // Moment 1 accepts whatever values the fields hold.
    EXPECT_TRUE(e.TIMEFM(1));
    EXPECT_TRUE(e.TIMETO(1));
    EXPECT_EQ(boxTexts(), c.boxes);
  }
}

TEST_F(BatchScheduleEditorTest, ChineseTextsKeepTheirTrailingBlanks) {
  // With the language set to CHI the same checks show Chinese texts, each with its own run of
  // trailing blanks. Moment 3 refuses as moment 2 does.
  common::app().pSysLang = "CHI";
  Stm504e& e = STM504E();
  e.TimeFm = std::string("12:00");
  e.TimeTo = std::string("11:00");
  EXPECT_FALSE(e.TIMETO(3));
  e.TimeTo = std::string("1:00 ");
  EXPECT_FALSE(e.TIMETO(3));
  e.TimeFm = std::string("1:00 ");
  EXPECT_FALSE(e.TIMEFM(3));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"時間錯誤 !   "_b5, "格式是 23:59 !   "_b5,
                                                  "格式是 23:59 !  "_b5}));
}

TEST_F(BatchScheduleEditorTest, ModifyStoresTheSwitchAndTheWindowAndNothingElse) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // The first shipped row: switch it on with a window; a refused To is typed again.
  s.act("mcr");
  s.type("ckb0014", "Y");
  s.type("TimeFm", "09:30");
  s.type("TimeTo", "09:00");
  // A To of 09:00 is before the From of 09:30, so it is refused with "Time Error !" and typed
  // again.
  s.type("TimeTo", "17:00");
  s.act("wri");
  // Then switch it off again and cancel: nothing changes.
  s.act("mcr");
  s.type("ckb0014", " ");
  // The first esc leaves the editor without saving, and the second leaves the list.
  s.act("esc");
  s.act("esc");
  EXPECT_TRUE(STM504EXE());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Time Error !"}));
  auto schedule = rows("BATRUN", "");
  // Columns in order: name, two description columns, the switch, From and To.
  EXPECT_EQ(schedule[0],
            (std::vector<std::string>{"STM303", "Download daily reports",
                                      "of the missing trading days", "Y", "09:30", "17:00"}));
  EXPECT_EQ(schedule[1][3], "");
  // Cleared, the switch is stored as one blank, not "N".
  s.act("mcr");
  s.type("ckb0014", " ");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM504EXE());
  // rows() shows a blank switch as an empty string, as above, so the raw field bytes are read to
  // see the single blank.
  auto a = open("BATRUN");
  EXPECT_EQ(std::string(a->fieldBytes(a->fieldIndex("NeedRun"))), " ");
}

TEST_F(BatchScheduleEditorTest, EmptyScheduleRefusesModifyButStillRunsAPass) {
  empty("BATRUN");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Modify on an empty schedule is refused with a box, but "new" still runs a pass, which only
  // shows its start and end messages.
  s.act("mcr");
  s.act("new");
  s.act("esc");
  EXPECT_TRUE(STM504EXE());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"No records to modify !"}));
  EXPECT_EQ(ui_->messages, (std::vector<std::string>{"Batch Running Start", "Batch Running End"}));
}

}  // namespace
}  // namespace utilities
