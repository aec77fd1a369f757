/*
 * Turns a Qt key event into the kit's integer key code: fixed codes for named keys, negative codes
 * for F2 through F10, the character itself for one character from 32 to 255, and 0 otherwise.
 */
#include "platform/kit/qt/key_codes.h"

#include <QKeyEvent>

namespace kit {

int keyCode(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Up:
      return 5;
    case Qt::Key_Down:
      return 24;
    case Qt::Key_Left:
      return 19;
    case Qt::Key_Right:
      return 4;
    case Qt::Key_PageUp:
      return 18;
    case Qt::Key_PageDown:
      return 3;
    case Qt::Key_Home:
      return 1;
    case Qt::Key_End:
      return 6;
    case Qt::Key_Insert:
      return 22;
    case Qt::Key_Delete:
      return 7;
    case Qt::Key_F1:
      return 28;
    default:
      break;
  }
  if (event.key() >= Qt::Key_F2 && event.key() <= Qt::Key_F10) {
    // Qt's F keys are consecutive, so F5 gives -(3 + 1) = -4 and F10 gives -9.
    return -(event.key() - Qt::Key_F2 + 1);
  }
  QString text = event.text();
  // Control characters, characters beyond one byte and texts of several characters get no code.
  if (text.size() == 1 && text[0].unicode() < 256 && text[0].unicode() >= 32) {
    return text[0].unicode();
  }
  return 0;
}

}  // namespace kit
