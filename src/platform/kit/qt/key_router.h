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
    kFieldStep,    // the edit moves to the next field (`forward`) or the one before; `action`
                   // is how the field is left ("tab", "ret", "dar", "Stb", "uar")
    kBrowseMoved,  // the browse moved its current row
  };
  Kind kind = Kind::kNone;
  std::string action;
  bool forward = true;
};

// The kit's standard keys of a window and what they give:
//
//   any window          Esc           "esc"  leave the window or the edit
//   form                F1            "hlp"  help (the program's help hook)
//   form, editing       F10, Ctrl+W   "wri"  save
//                       F9            "new"  save and start another add
//                       Alt+Down      "Ada"  the field's input aid (look-up)
//                       Tab, Enter, Down / Shift+Tab, Up   next / previous field
//   form                Ctrl+PgUp / Ctrl+PgDn   "Cpu" / "Cpd"  previous / next page
//   form, not editing   F3 "add", F4 "mod", F6 "del", F7 "win", Alt+F7 "A07", F9 "new",
//                       + "skn", - "skp"; the keys of a list window in the form's active
//                       list box
//   list window         Ins           "anr"  insert
//                       Del           "ecr"  delete (after the question, preset No)
//                       Enter         "mcr"  modify ("ret" in a look-up window: accept)
//                       Space "mcr", F3 "add", F4 "mod", F6 "del", F7 "win", F8 "wis",
//                       F9 "new", F10 "wri"   the screens' own actions
//                       Ctrl+P        "prw"  print the window (the program's hook)
//                       Up, Down, Page Up, Page Down, Home, End   move the cursor
struct WindowKeys {
  bool form = false;        // the window is a form (help key)
  bool list = false;        // the window is a list window (print key)
  bool editing = false;     // an edit runs on the window
  bool acceptsRow = false;  // Enter accepts the row (a look-up window)
  int pageRows = 1;         // rows a page key moves
};

class KeyRouter {
 public:
  static KeyRoute route(const QKeyEvent& event, const WindowKeys& keys, Browse* browse);
};

}  // namespace kit
