#pragma once

#include <string>

class QKeyEvent;

namespace kit {

// The kit's standard keys of a window and the actions they give.
//
//   any window          Esc           "esc"  leave the window or the edit
//   form                F1            "hlp"  help (the program's help hook)
//   form, editing       F10, Ctrl+W   "wri"  save
//                       F9            "new"  save and start another add
//                       Alt+Down      "Ada"  the field's input aid (look-up)
//                       Tab, Enter, Down / Shift+Tab, Up   next / previous field
//   list window         Ins           "anr"  insert
//                       Del           "ecr"  delete (after the question, preset No)
//                       Enter         "mcr"  modify ("ret" in a look-up window: accept)
//                       Ctrl+P        "prw"  print the window (the program's hook)
//                       Up, Down, Page Up, Page Down, Home, End   move the cursor
//
// This function gives the actions of F1, F9 and Ctrl+P; the window host handles the others
// itself. Empty when the key gives none of them in this window.
std::string standardKeyAction(const QKeyEvent& event, bool form, bool editing, bool list);

}  // namespace kit
