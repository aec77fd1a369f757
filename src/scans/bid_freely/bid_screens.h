#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace scans::bid_freely {

// STM623 "Bid Freely Browser" over PRN623 in PRN6231 order, with Chart. False when the browser
// was open already or its table could not be opened.
bool STM623EXE();

// Registers the entries of Bid Freely under their feature names.
void registerScreens();
// The screen texts of Bid Freely in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace scans::bid_freely
