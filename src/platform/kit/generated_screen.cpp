#include "platform/kit/generated_screen.h"

#include "platform/kit/browse.h"
#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_window.h"
#include "platform/kit/window_host.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/workspace.h"

namespace kit {
namespace {

std::string stdMsg(int id) {
  return hooks().stdMsg ? hooks().stdMsg(id) : std::string();
}
std::string language() {
  return hooks().language ? hooks().language() : std::string("ENG");
}

// "wri" or "new": the editor ended with a save.
bool saved(const std::string& act) {
  return act == "wri" || act == "new";
}

}  // namespace

std::string TBINK(Window& w) {
  for (;;) {
    std::string act = w.host() != nullptr ? w.host()->waitAction() : std::string("esc");
    Context::current().Act = act;
    if (!runStandardAction(w, act)) {
      return act;
    }
  }
}

void TBEND(Window& w, const std::string&) {
  if (w.host() != nullptr) {
    w.host()->end();
  }
}

// ---- GeneratedScreen ---------------------------------------------------------------------------

std::vector<std::pair<std::string, int>> GeneratedScreen::tables() const {
  if (table().empty()) {
    return {};
  }
  return {{table(), 0}};
}

bool GeneratedScreen::DBF() {
  for (const auto& [alias, order] : tables()) {
    if (!DFUSE(alias, order, openStack)) {
      return false;
    }
  }
  return true;
}

Window& GeneratedScreen::ACT() {
  lBreak = false;
  if (!oWin || oWin->language != language()) {
    if (!table().empty()) {
      // The screen's table is open while its screen runs: selecting it does not fail.
      (void)xbase::Workspace::active().select(table());
    }
    oWin = build();
    oWin->language = language();
  }
  return *oWin;
}

void GeneratedScreen::UPW(const std::string& group) {
  if (oWin) {
    TBDISITM(*oWin, group);
  }
}

xbase::WorkArea* GeneratedScreen::area() const {
  return table().empty() ? nullptr : xbase::Workspace::active().find(table());
}

// ---- FormScreen ------------------------------------------------------------------------------

bool FormScreen::EXE(const std::string& state, int order, KeyBlock key, CondBlock filter,
                     CondBlock breakCond, const std::string& closeMode, InheritedValues inherited) {
  bool result = false;
  if (++openCount == 1) {
    aInh = std::move(inherited);
    cState = state.empty() ? "i" : state;
    if (DBF()) {
      Window& w = ACT();
      if (!table().empty() && cState == "i") {
        const bool seekKey = static_cast<bool>(key);
        TBSETKEY(w, order, std::move(key), std::move(filter), std::move(breakCond));
        xbase::WorkArea* a = area();
        if (seekKey && a != nullptr) {
          // The form shows the first record at or after the key in the window's order. The
          // order is one of the table's; a read error shows at the form's first read.
          if (w.W_ORDER > 0) {
            (void)a->setOrder(w.W_ORDER);
          }
          if (a->order() > 0) {
            (void)a->seek(w.W_KEY(), true);
          }
        }
      }
      TBCONFIG(w);
      w.host()->show();
      {
        RunningWindow running(w);
        INK();
      }
      END(closeMode);
      result = true;
    }
    DFCLOSE(openStack, true, false);
  }
  --openCount;
  return result;
}

void FormScreen::INK() {
  if (cState != "i") {
    GET(cState);
    return;
  }
  while (!lBreak) {
    GET("i");
    std::string act = TBINK(*oWin);
    if (!act.empty()) {
      DFMENUBLOCK(*oWin, act)();
    }
  }
}

void FormScreen::recordToVariables() {
  xbase::WorkArea* a = area();
  if (a == nullptr || !oWin) {
    return;
  }
  for (Control& c : oWin->W_CONTROL) {
    if (c.set && !c.alias.empty() && xbase::equalsIgnoreCase(c.alias, table())) {
      auto v = a->field(c.variable);
      if (v.ok()) {
        c.set(*v);
      }
    }
  }
}

bool FormScreen::variablesToRecord() {
  xbase::WorkArea* a = area();
  if (a == nullptr || !oWin) {
    return true;
  }
  for (Control& c : oWin->W_CONTROL) {
    if (c.get && !c.alias.empty() && xbase::equalsIgnoreCase(c.alias, table()) &&
        a->fieldIndex(c.variable) >= 0) {
      xbase::Status s = a->replace(c.variable, c.get());
      if (!s.ok()) {
        DBMSGERR(s.message());
        return false;
      }
    }
  }
  return true;
}

bool FormScreen::variablesFit() {
  xbase::WorkArea* a = area();
  if (a == nullptr || !oWin) {
    return true;
  }
  for (Control& c : oWin->W_CONTROL) {
    if (!c.get || c.alias.empty() || !xbase::equalsIgnoreCase(c.alias, table())) {
      continue;
    }
    int index = a->fieldIndex(c.variable);
    if (index < 0) {
      continue;  // a control of the table that shows no field of it
    }
    xbase::FieldDescriptor field = a->schema().field(index);
    field.offset = 0;
    std::string scratch(static_cast<size_t>(field.width), ' ');
    if (xbase::Status s = xbase::encodeField(field, c.get(), scratch.data()); !s.ok()) {
      DBMSGERR(table() + ": " + s.message());
      return false;
    }
  }
  return true;
}

bool FormScreen::GET(const std::string& state) {
  bool result = false;
  cState = state;
  xbase::WorkArea* a = area();
  if (a == nullptr) {
    // A form bound to no table (a parameter form): the edit alone.
    UPW("#");
    if (cState == "i") {
      return true;
    }
    result = TBGET(
        *oWin, [this] { return DCC(); }, cState);
    cState = "i";
    return result;
  }
  // The screen's table is open while its screen runs: selecting it does not fail.
  (void)xbase::Workspace::active().select(table());
  rememberedRecord = a->recno();
  if (cState == "a") {
    // The form of a new record starts on the blank record past the end; a read error here shows
    // when the record is saved.
    (void)a->goBottom();
    (void)a->skip(1);
  } else if (cState == "m" && a->eof()) {
    cState = "i";
  }
  if (cState == "m" && !DFNET("rec")) {
    cState = "i";
  }
  recordToVariables();
  if (cState == "a") {
    TBINH(*oWin, aInh, 1);
  }
  UPW("#");
  if (cState == "i") {
    return true;
  }
  for (;;) {
    if (!TBGET(
            *oWin, [this] { return DCC(); }, cState)) {
      break;
    }
    if (!variablesFit()) {
      continue;  // the refusal is shown; the form stays open with the user's input
    }
    confirmed();
    // The screen's table is open while its screen runs: selecting it does not fail.
    (void)xbase::Workspace::active().select(table());
    if (cState == "a") {
      if (!DDFILELOCK("lok", table())) {
        continue;  // another copy holds the table (the kit told the user): the input stays
      }
      // A form without key parts edits a table that allows equal rows: nothing to check.
      if (!oWin->W_PRIMARYKEY.empty() && !DDPKCHK(1, TBPKEXP(*oWin), duplicateMessage(), cState)) {
        DDFILELOCK("unl", table());
        continue;  // the form stays open with the user's input
      }
      if (!DFNET("app")) {
        DDFILELOCK("unl", table());
        continue;  // the append was refused (the kit told the user): the input stays
      }
      rememberedRecord = a->recno();
      TBINH(*oWin, aInh, 2);
    }
    xbase::Status saved = a->goTo(rememberedRecord);
    if (!saved.ok()) {
      DBMSGERR(saved.message());
    } else if (variablesToRecord()) {  // a refused field write is shown there
      saved = a->commit();
      result = saved.ok();
      if (!result) {
        DBMSGERR(saved.message());
      }
    }
    if (cState == "a") {
      DDFILELOCK("unl", table());
    }
    break;
  }
  // Back on the record shown before; a read error here shows at the next read of the table.
  (void)a->goTo(rememberedRecord);
  // The screen's table is open while its screen runs: selecting it does not fail.
  (void)xbase::Workspace::active().select(table());
  DFNET("unl");
  cState = "i";
  return result;
}

bool FormScreen::DEL(bool ask) {
  if (ask && !DFYESNO(stdMsg(1000))) {
    return false;
  }
  const DeleteRoutine* routine = findDeleteRoutine(table());
  return routine != nullptr && (*routine)(true);
}

namespace {

// Locks the form's own record for a child edit unless this program holds it; `locked` tells
// whether this call took the lock (and so must release it).
bool lockParent(xbase::WorkArea* parent, bool* locked) {
  *locked = false;
  if (parent == nullptr || parent->table().isRecordLocked(parent->recno())) {
    return true;
  }
  // The parent's table is open while its form is: selecting it does not fail.
  (void)xbase::Workspace::active().select(parent->alias());
  if (!DFNET("rec")) {
    return false;
  }
  *locked = true;
  return true;
}

void unlockParent(xbase::WorkArea* parent, bool locked) {
  if (locked && parent != nullptr) {
    // The parent's table is open while its form is: selecting it does not fail.
    (void)xbase::Workspace::active().select(parent->alias());
    DFNET("unl");
  }
}

bool listIsEmpty(Window& list) {
  xbase::WorkArea* a = list.browse() != nullptr ? list.browse()->area() : nullptr;
  return a == nullptr || a->eof() || a->bof() || list.browse()->empty();
}

}  // namespace

bool FormScreen::listInsert(Window& list,
                            const std::function<void(const InheritedValues&)>& openEditor) {
  bool locked = false;
  if (!lockParent(area(), &locked)) {
    return false;
  }
  InheritedValues aInhSon(list.W_INHARRAY.begin(), list.W_INHARRAY.end());
  openEditor(aInhSon);
  bool result = false;
  std::string act = Context::current().Act;
  if (saved(act)) {
    TBATR(list);
    if (act == "new") {
      DBACT2KBD("anr");
    }
    result = true;
  } else {
    TBRTR(list);
  }
  Context::current().Act = "rep";
  unlockParent(area(), locked);
  return result;
}

bool FormScreen::listModify(Window& list, const std::function<void()>& openEditor) {
  bool locked = false;
  if (!lockParent(area(), &locked)) {
    return false;
  }
  bool result = false;
  if (listIsEmpty(list)) {
    DBMSGERR(stdMsg(1001));
  } else {
    openEditor();
    TBRTR(list);
    result = saved(Context::current().Act);
    Context::current().Act = "rep";
  }
  unlockParent(area(), locked);
  return result;
}

bool FormScreen::listDelete(Window& list, const std::function<void()>& deleteRow) {
  bool locked = false;
  if (!lockParent(area(), &locked)) {
    return false;
  }
  bool result = false;
  if (listIsEmpty(list)) {
    DBMSGERR(stdMsg(1002));
  } else if (DFYESNO(stdMsg(1000))) {
    xbase::WorkArea* child = list.browse()->area();
    uint32_t recno = child->recno();
    deleteRow();
    // Near the deleted row again for the redraw; a read error here shows in the redraw.
    (void)child->goTo(recno);
    TBETR(list);
    result = true;
  } else {
    TBRTR(list);
  }
  unlockParent(area(), locked);
  return result;
}

// ---- ListScreen ------------------------------------------------------------------------------

bool ListScreen::EXE(int order, KeyBlock key, CondBlock filter, CondBlock breakCond,
                     const std::string& closeMode) {
  bool result = false;
  if (++openCount == 1) {
    cState = "i";
    if (DBF()) {
      Window& w = ACT();
      TBSETKEY(w, order, std::move(key), std::move(filter), std::move(breakCond));
      TBCONFIG(w);
      TBRESET(w);
      w.host()->show();
      UPW();
      {
        RunningWindow running(w);
        INK();
      }
      END(closeMode);
      result = true;
    }
    DFCLOSE(openStack, true, false);
  }
  --openCount;
  return result;
}

void ListScreen::UPW(const std::string&) {
  if (oWin) {
    TBSTAB(*oWin);
  }
}

void ListScreen::INK() {
  while (!lBreak) {
    TBSTAB(*oWin);
    lastAction = TBINK(*oWin);
    if (!lastAction.empty()) {
      DFMENUBLOCK(*oWin, lastAction)();
    }
  }
}

bool ListScreen::ANR() {
  if (FormScreen* e = editor()) {
    e->EXE("a", 0, {}, {}, {}, "r", {});
    std::string act = Context::current().Act;
    if (saved(act)) {
      TBATR(*oWin);
      if (act == "new") {
        DBACT2KBD("anr");
      }
    }
  }
  Context::current().Act = "rep";
  return false;
}

bool ListScreen::MCR() {
  xbase::WorkArea* a = area();
  if (a == nullptr || a->eof() || a->bof() || oWin->browse()->empty()) {
    DBMSGERR(stdMsg(1001));
    return false;
  }
  if (FormScreen* e = editor()) {
    e->EXE("m");
    if (saved(Context::current().Act)) {
      TBRTR(*oWin);
    }
  }
  Context::current().Act = "rep";
  return false;
}

bool ListScreen::ECR() {
  std::string question = stdMsg(1000);
  xbase::WorkArea* a = area();
  if (a == nullptr || a->eof() || a->bof() || oWin->browse()->empty()) {
    DBMSGERR(stdMsg(1002));
    return false;
  }
  if (DFYESNO(question)) {
    // The screen's table is open while its screen runs: selecting it does not fail.
    (void)xbase::Workspace::active().select(table());
    if (const DeleteRoutine* routine = findDeleteRoutine(table())) {
      (*routine)(true);
    }
    TBETR(*oWin);
  }
  return false;
}

// ---- Standard menus ----------------------------------------------------------------------------

void FormScreen::addRecordMenu(Window& w, const std::array<std::string, 6>& ids) {
  auto state = stateBlock();
  DFMENUADD(w, menuFileHeader("^File", "Operations on current file", ids[0], state));
  DFMENUADD(w,
            menuEntry(
                "11", "^Insert", "add", [this] { GET("a"); }, "Insert new record", ids[1], state));
  DFMENUADD(
      w, menuEntry(
             "12", "^Modify", "mod", [this] { GET("m"); }, "Modify current record", ids[2], state));
  DFMENUADD(w, menuEntry(
                   "13", "^Delete", "del", [this] { DEL(true); }, "Delete current record", ids[3],
                   state));
  DFMENUADD(w, menuEntry(
                   "14", "^Search on keys", "win", [this] { DDKEY(table()); },
                   "Search using the index keys", ids[4], state));
  DFMENUADD(w, menuEntry(
                   "15", "Search ^window", "A07", [this] { DDWIN(table()); },
                   "Open a search window", ids[5], state));
  DFMENUADD(w, menuExit(state, [this] { lBreak = true; }));
  DFMENUADD(w, menuSave(state));
}

void ListScreen::addTableMenu(Window& w, ItemTexts file, ItemTexts insert, ItemTexts modify,
                              ItemTexts erase, std::vector<MenuItem> more) {
  auto state = stateBlock();
  DFMENUADD(w, menuFileHeader(std::move(file.prompt), std::move(file.message), std::move(file.id),
                              state));
  DFMENUADD(w, menuEntry(
                   "11", std::move(insert.prompt), "anr", [this] { ANR(); },
                   std::move(insert.message), std::move(insert.id), state));
  DFMENUADD(w, menuEntry(
                   "12", std::move(modify.prompt), "mcr", [this] { MCR(); },
                   std::move(modify.message), std::move(modify.id), state));
  DFMENUADD(w, menuEntry(
                   "13", std::move(erase.prompt), "ecr", [this] { ECR(); },
                   std::move(erase.message), std::move(erase.id), state));
  for (MenuItem& item : more) {
    DFMENUADD(w, std::move(item));
  }
  DFMENUADD(w, menuExit(state, [this] { lBreak = true; }));
}

}  // namespace kit
