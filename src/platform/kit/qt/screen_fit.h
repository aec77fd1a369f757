#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kit {

// The desktop a top-level window stands on: its screen less the parts the system keeps (task
// bars).
QRect desktopOf(const QWidget* top);

// What the window system puts around the client of a top-level window (title bar, borders): the
// window's own frame once it is shown, else that of another window shown, else none.
QMargins frameMargins(const QWidget* top);

// The largest client of `top` whose frame lies on its desktop.
QSize clientRoom(const QWidget* top);

// Moves the shown window `top` so that its frame lies on its desktop (its top-left corner, when
// the frame is larger than the desktop).
void keepOnDesktop(QWidget* top);

}  // namespace kit
