/*
 * Builds a window's menu tree from its flat item list by position code, finds items again by code,
 * and maps actions to codes and codes to run blocks. Nodes point into the item vector they were
 * built from, so a tree holds only while that vector is unchanged; the lookups below rebuild it
 * from W_MENUARRAY on every call.
 */
#include "platform/kit/menu_tree.h"

namespace kit {
namespace {

// Marks a menu choice: no key mnemonic starts with a control character.
constexpr char kChoicePrefix[] = "\x01menu:";

bool agrees(const std::string& code, const std::string& wanted, size_t n) {
  return code.size() >= n && code.compare(0, n, wanted, 0, n) == 0;
}

// Const and non-const overloads let locate serve both menuTree and findMenuItem.
MenuNode* firstAgreeing(std::vector<MenuNode>& list, const std::string& wanted, size_t n) {
  for (MenuNode& node : list) {
    if (agrees(node.item->code, wanted, n)) {
      return &node;
    }
  }
  return nullptr;
}

const MenuNode* firstAgreeing(const std::vector<MenuNode>& list, const std::string& wanted,
                              size_t n) {
  for (const MenuNode& node : list) {
    if (agrees(node.item->code, wanted, n)) {
      return &node;
    }
  }
  return nullptr;
}

// The node of `code` by the level-by-level search, or null.
template <typename List, typename Node>
Node* locate(List& top, const std::string& code) {
  List* list = &top;
  for (size_t n = 1; n <= code.size(); ++n) {
    Node* node = firstAgreeing(*list, code, n);
    if (node == nullptr) {
      return nullptr;
    }
    // The search returns the node agreeing at the last level even when its own code is longer:
    // when "123" comes before "12" in the list searched, seeking "12" returns "123".
    if (n == code.size() || node->item->code == code) {
      return node;
    }
    list = &node->children;
  }
  return nullptr;
}

const MenuItem* firstCarrying(const std::vector<MenuNode>& list, const std::string& action) {
  for (const MenuNode& node : list) {
    const MenuItem& item = *node.item;
    // Nodes are searched before their children and children before later siblings; an inactive
    // item is skipped, but its children are still searched.
    if (!item.action.empty() && item.action == action && menuItemActive(item)) {
      return &item;
    }
    if (const MenuItem* below = firstCarrying(node.children, action)) {
      return below;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<MenuNode> menuTree(const std::vector<MenuItem>& items) {
  std::vector<MenuNode> top;
  for (const MenuItem& item : items) {
    MenuNode node{&item, {}};
    MenuNode* parent = nullptr;
    if (item.code.size() > 1) {
      parent =
          locate<std::vector<MenuNode>, MenuNode>(top, item.code.substr(0, item.code.size() - 1));
    }
    (parent != nullptr ? parent->children : top).push_back(std::move(node));
  }
  return top;
}

const MenuItem* findMenuItem(const std::vector<MenuNode>& tree, const std::string& code) {
  if (code.empty()) {
    return nullptr;
  }
  const MenuNode* node = locate<const std::vector<MenuNode>, const MenuNode>(tree, code);
  return node == nullptr ? nullptr : node->item;
}

int menuItemState(const MenuItem& item) {
  return item.currentState();
}

bool menuItemActive(const MenuItem& item) {
  return item.available();
}

std::string menuChoiceAction(const std::string& code) {
  return kChoicePrefix + code;
}

std::optional<std::string> menuChoiceCode(const std::string& action) {
  const std::string prefix = kChoicePrefix;
  // The bare prefix with no code after it is rejected.
  if (action.size() <= prefix.size() || action.compare(0, prefix.size(), prefix) != 0) {
    return std::nullopt;
  }
  return action.substr(prefix.size());
}

std::string menuCodeOf(const Window& window, const std::string& action) {
  if (auto code = menuChoiceCode(action)) {
    return *code;
  }
  if (action.empty()) {
    return {};
  }
  // firstCarrying returns a pointer into W_MENUARRAY, not into the temporary tree, so item stays
  // valid once the tree is gone.
  const MenuItem* item = firstCarrying(menuTree(window.W_MENUARRAY), action);
  return item == nullptr ? std::string() : item->code;
}

std::function<void()> menuCodeBlock(const Window& window, const std::string& code) {
  const MenuItem* item = findMenuItem(menuTree(window.W_MENUARRAY), code);
  if (item == nullptr || !item->run || !menuItemActive(*item)) {
    // A no-op block lets callers call the result without testing it.
    return [] {};
  }
  return item->run;
}

}  // namespace kit
