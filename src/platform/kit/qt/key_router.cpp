#include "platform/kit/qt/key_router.h"

#include <QKeyEvent>

#include "platform/kit/browse.h"

namespace kit {
namespace {

KeyRoute action(std::string act) {
  return KeyRoute{KeyRoute::Kind::kAction, std::move(act), true};
}

KeyRoute editKey(const QKeyEvent& e) {
  bool alt = (e.modifiers() & Qt::AltModifier) != 0;
  bool ctrl = (e.modifiers() & Qt::ControlModifier) != 0;
  if ((ctrl && e.key() == Qt::Key_W) || e.key() == Qt::Key_F10) {
    return action("wri");
  }
  if (e.key() == Qt::Key_F9) {
    return action("new");
  }
  if (alt && e.key() == Qt::Key_Down) {
    return action("Ada");
  }
  switch (e.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      return KeyRoute{KeyRoute::Kind::kFieldStep, {}, true};
    case Qt::Key_Backtab:
    case Qt::Key_Up:
      return KeyRoute{KeyRoute::Kind::kFieldStep, {}, false};
    default:
      return {};
  }
}

KeyRoute browseKey(const QKeyEvent& e, Browse& b, int pageRows, bool acceptsRow) {
  switch (e.key()) {
    case Qt::Key_Down:
      b.skip(1);
      break;
    case Qt::Key_Up:
      b.skip(-1);
      break;
    case Qt::Key_PageDown:
      b.skip(pageRows);
      break;
    case Qt::Key_PageUp:
      b.skip(-pageRows);
      break;
    case Qt::Key_Home:
      (void)b.top();
      break;
    case Qt::Key_End:
      (void)b.bottom();
      break;
    case Qt::Key_Insert:
      return action("anr");
    case Qt::Key_Delete:
      return action("ecr");
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return action(acceptsRow ? "ret" : "mcr");
    // The kit's function keys of the screens' actions.
    case Qt::Key_Space:
      return action("mcr");
    case Qt::Key_F3:
      return action("add");
    case Qt::Key_F4:
      return action("mod");
    case Qt::Key_F6:
      return action("del");
    case Qt::Key_F7:
      return action("win");
    case Qt::Key_F8:
      return action("wis");
    case Qt::Key_F9:
      return action("new");
    case Qt::Key_F10:
      return action("wri");
    default:
      return {};
  }
  return KeyRoute{KeyRoute::Kind::kBrowseMoved, {}, true};
}

}  // namespace

KeyRoute KeyRouter::route(const QKeyEvent& event, const WindowKeys& keys, Browse* browse) {
  bool ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  if (event.key() == Qt::Key_Escape) {
    return action("esc");
  }
  if (keys.form && event.key() == Qt::Key_F1) {
    return action("hlp");
  }
  if (keys.editing) {
    return editKey(event);
  }
  if (keys.list && ctrl && event.key() == Qt::Key_P) {
    return action("prw");
  }
  if (browse != nullptr) {
    return browseKey(event, *browse, keys.pageRows, keys.acceptsRow);
  }
  return {};
}

}  // namespace kit
