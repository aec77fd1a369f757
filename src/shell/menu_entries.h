#pragma once

#include <string>
#include <vector>

#include "platform/kit/screen_registry.h"

namespace shell {

// How an entry's state is decided; every rule tests the main window's state letter `cState`,
// and "occurs in" is a piece of the text (the empty text occurs in every text).
enum class MenuRule {
  kGroup,      // group headers: 1 when cState occurs in "iam", else 3
  kEntry,      // entries: 1 when cState occurs in "i", else 3
  kEntryIam,   // the two entries of "5.MA Crossover": 1 when cState occurs in "iam", else 3
  kSeparator,  // 2 when cState occurs in "" (only the empty letter), else 4
  kHidden,     // the entries "92" to "95": 2 when cState occurs in "i", else 3
  kOff,        // switched off: 4 always
  kDevelop,    // the Develop group: 1 when cState occurs in "iam" and develop mode is on, else 4
};

// One entry of the main window's menu tree, in the order it is added.
struct MenuEntry {
  std::string code;  // position code, one character a level
  int kind = 1;      // 1 an entry or group header, 2 a separator
  MenuRule rule = MenuRule::kEntry;
  std::string key;      // the prompt's key in the text table (GETMG), or
  std::string text;     // a fixed English prompt that no language switch changes
  std::string itemId;   // "0004000..."
  std::string message;  // kept with the entry; mostly the feature's screen id
  // The feature the entry opens, by its id in the program's screen registry (the screen id).
  // Empty for group headers, separators and the entries that run nothing.
  std::string feature;
  // The fixed arguments with which the entry runs the feature, in the order of its entry
  // function: "2132" runs STM605 with 2, "271" STM630 with false and "H". A logical false opens
  // the feature for the user (its parameter form and result window).
  kit::ScreenArgs arguments;
};

// The whole tree: the groups "A.Tree" to "H.Develop" with their entries, then the separator
// "91" and the entries that are never displayed.
const std::vector<MenuEntry>& menuEntries();

}  // namespace shell
