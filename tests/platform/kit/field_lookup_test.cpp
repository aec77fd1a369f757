#include "platform/kit/field_lookup.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/scripted_ui.h"
#include "platform/kit/table_open.h"
#include "platform/kit/table_window.h"
#include "platform/kit/ui.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/workspace.h"
#include "test_support.h"

namespace kit {
namespace {

// A look-up table TLOOK of three-letter codes (index TLOOK1, whose look-up window is
// "TLookWin") and the table TEDIT that a form edits, both in a fresh folder.
class FieldLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(declared_
                    .add(xbase::TableDecl{"TLOOK",
                                          "TLook",
                                          {{"CODE", xbase::FieldType::kCharacter, 3, 0},
                                           {"LEVEL", xbase::FieldType::kNumeric, 1, 0}},
                                          {{"TLOOK1", "CODE", false, "TLookWin"},
                                           {"TLOOK2", "str(LEVEL,1,0)", false, ""}}})
                    .ok());
    ASSERT_TRUE(declared_
                    .add(xbase::TableDecl{
                        "TEDIT", "TEdit", {{"CODE", xbase::FieldType::kCharacter, 3, 0}}, {}})
                    .ok());
    const std::string folder = dir_.path().string();
    ASSERT_TRUE(dd.create(folder, "TLOOK").ok());
    ASSERT_TRUE(dd.create(folder, "TEDIT").ok());
    setTableFolder(folder);
    auto a = xbase::WorkArea::open(dir_.file("TLOOK"), xbase::ShareMode::kShared).value();
    ASSERT_TRUE(a->addIndex("TLOOK1").ok());
    ASSERT_TRUE(a->addIndex("TLOOK2").ok());
    int level = 1;
    for (const char* code : {"ABC", "EQU", "WAR"}) {
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->replace("CODE", std::string(code)).ok());
      ASSERT_TRUE(a->replace("LEVEL", level++).ok());
    }
    a.reset();
    previousUi_ = setUi(std::make_unique<ScriptedUi>());
    ui_ = static_cast<ScriptedUi*>(&ui());
    savedHooks_ = hooks();
    hooks().stdMsg = [](double id) {
      static const std::map<int, std::string> texts = {
          {214, "Warning: //"}, {215, "//does not exist !!"}, {341, "No key "}, {342, " !"}};
      auto it = texts.find(static_cast<int>(id));
      return it == texts.end() ? std::string() : it->second;
    };
    registerLookupWindow("TLookWin",
                         [this](int order, KeyBlock key, CondBlock filter, CondBlock breakCond) {
                           calls_.push_back(Call{order, key ? key() : "", filter ? filter() : true,
                                                 breakCond ? breakCond() : false, currentCode()});
                           Context::current().Act = windowAct_;
                           if (windowAct_ == "ret") {
                             (void)look()->seek(pick_);
                           }
                           return windowShown_;
                         });
    ASSERT_TRUE(DFUSE("TEdit", 0, stack_));
    ASSERT_TRUE(DFUSE("TLook", 2, stack_));  // the form holds it in another order
  }
  void TearDown() override {
    DFCLOSE(stack_);
    hooks() = savedHooks_;
    setUi(std::move(previousUi_));
    setTableFolder("");
  }

  xbase::WorkArea* look() { return xbase::Workspace::active().find("TLook"); }
  std::string currentCode() {
    xbase::WorkArea* a = look();
    return a->eof() ? "<eof>" : a->field("CODE")->text();
  }
  // Runs DBLOOK in the look-up table's work area after the field was left with `act`, the way
  // a field check does; the form's table is current again afterwards.
  bool lookUp(const std::string& act, LookupSpec spec) {
    Context::current().Act = act;
    EXPECT_TRUE(xbase::Workspace::active().select("TLook").ok());
    bool passed = DBLOOK(spec);
    EXPECT_TRUE(xbase::equalsIgnoreCase(xbase::Workspace::active().current()->alias(), "TLook"));
    (void)xbase::Workspace::active().select("TEdit");
    return passed;
  }
  static LookupSpec spec(const std::string& value) {
    LookupSpec s;
    s.value = value;
    s.description = "TypeCode";
    s.emptyMode = "0";
    return s;
  }

  struct Call {
    int order;
    std::string key;
    bool filter;
    bool breakCond;
    std::string startCode;
  };

  kit::Hooks savedHooks_;  // put back when the test ends
  testing_support::DeclaredTables declared_;
  testing_support::TempDir dir_;
  Context context_;
  ContextScope scope_{context_};
  std::unique_ptr<Ui> previousUi_;
  ScriptedUi* ui_ = nullptr;
  OpenStack stack_;
  std::vector<Call> calls_;
  std::string windowAct_ = "ret";
  std::string pick_ = "WAR";
  bool windowShown_ = true;
};

TEST_F(FieldLookupTest, SeeksTheTypedValueAsAWholeKey) {
  struct Case {
    const char* typed;
    bool passes;
    const char* row;
  };
  const Case cases[] = {
      {"EQU", true, "EQU"},    {"EQU   ", true, "EQU"},  // trailing blanks of a wider field
      {"EQ", false, "<eof>"},                            // a prefix of a code is not that code
      {"XYZ", false, "<eof>"},                           // not held
      {"", true, "<eof>"},  // empty, accepted: the table at its empty row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui_->boxes.clear();
    EXPECT_EQ(lookUp("ret", spec(c.typed)), c.passes);
    EXPECT_EQ(currentCode(), c.row);
    EXPECT_EQ(look()->order(), 1);
    EXPECT_EQ(ui_->boxes.size(), c.passes ? 0u : 1u);
  }
  EXPECT_TRUE(calls_.empty());  // typing never opens the pick window
}

TEST_F(FieldLookupTest, MissingValueIsRefusedWithItsDescription) {
  EXPECT_FALSE(lookUp("tab", spec("XY")));
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].kind, BoxKind::kError);
  EXPECT_EQ(ui_->boxes[0].text, "Warning: //TypeCode: (XY)//does not exist !!");
}

TEST_F(FieldLookupTest, EmptyValuesPassOnlyInEmptyMode) {
  // A level 0 typed as "0" counts as empty through its edited field; a blank needs mode "0".
  LookupSpec level = spec("0");
  level.order = 2;
  level.fields = {{"Level", [] { return xbase::Value(0); }}};
  EXPECT_TRUE(lookUp("ret", level));
  EXPECT_EQ(currentCode(), "<eof>");
  LookupSpec text = spec("0");
  EXPECT_FALSE(lookUp("ret", text));  // the text "0" is a value, not an empty one
  LookupSpec strict = spec("");
  strict.emptyMode = "";
  EXPECT_FALSE(lookUp("ret", strict));
}

TEST_F(FieldLookupTest, LeavingBackwardsPassesWithoutMovingTheTable) {
  ASSERT_TRUE(look()->seek("2").ok());  // order 2: the level of EQU
  for (const char* act : {"uar", "Stb", "esc"}) {
    SCOPED_TRACE(act);
    EXPECT_TRUE(lookUp(act, spec("XYZ")));
    EXPECT_EQ(currentCode(), "EQU");
    EXPECT_EQ(look()->order(), 2);
  }
  EXPECT_TRUE(ui_->boxes.empty());
}

TEST_F(FieldLookupTest, AltDownOpensTheWindowTheDictionaryNamesOnTheNearestRow) {
  LookupSpec s = spec("D");
  s.key = [] { return std::string(); };
  s.breakCond = [] { return false; };
  EXPECT_TRUE(lookUp("Ada", s));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].order, 1);
  EXPECT_EQ(calls_[0].startCode, "EQU");  // the nearest code after "D"
  EXPECT_EQ(currentCode(), "WAR");        // the row picked
  EXPECT_EQ(look()->order(), 1);
  EXPECT_EQ(Context::current().takeAction(), std::optional<std::string>("ret"));  // move on

  windowAct_ = "esc";
  EXPECT_FALSE(lookUp("Ada", spec("")));
  EXPECT_FALSE(Context::current().takeAction().has_value());
  windowAct_ = "ret";
  windowShown_ = false;  // the window is open already
  EXPECT_FALSE(lookUp("Ada", spec("")));
}

TEST_F(FieldLookupTest, AltDownUsesTheCallersOwnWindowWithItsOrder) {
  std::vector<int> orders;
  LookupSpec s = spec("");
  s.moveOn = false;
  s.windowOrder = 2;
  s.window = [&orders](int order, KeyBlock, CondBlock, CondBlock) {
    orders.push_back(order);
    Context::current().Act = "ret";
    return true;
  };
  EXPECT_TRUE(lookUp("Ada", s));
  EXPECT_EQ(orders, std::vector<int>{2});
  EXPECT_TRUE(calls_.empty());
  EXPECT_FALSE(Context::current().takeAction().has_value());
}

TEST_F(FieldLookupTest, CtrlDownRunsTheKeySearch) {
  ui_->answerInputs({std::string("W"), std::nullopt});
  EXPECT_TRUE(lookUp("Cda", spec("")));
  EXPECT_EQ(currentCode(), "WAR");
  EXPECT_FALSE(lookUp("Cda", spec("")));  // left without a key
  EXPECT_EQ(ui_->inputs.size(), 2u);
}

}  // namespace
}  // namespace kit
