#include "platform/kit/browse.h"

#include <gtest/gtest.h>

#include "platform/kit/context.h"
#include "platform/kit/window.h"
#include "platform/xbase/workspace.h"
#include "test_support.h"

namespace kit {
namespace {

// A child list: rows of stock 5 between rows of stocks 1 and 9, some deleted, walked newest day
// first through the key "CODE+DESCEND(dtos(DAY))" and limited to stock 5 by the window's key.
class BrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xbase::setDeletedHidden(true);
    auto schema = xbase::Schema::make({{"CODE", xbase::FieldType::kCharacter, 5, 0},
                                       {"DAY", xbase::FieldType::kDate, 8, 0},
                                       {"CLOSE", xbase::FieldType::kNumeric, 8, 3}})
                      .value();
    ASSERT_TRUE(xbase::DbfFile::create(dir_.file("DAILY.DBF"), schema).ok());
    area_ = *context_.workspace().open(dir_.file("DAILY"), xbase::ShareMode::kExclusive);
    // Stock 5 on days 1..8; day 3 and day 6 deleted. Stocks 1 and 9 around it.
    add("1", 4, 1.0);
    for (int day = 1; day <= 8; ++day) {
      add("5", day, day * 10.0);
      if (day == 3 || day == 6) {
        ASSERT_TRUE(area_->deleteRecord().ok());
      }
    }
    add("9", 2, 9.0);
    ASSERT_TRUE(area_->createIndex(dir_.file("DAILY1"), "CODE+DESCEND(dtos(DAY))").ok());
    window_ = TBBRWNEW(GridRect{0, 0, 10, 40}, WindowType::kList, "DAILY");
    TBADDCOLUMN(*window_, Column{[this] { return area_->fieldAt(1); }, 10, "DAY", "Day", ""});
    TBADDCOLUMN(*window_,
                Column{[this] { return area_->fieldAt(2); }, 8, "CLOSE", "Close", "9999.999"});
    TBSETKEY(*window_, 1, [] { return std::string("5    "); }, {}, {});
    TBCONFIG(*window_);
  }
  void TearDown() override {
    context_.workspace().closeAll();
    xbase::setDeletedHidden(false);
  }

  void add(const char* code, int day, double close) {
    ASSERT_TRUE(area_->append().ok());
    ASSERT_TRUE(area_->replace("CODE", std::string(code)).ok());
    ASSERT_TRUE(area_->replace("DAY", xbase::Date::fromYmd(2024, 4, day)).ok());
    ASSERT_TRUE(area_->replace("CLOSE", close).ok());
  }
  int day() const { return area_->fieldAt(1).date().day(); }
  std::vector<int> pageDays(int count, int* current) {
    std::vector<int> days;
    for (const Browse::Row& r : window_->browse()->page(count, current)) {
      days.push_back(std::stoi(r.cells[0].substr(0, 2)));
    }
    return days;
  }

  testing_support::TempDir dir_;
  Context context_;
  ContextScope scope_{context_};
  xbase::WorkArea* area_ = nullptr;
  std::unique_ptr<Window> window_;
};

TEST_F(BrowseTest, WalksOnlyTheKeyRangeWithoutDeletedRows) {
  Browse& b = *window_->browse();
  ASSERT_TRUE(b.top().ok());
  std::vector<int> days{day()};
  while (b.skip(1) == 1) {
    days.push_back(day());
  }
  EXPECT_EQ(days, (std::vector<int>{8, 7, 5, 4, 2, 1}));
  EXPECT_EQ(b.skip(1), 0);  // at the end of the range it stays on the last row
  EXPECT_EQ(day(), 1);
  EXPECT_EQ(b.skip(-100), -5);
  EXPECT_EQ(day(), 8);
  ASSERT_TRUE(b.bottom().ok());
  EXPECT_EQ(day(), 1);
}

TEST_F(BrowseTest, PageKeepsTheCursorRowAndFillsFromAbove) {
  Browse& b = *window_->browse();
  ASSERT_TRUE(b.top().ok());
  int current = -1;
  EXPECT_EQ(pageDays(4, &current), (std::vector<int>{8, 7, 5, 4}));
  EXPECT_EQ(current, 0);
  b.skip(2);  // on day 5, the third row of the page
  EXPECT_EQ(pageDays(4, &current), (std::vector<int>{8, 7, 5, 4}));
  EXPECT_EQ(current, 2);
  b.skip(3);  // on day 1: the page scrolls so that the cursor stays on its last row
  EXPECT_EQ(pageDays(4, &current), (std::vector<int>{5, 4, 2, 1}));
  EXPECT_EQ(current, 3);
  EXPECT_EQ(day(), 1);  // reading the page leaves the table where it was
  // A page larger than the range shows the whole range.
  EXPECT_EQ(pageDays(10, &current), (std::vector<int>{8, 7, 5, 4, 2, 1}));
  EXPECT_EQ(current, 5);
}

TEST_F(BrowseTest, CellsFollowColumnPicturesAndWidths) {
  ASSERT_TRUE(window_->browse()->top().ok());
  Browse::Row row = window_->browse()->currentRow();
  EXPECT_EQ(row.cells, (std::vector<std::string>{"08/04/2024", "  80.000"}));
}

TEST_F(BrowseTest, EraseMovesToTheNextRowOrTheOneBefore) {
  Browse& b = *window_->browse();
  ASSERT_TRUE(b.top().ok());
  b.skip(1);  // day 7
  ASSERT_TRUE(area_->deleteRecord().ok());
  TBETR(*window_);
  EXPECT_EQ(day(), 5);
  ASSERT_TRUE(b.bottom().ok());  // day 1, the last of the range
  ASSERT_TRUE(area_->deleteRecord().ok());
  TBETR(*window_);
  EXPECT_EQ(day(), 2);
}

TEST_F(BrowseTest, FilterAndEmptyRange) {
  window_->W_FILTER = [this] { return area_->fieldAt(2).number() >= 40; };
  Browse& b = *window_->browse();
  ASSERT_TRUE(b.top().ok());
  std::vector<int> days{day()};
  while (b.skip(1) == 1) {
    days.push_back(day());
  }
  EXPECT_EQ(days, (std::vector<int>{8, 7, 5, 4}));
  // A key no row has: the browse is empty and the table stands at its end.
  TBSETKEY(*window_, 0, [] { return std::string("7    "); }, {}, {});
  ASSERT_TRUE(b.top().ok());
  EXPECT_TRUE(b.empty());
  EXPECT_TRUE(area_->eof());
  int current = 0;
  EXPECT_TRUE(b.page(5, &current).empty());
  EXPECT_EQ(current, -1);
}

}  // namespace
}  // namespace kit
