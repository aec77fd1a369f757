#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace scans::listings {

// The browser STM614 over PRN614 in stock code order. False when it was open already or its
// table could not be opened.
bool STM614EXE();
// The browser STM619 over PRN618 in record order.
bool STM619EXE();
// The browser STM617 over PRN617, level 9 first.
bool STM617EXE();
// The browser STM642B over PRN642, earliest meeting first.
bool STM642BEXE();

// Registers the listing scans' entries under their feature names.
void registerScreens();
// The screen texts of the listing scans in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace scans::listings
