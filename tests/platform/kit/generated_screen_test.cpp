#include "platform/kit/generated_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/kit/context.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/workspace.h"
#include "scripted_session.h"
#include "test_support.h"

namespace kit {
namespace {

// A one-table form over the table NOTES of this test (declared in its own dictionary entry).
class NoteForm : public FormScreen {
 public:
  NoteForm() : FormScreen("TESTNOTE") {}
  std::string table() const override { return "TNOTE"; }
  xbase::Value Note{std::string(10, ' ')};
  int builds = 0;
  std::vector<bool> reopened;  // what each open from inside the screen returned

 protected:
  std::unique_ptr<Window> build() override {
    ++builds;
    auto w = TBBRWNEW(GridRect{2, 2, 10, 40}, WindowType::kForm, table());
    w->W_TITLE = hooks().language ? hooks().language() : "";
    auto state = stateBlock();
    DFMENUADD(*w, menuEntry(
                      "12", "Modify", "mod", [this] { GET("m"); }, "", "", state));
    // Opens the screen again from inside itself.
    DFMENUADD(*w,
              menuEntry(
                  "13", "Again", "again", [this] { reopened.push_back(EXE()); }, "", "", state));
    DFMENUADD(*w, menuExit(state, [this] { lBreak = true; }));
    DFMENUADD(*w, menuSave(state));
    Control c;
    c.kind = ControlKind::kEdit;
    c.id = "Note";
    c.alias = table();
    c.variable = "Note";
    c.get = [this] { return Note; };
    c.set = [this](const xbase::Value& v) { Note = v; };
    w->W_CONTROL.push_back(c);
    return w;
  }
};

class GeneratedScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(declared_
                    .add(xbase::TableDecl{"TNOTE",
                                          "TNOTE",
                                          {{"NOTE", xbase::FieldType::kCharacter, 10, 0}},
                                          {{"TNOTE1", "NOTE", false, ""}}})
                    .ok());
    ASSERT_TRUE(dd.create(dir_.path().string(), "TNOTE").ok());
    setTableFolder(dir_.path().string());
    auto a = xbase::WorkArea::open(dir_.file("TNOTE"), xbase::ShareMode::kShared).value();
    ASSERT_TRUE(a->addIndex(dir_.file("TNOTE1")).ok());
    for (const char* text : {"first", "second"}) {
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->replace("NOTE", std::string(text)).ok());
    }
    savedHooks_ = hooks();
    hooks().language = [this] { return language_; };
  }
  void TearDown() override {
    hooks() = savedHooks_;
    setTableFolder("");
    context_.workspace().closeAll();
  }

  std::string language_ = "ENG";
  kit::Hooks savedHooks_;  // put back when the test ends
  testing_support::DeclaredTables declared_;
  testing_support::TempDir dir_;
  Context context_;
  ContextScope scope_{context_};
  TestDriver driver_;
};

TEST_F(GeneratedScreenTest, FormInInquiryShowsTheRecordAndOffersNoSave) {
  NoteForm form;
  bool saveAvailable = true;
  driver_.script.act("wri");  // Save is not available in inquiry: nothing happens
  driver_.script.act("esc");
  EXPECT_TRUE(form.EXE());
  EXPECT_EQ(driver_.script.last().control("Note"), "first     ");
  saveAvailable = form.oWin->menuItem("Z2")->available();
  EXPECT_FALSE(saveAvailable);
  // Everything the form opened is closed again.
  EXPECT_EQ(xbase::Workspace::active().find("TNOTE"), nullptr);
}

TEST_F(GeneratedScreenTest, ModifySavesTheEditVariables) {
  NoteForm form;
  driver_.script.act("mod");
  driver_.script.type("Note", "changed");
  driver_.script.act("wri");
  driver_.script.act("esc");
  EXPECT_TRUE(form.EXE());
  auto a = xbase::WorkArea::open(dir_.file("TNOTE"), xbase::ShareMode::kShared).value();
  EXPECT_EQ(a->fieldBytes(0), "changed   ");
  EXPECT_EQ(form.cState, "i");
}

TEST_F(GeneratedScreenTest, InheritedValuesGoIntoTheRecordAndAFieldThatCannotTakeOneIsReported) {
  testing_support::ScriptedSession<> session;
  OpenStack stack;
  ASSERT_TRUE(DFUSE("TNOTE", 0, stack));
  xbase::WorkArea* a = xbase::Workspace::active().find("TNOTE");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->goTo(2).ok());
  auto w = TBBRWNEW(GridRect{2, 2, 10, 40}, WindowType::kForm, "TNOTE");
  TBINH(*w,
        {{"NOTE", [] { return xbase::Value(std::string("inherited")); }},
         {"NOSUCH", [] { return xbase::Value(std::string("lost")); }}},
        2);
  EXPECT_EQ(a->fieldBytes(0), "inherited ");
  ASSERT_EQ(session.ui()->boxes.size(), 1u);
  EXPECT_EQ(session.ui()->boxes[0].kind, BoxKind::kError);
  EXPECT_NE(session.ui()->boxes[0].text.find("NOSUCH"), std::string::npos)
      << session.ui()->boxes[0].text;
}

TEST_F(GeneratedScreenTest, OpenOnceWindowReusedAndRebuiltAfterALanguageSwitch) {
  NoteForm form;
  driver_.script.act("esc");
  EXPECT_TRUE(form.EXE());
  Window* first = form.oWin.get();
  // A second open from inside the open screen does nothing: it shows nothing, closes nothing
  // and the first open goes on (its Modify still works on its table).
  driver_.script.act("again");
  driver_.script.act("mod");
  driver_.script.type("Note", "again");
  driver_.script.act("wri");
  driver_.script.act("esc");
  size_t shown = driver_.script.shownScreens.size();
  EXPECT_TRUE(form.EXE());
  EXPECT_EQ(form.reopened, std::vector<bool>{false});
  EXPECT_EQ(driver_.script.shownScreens.size(), shown + 1);
  EXPECT_EQ(form.openCount, 0);
  auto a = xbase::WorkArea::open(dir_.file("TNOTE"), xbase::ShareMode::kShared).value();
  EXPECT_EQ(a->fieldBytes(0), "again     ");
  // A later open reuses the window object, with the end flag reset.
  driver_.script.act("esc");
  EXPECT_TRUE(form.EXE());
  EXPECT_EQ(form.oWin.get(), first);
  EXPECT_EQ(form.builds, 1);
  // After a language switch the window is built again in the new language.
  language_ = "CHI";
  driver_.script.act("esc");
  EXPECT_TRUE(form.EXE());
  EXPECT_EQ(form.builds, 2);
  EXPECT_EQ(form.oWin->W_TITLE, "CHI");
}

TEST_F(GeneratedScreenTest, ATableThatCannotOpenShowsNothingAndKeepsOtherTablesAsTheyWere) {
  NoteForm form;
  // Another copy holds the table exclusively.
  auto holder = xbase::WorkArea::open(dir_.file("TNOTE"), xbase::ShareMode::kExclusive);
  ASSERT_TRUE(holder.ok());
  EXPECT_FALSE(form.EXE());
  EXPECT_TRUE(driver_.script.shownScreens.empty());
  EXPECT_EQ(xbase::Workspace::active().find("TNOTE"), nullptr);
}

// The form's delete answers what the table's routine answered: false when the routine refused
// (its record lock held elsewhere), so that the caller does not act on a delete that did not
// happen.
TEST_F(GeneratedScreenTest, DeleteAnswersWhatTheTablesRoutineAnswered) {
  std::vector<bool> calls;
  bool answer = false;
  registerDeleteRoutine("tnote", [&](bool lock) {
    calls.push_back(lock);
    return answer;
  });
  NoteForm form;
  EXPECT_FALSE(form.DEL());
  answer = true;
  EXPECT_TRUE(form.DEL());
  EXPECT_EQ(calls, (std::vector<bool>{true, true}));
  registerDeleteRoutine("TNOTE", [](bool) { return false; });
}

}  // namespace
}  // namespace kit
