// Top Interval when the table engine refuses a step: the run stops, tells it and counts as not
// completed, with only whole rows in PRN636.
#include <gtest/gtest.h>

#include "common/stock_code_scrambler.h"
#include "scans/refused_steps.h"
#include "scans/scan_fixture.h"
#include "scans/top_interval/interval_tables.h"
#include "scans/top_interval/stm636.h"

namespace scans::top_interval {
namespace {

using xbase::FaultOp;

// One trading day and an empty PRN636 result table. close() writes only the code, the date and the
// close of a day.
class IntervalFixture : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({top_interval::registerTables}, {"PRN636"});
    addTradingDays({day("15/03/2019")});
  }
  void close(double code, const char* ddmmyyyy, double dlyClo) {
    append("DLYSUMY",
           {{"StCode2", common::STENCODE(code)}, {"TxDate", day(ddmmyyyy)}, {"DlyClo", dlyClo}});
  }
};

class IntervalWriteFailuresTest : public testing_support::RefusedStepsFixture<IntervalFixture> {};

TEST_F(IntervalWriteFailuresTest, ARefusedStepStopsTheRun) {
  addStock(1, "RISE 50");
  close(1, "01/06/2018", 1.000);
  close(1, "01/09/2018", 1.500);
  addStock(2, "RISE 100");
  close(2, "01/06/2018", 2.000);
  close(2, "01/09/2018", 4.000);
  // Stock 1 rises from 1.0 to 1.5 and stock 2 from 2.0 to 4.0, so a whole run writes two rows.
  // Each fault below is armed for its own run only.
  expectEachStops(autoSTM636A, "PRN636", {"StCode", "StName", "Descript2", "Percent2"},
                  {{"second row", "PRN636", FaultOp::kAppend, 2, "Cannot write to PRN636", 1},
                   {"commit", "PRN636", FaultOp::kCommit, 1, "Cannot write to PRN636", 2},
                   {"a stock's days", "DLYSUMY", FaultOp::kSkip, 3, "Cannot read DLYSUMY", 1}});
  // With no fault armed, the same run completes and both rising stocks are written.
  EXPECT_TRUE(autoSTM636A());
  EXPECT_EQ(result("PRN636", {"StCode"}).size(), 2u);
}

}  // namespace
}  // namespace scans::top_interval
