/*
 * Decides what a key means in a kit window, in a fixed order of precedence: Esc first, then the
 * form-wide help and page keys, then an edit's keys if one runs, then the form's menu keys, the
 * list's print key, and last the browse's cursor and action keys. route reads the window's state
 * from WindowKeys and takes the browse that holds the cursor, if any. Cursor keys move that browse
 * directly and report kBrowseMoved, while other keys become kAction or kFieldStep routes for the
 * caller to carry out.
 */
#include "platform/kit/qt/key_router.h"

#include <QKeyEvent>

#include "platform/kit/browse.h"

namespace kit {
namespace {

KeyRoute action(std::string act) {
  // Every action route gets forward true; forward only matters for field steps.
  return KeyRoute{KeyRoute::Kind::kAction, std::move(act), true};
}

KeyRoute editKey(const QKeyEvent& e) {
  bool alt = (e.modifiers() & Qt::AltModifier) != 0;
  bool ctrl = (e.modifiers() & Qt::ControlModifier) != 0;
  // These are tested before the switch so that Ctrl+W and F10 save, and Alt+Down is caught before
  // plain Down, which the switch would take as a field step.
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
      return KeyRoute{KeyRoute::Kind::kFieldStep, "tab", true};
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return KeyRoute{KeyRoute::Kind::kFieldStep, "ret", true};
    case Qt::Key_Down:
      return KeyRoute{KeyRoute::Kind::kFieldStep, "dar", true};
    case Qt::Key_Backtab:
      return KeyRoute{KeyRoute::Kind::kFieldStep, "Stb", false};
    case Qt::Key_Up:
      return KeyRoute{KeyRoute::Kind::kFieldStep, "uar", false};
    default:
      // During an edit any other key, Left and Right included, stays with the field.
      return {};
  }
}

// The keys of a form's menu actions while it is not edited; empty for any other key.
std::string formViewAction(const QKeyEvent& e) {
  bool alt = (e.modifiers() & Qt::AltModifier) != 0;
  switch (e.key()) {
    case Qt::Key_F3:
      return "add";
    case Qt::Key_F4:
      return "mod";
    case Qt::Key_F6:
      return "del";
    case Qt::Key_F7:
      return alt ? "A07" : "win";
    case Qt::Key_F9:
      return "new";
    case Qt::Key_Plus:
      return "skn";
    case Qt::Key_Minus:
      return "skp";
    default:
      return {};
  }
}

// Cursor keys move `b` and fall through to the kBrowseMoved route at the end; every other case
// returns its own route. With pageRows 20, Page Down skips 20 rows forward and Page Up 20 back.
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
    case Qt::Key_F9:
      return action("new");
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
  if (keys.form && ctrl && event.key() == Qt::Key_PageUp) {
    return action("Cpu");
  }
  if (keys.form && ctrl && event.key() == Qt::Key_PageDown) {
    return action("Cpd");
  }
  // An edit takes every key that got this far: nothing below runs, so F3 or Ctrl+P give nothing
  // while editing, and the browse does not move.
  if (keys.editing) {
    return editKey(event);
  }
  if (keys.form) {
    // Form keys are tried before the browse, so F3 in a form gives the form's "add"; keys the form
    // does not use go on to the print key and the browse of the form's active list box.
    if (std::string act = formViewAction(event); !act.empty()) {
      return action(act);
    }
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
