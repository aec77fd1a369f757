#include "common/chart_handover.h"

#include <gtest/gtest.h>

#include "common/app_state.h"
#include "platform/kit/context.h"
#include "platform/xbase/dbf_file.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace common {
namespace {

// A result table PRN610 with the codes 5, 700 and 5 in record order, open in the context's
// workspace.
class ChartHandoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto schema = xbase::Schema::make({{"STCODE", xbase::FieldType::kNumeric, 5, 0},
                                       {"STNAME", xbase::FieldType::kCharacter, 10, 0}})
                      .value();
    ASSERT_TRUE(xbase::DbfFile::create(dir_.file("PRN610.DBF"), schema).ok());
    auto opened = context_.workspace().open(dir_.file("PRN610"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(opened.ok());
    area_ = opened.value();
    for (int code : {5, 700, 5}) {
      ASSERT_TRUE(area_->append().ok());
      ASSERT_TRUE(area_->replace("STCODE", code).ok());
    }
    chartWindowHook() = [this](const std::string& code) {
      opened_.push_back({code, app().p500CodeAry, app().p500CodePos, area_->recno()});
    };
  }
  void TearDown() override {
    chartWindowHook() = nullptr;
    app().p500CodeAry.clear();
    app().p500CodePos = 0;
    context_.workspace().closeAll();
  }

  struct ChartOpened {
    std::string code;
    std::vector<std::string> list;
    int position;
    uint32_t recno;  // of the browsed table while the chart runs
  };

  testing_support::TempDir dir_;
  kit::Context context_;
  kit::ContextScope scope_{context_};
  xbase::WorkArea* area_ = nullptr;
  std::vector<ChartOpened> opened_;
};

TEST_F(ChartHandoverTest, ListsTheBrowsedCodesAndMarksTheLastMatch) {
  struct Case {
    const char* name;
    uint32_t current;
    std::string code;
    int position;
  };
  const Case cases[] = {
      {"SameCodeTwiceLastWins", 1, "    5", 3},
      {"SingleMatch", 2, "  700", 2},
      {"NoMatchKeepsTheRecordNumber", 3, "  999", 3},
      {"CodeWithoutItsBlanksMatchesNothing", 2, "5", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened_.clear();
    ASSERT_TRUE(area_->goTo(c.current).ok());
    STM500CHART(c.code, "PRN610");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].code, c.code);
    EXPECT_EQ(opened_[0].list, (std::vector<std::string>{"    5", "  700", "    5"}));
    EXPECT_EQ(opened_[0].position, c.position);
    EXPECT_EQ(opened_[0].recno, c.current);
    EXPECT_EQ(area_->recno(), c.current);
  }
}

TEST_F(ChartHandoverTest, WalksTheBrowseInItsIndexOrder) {
  ASSERT_TRUE(area_->createIndex(dir_.file("PRN6101"), "STR(STCODE,5)+STNAME").ok());
  ASSERT_TRUE(area_->goTo(2).ok());
  STM500CHART("  700", "prn610");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].list, (std::vector<std::string>{"    5", "    5", "  700"}));
  EXPECT_EQ(opened_[0].position, 3);
  EXPECT_EQ(area_->recno(), 2u);
}

TEST_F(ChartHandoverTest, WithoutAChartTheListIsStillHandedOver) {
  chartWindowHook() = nullptr;
  app().p500CodeAry = {"stale"};
  ASSERT_TRUE(area_->goTo(1).ok());
  STM500CHART("    5", "PRN610");
  EXPECT_EQ(app().p500CodeAry, (std::vector<std::string>{"    5", "  700", "    5"}));
  EXPECT_EQ(app().p500CodePos, 3);
}

TEST_F(ChartHandoverTest, AnAliasThatIsNotOpenGivesAnEmptyList) {
  app().p500CodeAry = {"stale"};
  app().p500CodePos = 7;
  STM500CHART("    5", "PRN999");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(opened_[0].list.empty());
  EXPECT_EQ(opened_[0].position, 0);
}

}  // namespace
}  // namespace common
