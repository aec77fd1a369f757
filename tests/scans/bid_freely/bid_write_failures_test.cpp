// Bid Freely when the table engine refuses a step: the run stops, tells it and counts as not
// completed, with only whole rows in PRN623.
#include <gtest/gtest.h>

#include "scans/bid_freely/bid_fixture.h"
#include "scans/bid_freely/stm622.h"
#include "scans/refused_steps.h"

namespace scans::bid_freely {
namespace {

using xbase::FaultOp;

class BidWriteFailuresTest : public testing_support::RefusedStepsFixture<BidFixture> {};

TEST_F(BidWriteFailuresTest, ARefusedStepStopsTheRun) {
  addStock(1, "WIDE");
  quote(1, "15/01/2019", 0.500, 0.650);
  addStock(2, "WIDER");
  quote(2, "15/01/2019", 0.500, 0.700);
  expectEachStops(
      autoSTM622, "PRN623", {"StCode", "StName", "TxDate"},
      {{"second row", "PRN623", FaultOp::kAppend, 2, "Cannot write to PRN623", 1},
       {"a stock's days", "DLYSUMY", FaultOp::kSkip, 1, "Cannot read DLYSUMY", 1},
       {"a stock's newest day", "DLYSUMY", FaultOp::kSeek, 2, "Cannot read DLYSUMY", 0}});
  EXPECT_TRUE(autoSTM622());
  EXPECT_EQ(result("PRN623", {"StCode"}).size(), 2u);
}

}  // namespace
}  // namespace scans::bid_freely
