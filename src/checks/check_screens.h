#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace checks {

// Makes the completeness checks known to the program's screen registry by feature name.
void registerScreens();

// The keyed texts of the completeness checks' screens, in English and Chinese.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace checks
