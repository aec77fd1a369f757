#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"
#include "platform/xbase/work_area.h"

namespace texts {

// Table STLANG holds one row per key:
//   LangKey C40  the key in capitals, blank-padded
//   LangEng C46  English text
//   LangChi C46  Traditional Chinese text (Big5, two bytes a character: at most 23 characters)
// Index STLANG1 orders it by LangKey. An empty text means the key has no text in that language.
inline constexpr int kLangKeyWidth = 40;
inline constexpr int kLangTextWidth = 46;

// Declares STLANG (opened under the alias "StLang") in the data dictionary.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

// The text of `key` in the current language, trimmed on both sides; never empty.
//
// The key is turned into capitals (nothing trimmed) and looked up as a whole in the STLANG work
// area of the active workspace, under STLANG1: "TO" never reads the row of "TODAY". pSysLang
// exactly "ENG" gives LangEng, exactly "CHI" gives LangChi, any other value no text. A key
// without a row gets one, with empty texts, and every open table of the workspace is committed.
// When there is no text, the result is the key in capitals, trimmed, followed by "??".
//
// The row is added under a file lock of STLANG, and only when the key is still missing once the
// lock is held, so that copies of the program meeting the same new key add one row between
// them. When the lock cannot be had at once nothing is added this time. No message is shown.
//
// Also "KEY??" without touching anything: STLANG not open in the active workspace, STLANG1 not
// among its indexes, or a key longer than the field (no row could hold it).
//
// Afterwards STLANG is on the record it was on (at EOF when it was at EOF), with its controlling
// order as it was, and the caller's current work area is unchanged. Record locks that this open
// of STLANG held before the call are held again after it.
std::string GETMG(const std::string& key);

// One shipped keyed text: the key as the screens spell it (stored in capitals), the English text
// and the Chinese text in Big5 (written in the source with the _b5 literal).
struct KeyedText {
  std::string key;
  std::string english;
  std::string chinese;
};

// The keyed texts that the subsystems ship for their screens, so that a new installation shows
// no "KEY??". Each subsystem adds its rows from a function of its own, `xbase::Status
// registerKeyedTexts(KeyedTextRegistry&)`, called explicitly at start-up; nothing registers
// itself during static initialisation.
class KeyedTextRegistry {
 public:
  KeyedTextRegistry() = default;
  KeyedTextRegistry(const KeyedTextRegistry&) = delete;
  KeyedTextRegistry& operator=(const KeyedTextRegistry&) = delete;

  // The registry of the running program.
  static KeyedTextRegistry& global();

  // Adds rows, all or none. InvalidArgument for a blank key, a key longer than LangKey, a text
  // wider than its field in bytes, or a key (compared in capitals) that is already held or
  // given twice.
  xbase::Status add(std::initializer_list<KeyedText> rows);
  // Adds, one by one, the rows whose key (compared in capitals) is not held yet. A key that
  // several subsystems share must carry the same texts in each: InvalidArgument for a key held
  // with another English or Chinese text, since one of the screens would show the other's.
  xbase::Status addMissing(const std::vector<KeyedText>& rows);

  // In the order added.
  const std::vector<KeyedText>& rows() const { return rows_; }

 private:
  std::vector<KeyedText> rows_;
  std::map<std::string, size_t> keys_;  // in capitals, trailing blanks removed: index in rows_
};

using KeyedTextRegistrar = xbase::Status (*)(KeyedTextRegistry&);

// The keyed texts of the texts subsystem: the keys shared by the screens of many subsystems and
// those of the common services' look-up windows.
xbase::Status registerKeyedTexts(KeyedTextRegistry& registry);

// Brings the shipped texts into STLANG (open with STLANG1 among its indexes): a key without a
// row gets one with both texts; a row whose English or Chinese text is empty gets the shipped
// one. A text that is not empty is never replaced, since users edit the texts. The work is done
// under a file lock of the table (Locked at once when another open holds one) and committed;
// the work area's position and order are kept.
xbase::Status seedKeyedTexts(xbase::WorkArea& stlang, const KeyedTextRegistry& registry);
// The same with the global registry.
xbase::Status seedKeyedTexts(xbase::WorkArea& stlang);

}  // namespace texts
