#pragma once

#include <string>
#include <vector>

#include "platform/kit/group_manager.h"
#include "platform/kit/y_up_geometry.h"

namespace kit {

// One list of the two-list picker: where it stands, the values of its rows (row i shows value i)
// and its marked rows. The values are what the picker moves and returns; the shown rows follow.
struct PickListBox {
  Rect rect;
  std::vector<std::string> values;
  std::vector<int> marked;  // 0-based row numbers, ascending
};

// The two-list picker's contents without widgets: values on offer in the left list, chosen ones
// in the right list, and between them a column of two buttons that move the marked rows.
//
// Layout of a pick list w x h (y up), with lw = (w - 56) / 2 and lh = h - 22:
//   across: margin 2 | left list lw | gap 12 | buttons 28 | gap 12 | right list lw | margin 2
//   up:     margin 2 | list lh | gap 2 | caption 16 | margin 2
// The button column is centred in the stretch from 2 to h - 16, beside the lists.
class PickListModel {
 public:
  // Parts of `groupMgr`: "->" on top, "<-" below it.
  static constexpr int kToRight = 1;
  static constexpr int kToLeft = 2;
  static constexpr Size kButtonSize{28, 28};
  static constexpr double kCaptionHeight = 16;

  // init: a vertical group for the buttons, captions 16 high at {0, 0}, empty lists.
  PickListModel();

  // Adds the two buttons to the group and lays the parts out at the current size.
  PickListModel& create();
  // Places the pick list in its parent (its lower-left corner).
  PickListModel& setPos(Point position);
  // Takes the size and lays the parts out for it.
  PickListModel& setSize(Size size);
  Point currentPos() const { return pos_; }
  Size currentSize() const { return size_; }
  // The button column's minimum plus room for two lists of 40 x 54 and their captions: 136 x 76.
  Size minSize() const;

  // "->" can be pressed while the left list has rows, "<-" while the right list has rows;
  // marks play no part.
  PickListModel& checkButtonState();
  // REQUIRES: part is kToRight or kToLeft.
  bool buttonEnabled(int part) const { return enabled_[part - 1]; }

  // Moves the marked rows of `source` (every row with `moveAll`) below the last marked row of
  // `target` (to its top when none is marked), keeping their order. Afterwards the source marks
  // the row that took the place of the first row moved (its last row when that place is past the
  // end), and the target marks only the last row moved in (or, with nothing moved, only its last
  // marked row).
  PickListModel& transferItems(PickListBox& source, PickListBox& target, bool moveAll = false);
  PickListModel& transferItems() { return transferItems(leftListBox, rightListBox); }

  // Offers `values` in the left list and empties the right list; nothing is marked.
  void setData(std::vector<std::string> values);
  // The right list's values in its order.
  std::vector<std::string> getData() const { return rightListBox.values; }

  GroupManager groupMgr;
  Rect leftText;
  Rect rightText;
  PickListBox leftListBox;
  PickListBox rightListBox;

 private:
  Point pos_;
  Size size_;
  bool enabled_[2] = {false, false};
};

}  // namespace kit
