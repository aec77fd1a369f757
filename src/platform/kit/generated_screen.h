#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/form_edit.h"
#include "platform/kit/table_open.h"
#include "platform/kit/window.h"

namespace xbase {
class WorkArea;
}

namespace kit {

// TBINK: waits for the next action of the window and leaves its mnemonic in the current
// context's Act. The kit's own actions (help, print window) run their hooks and the wait goes on.
std::string TBINK(Window& w);
// TBEND: ends the window; with "r" the window object stays for the next open.
void TBEND(Window& w, const std::string& closeMode);

using KeyBlock = std::function<std::string()>;
using CondBlock = std::function<bool()>;

// The skeleton every list window and form of the system follows. A screen is a subclass with its
// constants and its own functions; one object per screen lives for the whole run and holds the
// module state (the window object, the state letter, the end flag, the open counter, the open
// stack). Its entry EXE guards against a second open, opens the tables (DBF), builds the window
// once (ACT), configures it, runs the action loop (INK), ends the window (END) and closes what
// it opened.
class GeneratedScreen {
 public:
  explicit GeneratedScreen(std::string id) : EnvId(std::move(id)) {}
  virtual ~GeneratedScreen() = default;
  GeneratedScreen(const GeneratedScreen&) = delete;
  GeneratedScreen& operator=(const GeneratedScreen&) = delete;

  const std::string EnvId;
  std::string SubId;
  std::unique_ptr<Window> oWin;
  std::string cState = "i";
  bool lBreak = false;
  int openCount = 0;
  OpenStack openStack;

  // Opens the screen's tables; the base opens `tables()` with DFUSE in order.
  virtual bool DBF();
  // Builds the window once per run (and again after a language switch) and resets the end flag.
  Window& ACT();
  virtual void UPW(const std::string& group = "#");
  void BRK() { lBreak = true; }
  void END(const std::string& closeMode) {
    if (oWin) {
      TBEND(*oWin, closeMode);
    }
  }

  // The main table's alias (empty for a form bound to no table).
  virtual std::string table() const { return {}; }
  xbase::WorkArea* area() const;

 protected:
  // The screen's tables with their orders, for DBF.
  virtual std::vector<std::pair<std::string, int>> tables() const;
  // Builds the window object: members, columns, menu, controls (called by ACT).
  virtual std::unique_ptr<Window> build() = 0;
  virtual void INK() = 0;
  std::function<std::string()> stateBlock() {
    return [this] { return cState; };
  }
};

// A form (a record editor, a one-record form or a parameter form).
class FormScreen : public GeneratedScreen {
 public:
  using GeneratedScreen::GeneratedScreen;

  // Opens the form in `state`. In view state order, key, filter and break go to the window and,
  // when a key is given, the table moves to the first record at or after it (a soft seek).

  bool EXE(const std::string& state = "i", int order = 0, KeyBlock key = {}, CondBlock filter = {},
           CondBlock breakCond = {}, const std::string& closeMode = "r",
           InheritedValues inherited = {});
  // Edits one record (or shows it in "i"); true when saved or when showing.
  virtual bool GET(const std::string& state);
  virtual bool DCC() { return true; }
  // The text of the save-time duplicate-key refusal of an add (empty: the kit's own box).
  virtual std::string duplicateMessage() const { return {}; }
  // Runs once an edit is confirmed, before the record is appended or written.
  virtual void confirmed() {}
  // Deletes the current record through the table's delete routine, after the question when
  // asked. True only when the record was deleted: false when the user declined, the table has no
  // routine or the routine refused (its record lock held elsewhere).
  virtual bool DEL(bool ask = false);

  InheritedValues aInh;
  uint32_t rememberedRecord = 0;

  // Insert, Modify and Delete of a list box inside the form: the form's own record is locked
  // around the child editor or delete (unless this program holds its lock already; a refused
  // lock ends the action with false); `openEditor` opens the child editor ("a" with the list's
  // presets, or "m"); `deleteRow` deletes the list's current row after the question. Insert and
  // Modify are true when the editor saved; Delete when the user confirmed. Modify and Delete
  // refuse an empty list with their messages.
  bool listInsert(Window& list, const std::function<void(const InheritedValues&)>& openEditor);
  bool listModify(Window& list, const std::function<void()>& openEditor);
  bool listDelete(Window& list, const std::function<void()>& deleteRow);

 protected:
  void INK() override;
  // The standard menu of a record editor: the File header, with Insert ("add"), Modify ("mod"),
  // Delete ("del", after the question), Search on keys ("win") and Search window ("A07") under
  // it, then Exit and Save. `ids` are the item ids of the header and of the five entries.
  void addRecordMenu(Window& w, const std::array<std::string, 6>& ids);
  // Copies between the record and the edit variables: every control bound to a field of the
  // table (its alias is the table's) in form order.
  virtual void recordToVariables();
  // Writes the edit variables into the current record (controls of the table whose variable
  // names none of its fields are passed over); at the first field that refuses its value the
  // refusal is shown and false returned.
  virtual bool variablesToRecord();
  // True when every edit variable bound to a field of the table fits that field (type, width,
  // decimals); otherwise the first refusal is shown and false returned, with nothing written.
  bool variablesFit();
};

// A list window (a table browse, a result browser, a look-up window).
class ListScreen : public GeneratedScreen {
 public:
  using GeneratedScreen::GeneratedScreen;

  bool EXE(int order = 0, KeyBlock key = {}, CondBlock filter = {}, CondBlock breakCond = {},
           const std::string& closeMode = "r");
  // Insert, Modify and Delete through the list's editor and the table's delete routine.
  virtual bool ANR();
  virtual bool MCR();
  virtual bool ECR();

  std::string lastAction;

 protected:
  void INK() override;
  void UPW(const std::string& group = "#") override;
  // The list's editor form, or null.
  virtual FormScreen* editor() { return nullptr; }

  // The prompt, status-line message and item id of a menu item.
  struct ItemTexts {
    std::string prompt;
    std::string message;
    std::string id;
  };
  // The standard menu of a table browse: the File header, with Insert, Modify and Delete under
  // it (the actions "anr", "mcr" and "ecr", running ANR, MCR and ECR) and then the `more`
  // entries, and Exit.
  void addTableMenu(Window& w, ItemTexts file, ItemTexts insert, ItemTexts modify, ItemTexts erase,
                    std::vector<MenuItem> more = {});
};

// The one object of a screen class: it lives for the whole run and holds the screen's module
// state.
template <class Screen>
Screen& screenObject() {
  static Screen screen;
  return screen;
}

// A list window whose Insert and Modify go through the record editor `Editor` (its one object).
template <class Editor>
class ListWithEditor : public ListScreen {
 public:
  using ListScreen::ListScreen;

 protected:
  FormScreen* editor() override { return &screenObject<Editor>(); }
};

}  // namespace kit
