// The menu of a window as a tree of position codes: where DFMENUADD places an item, how a chosen
// code is found again, and what a choice from the menu bar hands to the window's action wait.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/window.h"

namespace kit {

// Item kinds (MenuItem::kind).
inline constexpr int kMenuEntry = 1;
inline constexpr int kMenuSeparator = 2;

// One item of the tree with the items placed below it, in the order they were added.
struct MenuNode {
  const MenuItem* item = nullptr;
  std::vector<MenuNode> children;
};

// The items placed by their position codes, one character a level. A one-character code goes to
// the top level. Otherwise the parent code is the code less its last character, sought level by
// level: at level n the first item of the current list whose code agrees with the parent code in
// its first n characters is taken, and the search goes on among its children until the whole
// parent code is matched; the item is appended below that parent. When no item agrees at some
// level, the item goes to the top level. So "92" lands below a top-level "91" when there is no
// "9", and "Z2" below "Z1".
std::vector<MenuNode> menuTree(const std::vector<MenuItem>& items);

// The item with `code`, found by the same level-by-level search with the whole code (an item
// whose code is the whole code ends the search, so "Z1" is found at the top level); null when no
// item agrees.
const MenuItem* findMenuItem(const std::vector<MenuNode>& tree, const std::string& code);

// The state block's value now: 1 shown, 2 not shown but runs, 3 greyed, 4 neither; 1 without a
// block.
int menuItemState(const MenuItem& item);
// True when the item may run now: its state is 1 or 2.
bool menuItemActive(const MenuItem& item);

// The action that a menu bar shown as a tree hands to the window's action wait (TBINK) when the
// user chooses an item without a shortcut action of its own: it names the item's position code
// and cannot be mistaken for a key's mnemonic.
std::string menuChoiceAction(const std::string& code);
// The position code named by such an action; nothing for any other action.
std::optional<std::string> menuChoiceCode(const std::string& action);

// The position code that an action chooses in the window's menu: the code named by a menu
// choice, else the code of the first active item in tree order (children included) whose
// shortcut action equals `action`, else "".
std::string menuCodeOf(const Window& window, const std::string& action);

// DFMENUBLOCK by position code: the run block of the item with `code` when it exists, is active
// now and has one; otherwise a block that does nothing.
std::function<void()> menuCodeBlock(const Window& window, const std::string& code);

}  // namespace kit
