#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace alerts {

// Makes the price alert screens known to the program's screen registry by feature name.
void registerScreens();

// The keyed texts of the price alert screens, in English and Chinese.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace alerts
