/*
 * Maps F1 in a form, F9 during an edit and Ctrl+P in a list window to their action names; any
 * other key gives an empty string.
 */
#include "platform/kit/qt/key_actions.h"

#include <QKeyEvent>

namespace kit {

std::string standardKeyAction(const QKeyEvent& event, bool form, bool editing, bool list) {
  bool ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  if (form && event.key() == Qt::Key_F1) {
    return "hlp";
  }
  if (editing && event.key() == Qt::Key_F9) {
    return "new";
  }
  if (list && ctrl && event.key() == Qt::Key_P) {
    return "prw";
  }
  return {};
}

}  // namespace kit
