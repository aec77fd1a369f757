/*
 * Tests the batch pass: the window check TIMEPASS, how a schedule field becomes a BatchCall, which
 * names can be bound to a process, and XSTM506 run over a BATRUN table that each test fills.
 * BatchRunnerTest binds four recording processes and points the clock at its own `now` field. Each
 * test writes rows with addSchedule, runs a pass, then compares the recorded calls, the error log
 * lines and the boxes and messages of the scripted UI. One bound process moves the clock forward
 * and another reports failure, so the tests can see rows skipped or failed part way through a
 * pass.
 */
#include "utilities/batch_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/clock.h"
#include "platform/kit/test_driver.h"
#include "test_support.h"
#include "utilities/stm504.h"
#include "utilities/utilities_fixture.h"

namespace utilities {
namespace {

TEST(TimePassTest, WindowHoldsBetweenInclusiveBoundsAndNeverPastMidnight) {
  struct Case {
    const char* from;
    const char* to;
    const char* now;
    bool holds;
  };
  // A blank bound is open. To covers its whole minute, so "17:00" still holds at 17:00:59 but not
  // at 17:01:00. A From after To, as 22:00 to 06:00, never holds, not even at 22:00:00, because
  // the window does not wrap past midnight.
  const Case cases[] = {
      {"     ", "     ", "03:00:00", true},  {"     ", "     ", "23:59:59", true},
      {"09:30", "     ", "09:29:59", false}, {"09:30", "     ", "09:30:00", true},
      {"     ", "17:00", "17:00:59", true},  {"     ", "17:00", "17:01:00", false},
      {"12:00", "12:00", "12:00:30", true},  {"12:00", "12:00", "11:59:59", false},
      {"12:00", "12:00", "12:01:00", false}, {"22:00", "06:00", "23:00:00", false},
      {"22:00", "06:00", "05:00:00", false}, {"22:00", "06:00", "22:00:00", false},
      {"00:00", "23:59", "00:00:00", true},  {"00:00", "23:59", "23:59:59", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TIMEPASS(c.from, c.to, c.now), c.holds)
        << "'" << c.from << "'-'" << c.to << "' at " << c.now;
  }
}

TEST(BatchCallTest, NameIsTrimmedAndOnlyTheImportsInCapitalsGetTheirCount) {
  // In these cases the name is trimmed but keeps its case. The count is "1" only for STM300,
  // STM301 and XSTM300X; lower-case stm300, the empty field and the other names get an empty
  // count.
  const std::pair<const char*, BatchCall> cases[] = {
      {"STM303      ", {"STM303", ""}},  {"  STM425  ", {"STM425", ""}},
      {"STM300      ", {"STM300", "1"}}, {"STM301", {"STM301", "1"}},
      {"stm300      ", {"stm300", ""}},  {"", {"", ""}},
      {"XSTM300X", {"XSTM300X", "1"}},
  };
  for (const auto& [field, call] : cases) {
    BatchCall got = batchCallOf(field);
    EXPECT_EQ(got.name, call.name) << field;
    EXPECT_EQ(got.count, call.count) << field;
  }
}

TEST(BatchBindingTest, OnlyNamesOfTheTableCanBeBound) {
  testing_support::BatchBindingsSetAside bindings;
  auto noop = [](bool, const std::string&) { return true; };
  // Names outside the table, the empty name and a table name inside extra letters are all refused
  // and leave nothing bound.
  EXPECT_FALSE(bindBatchProcess("STM999", noop));
  EXPECT_FALSE(bindBatchProcess("", noop));
  EXPECT_FALSE(bindBatchProcess("XSTM303", noop));
  EXPECT_EQ(boundBatchProcess("STM999"), nullptr);
  // Blanks and lower case are accepted here, and the binding is found again under the trimmed
  // upper-case name.
  ASSERT_TRUE(bindBatchProcess(" stm610 ", noop));
  EXPECT_NE(boundBatchProcess("STM610"), nullptr);
  // Binding an empty function succeeds and removes the binding, so the lookup gives null again.
  EXPECT_TRUE(bindBatchProcess("STM610", {}));
  EXPECT_EQ(boundBatchProcess("STM610"), nullptr);
}

// A folder whose schedule the test writes itself, with processes that record their calls.
class BatchRunnerTest : public testing_support::UtilityFolderFixture {
 protected:
  // The clock is saved before it is replaced and is put back in TearDown before the base teardown
  // runs. The replacement reads `now` with an empty date, so only the time reaches the window
  // checks.
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    empty("BATRUN");
    savedClock_ = common::clockSource();
    common::clockSource() = [this] { return common::ClockReading{xbase::Date(), now}; };
    for (const char* name : {"STM602A", "STM602B", "STM300", "STM615"}) {
      // Each call is recorded as the name, .T. or .F. for the automatic flag, and the count in
      // quotes when there is one, e.g. "STM300(.T.,'1')".
      bindBatchProcess(name, [this, name](bool automatic, const std::string& count) {
        calls.push_back(std::string(name) + (automatic ? "(.T." : "(.F.") +
                        (count.empty() ? "" : ",'" + count + "'") + ")");
        if (name == std::string("STM602B")) {
          now = laterNow;  // the process takes its time
        }
        // STM615 is the one bound process that reports failure.
        return name != std::string("STM615");
      });
    }
  }
  void TearDown() override {
    common::clockSource() = savedClock_;
    UtilityFolderFixture::TearDown();
  }
  void addSchedule(const char* name, const char* run, const char* from = "", const char* to = "") {
    addRow("BATRUN", "", {{"FuncName", name}, {"NeedRun", run}, {"TimeFm", from}, {"TimeTo", to}});
  }

  testing_support::BatchBindingsSetAside bindings_;  // only the test's own processes are bound
  std::string now = "10:00:00";
  // Equal to `now` by default, so STM602B moves the clock only in tests that set this field.
  std::string laterNow = "10:00:00";
  std::vector<std::string> calls;
  std::function<common::ClockReading()> savedClock_;
};

TEST_F(BatchRunnerTest, AutomaticPassRunsTheDueRowsAndLogsTheOnesItCannotRun) {
  addSchedule("  STM602A ", "Y");
  addSchedule("STM602B", " ");                    // off
  addSchedule("STM602B", "y");                    // off: only "Y" switches a row on
  addSchedule("STM602B", "Y", "22:00", "06:00");  // never
  addSchedule("STM999", "Y");                     // not a name of the table
  addSchedule("STM630", "Y");                     // a name this version does not have
  addSchedule("", "Y");                           // no name
  addSchedule("STM300", "Y", "09:00", "10:00");
  addSchedule("stm300", "Y");
  // The pass fails because three due rows name no runnable process. Each of them is logged in row
  // order, and the pass goes on to the later rows.
  EXPECT_FALSE(XSTM506(true));
  // Both STM300 rows run. At 10:00:00 the 09:00 to 10:00 window still holds, and the lower-case
  // name is found but gets no count.
  EXPECT_EQ(calls, (std::vector<std::string>{"STM602A(.T.)", "STM300(.T.,'1')", "STM300(.T.)"}));
  std::vector<std::string> log = logLines();
  ASSERT_EQ(log.size(), 3u) << ::testing::PrintToString(log);
  EXPECT_NE(log[0].find("STM999 is not a process a batch row can name."), std::string::npos);
  EXPECT_NE(log[1].find("STM630 is not available in this version"), std::string::npos);
  EXPECT_NE(log[2].find("(no name)"), std::string::npos);
  // Nothing asked, nothing left open; the shipped foreground setting showed the messages.
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_EQ(ui_->messages.front(), "Batch Running Start");
  EXPECT_EQ(ui_->messages.back(), "Batch Running End");
  EXPECT_EQ(ui_->openMessages, 0);
  EXPECT_EQ(xbase::Workspace::active().find("BATRUN"), nullptr);
}

TEST_F(BatchRunnerTest, PassSucceedsOnlyWhenEveryDueRowDidItsWork) {
  addSchedule("STM602A", "Y");
  // Once STM615 runs and fails, the pass reports failure, even though STM602A did its work.
  EXPECT_TRUE(XSTM506(true));
  addSchedule("STM615", "Y");  // its process fails
  calls.clear();
  EXPECT_FALSE(XSTM506(true));
  EXPECT_EQ(calls, (std::vector<std::string>{"STM602A(.T.)", "STM615(.T.)"}));
  EXPECT_NE(logLines().back().find("STM615 did not finish its work."), std::string::npos);
}

TEST_F(BatchRunnerTest, RowWhoseWindowClosedWhileAnEarlierProcessRanIsSkipped) {
  addSchedule("STM602B", "Y");
  addSchedule("STM602A", "Y", "", "10:00");
  // STM602B runs first and moves the clock to 10:01:00, past the whole 10:00 minute. The STM602A
  // row is checked again at its turn and skipped, and a skipped row does not make the pass fail.
  laterNow = "10:01:00";
  EXPECT_TRUE(XSTM506(true));
  EXPECT_EQ(calls, (std::vector<std::string>{"STM602B(.T.)"}));
}

TEST_F(BatchRunnerTest, ScheduleHeldByAnotherCopyEndsThePassWithoutAQuestion) {
  addSchedule("STM602A", "Y");
  // Another copy holds it (locks of two opens conflict as those of two processes do).
  auto other = xbase::WorkArea::open(folder() + "/BATRUN", xbase::ShareMode::kExclusive);
  ASSERT_TRUE(other.ok());
  EXPECT_FALSE(XSTM506(true));
  EXPECT_TRUE(calls.empty());
  for (const auto& box : ui_->boxes) {
    EXPECT_NE(box.kind, kit::BoxKind::kQuestion) << box.text;
  }
  // Exactly one box reports the held schedule, and no process runs.
  EXPECT_EQ(ui_->boxes.size(), 1u);
}

TEST_F(BatchRunnerTest, BackgroundSettingHidesTheMessagesOfAnAutomaticPassOnly) {
  {
    // The scope closes STPARAM after the commit, so the pass reads the stored setting.
    auto stparam = open("STPARAM");
    ASSERT_TRUE(stparam->replace("BatRunBack", "Y").ok());
    ASSERT_TRUE(stparam->commit().ok());
  }
  addSchedule("STM602A", "Y");
  EXPECT_TRUE(XSTM506(true));
  EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(BatchRunnerTest, StartBatchFromTheListRunsAnInteractivePass) {
  addSchedule("STM602A", "Y");
  addSchedule("STM602B", " ");
  addSchedule("STM300", "Y");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // "new" on the list starts a pass and "esc" then leaves the list. The calls still carry .T., and
  // each process run adds a "Process" message with two trailing blanks.
  s.act("new");
  s.act("esc");
  EXPECT_TRUE(STM504EXE());
  EXPECT_EQ(calls, (std::vector<std::string>{"STM602A(.T.)", "STM300(.T.,'1')"}));
  EXPECT_EQ(ui_->messages, (std::vector<std::string>{"Batch Running Start", "Process STM602A  ",
                                                     "Process STM300  ", "Batch Running End"}));
  EXPECT_EQ(xbase::Workspace::active().find("BatRun"), nullptr);
}

TEST_F(BatchRunnerTest, ShippedScheduleHoldsEveryNameOnceSwitchedOff) {
  empty("BATRUN");
  // Shipped rows follow batchNames() order. Column 0 is the name and column 3 is NeedRun.
  ASSERT_TRUE(utilities::seedTables(folder()).ok());
  ASSERT_TRUE(utilities::seedTables(folder()).ok());  // a second call adds nothing
  auto shipped = rows("BATRUN", "");
  ASSERT_EQ(shipped.size(), batchNames().size());
  for (size_t i = 0; i < shipped.size(); ++i) {
    EXPECT_EQ(shipped[i][0], batchNames()[i].name);
    EXPECT_EQ(shipped[i][3], "");  // NeedRun blank: off
  }
  // With every row switched off, the pass succeeds without calling anything.
  EXPECT_TRUE(XSTM506(true));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace utilities
