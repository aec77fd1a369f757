#pragma once

#include <string>

class QKeyEvent;

namespace kit {

class Browse;

// What a key pressed in a kit window means there.
struct KeyRoute {
  enum class Kind {
    kNone,         // not a key of the window: the focused widget keeps it
    kAction,       // ends the wait with `action`
    kFieldStep,    // the edit moves to the next field (`forward`) or the one before
    kBrowseMoved,  // the browse moved its current row
  };
  Kind kind = Kind::kNone;
  std::string action;
  bool forward = true;
};

// Maps the keys of a window to actions, field moves and browse moves: Esc ends any wait with
// "esc"; during an edit Ctrl+W and F10 save ("wri"), Alt+Down asks for the field's look-up
// ("Ada"), Tab, Enter and Down move to the next field and Backtab and Up to the one before; in a
// browse the cursor keys move the current row, Insert and Delete add and delete, and Enter
// accepts the row (`acceptsRow`, a look-up window) or modifies it.
class KeyRouter {
 public:
  static KeyRoute route(const QKeyEvent& event, bool editing, Browse* browse, int pageRows,
                        bool acceptsRow);
};

}  // namespace kit
