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
// window and soft-seeks it in the table's current order.
void DDKEY(const std::string& alias);
// DDWIN: the kit's table window on the table of `alias`: the look-up window the dictionary names
// for the table's current order when there is one, else a list of the table's rows and fields,
// in which a row can be erased through the table's delete routine.
void DDWIN(const std::string& alias);

}  // namespace kit
