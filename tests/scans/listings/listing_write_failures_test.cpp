// New Stock when the table engine refuses a step: the run stops, tells it and counts as not
// completed, with only whole rows in PRN614.
#include <gtest/gtest.h>

#include "scans/listings/listings_fixture.h"
#include "scans/listings/stm615.h"
#include "scans/refused_steps.h"

namespace scans::listings {
namespace {

using xbase::FaultOp;

class ListingWriteFailuresTest : public testing_support::RefusedStepsFixture<ListingsFixture> {};

TEST_F(ListingWriteFailuresTest, ARefusedStepStopsTheRun) {
  addTradingDays({day("05/01/2024")});
  const xbase::Date recent = xbase::Date::today().addDays(-10);
  addNamed(70, "RECENT", "RECENT", recent);
  addNamed(80, "NEWER", "NEWER", recent.addDays(1));
  auto run = [] { return XSTM615(true); };
  expectEachStops(run, "PRN614", {"StCode", "StEngName", "NameStart"},
                  {{"second row", "PRN614", FaultOp::kAppend, 2, "Cannot write to PRN614", 1},
                   {"commit", "PRN614", FaultOp::kCommit, 1, "Cannot write to PRN614", 2},
                   {"stock walk", "STMAST", FaultOp::kSkip, 1, "Cannot read STMAST", 1},
                   {"former names", "B4NAME", FaultOp::kSeek, 1, "Cannot read B4NAME", 2}});
  EXPECT_TRUE(run());
  EXPECT_EQ(result("PRN614", {"StCode"}).size(), 2u);
}

}  // namespace
}  // namespace scans::listings
