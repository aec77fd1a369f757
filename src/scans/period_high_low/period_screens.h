#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace scans::period_high_low {

// STM632 "Highest Lowest Browser" over PRN630 in stock code order, with Chart. False when the
// browser was open already or its table could not be opened.
bool STM632EXE();

// Registers the entries of Period Highest or Lowest under their feature names.
void registerScreens();
// The screen texts of Period Highest or Lowest in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace scans::period_high_low
