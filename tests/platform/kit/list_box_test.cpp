/*
 * Runs a parent form holding a child list box through scripted keyboard actions and checks what
 * the list's insert, modify and delete do to the child table, to the parent's lock and to the
 * message boxes. ListBoxTest builds two small tables in a temporary folder: one parent row with
 * CODE 7 and child rows for codes 5, 7 and 8. ParentForm's menu items record each list call's
 * result, and its editors record what they saw. Each test queues actions on the TestDriver, runs
 * the form with EXE, then reads the child file back through kids().
 */
#include <gtest/gtest.h>

#include <deque>

#include "platform/kit/context.h"
#include "platform/kit/generated_screen.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/scripted_ui.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/workspace.h"
#include "scripted_session.h"
#include "test_support.h"

namespace kit {
namespace {

// A form over the parent table TPAR with a list box over its child rows in TKID; the child
// "editor" is a block that appends or changes a row and leaves the action it was closed with.
class ParentForm : public FormScreen {
 public:
  ParentForm() : FormScreen("TESTPAR") {}
  std::string table() const override { return "TPAR"; }

  // The control added in build keeps only list.get(), so this member owns the list window for as
  // long as the form lives.
  std::unique_ptr<Window> list;
  std::deque<std::string> endings;  // how the next child editors end ("wri" when none is left)
  // Set by add and change to whether the parent's current record was locked while the editor ran.
  bool parentLockedInEditor = false;
  // Each inherited field, with the value its getter returned when an insert editor opened.
  std::vector<std::pair<std::string, xbase::Value>> presetsSeen;
  // The bool returned by each list call, in the order the menu items ran.
  std::vector<bool> results;

 protected:
  std::vector<std::pair<std::string, int>> tables() const override {
    return {{"TPAR", 1}, {"TKID", 1}};
  }
  std::unique_ptr<Window> build() override {
    auto w = TBBRWNEW(GridRect{2, 2, 20, 70}, WindowType::kForm, table());
    list = TBBRWNEW(GridRect{5, 4, 15, 60}, WindowType::kListBox, "TKID");
    list->W_ORDER = 1;
    // The list starts at the parent's five-character key and stops at the first child whose key
    // differs, so the rows for codes 5 and 8 stay outside the list.
    list->W_KEY = [] { return parentKey(); };
    list->W_BREAK = [] { return code(kidArea()) != parentKey(); };
    list->W_REFRESH = "TKID";
    // An insert presets the child's CODE from the parent's current CODE; add receives this as its
    // presets.
    list->W_INHARRAY = {{"CODE", [] { return parentArea()->field("CODE").value(); }}};
    TBADDCOLUMN(*list,
                Column{[] { return kidArea()->field("NOTE").value(); }, 10, "Note", "Note", ""});
    // The list actions are offered only while the form is in state "i".
    auto inState = [this] { return cState == "i" ? kItemAvailable : kItemUnavailable; };
    list->W_KEYBOARDMETHODS = {
        MenuItem{"", inState, "Insert", "anr",
                 [this] { results.push_back(listInsert(*list, [this](auto p) { add(p); })); }, "",
                 ""},
        MenuItem{"", inState, "Modify", "mcr",
                 [this] { results.push_back(listModify(*list, [this] { change(); })); }, "", ""},
        MenuItem{"", inState, "Delete", "ecr",
                 [this] {
                   // The status of deleteRecord is dropped; whether the row went is read back from
                   // the file through kids().
                   results.push_back(listDelete(*list, [] { (void)kidArea()->deleteRecord(); }));
                 },
                 "", ""},
    };
    // Registers the list as a control of the form window so the form's run reaches it.
    Control c;
    c.kind = ControlKind::kList;
    c.id = "lsb0001";
    c.list = list.get();
    w->W_CONTROL.push_back(c);
    // Exit ends the form's loop by setting lBreak.
    DFMENUADD(*w, menuExit(stateBlock(), [this] { lBreak = true; }));
    return w;
  }

 private:
  static xbase::WorkArea* parentArea() { return xbase::Workspace::active().find("TPAR"); }
  static xbase::WorkArea* kidArea() { return xbase::Workspace::active().find("TKID"); }
  // str(CODE, 5, 0), the key of both tables.
  static std::string code(xbase::WorkArea* a) {
    // Worked: CODE 7 gives "7", padded to "    7", the same text as the index expression
    // str(CODE,5,0).
    std::string digits = std::to_string(static_cast<int>(a->field("CODE").value().number()));
    return std::string(5 - digits.size(), ' ') + digits;
  }
  static std::string parentKey() { return code(parentArea()); }

  // Records the presets and the parent's lock, then takes the next scripted ending. Any ending but
  // "esc" appends a child row with the preset CODE and NOTE "added"; "esc" adds nothing. The
  // ending is left in Act as the action the editor closed with.
  void add(const InheritedValues& presets) {
    for (const auto& [field, value] : presets) {
      presetsSeen.emplace_back(field, value());
    }
    parentLockedInEditor = parentArea()->table().isRecordLocked(parentArea()->recno());
    std::string ending = "wri";
    if (!endings.empty()) {
      ending = endings.front();
      endings.pop_front();
    }
    if (ending != "esc") {
      xbase::WorkArea* kid = kidArea();
      ASSERT_TRUE(kid->append().ok());
      for (const auto& [field, value] : presets) {
        ASSERT_TRUE(kid->replace(field, value()).ok());
      }
      ASSERT_TRUE(kid->replace("NOTE", std::string("added")).ok());
    }
    Context::current().Act = ending;
  }
  // Changes the child row under the list's cursor and closes the editor with "wri".
  void change() {
    parentLockedInEditor = parentArea()->table().isRecordLocked(parentArea()->recno());
    ASSERT_TRUE(kidArea()->replace("NOTE", std::string("changed")).ok());
    Context::current().Act = "wri";
  }
};

std::string trimmed(std::string s) {
  // Drops trailing blanks so the fixed-width NOTE reads as its text. An all-blank string becomes
  // empty, because npos + 1 wraps to 0.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedHooks_ = hooks();
    // Each message box text is built from its number alone, so a test can check which message was
    // shown.
    hooks().stdMsg = [](double id) { return "message " + std::to_string(static_cast<int>(id)); };
    // Deleted rows are hidden; this is how the empty-list test makes the parent's child rows
    // vanish.
    xbase::setDeletedHidden(true);
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(declared_
                    .add(xbase::TableDecl{"TPAR",
                                          "TPAR",
                                          {{"CODE", xbase::FieldType::kNumeric, 5, 0}},
                                          {{"TPAR1", "str(CODE,5,0)", false, ""}}})
                    .ok());
    ASSERT_TRUE(declared_
                    .add(xbase::TableDecl{"TKID",
                                          "TKID",
                                          {{"CODE", xbase::FieldType::kNumeric, 5, 0},
                                           {"NOTE", xbase::FieldType::kCharacter, 10, 0}},
                                          {{"TKID1", "str(CODE,5,0)+NOTE", false, ""}}})
                    .ok());
    for (const char* t : {"TPAR", "TKID"}) {
      ASSERT_TRUE(dd.create(dir_.path().string(), t).ok());
    }
    setTableFolder(dir_.path().string());
    auto parent = xbase::WorkArea::open(dir_.file("TPAR"), xbase::ShareMode::kShared).value();
    ASSERT_TRUE(parent->addIndex(dir_.file("TPAR1")).ok());
    // The single parent row, CODE 7, which the form stands on.
    ASSERT_TRUE(parent->append().ok());
    ASSERT_TRUE(parent->replace("CODE", xbase::Value(7.0)).ok());
    auto kid = xbase::WorkArea::open(dir_.file("TKID"), xbase::ShareMode::kShared).value();
    ASSERT_TRUE(kid->addIndex(dir_.file("TKID1")).ok());
    for (double code : {5.0, 7.0, 8.0}) {  // the parent's rows are not the table's first
      ASSERT_TRUE(kid->append().ok());
      ASSERT_TRUE(kid->replace("CODE", xbase::Value(code)).ok());
      ASSERT_TRUE(kid->replace("NOTE", std::string("first")).ok());
    }
  }
  // Puts back every global setting SetUp changed and closes the work areas, so the next test
  // inherits none of them.
  void TearDown() override {
    hooks() = savedHooks_;
    xbase::setDeletedHidden(false);
    setTableFolder("");
    context_.workspace().closeAll();
  }

  // The child rows as "code note", in file order, deleted ones marked with "*".
  std::vector<std::string> kids() {
    // A separate work area reads the file by record number. goTo reaches deleted rows even while
    // they are hidden, as the "*7 changed" expectation shows.
    auto a = xbase::WorkArea::open(dir_.file("TKID"), xbase::ShareMode::kShared).value();
    std::vector<std::string> rows;
    for (uint32_t r = 1; r <= a->recCount().value(); ++r) {
      EXPECT_TRUE(a->goTo(r).ok());
      rows.push_back((a->deleted() ? "*" : "") +
                     std::to_string(static_cast<int>(a->field("CODE").value().number())) + " " +
                     trimmed(a->field("NOTE").value().text()));
    }
    return rows;
  }

  kit::Hooks savedHooks_;  // put back when the test ends
  testing_support::DeclaredTables declared_;
  testing_support::TempDir dir_;
  testing_support::ScriptedSession<> session_;
  Context context_;
  // Declared after context_, so it is built after that context and destroyed before it.
  ContextScope scope_{context_};
  TestDriver driver_;
};

// "anr" runs the insert, whose editor appends "7 added", and "esc" leaves the form. The
// lockRecord(1) from a fresh work area shows the editor's parent lock was released.
TEST_F(ListBoxTest, InsertLocksTheParentAroundTheEditorAndPresetsTheChildKey) {
  ParentForm form;
  driver_.script.act("anr");
  driver_.script.act("esc");
  EXPECT_TRUE(form.EXE());
  ASSERT_EQ(form.results, std::vector<bool>{true});
  EXPECT_TRUE(form.parentLockedInEditor);
  ASSERT_EQ(form.presetsSeen.size(), 1u);
  EXPECT_EQ(form.presetsSeen[0].first, "CODE");
  EXPECT_EQ(form.presetsSeen[0].second.number(), 7);
  EXPECT_EQ(kids(), (std::vector<std::string>{"5 first", "7 first", "8 first", "7 added"}));
  // The lock taken for the child edit was given back.
  auto a = xbase::WorkArea::open(dir_.file("TPAR"), xbase::ShareMode::kShared).value();
  EXPECT_TRUE(a->lockRecord(1).ok());
}

TEST_F(ListBoxTest, InsertEndingWithNewPostsAnotherInsertAndCancelAddsNothing) {
  ParentForm form;
  // The first child editor saves and asks for another row; the posted insert runs before the
  // script's next step, and its editor is cancelled.
  form.endings = {"new", "esc"};
  driver_.script.act("anr");
  driver_.script.act("esc");
  EXPECT_TRUE(form.EXE());
  // The first insert succeeded. The posted one, whose editor ended with "esc", returned false, and
  // only one row was added.
  EXPECT_EQ(form.results, (std::vector<bool>{true, false}));
  EXPECT_EQ(kids(), (std::vector<std::string>{"5 first", "7 first", "8 first", "7 added"}));
}

// All three child rows are deleted and hidden, so the list is empty. "mcr" and "ecr" each fail
// with their own message, 1001 and 1002, and run no editor.
TEST_F(ListBoxTest, ModifyAndDeleteRefuseAnEmptyListWithTheirMessages) {
  auto a = xbase::WorkArea::open(dir_.file("TKID"), xbase::ShareMode::kShared).value();
  for (uint32_t r : {1u, 2u, 3u}) {
    ASSERT_TRUE(a->goTo(r).ok());
    ASSERT_TRUE(a->deleteRecord().ok());
  }
  // Releases this work area before the form opens its own on the same file.
  a.reset();
  ParentForm form;
  driver_.script.act("mcr");
  driver_.script.act("ecr");
  driver_.script.act("esc");
  EXPECT_TRUE(form.EXE());
  EXPECT_EQ(form.results, (std::vector<bool>{false, false}));
  ASSERT_EQ(session_.ui()->boxes.size(), 2u);
  EXPECT_EQ(session_.ui()->boxes[0].text, "message 1001");
  EXPECT_EQ(session_.ui()->boxes[1].text, "message 1002");
}

TEST_F(ListBoxTest, ModifyChangesTheRowUnderTheCursorAndDeleteAsksFirst) {
  ParentForm form;
  session_.ui()->answerBoxes({2, 1});  // No to the first question, Yes to the second
  driver_.script.act("mcr");
  driver_.script.act("ecr");
  driver_.script.act("ecr");
  driver_.script.act("esc");
  EXPECT_TRUE(form.EXE());
  EXPECT_TRUE(form.parentLockedInEditor);
  // Modify ran. The first delete was answered No and returned false; the second was answered Yes
  // and returned true.
  EXPECT_EQ(form.results, (std::vector<bool>{true, false, true}));
  // Only the parent's own child row was changed, then deleted; the other parent's row stays.
  EXPECT_EQ(kids(), (std::vector<std::string>{"5 first", "*7 changed", "8 first"}));
}

}  // namespace
}  // namespace kit
