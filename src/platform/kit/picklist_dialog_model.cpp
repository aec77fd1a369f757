#include "platform/kit/picklist_dialog_model.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr double kMargin = 12;
constexpr Point kButtonRowPos{kMargin, kMargin};
// Above the band of the button row: 12 + 24 + 12.
constexpr Point kPickListPos{kMargin, 48};
// The drawing area beyond the pick list: margins left and right, the band and the top margin.
constexpr Size kAroundPickList{2 * kMargin, 48 + kMargin};

}  // namespace

PicklistDialogModel::PicklistDialogModel() : groupMgr(kButtonSize) {}

PicklistDialogModel& PicklistDialogModel::create(Size area) {
  groupMgr.addPart();  // Ok
  groupMgr.addPart();  // Cancel
  pickList.create();
  groupMgr.setPos(kButtonRowPos);
  pickList.setPos(kPickListPos);
  Size contents = pickList.minSize() + kAroundPickList;
  Size row = groupMgr.minSize().value_or(Size{});
  minSize_ = {std::max(contents.width, row.width), std::max(contents.height, row.height)};
  return resize(area);
}

PicklistDialogModel& PicklistDialogModel::resize(Size area) {
  groupMgr.center(area.width - 2 * kMargin, kMargin);
  pickList.setSize({area.width - kAroundPickList.width, area.height - kAroundPickList.height});
  return *this;
}

Point CENTERPOS(Size size, Size reference) {
  return {std::trunc((reference.width - size.width) / 2),
          std::trunc((reference.height - size.height) / 2)};
}

}  // namespace kit
