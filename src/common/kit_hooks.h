#pragma once

#include <string_view>

namespace common {

// The functions the form kit calls by name. The kit's help, window printing, label printing and
// file status are not available in this system: those hooks show the switched-off warning
// ("Function disable !", in Chinese when pSysLang is not "ENG") in the kit's warning box and
// return when it is closed. None of them reads what the kit passes, so they take nothing.

// Information text of index building, key handling and filter display: not shown.
void DFUSRINFO(std::string_view info);
// Help of a form, browse or menu.
void DFHLP();
// User help (action "ush") and the key help of the data dictionary.
void DFUSRHELP();
// Print-window action of browses.
void TBPRNWIN();
// Print-labels action of forms and browses.
void TBPRNLAB();
// File-status action of forms and browses.
void TBFILESTAT();

// Hands the hooks that the kit's standard actions call (help, print window) to the kit.
void installKitHooks();

// Whether develop mode is on: never. Start-up keeps the answer in pIsDevelop for the whole run.
bool SETDEVELOP();

}  // namespace common
