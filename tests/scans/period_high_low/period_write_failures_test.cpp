// Period Highest or Lowest when the table engine refuses a step: the run stops, tells it and
// counts as not completed, with only whole rows in PRN630.
#include <gtest/gtest.h>

#include "scans/period_high_low/period_fixture.h"
#include "scans/period_high_low/stm630.h"
#include "scans/refused_steps.h"

namespace scans::period_high_low {
namespace {

using xbase::FaultOp;

class PeriodWriteFailuresTest : public testing_support::RefusedStepsFixture<PeriodFixture> {};

TEST_F(PeriodWriteFailuresTest, ARefusedStepStopsTheRun) {
  addTradingDays({day("14/03/2019"), day("15/03/2019")});
  addStock(1, "FIRST HIGH");
  close(1, "10/01/2019", 1.00);
  close(1, "15/03/2019", 1.23);
  addStock(2, "SECOND HIGH");
  close(2, "01/02/2019", 2.00);
  close(2, "15/03/2019", 2.50);
  expectEachStops(autoSTM630A, "PRN630", {"StCode", "TreeType", "Descript2"},
                  {{"second row", "PRN630", FaultOp::kAppend, 2, "Cannot write to PRN630", 1},
                   {"commit", "PRN630", FaultOp::kCommit, 1, "Cannot write to PRN630", 2},
                   {"a stock's days", "DLYSUMY", FaultOp::kSkip, 1, "Cannot read DLYSUMY", 0},
                   {"stock walk", "STMAST", FaultOp::kSkip, 1, "Cannot read STMAST", 1}});
  EXPECT_TRUE(autoSTM630A());
  EXPECT_EQ(result("PRN630", {"StCode"}).size(), 2u);
}

}  // namespace
}  // namespace scans::period_high_low
