#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace editors {

// Adds the daily data editors to the program's screen registry: "EDBSUMY" Daily Summary,
// "EDBDETL" Daily Detail and "EDBDLYN" the news editor, "STM100" the stock master (the main
// menu's "Tree Master") and "EDBB4N" the former-name editor, each opened in view state.
void registerScreens();

// The keyed screen texts of these editors in English and Chinese. Keys that the registry holds
// already (the ones several subsystems share) are left to their first registration.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace editors
