#pragma once

#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace params {

// Adds the entries of the menu group "E.Constant" to the program's screen registry: "STM200"
// System Parameter, "STM104" Stock Type Maintenance, "STM202" Spread Table, "STM107"
// Non-Trade Day and "STM204" HKEX URL Format.
void registerScreens();

// The keyed screen texts of these screens in English and Chinese. Keys that the registry holds
// already (the ones several subsystems share) are left to their first registration.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace params
