#pragma once

#include <string>
#include <string_view>

#include "platform/kit/kit_calls.h"

namespace common {

// The one place that picks a visible text by language. Every screen, box, report and kit window
// gets its texts through here or through the lookups built on it: keyed screen texts (GETMG),
// the numbered messages (DFSTDMSG, DFSTDMSG1), pairs written where they are used (engChi) and
// the kit's own words (kitWordText). pSysLang is read at each call; nothing is cached, so a switch
// of language shows in every text asked for after it. Texts are Big5.

// True when texts are English: pSysLang is exactly "ENG" (same length, same case). Numbered
// messages, pairs and the kit's words are Chinese for any other value.
bool english();

// The column of a keyed text: LangEng for pSysLang exactly "ENG", LangChi for exactly "CHI", and
// no column for any other value (the key then reads as "KEY??").
enum class KeyedColumn { kEnglish, kChinese, kNone };
KeyedColumn keyedColumn();

// `english` or `chinese` (Big5) by pSysLang.
std::string engChi(std::string_view english, std::string_view chinese);

// The kit's own words (its print menu, preview and report warnings), with "^" before a hot key.
std::string kitWordText(kit::KitWord word);

}  // namespace common
