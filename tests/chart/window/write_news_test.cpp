// The chart's Write News pen when the table engine refuses the new item: no blank or part row is
// left in DLYNEWS, the user is told, and no success is claimed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chart/window/chart_news.h"
#include "platform/xbase/test_faults.h"
#include "tables/tables_fixture.h"

namespace chart {
namespace {

class WriteNewsTest : public tables::TablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TablesFixture::SetUp());
    auto news = xbase::Workspace::active().open(dir_.file("DLYNEWS"), xbase::ShareMode::kShared);
    ASSERT_TRUE(news.ok());
    ASSERT_TRUE((*news)->addIndex("DLYNEWS1").ok());
    // Two bars, hit at x = 100 and x = 200.
    for (int i : {0, 1}) {
      DlyAryRow d;
      d.date = day(14 + i);
      state_.xDlyAry.push_back(d);
      BarAryRow b;
      b.date = d.date;
      b.x1 = 100 + 100 * i;
      state_.xBarAry.push_back(b);
    }
  }
  ChartState state_;
};

TEST_F(WriteNewsTest, ARefusedItemLeavesNoRowAndIsTold) {
  for (xbase::FaultOp op : {xbase::FaultOp::kAppend, xbase::FaultOp::kCommit}) {
    SCOPED_TRACE(static_cast<int>(op));
    ui_->boxes.clear();
    ui_->answerInputs({std::string("New contract")});
    {
      xbase::ScopedFault fault("DLYNEWS", op);
      EXPECT_FALSE(writeNews(state_, 5, 100));
      EXPECT_TRUE(fault.fired());
    }
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find("Cannot write to DLYNEWS"), std::string::npos) << boxTexts()[0];
    // A refused append leaves nothing; a refused commit a whole row that may not have reached
    // the disk, never a blank one.
    const auto news = rows("DLYNEWS", "DLYNEWS1");
    ASSERT_EQ(news.size(), op == xbase::FaultOp::kAppend ? 0u : 1u);
    for (const auto& row : news) {
      EXPECT_EQ(row[0], "5");
    }
  }
  ui_->boxes.clear();
  ui_->answerInputs({std::string("New contract")});
  EXPECT_TRUE(writeNews(state_, 5, 200));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Save Success"}));
  EXPECT_EQ(rows("DLYNEWS", "DLYNEWS1").size(), 2u);
}

}  // namespace
}  // namespace chart
