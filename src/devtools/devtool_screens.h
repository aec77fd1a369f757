#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace devtools {

// Makes the developer tools known to the program's screen registry by feature name.
void registerScreens();

// The keyed texts of the developer tools' screens, in English and Chinese.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace devtools
