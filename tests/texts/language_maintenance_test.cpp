#include <gtest/gtest.h>

#include "integrity/delete_routines.h"
#include "platform/kit/context.h"
#include "platform/kit/table_open.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/workspace.h"
#include "scripted_session.h"
#include "test_support.h"
#include "texts/keyed_texts.h"
#include "texts/message_hooks.h"
#include "texts/stlang_fixture.h"
#include "texts/stm510.h"
#include "texts/stm510e.h"

namespace texts {
namespace {

using LanguageMaintenanceTest = StlangFixture;

using namespace kit::literals;

TEST_F(LanguageMaintenanceTest, InsertModifyWithRefusedCheckAndDelete) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Insert: a key that exists is refused when the field is left; a new one is saved.
  s.act("anr");
  s.type("LangKey", "hello");
  s.type("LangKey", "greeting");
  s.type("LangEng", "Good morning");
  s.act("wri");
  // Modify the new row: the key cannot be entered, the English text changes.
  s.act("mcr");
  s.type("LangKey", "OTHER");
  s.type("LangEng", "Good day");
  s.act("wri");
  // Delete the current row (the one just changed), answering yes.
  s.act("ecr");
  ui_->answerBoxes({1, 1});  // the duplicate-key box, then yes to the deletion question
  s.act("esc");

  EXPECT_TRUE(STM510EXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"LangKey:2", "LangKey:1"}));
  ASSERT_GE(ui_->boxes.size(), 2u);
  EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kError);  // "Key primary duplicated !"
  EXPECT_NE(ui_->boxes[0].text.find("duplicated"), std::string::npos);
  EXPECT_EQ(ui_->boxes[1].text, "Confirm RECORD deletion !");
  EXPECT_EQ(rows(), (std::vector<std::pair<std::string, std::string>>{{"ABB", "text of ABB"},
                                                                      {"ABD", "text of ABD"},
                                                                      {"CANCEL", "Cancel"},
                                                                      {"HELLO", "text of HELLO"},
                                                                      {"OK", "OK"}}));
  // Everything the screen opened is closed again.
  EXPECT_EQ(xbase::Workspace::active().find("STLANG"), nullptr);
}

TEST_F(LanguageMaintenanceTest, SavedRowIsStoredInCapitalsAndShownInTheBrowse) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("LangKey", "zeta key");
  s.type("LangEng", "Zeta");
  s.type("LangChi", "\xA4\xA4");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM510EXE());
  EXPECT_TRUE(s.refusals.empty());
  auto all = rows();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all.back(), (std::pair<std::string, std::string>{"ZETA KEY", "Zeta"}));
  // The browse's last picture stands on the new row.
  const kit::WindowSnapshot& browse = s.snapshots.back();
  ASSERT_GE(browse.currentRow, 0);
  EXPECT_EQ(browse.rows[static_cast<size_t>(browse.currentRow)].cells[0].substr(0, 8), "ZETA KEY");
}

TEST_F(LanguageMaintenanceTest, ModifyAndDeleteRefusedOnAnEmptyBrowse) {
  {
    auto a = xbase::WorkArea::open(dir_.file("STLANG"), xbase::ShareMode::kExclusive).value();
    ASSERT_TRUE(a->zap().ok());
  }
  ASSERT_TRUE(xbase::DataDictionary::global().reindex(dir_.path().string(), "STLANG").ok());
  kit::TestDriver driver;
  driver.script.act("mcr");
  driver.script.act("ecr");
  driver.script.act("esc");
  EXPECT_TRUE(STM510EXE());
  ASSERT_EQ(ui_->boxes.size(), 2u);
  EXPECT_EQ(ui_->boxes[0].text, "No records to modify !");
  EXPECT_EQ(ui_->boxes[1].text, "No records to delete !");
}

TEST_F(LanguageMaintenanceTest, SeekAndSearch) {
  addRow("XYZ", "Apple pie", "");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("win");  // seek "abc": lands on ABD
  s.act("wis");  // search "apple": finds XYZ by its English text
  s.act("wis");  // search again: nothing after it
  s.act("esc");
  ui_->answerInputs({std::string("abc"), std::string("apple"), std::string("apple")});
  EXPECT_TRUE(STM510EXE());
  ASSERT_EQ(ui_->inputs.size(), 3u);
  EXPECT_EQ(ui_->inputs[0].prompt, "Enter Seek Key :");
  EXPECT_EQ(ui_->inputs[2].value, "APPLE");  // the second search offers the first one's text
  // The browse pictures after each action: on ABD, then on XYZ.
  std::vector<std::string> currentKeys;
  for (const auto& snap : s.snapshots) {
    if (snap.currentRow >= 0) {
      currentKeys.push_back(snap.rows[static_cast<size_t>(snap.currentRow)].cells[0].substr(0, 3));
    }
  }
  EXPECT_NE(std::find(currentKeys.begin(), currentKeys.end(), "ABD"), currentKeys.end());
  EXPECT_NE(std::find(currentKeys.begin(), currentKeys.end(), "XYZ"), currentKeys.end());
  ASSERT_FALSE(ui_->boxes.empty());
  EXPECT_EQ(ui_->boxes.back().text, "EOF Reach !");
}

TEST_F(LanguageMaintenanceTest, SecondOpenWhileOpenDoesNothing) {
  kit::TestDriver driver;
  bool inner = true;
  // While the browse runs, its editor is already open inside it: a second open returns false.
  kit::Script& s = driver.script;
  s.act("anr");
  s.act("esc");
  s.act("esc");
  STM510E().openCount = 1;  // as if the editor were running
  EXPECT_TRUE(STM510EXE());
  inner = STM510EEXE("a");
  STM510E().openCount = 0;
  EXPECT_FALSE(inner);
}

}  // namespace
}  // namespace texts
