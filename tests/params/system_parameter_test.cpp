/*
 * Drives the system-parameter form through scripted presses and typed values, then checks what
 * reaches the STPARAM table, which message boxes appeared and the application-wide detail switch.
 * SetUp seeds fields the form shows but never edits, so each test can confirm they are written
 * back unchanged. Full-form tests queue a script on a TestDriver and then run STM200EXE, which
 * consumes it. Validator tests call RAWHTMPATH and MTHCUTDAY directly on the form object instead.
 * `stored` reopens the table on every call and returns the field's padded text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/params_fixture.h"
#include "params/stm200.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/blanks.h"

namespace params {
namespace {

class SystemParameterTest : public ParamsFixture {
 protected:
  void SetUp() override {
    // The base setup runs first, and the commit makes the seeded values visible to the separate
    // open the form makes later.
    ParamsFixture::SetUp();
    // Values the form shows but never edits.
    auto a = open("STPARAM");
    ASSERT_TRUE(a->replace("ChartFont", "+2").ok());
    ASSERT_TRUE(a->replace("TlTradePth", "/home/me/trades/").ok());
    ASSERT_TRUE(a->replace("IsTlTrade", true).ok());
    ASSERT_TRUE(a->replace("NeedDetlDa", " ").ok());
    ASSERT_TRUE(a->commit().ok());
    // Starts false so a test can see whether saving a ticked detail box switches it on, and
    // whether cancelling leaves it alone.
    common::app().pNeedDetailData = false;
  }

  // Text comes back padded to the field width, which is why path checks go through allTrim.
  std::string stored(const char* field) { return open("STPARAM")->field(field)->text(); }
};

TEST_F(SystemParameterTest, ModifyStoresTheEditAndRefusesAMonthCutDayOutsideTheList) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("wri");        // Save in view does nothing
  s.press("but0014");  // OK is not available in view
  // Each step below runs only in edit mode, which Modify enters.
  s.press("but0053");  // Modify
  s.type("rdb0046", "Y");
  s.type("TotPassDy2", "45");
  s.type("RawHtmPath", "  /data/pages  ");
  // A blank in this check box is what clears ChartGrid.
  s.type("ckb0081", " ");
  s.type("ckb0089", "Y");
  // An unsigned "5" is refused and shows the list of allowed days; the signed retype on the next
  // line is then accepted.
  s.type("MthCutDay", "5");
  s.type("MthCutDay", "+5");
  s.press("but0014");  // OK
  s.act("esc");
  EXPECT_TRUE(STM200EXE());

  // Only the two refused steps are recorded; the refused "5" does not stop the later "+5" from
  // being taken.
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"but0014:not available", "MthCutDay:2"}));
  // Ticking ckb0089 raises the two warnings in order, and the refused cut day adds the list of
  // allowed days.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"This will increase system workload !",
                                                  "Please read information on web site for "
                                                  "this field !",
                                                  "-5 -4 -3 -2 -1 0 +1 +2 +3 +4 +5"}));
  // The "Y" typed into rdb0046 is stored in BatRunBack.
  EXPECT_EQ(stored("BatRunBack"), "Y");
  EXPECT_EQ(open("STPARAM")->field("TotPassDy2")->number(), 45);
  // The blanks around the typed path are dropped and a closing "/" is added.
  EXPECT_EQ(xbase::allTrim(stored("RawHtmPath")), "/data/pages/");
  EXPECT_EQ(stored("ChartGrid"), " ");  // cleared: a blank, never "N"
  EXPECT_EQ(stored("NeedDetlDa"), "Y");
  EXPECT_EQ(stored("MthCutDay"), "+5");
  // Shown but never edited here: written back as they were read.
  EXPECT_EQ(stored("ChartFont"), "+2");
  EXPECT_EQ(xbase::allTrim(stored("TlTradePth")), "/home/me/trades/");
  EXPECT_TRUE(open("STPARAM")->field("IsTlTrade")->logical());
  // Saving NeedDetlDa as "Y" also switches the application flag on.
  EXPECT_TRUE(common::app().pNeedDetailData);
  // The record is free again.
  EXPECT_TRUE(open("STPARAM")->lockRecord(1).ok());
}

TEST_F(SystemParameterTest, CancelWritesNothingAndLeavesTheDetailSwitchAlone) {
  // With this language setting the same two warnings come out in Chinese.
  common::app().pSysLang = "CHI";
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.press("but0053");
  s.type("ckb0089", "Y");
  s.type("TotPassDy1", "7");
  s.press("but0015");  // Cancel the edit
  s.press("but0015");  // Cancel in view closes the form
  EXPECT_TRUE(STM200EXE());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"選這個是安全的, 但會增加很多系統工作時間 !"_b5,
                                                  "請參考互聯網上關於這項的重要說明 !"_b5}));
  EXPECT_EQ(stored("NeedDetlDa"), " ");
  // 20 is the value the record already held, so the typed 7 was discarded.
  EXPECT_EQ(open("STPARAM")->field("TotPassDy1")->number(), 20);
  EXPECT_FALSE(common::app().pNeedDetailData);
}

TEST_F(SystemParameterTest, ClearingTheDetailBoxWarnsNothingAndTurnsDetailOff) {
  // Record and flag both start switched on, so unticking has something to turn off.
  ASSERT_TRUE(open("STPARAM")->replace("NeedDetlDa", "Y").ok());
  common::app().pNeedDetailData = true;
  kit::TestDriver driver;
  driver.script.press("but0053");
  driver.script.type("ckb0089", " ");
  // In edit mode "wri" saves, unlike in view.
  driver.script.act("wri");
  driver.script.act("esc");
  EXPECT_TRUE(STM200EXE());
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_EQ(stored("NeedDetlDa"), " ");
  EXPECT_FALSE(common::app().pNeedDetailData);
}

TEST_F(SystemParameterTest, RawPagePathIsClosedBySeparatorUnlessItIsAlready) {
  Stm200& form = STM200();
  struct Case {
    std::string typed;
    std::string expected;
  };
  // A path already ending in "/" or "\" is kept exactly as typed; any other path is trimmed and
  // closed with "/", and an empty one becomes pExePath followed by "RAWHTM/".
  const std::vector<Case> cases = {
      {"/data/pages", "/data/pages/"},
      {"  /data/pages  ", "/data/pages/"},
      {"  /data/pages/  ", "  /data/pages/  "},  // already closed: kept exactly as typed
      {"C:\\ST\\HTM\\", "C:\\ST\\HTM\\"},
      // Empty: the program's own folder of raw pages, not the root.
      {"", "/srv/tolvo/app/RAWHTM/"},
      {"   ", "/srv/tolvo/app/RAWHTM/"},
  };
  // Fixes pExePath so the expected default folder is known, and puts the earlier value back when
  // the test ends.
  struct ProgramFolder {
    std::string saved = common::app().pExePath;
    ProgramFolder() { common::app().pExePath = "/srv/tolvo/app/"; }
    ~ProgramFolder() { common::app().pExePath = saved; }
  } programFolder;
  for (const Case& c : cases) {
    // The field is 60 characters wide, so both the typed and the expected values are padded to 60.
    form.RawHtmPath = xbase::Value(xbase::padRight(c.typed, 60));
    EXPECT_TRUE(form.RAWHTMPATH(2)) << c.typed;
    EXPECT_EQ(form.RawHtmPath.text(), xbase::padRight(c.expected, 60)) << c.typed;
  }
  form.RawHtmPath = xbase::Value(std::string(60, ' '));
  // With argument 1 an all-blank value is not replaced by the default folder, as it is under
  // argument 2 above.
  EXPECT_TRUE(form.RAWHTMPATH(1));
  EXPECT_EQ(form.RawHtmPath.text(), std::string(60, ' '));  // nothing before the field
}

TEST_F(SystemParameterTest, MonthCutDayAcceptsOnlyTheElevenSignedDays) {
  Stm200& form = STM200();
  for (const char* day : {"-5", "-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5"}) {
    // Padding to 2 makes "0" become "0 ", the same width as the signed days.
    form.MthCutDay = xbase::Value(xbase::padRight(day, 2));
    EXPECT_TRUE(form.MTHCUTDAY(3)) << day;
  }
  form.MthCutDay = xbase::Value(" 0");
  EXPECT_TRUE(form.MTHCUTDAY(2));
  EXPECT_EQ(form.MthCutDay.text(), "0 ");  // kept without the blanks
  EXPECT_TRUE(ui_->boxes.empty());
  // Missing sign, out of range, "00", "+0" and all blanks are each refused, and each refusal
  // raises one box, giving 8 in total.
  for (const char* day : {"5", "1", "+6", "-6", "00", "  ", "+0", "9"}) {
    form.MthCutDay = xbase::Value(std::string(day));
    EXPECT_FALSE(form.MTHCUTDAY(2)) << day;
  }
  EXPECT_EQ(ui_->boxes.size(), 8u);
  form.MthCutDay = xbase::Value("xx");
  // Under argument 1 even "xx" passes.
  EXPECT_TRUE(form.MTHCUTDAY(1));
}

TEST_F(SystemParameterTest, EmptyTableShowsBlanksAndModifyChangesNothing) {
  empty("STPARAM");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.press("but0053");
  s.type("TotPassDy1", "5");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM200EXE());
  // With no record, Modify never enters edit mode, so typing is refused and nothing is written.
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"TotPassDy1:not in an edit"}));
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_EQ(open("STPARAM")->recCount().value(), 0u);
  const kit::WindowSnapshot& shown = s.snapshots.back();
  // The number shows right-aligned in three places and the cut day as two blanks.
  EXPECT_EQ(shown.control("TotPassDy1"), "  0");
  EXPECT_EQ(shown.control("MthCutDay"), "  ");
  // An empty chart font hides its display and both of its labels.
  for (const char* id : {"ChartFont", "say0054", "say0055", "TlTradePth", "IsTlTrade"}) {
    // Looks for the id among all controls in the snapshot, not only the first match.
    bool present = false;
    for (const auto& [cid, text] : shown.controls) {
      present = present || cid == id;
    }
    EXPECT_FALSE(present) << id;
  }
}

TEST_F(SystemParameterTest, ModifyWhileAnotherCopyHoldsTheRecordStaysInView) {
  auto other = open("STPARAM");
  ASSERT_TRUE(other->lockRecord(1).ok());
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.press("but0053");
  s.type("TotPassDy1", "5");
  s.act("esc");
  EXPECT_TRUE(STM200EXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"TotPassDy1:not in an edit"}));
  // The held lock kept the form in view, so the record still has 20.
  EXPECT_EQ(open("STPARAM")->field("TotPassDy1")->number(), 20);
}

TEST_F(SystemParameterTest, ShowsTheStoredValuesAndOpensOnlyOnce) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("esc");
  STM200().openCount = 1;  // as if the form were open already
  // A form already open refuses to open a second time.
  EXPECT_FALSE(STM200EXE());
  STM200().openCount = 0;
  EXPECT_TRUE(STM200EXE());
  ASSERT_FALSE(s.snapshots.empty());
  const kit::WindowSnapshot& shown = s.snapshots.back();
  EXPECT_EQ(shown.title, "System Parameter");
  EXPECT_EQ(shown.control("ChartFont"), "+2");
  // Stored numbers show right-aligned, the cut day left-aligned.
  EXPECT_EQ(shown.control("TotPassDy1"), " 20");
  EXPECT_EQ(shown.control("MthCutDay"), "0 ");
  EXPECT_EQ(shown.control("say0021"), "Total pass day");
  // Everything the form opened is closed again.
  EXPECT_EQ(xbase::Workspace::active().find("StParam"), nullptr);
}

TEST_F(SystemParameterTest, DeleteRoutineAsksWhenToldAndDeletesTheRecord) {
  kit::TestDriver driver;
  kit::OpenStack stack;
  // DFUSE opens StParam on `stack`, where DEL expects the table to be open.
  ASSERT_TRUE(kit::DFUSE("StParam", 0, stack));
  // Answer 2 to the confirmation box declines the deletion.
  ui_->answerBoxes({2});  // no
  EXPECT_FALSE(STM200().DEL(true));
  EXPECT_FALSE(open("STPARAM")->deleted());
  {
    // Another open holds the record: the routine refuses and the form answers false.
    auto holder = open("STPARAM");
    ASSERT_TRUE(holder->lockRecord(1).ok());
    // Without an argument DEL asks nothing, but the lock failure still raises a box.
    EXPECT_FALSE(STM200().DEL());
    EXPECT_FALSE(open("STPARAM")->deleted());
  }
  EXPECT_TRUE(STM200().DEL());
  // Closes what DFUSE opened before the final checks reopen the table.
  kit::DFCLOSE(stack);
  ASSERT_EQ(boxTexts().size(), 2u);
  EXPECT_EQ(boxTexts()[0], "Confirm RECORD deletion !");
  // rfind from position 0 returning 0 checks the prefix only, so the rest of the message may vary.
  EXPECT_EQ(boxTexts()[1].rfind("Unable to lock Record", 0), 0u) << boxTexts()[1];
  EXPECT_TRUE(open("STPARAM")->eof());  // the one record is deleted, so hidden
}

}  // namespace
}  // namespace params
