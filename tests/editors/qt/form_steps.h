#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "platform/kit/generated_screen.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"

// What the window tests of the editors' forms do and wait for.
namespace testing_support {

// The window of `screen` waits for the user in `w`.
inline bool waitingIn(const kit::FormScreen& screen, QWidget* w) {
  kit::WaitLevel* level = screen.oWin ? kit::WaitLevel::innermost(*screen.oWin) : nullptr;
  return level != nullptr && !level->finished() && kit::widgetOf(*screen.oWin) == w;
}

// The form of `screen` waits with the focus in its edit field `id`.
inline std::function<bool(QWidget*)> typingIn(kit::FormScreen& screen, const char* id) {
  return [&screen, id](QWidget* w) {
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return waitingIn(screen, w) && focus != nullptr &&
           focus->objectName() == QString::fromLatin1(id);
  };
}

// Clears the field that has the focus, types `text` into it and leaves it with Tab.
inline void typeAndTab(const QString& text) {
  QWidget* w = QApplication::activeModalWidget();
  postKey(w, Qt::Key_A, {}, Qt::ControlModifier);
  postText(w, text);
  postKey(w, Qt::Key_Tab);
}

}  // namespace testing_support
