#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace import {

// The keyed texts of the import forms (titles, labels, check boxes) in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace import
