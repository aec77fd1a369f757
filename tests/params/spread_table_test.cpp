#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/params_fixture.h"
#include "params/stm202.h"
#include "platform/kit/test_driver.h"

namespace params {
namespace {

class SpreadTableTest : public ParamsFixture {
 protected:
  void addBand(double from, double to, double tick) {
    auto a = open("SPREAD", "SPREAD1");
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("SpreadFm", from).ok());
    ASSERT_TRUE(a->replace("SpreadTo", to).ok());
    ASSERT_TRUE(a->replace("SpreadPr", tick).ok());
    ASSERT_TRUE(a->commit().ok());
  }
  std::vector<std::vector<std::string>> bands() { return rows("SPREAD", "SPREAD1"); }
};

TEST_F(SpreadTableTest, BrowseListsBandsByTheirStartAndTakesNoEditingKeys) {
  empty("SPREAD");
  addBand(20, 100, 0.05);
  addBand(0, 0.25, 0.001);
  addBand(10, 20, 0.02);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  for (const char* key : {"anr", "mcr", "ecr", "add", "mod", "del", "wri"}) {
    s.act(key);
  }
  s.act("esc");
  EXPECT_TRUE(STM202EXE());
  EXPECT_TRUE(ui_->boxes.empty());
  const kit::WindowSnapshot& shown = s.snapshots.back();
  EXPECT_EQ(shown.title, "Spread Table");
  ASSERT_EQ(shown.rows.size(), 3u);
  EXPECT_EQ(shown.rows[0].cells,
            (std::vector<std::string>{"        0.00", "        0.25", "   0.001"}));
  EXPECT_EQ(shown.rows[1].cells[0], "       10.00");
  EXPECT_EQ(shown.rows[2].cells,
            (std::vector<std::string>{"       20.00", "      100.00", "   0.050"}));
  EXPECT_EQ(bands().size(), 3u);  // nothing added, changed or deleted
}

TEST_F(SpreadTableTest, EmptyTableOpensAndClosesAndASecondOpenDoesNothing) {
  empty("SPREAD");
  kit::TestDriver driver;
  driver.script.act("esc");
  STM202().openCount = 1;
  EXPECT_FALSE(STM202EXE());
  STM202().openCount = 0;
  EXPECT_TRUE(STM202EXE());
  EXPECT_TRUE(driver.script.snapshots.back().rows.empty());
  EXPECT_EQ(xbase::Workspace::active().find("Spread"), nullptr);
}

TEST_F(SpreadTableTest, EditorInsertModifyWithRefusedStartAndDelete) {
  empty("SPREAD");
  addBand(0, 0.25, 0.001);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Insert: a start that is already there (zero) is refused; a new band is saved as typed,
  // even with its end below its start and a tick of zero.
  s.act("add");
  s.type("SpreadFm", "0");
  s.type("SpreadFm", "12.5");
  s.type("SpreadTo", "3");
  s.type("SpreadPr", "0");
  s.act("wri");
  // Modify the new band: its start cannot be entered, the tick changes.
  s.act("mod");
  s.type("SpreadFm", "99");
  s.type("SpreadPr", "0.0254");
  s.act("wri");
  // Delete it, answering yes.
  s.act("del");
  ui_->answerBoxes({1, 1});  // the duplicate box, then yes to the question
  s.act("esc");
  EXPECT_TRUE(STM202EEXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"SpreadFm:2", "SpreadFm:1"}));
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Record Duplicate !", "Confirm RECORD deletion !"}));
  EXPECT_EQ(bands(), (std::vector<std::vector<std::string>>{{"0.00", "0.25", "0.001"}}));
  EXPECT_DOUBLE_EQ(STM202E().SpreadPr.number(), 0.025);  // the tick as its picture holds it
}

TEST_F(SpreadTableTest, EditorKeepsValuesWithinTheirPictures) {
  empty("SPREAD");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("add");
  s.type("SpreadFm", "12345");  // wider than 9999.99: not taken
  s.type("SpreadFm", "9999.99");
  s.type("SpreadTo", "9999.994");
  s.type("SpreadPr", "12");  // wider than 9.999: not taken
  s.type("SpreadPr", "5");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM202EEXE());
  EXPECT_EQ(bands(), (std::vector<std::vector<std::string>>{{"9999.99", "9999.99", "5.000"}}));
}

TEST_F(SpreadTableTest, BrowseRoutinesOpenTheEditorAndFollowItsOutcome) {
  // The browse's add and modify routines, which no menu entry runs, on the open browse.
  kit::TestDriver driver;
  ASSERT_TRUE(STM202().DBF());
  STM202().ACT();
  kit::TBCONFIG(*STM202().oWin);
  kit::TBRESET(*STM202().oWin);
  kit::Script edits;
  {
    // The add ends with "new": the row is saved and another add is asked for.
    kit::ScriptScope scope(edits);
    edits.type("SpreadFm", "10000");  // not taken
    edits.type("SpreadFm", "9995");
    edits.type("SpreadTo", "9999");
    edits.type("SpreadPr", "9");
    edits.act("new");
    STM202().ANR();
    EXPECT_EQ(kit::Context::current().Act, "rep");
    // "new" posts another add to the browse.
    EXPECT_EQ(kit::Context::current().takeAction(), std::optional<std::string>("anr"));
    // Modify the row under the cursor (the new one) and cancel: nothing changes.
    edits.type("SpreadPr", "1");
    edits.act("esc");
    STM202().MCR();
  }
  kit::DFCLOSE(STM202().openStack, true, false);
  auto all = bands();
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all.back(), (std::vector<std::string>{"9995.00", "9999.00", "9.000"}));
}

}  // namespace
}  // namespace params
