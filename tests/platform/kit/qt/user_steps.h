#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace testing_support {

// Posts a left click (press and release) to `receiver` at `local`, `global` on the screen.
inline void postClickTo(QObject* receiver, QPointF local, QPointF global) {
  QCoreApplication::postEvent(
      receiver, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      receiver, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier));
}

// Posts a left click at the point `local` of `w`, as the window system would deliver it.
inline void postClickAt(QWidget* w, QPointF local) {
  postClickTo(w, local, w->mapToGlobal(local));
}

// Posts a left click in the middle of `w`.
inline void postClick(QWidget* w) {
  postClickAt(w, QPointF(w->width() / 2.0, w->height() / 2.0));
}

// Posts a left click in the middle of `w` to its top-level window, as the window system delivers
// a click: the window finds the widget under the pointer.
inline void postWindowClick(QWidget* w) {
  QWidget* top = w->window();
  QPointF local = w->mapTo(top, QPointF(w->width() / 2.0, w->height() / 2.0));
  postClickTo(top->windowHandle(), local, top->mapToGlobal(local));
}

// Posts one key (press and release) to the widget that has the keyboard focus, else to `window`.
inline void postKey(QWidget* window, int key, const QString& text = {},
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// Posts the characters of `text` as typed keys (plain ASCII).
inline void postText(QWidget* window, const QString& text) {
  for (QChar c : text) {
    int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
    postKey(window, key, QString(c));
  }
}

// Leaves the active modal window with Esc: the rescue of steps that failed, so that the code
// under test returns.
inline void leaveWindows() {
  if (QWidget* w = QApplication::activeModalWidget()) {
    postKey(w, Qt::Key_Escape);
  }
}

// True when `w` is one of the kit's message or question boxes; boxText() is its message.
inline bool isKitBox(QWidget* w) {
  return w->objectName() == QStringLiteral("kitBox");
}
inline QString boxText(QWidget* w) {
  auto* label = w->findChild<QLabel*>(QStringLiteral("kitBoxText"));
  return label != nullptr ? label->text() : QString();
}

// What a user does to the application-modal window of the code under test, one step after the
// other, from inside the event loops that code runs. Each step waits until its condition holds
// on the active modal window, then acts on it. A step that does not become ready in about five
// seconds fails the test, and so does code under test that still runs five seconds after the
// last step; from then on `rescue` runs at every tick, so that it returns instead of hanging.
class UserSteps {
 public:
  using Ready = std::function<bool(QWidget*)>;
  using Act = std::function<void(QWidget*)>;

  // With `window`, the steps wait on and act on the window it gives (a window that is not
  // modal, such as a picture window) instead of the active modal window.
  explicit UserSteps(std::function<void()> rescue = {}, std::function<QWidget*()> window = {})
      : m_rescue(std::move(rescue)), m_window(std::move(window)) {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
  }

  UserSteps& then(std::string what, Ready ready, Act act) {
    m_steps.push_back(Step{std::move(what), std::move(ready), std::move(act)});
    return *this;
  }
  void start() { m_timer.start(); }
  // True when every step ran.
  bool done() const { return m_steps.empty() && !m_failed; }

 private:
  struct Step {
    std::string what;
    Ready ready;
    Act act;
  };

  void tick() {
    if (m_failed) {
      if (m_rescue) {
        m_rescue();
      }
      return;
    }
    if (m_steps.empty()) {
      if (++m_ticks > 500) {
        ADD_FAILURE() << "still running five seconds after the last step";
        m_failed = true;
      }
      return;
    }
    QWidget* w = m_window ? m_window() : QApplication::activeModalWidget();
    if (!m_window && w != nullptr && w->isVisible() && QApplication::activeWindow() != w) {
      w->activateWindow();  // as the window system gives the focus back when a box closes
      return;
    }
    if (w != nullptr && w->isVisible() && m_steps.front().ready(w)) {
      Step step = std::move(m_steps.front());
      m_steps.pop_front();
      m_ticks = 0;
      step.act(w);
      return;
    }
    if (++m_ticks > 500) {
      ADD_FAILURE() << "never ready: " << m_steps.front().what;
      m_failed = true;
    }
  }

  std::deque<Step> m_steps;
  std::function<void()> m_rescue;
  std::function<QWidget*()> m_window;
  QTimer m_timer;
  int m_ticks = 0;
  bool m_failed = false;
};

// The focus is in the editable line field `id`.
inline bool editingField(const char* id) {
  auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return focus != nullptr && focus->objectName() == QLatin1String(id) && !focus->isReadOnly();
}

// The steps of a value refused when its field is left and another one then taken: while the form
// waits in `firstId`, a click on the field `id`; `refused` typed over its text and Enter; the
// error box answered with Enter (its message into `*refusal`); the field cleared, `taken` typed
// and F10.
inline void refusedThenTaken(UserSteps& keys, const char* firstId, const char* id,
                             const QString& refused, const QString& taken, QString* refusal) {
  auto box = std::make_shared<QPointer<QWidget>>();
  keys.then(
      std::string("form: click ") + id, [firstId](QWidget*) { return editingField(firstId); },
      [id](QWidget* w) { postClick(w->findChild<QLineEdit*>(id)); });
  keys.then(
      std::string(id) + ": the refused value, Enter", [id](QWidget*) { return editingField(id); },
      [refused](QWidget* w) {
        postKey(w, Qt::Key_A, {}, Qt::ControlModifier);
        postText(w, refused);
        postKey(w, Qt::Key_Return);
      });
  keys.then("error box: Enter", isKitBox, [box, refusal](QWidget* w) {
    *box = w;
    *refusal = boxText(w);
    postKey(QApplication::activeModalWidget(), Qt::Key_Return);
  });
  keys.then(
      std::string(id) + " again: the value taken, F10",
      [box, id](QWidget*) { return box->isNull() && editingField(id); },
      [taken](QWidget* w) {
        for (int i = 0; i < 4; ++i) {
          postKey(w, Qt::Key_Backspace);
        }
        postText(w, taken);
        postKey(w, Qt::Key_F10);
      });
}

}  // namespace testing_support
