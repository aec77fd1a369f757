#pragma once

#include <functional>
#include <string>

#include "platform/kit/generated_screen.h"

namespace kit {

// Look-up windows by the name the data dictionary gives an index ("StMWin"): the kit's table
// window calls name + "EXE" with the index order, key, filter and break condition.
using LookupEntry =
    std::function<bool(int order, KeyBlock key, CondBlock filter, CondBlock breakCond)>;
void registerLookupWindow(const std::string& name, LookupEntry entry);
const LookupEntry* findLookupWindow(const std::string& name);

// DDKEY: the kit's key search on the table of `alias`: asks for a key in the small input
// window and soft-seeks it in the table's current order. True when a key was typed and sought;
// false when the search was left without one (or the table has no order to search).
bool DDKEY(const std::string& alias);
// DDWIN: the kit's table window on the table of `alias`: the look-up window the dictionary names
// for the table's current order when there is one, else a list of the table's rows and fields,
// in which a row can be erased through the table's delete routine.
void DDWIN(const std::string& alias);
// The same for a field look-up: the window shows the table in `order` (0: its current order)
// with the look-up's key, filter and break condition. True when a window was shown and closed
// (the kit leaves its last action in Act); false when it could not be shown (already open, or
// its table could not be opened).
bool DDWIN(const std::string& alias, int order, KeyBlock key, CondBlock filter,
           CondBlock breakCond);

}  // namespace kit
