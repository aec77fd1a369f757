#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace shell {

// The keyed texts of the shell's windows in both languages: the main window's title and labels,
// every prompt of the menu tree, and the labels of the Reindex, About and Disclaimer windows.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace shell
