/*
 * Tests STM500CHART, which hands a chart the codes of a browsed result table and the place of the
 * chosen code among them. The fixture creates PRN610 with codes 5, 700 and 5 and opens it in the
 * context's workspace. It also replaces chartWindowHook with a recorder that notes what the chart
 * would see when it opens: the code, app().p500CodeAry, app().p500CodePos and the table's current
 * record. The cases vary the starting record, the index order, whether a hook exists, the alias
 * and, through a running browse, the filtered rows. TearDown restores the hook, the application
 * state and the open tables.
 */
#include "common/chart_handover.h"

#include <gtest/gtest.h>

#include "common/app_state.h"
#include "platform/kit/browse.h"
#include "platform/kit/context.h"
#include "platform/kit/generated_screen.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/dbf_file.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace common {
namespace {

// A result table PRN610 with the codes 5, 700 and 5 in record order, open in the context's
// workspace.
class ChartHandoverTest : public ::testing::Test {
 protected:
  // STCODE is numeric and five wide, so the codes read back as "    5" and "  700". The cases
  // below match codes with those blanks.
  void SetUp() override {
    auto schema = xbase::Schema::make({{"STCODE", xbase::FieldType::kNumeric, 5, 0},
                                       {"STNAME", xbase::FieldType::kCharacter, 10, 0}})
                      .value();
    ASSERT_TRUE(xbase::DbfFile::create(dir_.file("PRN610.DBF"), schema).ok());
    auto opened = context_.workspace().open(dir_.file("PRN610"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(opened.ok());
    area_ = opened.value();
    // The table starts empty, so these three appends become records 1, 2 and 3.
    for (int code : {5, 700, 5}) {
      ASSERT_TRUE(area_->append().ok());
      ASSERT_TRUE(area_->replace("STCODE", code).ok());
    }
    // Both the hook and app() are changed by the tests, so they are saved here and put back in
    // TearDown.
    savedHook_ = chartWindowHook();
    savedApp_ = app();
    // Records the state at the moment the chart would open. The recno shows where the table stood
    // during the hand-over, not only after it.
    chartWindowHook() = [this](const std::string& code) {
      opened_.push_back({code, app().p500CodeAry, app().p500CodePos, area_->recno()});
    };
  }
  void TearDown() override {
    chartWindowHook() = savedHook_;
    app() = savedApp_;
    context_.workspace().closeAll();
  }

  std::function<void(const std::string&)> savedHook_;
  AppState savedApp_;

  // One entry for each call of the hook. Each case expects exactly one.
  struct ChartOpened {
    std::string code;
    std::vector<std::string> list;
    int position;
    uint32_t recno;  // of the browsed table while the chart runs
  };

  testing_support::TempDir dir_;
  kit::Context context_;
  // Declared after context_, so it is built after it and destroyed before it.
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
  // "    5" matches records 1 and 3, and the later one wins, giving 3. "  700" matches only record
  // 2. When nothing matches, as with "  999" or "5" without its padding, the position stays on the
  // current row: 3 and 2 here.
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
    // The walk over the table moves the record pointer, yet the table is back on its starting
    // record both while the chart runs and afterwards.
    EXPECT_EQ(opened_[0].recno, c.current);
    EXPECT_EQ(area_->recno(), c.current);
  }
}

TEST_F(ChartHandoverTest, WalksTheBrowseInItsIndexOrder) {
  // Ordered by STR(STCODE,5)+STNAME, the rows come as "    5", "    5", "  700". Record 2 is
  // therefore third, so the position is 3 even though its record number is 2.
  ASSERT_TRUE(area_->createIndex(dir_.file("PRN6101"), "STR(STCODE,5)+STNAME").ok());
  ASSERT_TRUE(area_->goTo(2).ok());
  STM500CHART("  700", "prn610");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].list, (std::vector<std::string>{"    5", "    5", "  700"}));
  EXPECT_EQ(opened_[0].position, 3);
  EXPECT_EQ(area_->recno(), 2u);
}

TEST_F(ChartHandoverTest, WithoutAChartTheListIsStillHandedOver) {
  // With no hook the list and the position are still written to app(), replacing the stale list.
  chartWindowHook() = nullptr;
  app().p500CodeAry = {"stale"};
  ASSERT_TRUE(area_->goTo(1).ok());
  STM500CHART("    5", "PRN610");
  EXPECT_EQ(app().p500CodeAry, (std::vector<std::string>{"    5", "  700", "    5"}));
  EXPECT_EQ(app().p500CodePos, 3);
}

// PRN999 is not open. The hook is still called, with an empty list and position 0, replacing the
// stale list and the stale 7.
TEST_F(ChartHandoverTest, AnAliasThatIsNotOpenGivesAnEmptyList) {
  app().p500CodeAry = {"stale"};
  app().p500CodePos = 7;
  STM500CHART("    5", "PRN999");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(opened_[0].list.empty());
  EXPECT_EQ(opened_[0].position, 0);
}

// A result browse over PRN610 in the order of its names, whose chart action hands over the
// current row's code.
class ResultBrowse : public kit::ListScreen {
 public:
  // TESTCHRT names this list screen; table() tells it to browse PRN610.
  ResultBrowse() : ListScreen("TESTCHRT") {}
  std::string table() const override { return "PRN610"; }

 protected:
  std::vector<std::pair<std::string, int>> tables() const override { return {}; }
  // Builds one grid over PRN610 with a five-wide code column and two menu entries. The chart entry
  // formats the current STCODE with str(…, 5, 0), the same padding the list holds, so the code
  // finds its own row.
  std::unique_ptr<kit::Window> build() override {
    auto w = kit::TBBRWNEW(kit::GridRect{2, 2, 20, 40}, kit::WindowType::kList, table());
    kit::TBADDCOLUMN(
        *w, kit::Column{kit::fieldBlock("PRN610", "STCODE"), 5, "STCODE", "Code", "99999"});
    auto state = stateBlock();
    kit::DFMENUADD(*w, kit::menuEntry(
                           "11", "Chart", "chart",
                           [] {
                             STM500CHART(
                                 xbase::str(kit::fieldValue("PRN610", "STCODE").number(), 5, 0),
                                 "PRN610");
                           },
                           "", "", state));
    // Setting lBreak is what ends the browse when the exit entry is chosen.
    kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
    return w;
  }
};

// The browse shows the rows whose name begins with "A" and whose code is not 900: the chart gets
// those rows alone, in the browse's order, and the browse keeps its row.
TEST_F(ChartHandoverTest, HandsOverTheRowsTheRunningBrowseShows) {
  // Records 1 to 3 already exist and only get names; rows 4 to 6 are appended. The result is
  // records 1 A1/5, 2 B1/700, 3 A2/5, 4 A3/800, 5 A4/900 and 6 C1/950.
  const std::vector<std::pair<int, const char*>> rows = {{5, "A1"},   {700, "B1"}, {5, "A2"},
                                                         {800, "A3"}, {900, "A4"}, {950, "C1"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i >= 3) {
      ASSERT_TRUE(area_->append().ok());
      ASSERT_TRUE(area_->replace("STCODE", rows[i].first).ok());
    } else {
      ASSERT_TRUE(area_->goTo(static_cast<uint32_t>(i + 1)).ok());
    }
    ASSERT_TRUE(area_->replace("STNAME", std::string(rows[i].second)).ok());
  }
  ASSERT_TRUE(area_->commit().ok());
  // The name index orders the browse as A1, A2, A3, A4, B1, C1.
  ASSERT_TRUE(area_->createIndex(dir_.file("PRN6101"), "STNAME").ok());
  kit::TestDriver driver;
  // The scripted user picks "chart" on the first row and then leaves with Esc.
  driver.script.act("chart");
  driver.script.act("esc");
  ResultBrowse browse;
  // The "A" and the condition against code 900 leave A1, A2 and A3, that is, records 1, 3 and 4.
  // Their codes are "    5", "    5" and "  800". The last "    5" is the second of them, so the
  // position is 2.
  EXPECT_TRUE(browse.EXE(
      1, [] { return std::string("A"); },
      [this] { return area_->field("STCODE")->number() != 900; }));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].code, "    5");
  EXPECT_EQ(opened_[0].list, (std::vector<std::string>{"    5", "    5", "  800"}));
  EXPECT_EQ(opened_[0].position, 2);
  EXPECT_EQ(opened_[0].recno, 1u);
  const kit::WindowSnapshot& shown = driver.script.last();
  // The browse is still on its first row, record 1, and shows only the three rows that passed.
  ASSERT_EQ(shown.currentRow, 0);
  EXPECT_EQ(shown.rows[0].recno, 1u);
  EXPECT_EQ(shown.rows.size(), 3u);
}

}  // namespace
}  // namespace common
