#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace scans::movers {

// The result browsers, over the table as it stands (no copy): STM606B over PRN602 in rank
// order, STM608 over PRN604 in stock code order (PRN6041), STM612 over PRN610 in record order.
// False when the browser was open already or its table could not be opened.
bool STM606BEXE();
bool STM608EXE();
bool STM612EXE();

// The reports of the result tables as they stand: STM602R over PRN602, STM604R over PRN604,
// STM610R over PRN610. Output to a file is refused outside develop mode. Always true.
bool STM602REXE();
bool STM604REXE();
bool STM610REXE();

// Registers the mover scans' entries under their feature names (menu entries and hidden items).
void registerScreens();
// The screen texts of the mover scans in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace scans::movers
