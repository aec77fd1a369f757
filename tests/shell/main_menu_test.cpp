// The main window's menu tree, its dispatch, the language switch and Reindex, run through the
// test driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/kit/menu_tree.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/file_names.h"
#include "shell/menu_entries.h"
#include "shell/shell_fixture.h"
#include "texts/keyed_texts.h"

namespace shell {
namespace {

using namespace kit::literals;

std::string choose(const std::string& code) {
  return kit::menuChoiceAction(code);
}

class MainMenuTest : public ShellFixture {
 protected:
  void TearDown() override {
    for (auto& [id, real] : borrowed_) {
      kit::ScreenRegistry::global().addWithArgs(id, std::move(real));
    }
    ShellFixture::TearDown();
  }

  // Puts a feature of this test under `id` for the test's length; the real feature, if the
  // program has one, comes back after it.
  void borrow(const std::string& id, kit::ScreenEntry entry) {
    borrowWithArgs(id, [entry = std::move(entry)](const kit::ScreenArgs&) { entry(); });
  }
  void borrowWithArgs(const std::string& id, kit::ScreenEntryWithArgs entry) {
    const kit::ScreenEntryWithArgs* real = kit::ScreenRegistry::global().find(id);
    borrowed_.emplace_back(id, real != nullptr ? *real : kit::ScreenEntryWithArgs{});
    kit::ScreenRegistry::global().addWithArgs(id, std::move(entry));
  }

  const kit::MenuItem& item(const std::string& code) {
    const kit::MenuItem* found = kit::findMenuItem(kit::menuTree(menu().oWin->W_MENUARRAY), code);
    EXPECT_NE(found, nullptr) << code;
    static const kit::MenuItem none;
    return found != nullptr ? *found : none;
  }
  int state(const std::string& code) { return kit::menuItemState(item(code)); }

 private:
  std::vector<std::pair<std::string, kit::ScreenEntryWithArgs>> borrowed_;
};

TEST_F(MainMenuTest, TreeShowsTheGroupsInOrderAndHidesTheDevelopGroup) {
  ASSERT_EQ(start(), 0);
  auto tree = kit::menuTree(menu().oWin->W_MENUARRAY);
  std::vector<std::string> shown;
  for (const kit::MenuNode& node : tree) {
    if (kit::menuItemState(*node.item) == kit::kItemAvailable) {
      shown.push_back(node.item->prompt);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"A.Tree", "D.Adezid", "C.Daily", "D.Table",
                                             "E.Constant", "F.Utility", "G.About"}));
  EXPECT_EQ(state("8"), kit::kItemHidden);
  // The top level ends with the separator "91" and "Z1"; "92".."97" and "Z2" hang below them.
  ASSERT_GE(tree.size(), 2u);
  EXPECT_EQ(tree[tree.size() - 2].item->code, "91");
  EXPECT_EQ(tree.back().item->code, "Z1");
  EXPECT_EQ(tree.back().children.size(), 1u);
  EXPECT_EQ(tree.back().children[0].item->code, "Z2");
  EXPECT_EQ(tree[tree.size() - 2].children.size(), 6u);
  // "8.Misc Search" without the switched-off Crossover Scanning.
  const kit::MenuItem& crossover = item("285");
  EXPECT_EQ(crossover.prompt, "5.Crossover Scanning (Stop Develop)");
  EXPECT_EQ(kit::menuItemState(crossover), kit::kItemHidden);
}

TEST_F(MainMenuTest, EntriesOfFeaturesNotInTheProgramAreGreyedAndRunNothing) {
  ASSERT_TRUE(registerAll().ok());
  // Top Something by band stands aside for the test: a feature this version would not have.
  const kit::ScreenEntryWithArgs* real = kit::ScreenRegistry::global().find("STM605");
  ASSERT_NE(real, nullptr);
  const kit::ScreenEntryWithArgs own = *real;
  kit::ScreenRegistry::global().addWithArgs("STM605", {});
  struct Restore {
    kit::ScreenEntryWithArgs entry;
    ~Restore() { kit::ScreenRegistry::global().addWithArgs("STM605", entry); }
  } restore{own};
  ASSERT_EQ(start(), 0);
  for (const MenuEntry& e : menuEntries()) {
    if (e.feature.empty() || e.rule != MenuRule::kEntry || e.code[0] == '8' || e.code[0] == '9') {
      continue;
    }
    SCOPED_TRACE(e.code + " " + e.feature);
    bool built = kit::ScreenRegistry::global().has(e.feature);
    EXPECT_EQ(state(e.code), built ? kit::kItemAvailable : kit::kItemUnavailable);
  }
  for (const char* shellEntry : {"71", "73", "75", "69"}) {
    EXPECT_EQ(state(shellEntry), kit::kItemAvailable) << shellEntry;
  }
  // Choosing a greyed entry does nothing.
  ASSERT_EQ(state("2152"), kit::kItemUnavailable);
  script().act(choose("2152"));
  ASSERT_EQ(start(), 0);
  EXPECT_TRUE(ui_->boxes.empty());
}

// Each entry hands its fixed arguments to its feature; entries that share a screen are told
// apart only by them.
TEST_F(MainMenuTest, EntriesRunTheirFeatureWithTheirFixedArguments) {
  struct Case {
    const char* code;
    const char* feature;
    kit::ScreenArgs arguments;
  };
  const std::vector<Case> cases = {
      {"12", "STM550", {"xStm500", 250}},
      {"2111", "STM602A", {false}},
      {"2132", "STM605", {2}},
      {"2153", "STM606", {3}},
      {"2212", "STM607", {"R"}},
      {"2272", "STM607", {"N"}},
      {"231", "STM610", {false}},
      {"271", "STM630", {false, "H"}},
      {"2841", "STM622", {false}},
      {"291", "STM636", {"RAISE", false}},
      {"31", "STM303", {false}},
      {"241", "STM615", {false}},
      {"251", "STM620", {false}},
      {"45", "STM112", {false}},
      {"61", "STM502", {"PUBLISH"}},
      {"11", "STM500", {}},
  };
  std::vector<std::pair<std::string, kit::ScreenArgs>> ran;
  std::set<std::string> features;
  for (const Case& c : cases) {
    if (features.insert(c.feature).second) {
      borrowWithArgs(c.feature,
                     [&ran, feature = std::string(c.feature)](const kit::ScreenArgs& args) {
                       ran.emplace_back(feature, args);
                     });
    }
    script().act(choose(c.code));
  }
  ASSERT_EQ(start(), 0);
  ASSERT_EQ(ran.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].code);
    EXPECT_EQ(ran[i].first, cases[i].feature);
    EXPECT_TRUE(ran[i].second == cases[i].arguments);
  }
}

TEST_F(MainMenuTest, HeaderChosenShowsUndefinedAction) {
  script().act(choose("2"));
  script().act(choose("no such code"));
  ASSERT_EQ(start(), 0);
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].text, "Undefined action !");
}

TEST_F(MainMenuTest, StateLetterOtherThanViewGreysTheEntries) {
  borrow("STM640", [] {});
  ASSERT_EQ(start({"a"}), 0);
  EXPECT_EQ(state("1"), kit::kItemAvailable);     // group headers test "iam"
  EXPECT_EQ(state("75"), kit::kItemUnavailable);  // entries test "i"
  EXPECT_EQ(state("2861"), kit::kItemAvailable);  // "5.MA Crossover" entries test "iam"
  EXPECT_EQ(state("92"), kit::kItemUnavailable);  // hidden entries: 3 outside "i"
  EXPECT_EQ(state("Z1"), kit::kItemAvailableWindow);
  EXPECT_EQ(state("Z2"), kit::kItemAvailableWindow);  // Save is active only in "a" and "m"
  ASSERT_EQ(start({"i"}), 0);
  EXPECT_EQ(state("Z2"), kit::kItemUnavailable);
}

TEST_F(MainMenuTest, EveryPromptKeyHasShippedTextsInBothLanguages) {
  std::set<std::string> shipped;
  for (const texts::KeyedText& row : texts::KeyedTextRegistry::global().rows()) {
    shipped.insert(xbase::toUpperAscii(row.key));
    EXPECT_EQ(row.chinese.find('?'), std::string::npos) << row.key << " lost a character";
  }
  ASSERT_EQ(start(), 0);  // registers the texts
  shipped.clear();
  for (const texts::KeyedText& row : texts::KeyedTextRegistry::global().rows()) {
    shipped.insert(xbase::toUpperAscii(row.key));
  }
  for (const MenuEntry& e : menuEntries()) {
    if (!e.key.empty()) {
      EXPECT_EQ(shipped.count(xbase::toUpperAscii(e.key)), 1u) << e.key;
    }
  }
  for (const char* key : {"Tolvo Stock Title", "Today", "EPath", "Reindex Files", "Need Rebuild",
                          "Ok", "Cancel", "Disclaimer", "OK"}) {
    EXPECT_EQ(shipped.count(xbase::toUpperAscii(key)), 1u) << key;
  }
}

// The language switch toggles the language, stores it, and rebuilds the window in it.
TEST_F(MainMenuTest, ChangeLanguageRebuildsTheMenuInTheOtherLanguage) {
  script().act(choose("75"));
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(firstValue("STPARAM", "SysLang"), "CHI");
  EXPECT_EQ(common::app().pSysLang, "CHI");
  EXPECT_EQ(menu().oWin->W_TITLE, "藍葉林股票系統"_b5);
  EXPECT_EQ(item("1").prompt, "A.股票"_b5);
  EXPECT_EQ(item("75").prompt, "3.轉換語言 (English)"_b5);
  EXPECT_EQ(item("285").prompt, "5.Crossover Scanning (Stop Develop)");  // a fixed text
  EXPECT_EQ(item("Z1").prompt, "退出"_b5);
  EXPECT_EQ(script().shownScreens, (std::vector<std::string>{"Tolvo Stock", "藍葉林股票系統"_b5}));

  // The next start reads the stored language; switching again gives English back.
  script().shownScreens.clear();
  script().act(choose("75"));
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(script().shownScreens.front(), "藍葉林股票系統"_b5);
  EXPECT_EQ(firstValue("STPARAM", "SysLang"), "ENG");
  EXPECT_EQ(item("1").prompt, "A.Tree");
}

TEST_F(MainMenuTest, ChangeLanguageFromAnyOtherCodeGivesEnglish) {
  ASSERT_EQ(start(), 0);
  setFirstValue("STPARAM", "SysLang", "");
  script().act(choose("75"));
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(firstValue("STPARAM", "SysLang"), "ENG");
  EXPECT_EQ(item("1").prompt, "A.Tree");
}

TEST_F(MainMenuTest, ChangeLanguageWhileParametersAreHeldKeepsTheLanguage) {
  ASSERT_EQ(start(), 0);
  script().act(choose("75"));
  auto held = xbase::WorkArea::open(file("STPARAM"), xbase::ShareMode::kShared);
  ASSERT_TRUE(held.ok());
  ui_->boxes.clear();
  ui_->answerBoxes({2});  // No to the retry question
  // DBESYS's shared read succeeds beside the other shared open; the switch's exclusive one not.
  ASSERT_EQ(start(), 0);
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].text, "File STPARAM in use, retry ?");
  EXPECT_EQ(common::app().pSysLang, "ENG");
  EXPECT_EQ(firstValue("STPARAM", "SysLang"), "ENG");
  EXPECT_EQ(script().shownScreens.size(), 3u);  // the first start's window, then shown twice
}

class ReindexTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    ASSERT_EQ(start(), 0);
    // A stock type recoded in the table alone: stored, but the index, which still holds an entry
    // for every row (so the start's own check passes it), cannot find it.
    auto sttype = open("STTYPE");
    ASSERT_TRUE(sttype);
    ASSERT_TRUE(sttype->goTop().ok());
    ASSERT_FALSE(sttype->eof());
    ASSERT_TRUE(sttype->replace("TypeCode", std::string("TST")).ok());
    ASSERT_TRUE(sttype->commit().ok());
    ASSERT_FALSE(found());
  }
  bool found() {
    auto sttype = open("STTYPE", {"STTYPE1"});
    return sttype && sttype->seek("TST").ok() && sttype->found();
  }
};

TEST_F(ReindexTest, NeedRebuildTickedRebuildsEveryIndexWithItsProgressText) {
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    setFirstValue("STPARAM", "SysLang", lang);
    ui_->messages.clear();
    script().act(choose("71"));
    script().type("ckb0003", "Y");
    script().act("wri");
    ASSERT_EQ(start(), 0);
    EXPECT_TRUE(found());
    EXPECT_TRUE(ui_->boxes.empty());
    // The indexes were built in dictionary order under their progress texts (an empty table
    // shows none).
    auto list = xbase::DataDictionary::global().indexList();
    const int n = static_cast<int>(list.size());
    std::vector<std::string> built;
    int last = 0;
    for (const std::string& m : ui_->messages) {
      for (int i = 1; i <= n; ++i) {
        const std::string& name = list[static_cast<size_t>(i - 1)].index;
        if (m.rfind(reindexProgressText(i, n, name) + " ", 0) == 0) {
          EXPECT_GE(i, last) << m;
          last = i;
          if (built.empty() || built.back() != name) {
            built.push_back(name);
          }
        }
      }
    }
    EXPECT_NE(std::find(built.begin(), built.end(), "STLANG1"), built.end());
    EXPECT_NE(std::find(built.begin(), built.end(), "STTYPE1"), built.end());
    const std::string prefix = std::string(lang) == "ENG" ? "Reindex " : "重整資料 "_b5;
    EXPECT_EQ(reindexProgressText(3, 45, "STMAST1"), prefix + "3/45 STMAST1");
    EXPECT_EQ(reindexProgressText(1, 12, ""), prefix + "1/12");
    // The form showed its nine lines in the language of this opening.
    EXPECT_EQ(STM450F().xMsg[0], std::string(lang) == "ENG"
                                     ? "If you cannot find some records although"
                                     : "如果你已經確定數據已經儲存在資料庫裡, "_b5);
    // Stored but unfindable again, for the next language.
    auto sttype = open("STTYPE");
    ASSERT_TRUE(sttype->append().ok());
    ASSERT_TRUE(sttype->replace("TypeCode", std::string("TSU")).ok());
  }
}

TEST_F(ReindexTest, CancelOrBoxNotTickedRebuildsNothing) {
  const std::vector<std::vector<std::string>> scripts = {
      {"wri"},  // Ok with the box not ticked
      {"esc"},  // Cancel
  };
  for (const auto& steps : scripts) {
    SCOPED_TRACE(steps.front());
    script().act(choose("71"));
    for (const std::string& step : steps) {
      script().act(step);
    }
    ASSERT_EQ(start(), 0);
    EXPECT_FALSE(found());
    EXPECT_EQ(STM450F().sAction, xbase::Value("N"));
  }
}

}  // namespace
}  // namespace shell
