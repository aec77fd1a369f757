#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace utilities {

// Makes the utilities' screens known to the program's screen registry by feature name.
void registerScreens();

// The keyed texts of the utilities' screens, in English and Chinese.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace utilities
