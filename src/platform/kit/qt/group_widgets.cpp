/*
 * Makes push buttons for a GroupManager's parts and keeps each widget on its part's rectangle. The
 * rectangles are turned from the group's y-up coordinates into Qt's using the parent's current
 * height. Each new button places every widget again, and calling place after the parent resizes
 * moves them to match.
 */
#include "platform/kit/qt/group_widgets.h"

#include <QPushButton>

#include "platform/kit/group_manager.h"
#include "platform/kit/qt/y_up_rect.h"

namespace kit {

QPushButton* GroupWidgets::createButton(const QString& caption, std::function<void()> action,
                                        bool tabStop, bool pointerFocus) {
  auto* button = new QPushButton(caption, parent_);
  Qt::FocusPolicy policy = Qt::NoFocus;
  if (tabStop && pointerFocus) {
    policy = Qt::StrongFocus;
  } else if (tabStop) {
    policy = Qt::TabFocus;
  } else if (pointerFocus) {
    policy = Qt::ClickFocus;
  }
  button->setFocusPolicy(policy);
  // Without auto-default, a focused button does not become the dialog's default for the Enter key.
  button->setAutoDefault(false);
  // The button is the connection's context, so the action is dropped together with the button.
  QObject::connect(button, &QPushButton::clicked, button,
                   [action = std::move(action)] { action(); });
  parts_.push_back(button);
  place();
  return button;
}

void GroupWidgets::place() const {
  const int height = parent_->height();
  for (size_t i = 0; i < parts_.size(); ++i) {
    // Widget i belongs to part i + 1, since the group numbers its parts from 1.
    parts_[i]->setGeometry(toQtRect(group_.part(static_cast<int>(i) + 1), height));
  }
}

}  // namespace kit
