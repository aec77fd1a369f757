#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/generated_screen.h"
#include "platform/xbase/value.h"

namespace kit {

// What a field check hands to the kit's field look-up DBLOOK: the look-up table's order and the
// value typed, how to pick a row in a window, and what counts as an empty value.
struct LookupSpec {
  // The order in which the value is sought (its key is the value's).
  int order = 1;
  // The value typed, as the key text of `order` (the caller writes a number as its key text).
  std::string value;
  // The fields being edited with their values; an only field holding the number 0 counts as
  // empty.
  std::vector<std::pair<std::string, std::function<xbase::Value()>>> fields;
  // The field's name in messages.
  std::string description;
  // The pick window, given the order, key, filter and break condition; empty: the table window
  // (DDWIN) of the look-up table, which opens the window the dictionary names for the order.
  std::function<bool(int, KeyBlock, CondBlock, CondBlock)> window;
  KeyBlock key;
  CondBlock filter;
  CondBlock breakCond;
  // "0": an empty value is accepted without a row (the table goes to its empty row).
  std::string emptyMode;
  // After a pick, the form moves on to the next field.
  bool moveOn = true;
  // The order of the key search (Ctrl+Down) and the one handed to the pick window; 0: `order`.
  int keySearchOrder = 0;
  int windowOrder = 0;
};

// DBLOOK: the field look-up of a field check, on the current work area (the look-up table).
// What it does follows the action that left the field (Act):
//   "uar", "Stb", "esc": passes at once; the table does not move.
//   "Ada" (Alt+Down): sets the order, puts the table on the nearest match of the value when one
//     was typed, and opens the pick window with `windowOrder`. Esc in the window fails; a pick
//     leaves the table on the chosen row, passes, and (with `moveOn`) posts "ret" so that the
//     form moves on. A window that cannot be shown fails.
//   "Cda" (Ctrl+Down): the kit's key search in `keySearchOrder`; fails when left without a key.
//   otherwise: seeks the value exactly in `order`. Found: passes on that row. Not found and
//     empty with `emptyMode` "0": passes, the table at its empty row (whose fields read blank).
//     Not found otherwise: fails after the error box "Warning: ", the description with the
//     value, "does not exist !!".
// The caller's current work area is current again afterwards; the look-up table is in `order`.
bool DBLOOK(const LookupSpec& spec);

}  // namespace kit
