#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace tables {

// Adds the screens of the index and short-selling tables and of the news and name searches to
// the program's screen registry, under the feature names of their menu entries.
void registerScreens();
// Their keyed screen texts in English and Chinese.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace tables
