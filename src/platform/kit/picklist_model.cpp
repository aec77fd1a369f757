/*
 * Lays out and edits the two-list picker. setSize derives the rectangles of both lists, their
 * captions and the button column from one size, and setPos only records the position.
 * transferItems moves rows between the lists and marks them again. create adds the two button
 * parts to the group before the first layout, so it runs once after construction. Every change to
 * the lists ends in checkButtonState, so each button's state follows whether the list it moves
 * from has rows.
 */
#include "platform/kit/picklist_model.h"

#include <algorithm>

namespace kit {

namespace {

constexpr double kMargin = 2;
constexpr double kGap = 12;        // between a list and the button column
constexpr double kCaptionGap = 2;  // between a list and its caption
// Beyond the button column's minimum: two lists of at least 40 with the margins and gaps beside
// it (2 + 40 + 12 + 12 + 40 + 2), and a margin, a caption and a margin above it.
constexpr Size kMinExtra{108, 20};

}  // namespace

PickListModel::PickListModel() : groupMgr(kButtonSize) {
  groupMgr.horizontal = false;
  leftText = rightText = Rect{{0, 0}, {0, kCaptionHeight}};
}

PickListModel& PickListModel::create() {
  groupMgr.addPart();  // "->"
  groupMgr.addPart();  // "<-"
  return setSize(size_);
}

PickListModel& PickListModel::setPos(Point position) {
  pos_ = position;
  return *this;
}

PickListModel& PickListModel::setSize(Size size) {
  size_ = size;
  const double column = kButtonSize.width;
  // Both lists get the same width: a width of 200 gives lw = (200 - 4 - 24 - 28) / 2 = 72.
  const double lw = (size.width - 2 * kMargin - 2 * kGap - column) / 2;
  const double lh = size.height - 2 * kMargin - kCaptionGap - kCaptionHeight;
  // The y axis points up, so the captions stand above the lists: a height of 100 gives lh = 100 -
  // 4 - 2 - 16 = 78, and the captions start at 2 + 78 + 2 = 82.
  const double captionY = kMargin + lh + kCaptionGap;

  leftListBox.rect = {{kMargin, kMargin}, {lw, lh}};
  leftText = {{kMargin, captionY}, {lw, kCaptionHeight}};

  groupMgr.setPos({kMargin + lw + kGap, kMargin});
  groupMgr.center(size.height - kMargin - kCaptionHeight, kMargin);

  const double rightX = kMargin + lw + kGap + column + kGap;
  rightListBox.rect = {{rightX, kMargin}, {lw, lh}};
  rightText = {{rightX, captionY}, {lw, kCaptionHeight}};
  return *this;
}

Size PickListModel::minSize() const {
  return groupMgr.minSize().value_or(Size{}) + kMinExtra;
}

PickListModel& PickListModel::checkButtonState() {
  enabled_[kToRight - 1] = !leftListBox.values.empty();
  enabled_[kToLeft - 1] = !rightListBox.values.empty();
  return *this;
}

PickListModel& PickListModel::transferItems(PickListBox& source, PickListBox& target,
                                            bool moveAll) {
  std::vector<std::string> moved;
  if (moveAll) {
    moved.swap(source.values);
    source.marked.clear();
  } else if (!source.marked.empty()) {
    // Taken before the marks are cleared; the marks ascend, so the front is the lowest row moved.
    const int firstRemoved = source.marked.front();
    for (int row : source.marked) {
      moved.push_back(source.values[row]);
    }
    // Erasing from the highest row down keeps the lower row numbers valid: marks {1, 3} in rows
    // 0..4 erase row 3, then row 1, and leave rows 0, 2 and 4.
    for (auto row = source.marked.rbegin(); row != source.marked.rend(); ++row) {
      source.values.erase(source.values.begin() + *row);
    }
    source.marked.clear();
    if (!source.values.empty()) {
      // With 5 rows and marks {3, 4}, 3 rows are left and min(3, 2) = 2 marks the new last row.
      source.marked.push_back(std::min(firstRemoved, static_cast<int>(source.values.size()) - 1));
    }
  }

  // Insert below the target's last marked row, or at its top.
  int insertAt = 0;
  int mark = -1;
  if (!target.marked.empty()) {
    mark = target.marked.back();
    insertAt = mark + 1;
  }
  target.marked.clear();
  target.values.insert(target.values.begin() + insertAt, moved.begin(), moved.end());
  // When nothing moved, the mark stays on the target's old last mark, or at -1 when it had none,
  // so nothing is marked.
  if (!moved.empty()) {
    mark = insertAt + static_cast<int>(moved.size()) - 1;
  }
  if (mark >= 0) {
    target.marked.push_back(mark);
  }
  return checkButtonState();
}

void PickListModel::setData(std::vector<std::string> values) {
  leftListBox.values = std::move(values);
  leftListBox.marked.clear();
  rightListBox.values.clear();
  rightListBox.marked.clear();
  checkButtonState();
}

}  // namespace kit
