// Placement of menu items by position code, the look-up of a chosen code, and the dispatch.
#include "platform/kit/menu_tree.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

MenuItem item(std::string code, int state = kItemAvailable, std::string action = {},
              std::function<void()> run = {}) {
  MenuItem m;
  m.code = std::move(code);
  m.state = [state] { return state; };
  m.action = std::move(action);
  m.run = std::move(run);
  return m;
}

// The tree written as "code(children...)" in order.
std::string shape(const std::vector<MenuNode>& nodes) {
  std::string out;
  for (const MenuNode& n : nodes) {
    if (!out.empty()) {
      out += " ";
    }
    out += n.item->code;
    if (!n.children.empty()) {
      out += "(" + shape(n.children) + ")";
    }
  }
  return out;
}

TEST(MenuTreeTest, PlacesItemsByTheirCodes) {
  struct Case {
    std::vector<std::string> codes;
    std::string tree;
  };
  const Case cases[] = {
      {{"1", "11", "12", "2", "21", "211", "2111", "22"}, "1(11 12) 2(21(211(2111)) 22)"},
      // No "9": "91" goes to the top, and "92" finds it as the first item beginning with "9".
      {{"8", "91", "92", "93", "Z1", "Z2"}, "8 91(92 93) Z1(Z2)"},
      // A parent that does not exist at some level: the item goes to the top level.
      {{"1", "25", "123"}, "1 25 123"},
      // The first item that agrees is taken, even when a later one would match exactly.
      {{"1", "11", "111", "1111"}, "1(11(111(1111)))"},
  };
  for (const Case& c : cases) {
    std::vector<MenuItem> items;
    for (const std::string& code : c.codes) {
      items.push_back(item(code));
    }
    EXPECT_EQ(shape(menuTree(items)), c.tree);
  }
}

TEST(MenuTreeTest, FindsTheItemOfACodeLevelByLevel) {
  std::vector<MenuItem> items = {item("1"),  item("11"), item("91"),
                                 item("92"), item("Z1"), item("Z2")};
  auto tree = menuTree(items);
  for (const char* code : {"1", "11", "91", "92", "Z1", "Z2"}) {
    const MenuItem* found = findMenuItem(tree, code);
    ASSERT_NE(found, nullptr) << code;
    EXPECT_EQ(found->code, code);
  }
  EXPECT_EQ(findMenuItem(tree, "12"), nullptr);
  EXPECT_EQ(findMenuItem(tree, "3"), nullptr);
  EXPECT_EQ(findMenuItem(tree, ""), nullptr);
}

TEST(MenuTreeTest, ChoiceActionNamesACodeAndNoKey) {
  EXPECT_EQ(menuChoiceCode(menuChoiceAction("2132")), "2132");
  EXPECT_FALSE(menuChoiceCode("esc").has_value());
  EXPECT_FALSE(menuChoiceCode("").has_value());
}

TEST(MenuTreeTest, ActionChoosesTheFirstActiveItemInTreeOrder) {
  Window w(GridRect{}, WindowType::kForm, "");
  w.W_MENUARRAY = {item("1"), item("11", kItemUnavailable, "wri"), item("12", kItemHidden, "wri"),
                   item("Z1", kItemAvailableWindow, "esc"),
                   item("Z2", kItemAvailableWindow, "wri")};
  EXPECT_EQ(menuCodeOf(w, "esc"), "Z1");
  EXPECT_EQ(menuCodeOf(w, "wri"), "Z2");  // below Z1; 11 is greyed and 12 switched off
  EXPECT_EQ(menuCodeOf(w, "new"), "");
  EXPECT_EQ(menuCodeOf(w, menuChoiceAction("11")), "11");
}

TEST(MenuTreeTest, BlockOfACodeRunsOnlyWhenTheItemIsActive) {
  std::vector<std::string> ran;
  auto runs = [&ran](const char* code) { return [&ran, code] { ran.push_back(code); }; };
  Window w(GridRect{}, WindowType::kForm, "");
  w.W_MENUARRAY = {
      item("1", kItemAvailable, "", runs("1")), item("11", kItemAvailableWindow, "", runs("11")),
      item("12", kItemUnavailable, "", runs("12")), item("13", kItemHidden, "", runs("13"))};
  for (const char* code : {"1", "11", "12", "13", "14"}) {
    menuCodeBlock(w, code)();
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"1", "11"}));
}

TEST(MenuItemStateTest, EachStateSaysWhetherTheItemIsShownAndWhetherItRuns) {
  struct Case {
    int state;
    bool shown;
    bool available;
  };
  for (const Case& c : {Case{kItemAvailable, true, true}, Case{kItemAvailableWindow, false, true},
                        Case{kItemUnavailable, true, false}, Case{kItemHidden, false, false}}) {
    SCOPED_TRACE(c.state);
    bool ran = false;
    MenuItem m = item("Z1", c.state, "esc", [&ran] { ran = true; });
    EXPECT_EQ(m.shown(), c.shown);
    EXPECT_EQ(m.available(), c.available);
    Window w(GridRect{}, WindowType::kForm, "");
    DFMENUADD(w, m);
    DFMENUBLOCK(w, "esc")();
    EXPECT_EQ(ran, c.available);
  }
}

}  // namespace
}  // namespace kit
