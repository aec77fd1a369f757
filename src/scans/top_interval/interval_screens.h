#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace scans::top_interval {

// STM636B "Top Interval Browse" over PRN636 in PRN6361 order (largest first), with Chart.
// False when the browser was open already or its table could not be opened.
bool STM636BEXE();

// Registers the entries of Top Interval under their feature names.
void registerScreens();
// The screen texts of Top Interval in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace scans::top_interval
