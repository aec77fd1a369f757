#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace download {

// The download's entries by feature name: "STM303" (Download Daily Report, by hand), "STM325"
// (Generate Daily Data), and the forms "STM303F" and "STM325F".
void registerScreens();
// The texts of the two confirmation forms in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);
// STM900, the sales-record work table.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace download
