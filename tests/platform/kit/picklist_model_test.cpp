/*
 * Checks the two-list pick model. It covers the layout of the left and right list boxes, with
 * captions below and two move buttons in a column between them, and its minimum size. It also
 * covers how transferItems moves marked rows between the lists and marks them again, and which
 * buttons are enabled. setData offers new values on the left and empties the right; getData
 * returns the right list's values.
 */
#include "platform/kit/picklist_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit {
namespace {

using Values = std::vector<std::string>;
using Rows = std::vector<int>;

// Default traced: each list is (376 - 56) / 2 = 160 wide and 330 - 22 = 308 high, and the right
// list starts at 160 + 54 = 214. The buttons stand at x = 160 + 14 = 174. Their column, 28 + 24 +
// 28 = 80 high, is centred in 308 + 4 = 312 from 2, so the upper button starts at 118 and the
// lower at 118 + 52 = 170.
TEST(PickListModelTest, LayoutPlacesListsCaptionsAndTheButtonColumn) {
  struct Case {
    const char* name;
    Size size;
    double lw, lh;
    double rightX;
    double toRightY, toLeftY;  // "->" on top of "<-"
  };
  const Case cases[] = {
      // The column is centred in 312 from 2 with the largest gap, 24.
      {"Default", {376, 330}, 160, 308, 214, 170, 118},
      // No free space: the column touches and is centred in 58 from 2.
      {"Minimum", {136, 76}, 40, 54, 94, 31, 3},
      // Odd width: the lists take half pixels; free 281 - 56 - 2 = 223 gives the gap 24.
      {"OddWidth", {377, 299}, 160.5, 277, 214.5, 154.5, 102.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickListModel model;
    model.create();
    model.setSize(c.size);
    EXPECT_EQ(model.currentSize(), c.size);
    EXPECT_EQ(model.leftListBox.rect, (Rect{{2, 2}, {c.lw, c.lh}}));
    EXPECT_EQ(model.leftText, (Rect{{2, c.lh + 4}, {c.lw, 16}}));
    EXPECT_EQ(model.rightListBox.rect, (Rect{{c.rightX, 2}, {c.lw, c.lh}}));
    EXPECT_EQ(model.rightText, (Rect{{c.rightX, c.lh + 4}, {c.lw, 16}}));
    EXPECT_EQ(model.groupMgr.part(PickListModel::kToRight),
              (Rect{{c.lw + 14, c.toRightY}, {28, 28}}));
    EXPECT_EQ(model.groupMgr.part(PickListModel::kToLeft),
              (Rect{{c.lw + 14, c.toLeftY}, {28, 28}}));
  }
}

// 136 = 40 + 56 + 40 wide and 76 = 54 + 22 high, the sizes of the Minimum layout case.
TEST(PickListModelTest, MinimumSizeIsTheButtonColumnWithRoomForTwoLists) {
  PickListModel model;
  model.create();
  EXPECT_EQ(model.minSize(), (Size{136, 76}));
}

// Marked rows go in after the target's last mark, or at its top when it has none, and the target
// is then marked on the last row moved. The source is marked at the index of the first row moved,
// clipped to its new end, or left unmarked once it is empty.
TEST(PickListModelTest, TransfersMoveMarkedRowsBelowTheTargetsLastMarkAndMarkAgain) {
  // Each step marks rows, presses a button and looks at both lists; the marks a step leaves
  // stay for the next one unless it sets its own.
  struct Step {
    const char* name;
    Rows markLeft;  // empty: keep the marks as they are
    Rows markRight;
    bool toRight;
    Values left;
    Rows leftMarked;
    Values right;
    Rows rightMarked;
  };
  // Step two traced: "a" is marked on the left, and the right's last mark is "d" at row 1. So "a"
  // goes in at row 2 and becomes the right's mark, while the left's mark stays at row 0, where "a"
  // stood.
  const Step steps[] = {
      {"RowsTwoAndFourToAnEmptyRight", {1, 3}, {}, true, {"a", "c", "e"}, {1}, {"b", "d"}, {1}},
      {"FirstRowGoesBelowTheMarkedD", {0}, {}, true, {"c", "e"}, {0}, {"b", "d", "a"}, {2}},
      {"LastRowLeavesTheNewLastMarked", {1}, {}, true, {"c"}, {0}, {"b", "d", "a", "e"}, {3}},
      {"BackLeftBelowMarkedC", {}, {0, 2}, false, {"c", "b", "a"}, {2}, {"d", "e"}, {0}},
      {"LastLeftRowEmptiesTheList", {0, 1, 2}, {}, true, {}, {}, {"d", "c", "b", "a", "e"}, {3}},
  };
  PickListModel model;
  model.create();
  model.setData({"a", "b", "c", "d", "e"});
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // An empty mark list in a step means "keep", so the table cannot clear marks.
    if (!s.markLeft.empty()) {
      model.leftListBox.marked = s.markLeft;
    }
    if (!s.markRight.empty()) {
      model.rightListBox.marked = s.markRight;
    }
    if (s.toRight) {
      model.transferItems(model.leftListBox, model.rightListBox);
    } else {
      model.transferItems(model.rightListBox, model.leftListBox);
    }
    EXPECT_EQ(model.leftListBox.values, s.left);
    EXPECT_EQ(model.leftListBox.marked, s.leftMarked);
    EXPECT_EQ(model.rightListBox.values, s.right);
    EXPECT_EQ(model.rightListBox.marked, s.rightMarked);
  }
  EXPECT_EQ(model.getData(), (Values{"d", "c", "b", "a", "e"}));
}

// With no mark on the right, "y" and "z" go in above "p", and the mark lands on "z" at row 1. The
// left's mark, first set at row 1 where "y" stood, is clipped to row 0, its only row.
TEST(PickListModelTest, UnmarkedTargetTakesTheMovedRowsAtItsTop) {
  PickListModel model;
  model.setData({"x", "y", "z"});
  model.rightListBox.values = {"p", "q"};
  model.leftListBox.marked = {1, 2};
  // The call without arguments moves from the left list to the right one, as the results show.
  model.transferItems();
  EXPECT_EQ(model.rightListBox.values, (Values{"y", "z", "p", "q"}));
  EXPECT_EQ(model.rightListBox.marked, (Rows{1}));
  EXPECT_EQ(model.leftListBox.values, (Values{"x"}));
  EXPECT_EQ(model.leftListBox.marked, (Rows{0}));
}

// Nothing is marked on the left, so nothing moves, yet the right's marks {0, 1} shrink to its last
// mark, 1. With no marks, the right stays unmarked.
TEST(PickListModelTest, NothingMarkedMovesNothingButReducesTheTargetsMarksToItsLast) {
  PickListModel model;
  model.setData({"a", "b"});
  model.rightListBox.values = {"p", "q", "r"};
  model.rightListBox.marked = {0, 1};
  model.transferItems();
  EXPECT_EQ(model.leftListBox.values, (Values{"a", "b"}));
  EXPECT_TRUE(model.leftListBox.marked.empty());
  EXPECT_EQ(model.rightListBox.values, (Values{"p", "q", "r"}));
  EXPECT_EQ(model.rightListBox.marked, (Rows{1}));

  model.rightListBox.marked.clear();
  model.transferItems();
  EXPECT_TRUE(model.rightListBox.marked.empty());
}

TEST(PickListModelTest, MoveAllEmptiesTheSourceWithoutMarks) {
  PickListModel model;
  model.setData({"a", "b", "c"});
  model.leftListBox.marked = {1};
  model.rightListBox.values = {"p", "q"};
  model.rightListBox.marked = {0};
  // Moving everything ignores the left's mark on "b". All three rows go in after the right's mark
  // on "p", and "c", the last row moved, is marked at row 3.
  model.transferItems(model.leftListBox, model.rightListBox, true);
  EXPECT_TRUE(model.leftListBox.values.empty());
  EXPECT_TRUE(model.leftListBox.marked.empty());
  EXPECT_EQ(model.rightListBox.values, (Values{"p", "a", "b", "c", "q"}));
  EXPECT_EQ(model.rightListBox.marked, (Rows{3}));
}

// Duplicates and order are kept as given.
TEST(PickListModelTest, MovedValuesAreNeitherSortedNorCheckedForDuplicates) {
  PickListModel model;
  model.setData({"b", "a", "b"});
  model.leftListBox.marked = {0, 1, 2};
  model.transferItems();
  EXPECT_EQ(model.getData(), (Values{"b", "a", "b"}));
}

// Each move button is enabled while its source list has rows: the move right needs left rows, and
// the move left needs right rows.
TEST(PickListModelTest, ButtonsFollowWhetherEachListHasRows) {
  PickListModel model;
  model.create();
  model.setData({});
  EXPECT_FALSE(model.buttonEnabled(PickListModel::kToRight));
  EXPECT_FALSE(model.buttonEnabled(PickListModel::kToLeft));

  model.setData({"a", "b"});
  EXPECT_TRUE(model.buttonEnabled(PickListModel::kToRight));
  EXPECT_FALSE(model.buttonEnabled(PickListModel::kToLeft));

  model.leftListBox.marked = {0};
  model.transferItems();
  EXPECT_TRUE(model.buttonEnabled(PickListModel::kToRight));
  EXPECT_TRUE(model.buttonEnabled(PickListModel::kToLeft));

  model.leftListBox.marked = {0};
  model.transferItems();
  EXPECT_FALSE(model.buttonEnabled(PickListModel::kToRight));
  EXPECT_TRUE(model.buttonEnabled(PickListModel::kToLeft));

  model.rightListBox.marked = {0, 1};
  model.transferItems(model.rightListBox, model.leftListBox);
  EXPECT_TRUE(model.buttonEnabled(PickListModel::kToRight));
  EXPECT_FALSE(model.buttonEnabled(PickListModel::kToLeft));
}

TEST(PickListModelTest, SetDataOffersTheValuesAgainAndEmptiesTheChoice) {
  PickListModel model;
  model.setData({"a", "b"});
  model.leftListBox.marked = {0};
  model.transferItems();
  // setData also empties the right list, so getData, which reads that list, comes back empty.
  model.setData({"x", "y"});
  EXPECT_EQ(model.leftListBox.values, (Values{"x", "y"}));
  EXPECT_TRUE(model.leftListBox.marked.empty());
  EXPECT_TRUE(model.rightListBox.values.empty());
  EXPECT_TRUE(model.rightListBox.marked.empty());
  EXPECT_TRUE(model.getData().empty());
  EXPECT_FALSE(model.buttonEnabled(PickListModel::kToLeft));
}

}  // namespace
}  // namespace kit
