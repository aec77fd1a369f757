// Monitor Level: the stocks with a level listed level 9 first and by code within a level, the
// reload answered No, and the browser's chart list in that order.
#include <gtest/gtest.h>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/test_driver.h"
#include "scans/listings/listings_fixture.h"
#include "scans/listings/stm616.h"

namespace scans::listings {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class MonitorLevelTest : public ListingsFixture {
 protected:
  void SetUp() override {
    ListingsFixture::SetUp();
    seedTexts();
    const std::pair<double, double> levels[] = {{30, 1}, {20, 9}, {40, 0}, {10, 1}, {50, 9}};
    for (const auto& [code, level] : levels) {
      append("STMAST", {{"StCode", code},
                        {"StEngName", "STOCK " + std::to_string(static_cast<int>(code))},
                        {"TypeCode", "SEC"},
                        {"Suggest", level}});
    }
  }
  void TearDown() override {
    common::chartWindowHook() = nullptr;
    ListingsFixture::TearDown();
  }
  kit::TestDriver driver_;
};

TEST_F(MonitorLevelTest, LevelNineFirstThenByCodeAndTheChartInThatOrder) {
  std::vector<std::vector<std::string>> lists;
  common::chartWindowHook() = [&](const std::string&) {
    lists.push_back(common::app().p500CodeAry);
  };
  ui_->answerBoxes({1});  // Yes
  driver_.script.act("new");
  driver_.script.act("esc");
  EXPECT_TRUE(XSTM616());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Confirm Reload ?"});
  // Record order in the table; the browser and the chart follow the index.
  EXPECT_EQ(result("PRN617", {"StCode", "Suggest", "TypeCode"}),
            (Rows{{"30", "1", "SEC"}, {"20", "9", "SEC"}, {"10", "1", "SEC"}, {"50", "9", "SEC"}}));
  EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"   20", "   50", "   10", "   30"}}));
  EXPECT_EQ(driver_.script.shownScreens, std::vector<std::string>{"Monitor Level Browser"});
  ASSERT_FALSE(driver_.script.last().rows.empty());
  EXPECT_EQ(driver_.script.last().rows[0].cells[0], "    9");
}

TEST_F(MonitorLevelTest, ReloadAnsweredNoKeepsTheListAndOpensNothing) {
  ui_->answerBoxes({1});
  driver_.script.act("esc");
  ASSERT_TRUE(XSTM616());
  {
    auto stmast = open("STMAST");
    ASSERT_TRUE(stmast->goTop().ok());
    ASSERT_TRUE(stmast->replace("Suggest", 5).ok());
    ASSERT_TRUE(stmast->commit().ok());
  }
  ui_->answerBoxes({kit::ScriptedUi::kEnter});  // Enter takes the preset No
  EXPECT_FALSE(XSTM616());
  EXPECT_EQ(result("PRN617", {"StCode", "Suggest"}),
            (Rows{{"30", "1"}, {"20", "9"}, {"10", "1"}, {"50", "9"}}));
  EXPECT_EQ(driver_.script.shownScreens, std::vector<std::string>{"Monitor Level Browser"});
}

}  // namespace
}  // namespace scans::listings
