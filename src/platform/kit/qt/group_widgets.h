#pragma once

#include <functional>
#include <vector>

class QPushButton;
class QString;
class QWidget;

namespace kit {

class GroupManager;

// The widgets of a GroupManager's parts, in the order of its parts: the model adds the parts,
// this makes a widget for each and moves the widgets where the group puts their parts.
class GroupWidgets {
 public:
  // `group` and `parent` outlive this object; the widgets are children of `parent`.
  GroupWidgets(GroupManager& group, QWidget* parent) : group_(group), parent_(parent) {}

  // A push button for the group's next part that has no widget yet, at that part's place and
  // size, running `action` when pressed. REQUIRES: the group has more parts than widgets. Without a
  // tab stop the Tab key passes it by; without pointer focus a click on it leaves the keyboard
  // focus where it was.
  QPushButton* createButton(const QString& caption, std::function<void()> action,
                            bool tabStop = true, bool pointerFocus = true);

  // Widget of part n (1-based).
  QWidget* part(int n) const { return parts_[n - 1]; }
  // Moves and sizes every widget to its part of the group.
  void place() const;

 private:
  GroupManager& group_;
  QWidget* parent_;
  std::vector<QWidget*> parts_;
};

}  // namespace kit
