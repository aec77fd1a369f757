// The mover scans when the table engine refuses a step: the run stops at it, tells it, counts as
// not completed, and leaves no part-written row; the market breadth keeps the count it had.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/app_state.h"
#include "platform/xbase/test_faults.h"
#include "scans/movers/movers_fixture.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm604.h"
#include "scans/movers/stm610.h"
#include "shell/subsystems.h"
#include "shell/unattended_jobs.h"

namespace scans::movers {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using xbase::FaultOp;
using xbase::ScopedFault;

class MoverWriteFailuresTest : public MoversFixture {
 protected:
  const xbase::Date thu = day("04/01/2024");
  const xbase::Date fri = day("05/01/2024");

  // Two stocks that every mover scan keeps: both rise on Friday with more shares traded.
  void SetUp() override {
    MoversFixture::SetUp();
    addTradingDays({thu, fri});
    addStock(5, "REFERENCE", "IDX");
    addStock(11, "FIRST");
    addStock(12, "SECOND");
    addDailies({{5, thu, 1, 1, 1, 1},
                {5, fri, 1, 1, 1, 1},
                {11, thu, 2, 2, 1000, 2000},
                {11, fri, 2, 2.5, 3500, 8750},
                {12, thu, 3, 3, 1000, 3000},
                {12, fri, 3, 3.3, 4000, 13200}});
    setParams({{"TotPassDy1", 2}, {"MovePcn1", 50}});
  }
};

TEST_F(MoverWriteFailuresTest, ARefusedStepStopsTheRunAndLeavesOnlyWholeRows) {
  struct Case {
    const char* name;
    std::function<bool()> run;
    const char* result;
    const char* faulted;
    FaultOp op;
    int nth;
    const char* told;
    size_t rowsLeft;
  };
  const Case cases[] = {
      {"Top Something, second row", [] { return XSTM602(3, true); }, "PRN602C", "PRN602C",
       FaultOp::kAppend, 2, "Cannot write to PRN602C", 1},
      {"Top Something, commit", [] { return XSTM602(3, true); }, "PRN602C", "PRN602C",
       FaultOp::kCommit, 1, "Cannot write to PRN602C", 2},
      {"Top Something, stock walk", [] { return XSTM602(3, true); }, "PRN602C", "STMAST",
       FaultOp::kSkip, 2, "Cannot read STMAST", 0},
      {"Slow Movement, second row", [] { return XSTM604("R", true); }, "PRN604A", "PRN604A",
       FaultOp::kAppend, 2, "Cannot write to PRN604A", 1},
      {"Slow Movement, a stock's days", [] { return XSTM604("R", true); }, "PRN604A", "DLYSUMY",
       FaultOp::kSkip, 1, "Cannot read DLYSUMY", 0},
      // The second row is appended, then its fields are refused: it is taken out again.
      {"Top Suspect, second row's fields", [] { return XSTM610(true); }, "PRN610", "PRN610",
       FaultOp::kReplace, 3, "Cannot write to PRN610", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->boxes.clear();
    ScopedFault fault(c.faulted, c.op, c.nth);
    EXPECT_FALSE(c.run());
    EXPECT_TRUE(fault.fired());
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find(std::string(c.told) + ", the run is not completed !"),
              std::string::npos)
        << boxTexts()[0];
    const Rows rows = result(c.result, {"StCode", "StEngName"});
    EXPECT_EQ(rows.size(), c.rowsLeft);
    for (const auto& row : rows) {
      EXPECT_FALSE(row[0].empty() || row[1].empty()) << "a part-written row";
    }
  }
  // Without a fault the same runs complete.
  ui_->boxes.clear();
  EXPECT_TRUE(XSTM602(3, true));
  EXPECT_TRUE(XSTM604("R", true));
  EXPECT_TRUE(XSTM610(true));
  EXPECT_EQ(result("PRN602C", {"StCode"}), (Rows{{"12"}, {"11"}}));
  EXPECT_EQ(result("PRN610", {"StCode"}), (Rows{{"12"}, {"11"}}));
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(MoverWriteFailuresTest, ARefusedBandCountIsNotStoredAsDone) {
  // Band 3 ($1 to $10): both stocks rose.
  {
    ScopedFault fault("HSINDEX", FaultOp::kReplace);
    EXPECT_FALSE(XSTM602(1, true, 1, 10));
    EXPECT_TRUE(fault.fired());
  }
  EXPECT_EQ(hsindexField(fri, "Up03Tot"), 0);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("Cannot write to HSINDEX"), std::string::npos) << boxTexts()[0];
  // The percentages are refused after the count: the run still does not count as completed.
  {
    ScopedFault fault("HSINDEX", FaultOp::kReplace, 2);
    EXPECT_FALSE(XSTM602(1, true, 1, 10));
  }
  EXPECT_TRUE(XSTM602(1, true, 1, 10));
  EXPECT_EQ(hsindexField(fri, "Up03Tot"), 2);
  EXPECT_EQ(hsindexField(fri, "Up03Pcn"), 100);
}

// Unattended, the refusal goes to the error log and the switch's job fails (exit status 1).
TEST_F(MoverWriteFailuresTest, AnUnattendedRunWithARefusedWriteFailsItsSwitch) {
  // The program's own job of the switch, in place for this test only.
  shell::JobRegistry programJobs;
  shell::registerAllJobs(programJobs);
  ASSERT_NE(programJobs.find("/STM602A"), nullptr);
  shell::JobRegistry& jobs = shell::JobRegistry::global();
  const shell::Job jobBefore = jobs.find("/STM602A") != nullptr ? *jobs.find("/STM602A") : nullptr;
  jobs.add("/STM602A", *programJobs.find("/STM602A"));
  const std::string logBefore = common::app().pErrorLogFile;
  common::app().pErrorLogFile = dir_.file("AllError.log");
  {
    ScopedFault fault("PRN602A", FaultOp::kAppend, 2);
    EXPECT_EQ(shell::runJob("/STM602A", "", ""), shell::JobOutcome::kFailed);
  }
  EXPECT_EQ(shell::runJob("/STM602A", "", ""), shell::JobOutcome::kSucceeded);
  common::app().pErrorLogFile = logBefore;
  jobs.add("/STM602A", jobBefore);
  std::ifstream in(dir_.file("AllError.log"), std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(log.find("Cannot write to PRN602A, the run is not completed !"), std::string::npos)
      << log;
  EXPECT_EQ(result("PRN602A", {"StCode"}), (Rows{{"11"}, {"12"}}));
}

}  // namespace
}  // namespace scans::movers
