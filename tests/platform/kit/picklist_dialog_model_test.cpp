/*
 * Checks the pick-list dialog model: a row of OK and Cancel buttons across the top, with an
 * embedded pick list filling the area below it. The dialog's selection is taken from the pick
 * list's right-hand list on OK and emptied on Cancel. CENTERPOS is checked as half the difference
 * of two sizes.
 */
#include "platform/kit/picklist_dialog_model.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(PicklistDialogModelTest, MinimumDrawingAreaIsThePickListsPlusMarginsAndButtonBand) {
  PicklistDialogModel dialog;
  dialog.create(PicklistDialogModel::kDefaultSize);
  EXPECT_EQ(dialog.minSize(), (Size{160, 136}));
}

// Default traced: the width 400 less a 12 margin on each side leaves 376 for the pick list. Two
// 72-wide buttons with a 24 gap make a 168 row, placed at (400 - 168) / 2 = 116, with Cancel at
// 116 + 96 = 212. The height is 390 - 48 - 12 = 330.
TEST(PicklistDialogModelTest, ResizeCentresTheButtonRowAndGivesThePickListTheRest) {
  struct Case {
    const char* name;
    Size area;
    double okX, cancelX;
    Size pickList;
  };
  const Case cases[] = {
      {"Default", {400, 390}, 116, 212, {376, 330}},
      // The row is wider than the stretch: it starts at 12 and reaches past the right margin.
      {"Minimum", {160, 136}, 12, 84, {136, 76}},
      {"Wide", {801, 500}, 316.5, 412.5, {777, 440}},
  };
  PicklistDialogModel dialog;
  dialog.create(PicklistDialogModel::kDefaultSize);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.resize(c.area);
    EXPECT_EQ(dialog.groupMgr.part(PicklistDialogModel::kOk), (Rect{{c.okX, 12}, {72, 24}}));
    EXPECT_EQ(dialog.groupMgr.part(PicklistDialogModel::kCancel),
              (Rect{{c.cancelX, 12}, {72, 24}}));
    EXPECT_EQ(dialog.pickList.currentPos(), (Point{12, 48}));
    EXPECT_EQ(dialog.pickList.currentSize(), c.pickList);
  }
  // The pick list lays itself out for its new size.
  dialog.resize({400, 390});
  EXPECT_EQ(dialog.pickList.rightListBox.rect, (Rect{{214, 2}, {160, 308}}));
}

// After one transfer the right list holds only the marked row 1, and that is what OK takes. Cancel
// empties the selection again.
TEST(PicklistDialogModelTest, OkTakesTheRightListAndCancelLeavesNothing) {
  PicklistDialogModel dialog;
  dialog.create(PicklistDialogModel::kDefaultSize);
  dialog.pickList.setData({"S060102.DAT", "S060103.DAT"});
  EXPECT_TRUE(dialog.selectedItems.empty());
  dialog.pickList.leftListBox.marked = {1};
  dialog.pickList.transferItems();
  dialog.okPressed();
  EXPECT_EQ(dialog.selectedItems, std::vector<std::string>{"S060103.DAT"});
  dialog.cancelPressed();
  EXPECT_TRUE(dialog.selectedItems.empty());
}

// Worked: (801 - 400) / 2 = 200.5 becomes 200, and (301 - 400) / 2 = -49.5 becomes -49, toward
// zero rather than down.
TEST(CenterPosTest, HalvesTheDifferenceTruncatingTowardZero) {
  struct Case {
    Size size;
    Size reference;
    Point offset;
  };
  const Case cases[] = {
      {{400, 450}, {801, 600}, {200, 75}},
      {{400, 450}, {301, 300}, {-49, -75}},
      {{400, 450}, {808, 600}, {204, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " on " << c.reference);
    EXPECT_EQ(CENTERPOS(c.size, c.reference), c.offset);
  }
}

}  // namespace
}  // namespace kit
