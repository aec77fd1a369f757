#pragma once

#include <string>
#include <vector>

#include "platform/kit/group_manager.h"
#include "platform/kit/picklist_model.h"
#include "platform/kit/y_up_geometry.h"

namespace kit {

// The two-list picker's dialog without widgets: in a drawing area W x H (y up) the row of the
// "Ok" and "Cancel" buttons, centred in the stretch from 12 to W - 12 at y 12, and the pick list
// at {12, 48} of W - 24 x H - 60: margins of 12 left, right and top, a band of 48 at the foot.
class PicklistDialogModel {
 public:
  // Parts of `groupMgr`.
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
  static constexpr Size kButtonSize{72, 24};
  // The dialog's size when it is made.
  static constexpr Size kDefaultSize{400, 450};

  // init: the button row (72 x 24 parts) and an empty pick list; nothing selected.
  PicklistDialogModel();

  // Adds the two buttons and the pick list's parts, places them, takes the minimum size and lays
  // the contents out for a drawing area of `area`.
  PicklistDialogModel& create(Size area);
  // Lays the contents out for a drawing area of `area`.
  PicklistDialogModel& resize(Size area);
  // The smallest drawing area: the pick list's minimum plus the margins and the button band,
  // and never less than the button row: 160 x 136.
  Size minSize() const { return minSize_; }

  // "Ok" takes the right list's values as the result; "Cancel" leaves none.
  void okPressed() { selectedItems = pickList.getData(); }
  void cancelPressed() { selectedItems.clear(); }

  GroupManager groupMgr;
  PickListModel pickList;
  std::vector<std::string> selectedItems;

 private:
  Size minSize_;
};

// The offset that centres a window of `size` on one of `reference` size: half the difference in
// each coordinate, truncated toward zero (negative when the window is the larger).
Point CENTERPOS(Size size, Size reference);

}  // namespace kit
