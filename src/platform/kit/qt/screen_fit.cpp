/*
 * Measures the desktop and window frames so top-level windows fit on screen. desktopOf falls back
 * from the widget's screen to the primary screen, then to a fixed 1024 by 768 size. frameMargins
 * needs a visible frame, clientRoom subtracts it from the desktop, and keepOnDesktop moves a frame
 * back inside.
 */
#include "platform/kit/qt/screen_fit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kit {
namespace {

// The frame's thickness on each side; it is zero while no frame is drawn around the widget.
QMargins marginsOf(const QWidget* w) {
  const QRect frame = w->frameGeometry();
  const QRect client = w->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

}  // namespace

QRect desktopOf(const QWidget* top) {
  QScreen* screen = top != nullptr ? top->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins frameMargins(const QWidget* top) {
  if (top != nullptr && top->isVisible()) {
    return marginsOf(top);
  }
  // A hidden window's frame is not known yet, so the first visible, unminimized window with a
  // nonzero frame lends its margins; none gives empty margins.
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w != top && w->isVisible() && !w->isMinimized()) {
      if (QMargins m = marginsOf(w); !m.isNull()) {
        return m;
      }
    }
  }
  return {};
}

QSize clientRoom(const QWidget* top) {
  const QMargins m = frameMargins(top);
  const QRect desktop = desktopOf(top);
  return {desktop.width() - m.left() - m.right(), desktop.height() - m.top() - m.bottom()};
}

void keepOnDesktop(QWidget* top) {
  const QRect desktop = desktopOf(top);
  const QRect frame = top->frameGeometry();
  // The corner is kept where the right edge still fits, then no left of the desktop, which wins
  // for a frame wider than the desktop: desktop 0..1919, width 800 at x 1500 gives 1120.
  const int x =
      std::max(desktop.left(), std::min(frame.left(), desktop.right() + 1 - frame.width()));
  const int y =
      std::max(desktop.top(), std::min(frame.top(), desktop.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) {
    top->move(x, y);  // the frame's corner
  }
}

}  // namespace kit
