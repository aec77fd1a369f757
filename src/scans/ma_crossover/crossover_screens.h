#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace scans::ma_crossover {

// STM640B "MA Crossover Browser" over PRN640 in PRN6401 order: Search (F7), Chart (F9), Delete
// (Del); the first four columns coloured by the row's TagTag. False when the browser was open
// already or its table could not be opened.
bool STM640BEXE();

// Search of the browser: asks a stock code and a trade date (STM105F, the date starting at
// yesterday) and moves PRN640 by a soft seek to that stock's newest row dated on or before it
// (else the next higher code's newest row, else the end). A cancelled question moves nothing.
void XSTM640S();

// STM625 "Crossover Browser" over PRN625 in code order, read-only: File and Exit only. False
// when the browser was open already or its table could not be opened.
bool STM625EXE();

// Registers the entries of MA Crossover under their feature names.
void registerScreens();
// The screen texts of MA Crossover in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace scans::ma_crossover
