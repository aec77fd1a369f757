// Trade Type when the table engine refuses a step: the run stops, tells it and counts as not
// completed, with only whole rows in PRN620 and PRN621.
#include <gtest/gtest.h>

#include "scans/refused_steps.h"
#include "scans/trade_type/stm620.h"
#include "scans/trade_type/trade_type_fixture.h"

namespace scans::trade_type {
namespace {

using xbase::FaultOp;

class TradeTypeWriteFailuresTest : public testing_support::RefusedStepsFixture<TradeTypeFixture> {};

TEST_F(TradeTypeWriteFailuresTest, ARefusedStepStopsTheRun) {
  const xbase::Date d = day("05/01/2024");
  addTradingDays({d});
  addStock(11, "ALPHA");
  addDeal({11, d, 1, 1000000, 2.0, "U"});
  addDeal({11, d, 2, 2000000, 2.5, "U"});
  addDailies({{11, d, 2, 2.1}});
  auto run = [] { return XSTM620(true); };
  const std::vector<std::string> fields = {"StCode", "StEngName", "TxDate", "Seq2", "TxType"};
  expectEachStops(
      run, "PRN620", fields,
      {{"second deal", "PRN620", FaultOp::kAppend, 2, "Cannot write to PRN620", 1},
       {"its stock", "PRN621", FaultOp::kAppend, 1, "Cannot write to PRN621", 1},
       {"the deals' walk", "DLYDETL", FaultOp::kSkip, 1, "Cannot read DLYDETL", 1},
       {"the close's look-up", "DLYSUMY", FaultOp::kSeek, 1, "Cannot read DLYSUMY", 2}});
  EXPECT_TRUE(run());
  EXPECT_EQ(result("PRN620", {"Seq2", "DlyClo"}),
            (std::vector<std::vector<std::string>>{{"1", "2.100"}, {"2", "2.100"}}));
  EXPECT_EQ(result("PRN621", {"StCode"}), (std::vector<std::vector<std::string>>{{"11"}}));
}

}  // namespace
}  // namespace scans::trade_type
