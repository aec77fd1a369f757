// MA Crossover when the table engine refuses a step: the run stops, tells it and counts as not
// completed, its browser does not open, and PRN640 holds only whole rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/kit/test_driver.h"
#include "scans/ma_crossover/crossover_fixture.h"
#include "scans/ma_crossover/stm640.h"
#include "scans/ma_crossover/stm640f.h"
#include "scans/refused_steps.h"

namespace scans::ma_crossover {
namespace {

using xbase::FaultOp;

class CrossoverWriteFailuresTest : public testing_support::RefusedStepsFixture<CrossoverFixture> {
 protected:
  void SetUp() override {
    CrossoverFixture::SetUp();
    seedTexts();
    addTradingDays({day("09/01/2024"), day("10/01/2024")});
    setParams({{"CkBox1Val", 2},
               {"CkBox2Val", 4},
               {"CkBox3Val", 3},
               {"FmToler", -10},
               {"ToToler", 10},
               {"MaPriceFm", 1},
               {"MaPriceTo", 5}});
  }
  void TearDown() override {
    kit::screenObject<Stm640f>().oWin.reset();
    CrossoverFixture::TearDown();
  }
  bool browserShown() const {
    const auto& shown = driver_.script.shownScreens;
    return std::find(shown.begin(), shown.end(), "MA Crossover Browser") != shown.end();
  }
  kit::TestDriver driver_;
};

TEST_F(CrossoverWriteFailuresTest, ARefusedStepStopsTheRunWithoutItsBrowser) {
  addStock(1, "INSIDE");
  close(1, "09/01/2024", 2.0);
  close(1, "10/01/2024", 2.2);
  addStock(2, "ALSO INSIDE");
  close(2, "09/01/2024", 2.0);
  close(2, "10/01/2024", 2.1);
  auto run = [this] {
    driver_.script.act("wri");
    return XSTM640();
  };
  // The header row is the first; "TagTag" is written over every row after the walk.
  expectEachStops(run, "PRN640", {"StCode", "StName", "Ma1Val"},
                  {{"header", "PRN640", FaultOp::kAppend, 1, "Cannot write to PRN640", 0},
                   {"second stock", "PRN640", FaultOp::kAppend, 3, "Cannot write to PRN640", 2},
                   {"the tags", "PRN640", FaultOp::kReplace, 2, "Cannot write to PRN640", 3},
                   {"a stock's days", "DLYSUMY", FaultOp::kSkip, 1, "Cannot read DLYSUMY", 1}});
  EXPECT_FALSE(browserShown());
  driver_.script.act("wri");
  driver_.script.act("esc");  // the browser
  EXPECT_TRUE(XSTM640());
  EXPECT_TRUE(browserShown());
  EXPECT_EQ(result("PRN640", {"StCode"}).size(), 3u);
}

}  // namespace
}  // namespace scans::ma_crossover
