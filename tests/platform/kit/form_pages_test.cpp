#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/menu_tree.h"
#include "platform/kit/window.h"

namespace kit {
namespace {

// A form of three pages with a list box on page 1 ("a"), another on page 1 ("b") and one on
// page 2 ("c"); each list's Insert records the list's name, and the form's own menu item
// "15" (no shortcut) records "menu".
class FormPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.W_PAGELABELS = {"One", "Two", "Three"};
    for (const auto& [name, page] :
         std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 1}, {"c", 2}}) {
      auto list = std::make_unique<Window>(GridRect{}, WindowType::kListBox, name);
      list->W_KEYBOARDMETHODS = {MenuItem{"", [] { return kItemAvailable; }, "Insert", "anr",
                                          [this, name = name] { ran_.push_back(name); }, "", ""}};
      Control c;
      c.kind = ControlKind::kList;
      c.id = name;
      c.page = page;
      c.list = list.get();
      form_.W_CONTROL.push_back(c);
      lists_.push_back(std::move(list));
    }
    DFMENUADD(form_, MenuItem{"15", [] { return kItemAvailable; }, "Entry", "",
                              [this] { ran_.push_back("menu"); }, "", ""});
  }

  Window form_{GridRect{}, WindowType::kForm, "F"};
  std::vector<std::unique_ptr<Window>> lists_;
  std::vector<std::string> ran_;
};

// A list action goes to the list box the cursor was put in when it stands on the page shown,
// else to the first list box of that page; a page without one runs nothing.
TEST_F(FormPagesTest, ListActionsGoToTheActiveListOfThePageShown) {
  DFMENUBLOCK(form_, "anr")();
  form_.W_ACTIVELIST = "b";
  DFMENUBLOCK(form_, "anr")();
  TBPGSKIP(form_, 1);
  DFMENUBLOCK(form_, "anr")();  // "b" is not on page 2
  TBPGSKIP(form_, 1);
  DFMENUBLOCK(form_, "anr")();  // page 3 has no list
  EXPECT_EQ(ran_, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FormPagesTest, PagesStayWithinTheFormAndFollowTheControlShown) {
  TBPGSKIP(form_, -1);
  EXPECT_EQ(form_.W_PAGE, 1);
  TBPGSKIP(form_, 5);
  EXPECT_EQ(form_.W_PAGE, 3);
  TBPGSHOW(form_, 2);  // list "c" on page 2
  EXPECT_EQ(form_.W_PAGE, 2);
  EXPECT_FALSE(form_.onPage(form_.W_CONTROL[0]));
  Control everywhere;
  EXPECT_TRUE(form_.onPage(everywhere));
}

// A choice from a menu shown as a tree (an item without a shortcut) runs through DFMENUBLOCK.
TEST_F(FormPagesTest, AMenuChoiceWithoutAShortcutRuns) {
  DFMENUBLOCK(form_, menuChoiceAction("15"))();
  EXPECT_EQ(ran_, (std::vector<std::string>{"menu"}));
}

}  // namespace
}  // namespace kit
