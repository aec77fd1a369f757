/*
 * Routes a window's keys, focus steps, close requests, resizes and watched children's mouse
 * presses to the host's std::function hooks, and falls back to QWidget's own handling when a hook
 * is unset or returns false. Children are tagged with dynamic properties and get this widget as
 * their event filter, and eventFilter reads those tags to decide which hooks an event reaches. The
 * menu bar kept in m_bar is taken out of its keyboard mode through leaveMenuBar, either by a press
 * on a tagged child or by a key the bar lets go.
 */
#include "platform/kit/qt/host_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>

namespace kit {
namespace {

// The properties of a child whose mouse presses are reported, and of one whose arrow keys go to
// the host first.
constexpr const char* kClicks = "kitWatchClicks";
constexpr const char* kArrowKeys = "kitArrowKeys";
constexpr const char* kPresses = "kitPresses";

}  // namespace

bool HostWidget::focusNextPrevChild(bool next) {
  // A hook that returns true ends the step here, so Qt does not move the focus as well.
  if (onFocusStep && onFocusStep(next)) {
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

void HostWidget::keyPressEvent(QKeyEvent* event) {
  if (!onKey || !onKey(event)) {
    QWidget::keyPressEvent(event);
  }
}

void HostWidget::closeEvent(QCloseEvent* event) {
  if (onClose && onClose()) {
    // Ignoring the event keeps the window open; the host ends it later.
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void HostWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResized) {
    onResized();
  }
}

void HostWidget::watchClicks(QWidget* child) {
  child->setProperty(kClicks, true);
  child->installEventFilter(this);
}

void HostWidget::watchArrowKeys(QWidget* child) {
  child->setProperty(kArrowKeys, true);
  child->installEventFilter(this);
}

void HostWidget::watchMenuBar(QMenuBar* bar) {
  m_bar = bar;
  bar->installEventFilter(this);
}

void HostWidget::watchPresses(QWidget* child) {
  child->setProperty(kPresses, true);
  child->installEventFilter(this);
}

void HostWidget::leaveMenuBar() {
  if (m_bar != nullptr && m_bar->hasFocus() && QApplication::activePopupWidget() == nullptr) {
    m_bar->clearFocus();  // the bar leaves its keyboard mode; keys reach the window again
  }
}

bool HostWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_bar && event->type() == QEvent::KeyPress && onKey) {
    auto* key = static_cast<QKeyEvent*>(event);
    // While an entry of the bar is highlighted, only Esc leaves the bar; other keys stay with the
    // bar for its own navigation.
    if (key->key() == Qt::Key_Escape || m_bar->activeAction() == nullptr) {
      leaveMenuBar();
      if (onKey(key)) {
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }
  // Both tags give up the menu bar's keyboard, but only kClicks also reports the press to
  // onChildClicked below.
  if (event->type() == QEvent::MouseButtonPress &&
      (watched->property(kClicks).toBool() || watched->property(kPresses).toBool())) {
    leaveMenuBar();
  }
  if (event->type() == QEvent::MouseButtonPress && watched->property(kClicks).toBool() &&
      onChildClicked) {
    onChildClicked(static_cast<QWidget*>(watched));
  }
  if (event->type() == QEvent::KeyPress && watched->property(kArrowKeys).toBool() && onKey) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    // Only the four arrow keys are offered to onKey; any other key, or an arrow onKey does not
    // take, goes on to the child.
    if ((k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right) &&
        onKey(key)) {
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kit
