#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace scans::trade_type {

// The report STM620R of PRN620 as it stands. Output to a file is refused outside develop mode.
// Always true.
bool STM620REXE();
// The browser STM621 over PRN621 in stock code order. False when it was open already or its
// table could not be opened.
bool STM621EXE();

// Registers the Trade Type entries under their feature names.
void registerScreens();
// The screen texts of the Trade Type scan in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace scans::trade_type
