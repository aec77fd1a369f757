/*
 * Provides the note list and the note editor over one table. STM206 opens the list, whose columns
 * show date, time and description and whose menu leads to Insert, Modify and Delete; Stm206e edits
 * one note. On Insert, recordToVariables stamps the current date and time after the base copy.
 * Date and time together make the primary key, so the duplicate test sits on the time field. The
 * description is re-read through GETONGET and kept at its stored width.
 */
#include "utilities/stm206.h"

#include "common/clock.h"
#include "common/small_dialogs.h"
#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"
#include "texts/message_table1.h"

namespace utilities {
namespace {

using texts::GETMG;
namespace controls = kit::controls;

// A date counts as blank when it is empty. Any other value counts as blank when it is not text or
// holds only blanks, so a number counts as blank.
bool blank(const xbase::Value& v) {
  if (v.isDate()) {
    return v.date().isEmpty();
  }
  return !v.isText() || xbase::allTrim(v.text()).empty();
}

}  // namespace

Stm206& STM206() {
  return kit::screenObject<Stm206>();
}

bool STM206EXE() {
  return STM206().EXE();
}

Stm206e& STM206E() {
  return kit::screenObject<Stm206e>();
}

std::unique_ptr<kit::Window> Stm206::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{0, 0, 23, 79}, kit::WindowType::kList, table());
  w->W_TITLE = GETMG("Note");
  w->W_MENUHIDDEN = true;
  w->ShowMessageArea = false;
  w->ShowToolBar = false;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->W_MOUSEMETHOD = 499;
  auto field = [this](const char* name) { return kit::fieldBlock(table(), name); };
  kit::TBADDCOLUMN(*w, kit::Column{field("NoteDate"), 10, "NoteDate", GETMG("Date"), "99/99/9999"});
  kit::TBADDCOLUMN(*w, kit::Column{field("NoteTime"), 8, "NoteTime", GETMG("Time"), "!!:!!:!!"});
  kit::TBADDCOLUMN(*w, kit::Column{field("NoteDesc"), 60, "NoteDesc", GETMG("Description"),
                                   std::string(60, 'X')});
  addTableMenu(*w, {"^File", "Actions on BROWSE file", "0223000581"},
               {"Insert", "Insert new row", "0223000582"}, {"Modify", "Modify row", "0223000583"},
               {"Delete", "Delete row", "0223000584"});
  return w;
}

void Stm206e::recordToVariables() {
  // The base copy runs first, so the blank record values do not overwrite the stamp of a new note.
  FormScreen::recordToVariables();
  if (cState == "a") {
    const common::ClockReading now = common::now();
    NoteDate = now.date;
    NoteTime = now.time;
  }
}

bool Stm206e::NOTEDATE(int moment) {
  if (moment == 1) {
    // Date and time form the key, and both are refused at moment 1 in modify state "m".
    return cState != "m";
  }
  if ((moment == 2 || moment == 3) && blank(NoteDate)) {
    kit::DBMSGERR("note date//" + texts::DFSTDMSG(1003));
    return false;
  }
  return true;
}

bool Stm206e::NOTETIME(int moment) {
  if (moment == 1) {
    return cState != "m";
  }
  if (moment != 2 && moment != 3) {
    return true;
  }
  if (blank(NoteTime)) {
    kit::DBMSGERR("note time//" + texts::DFSTDMSG(1003));
    return false;
  }
  // The editor's table is open while the editor runs: selecting it does not fail.
  (void)xbase::Workspace::active().select(table());
  // The duplicate test runs on the time field, the later key part, and is handed the current edit
  // state.
  return kit::DDPKCHK(1, kit::TBPKEXP(*oWin), "", cState);
}

bool Stm206e::NOTEDESC(int moment) {
  if (moment == 2 || moment == 3) {
    const std::string before = NoteDesc.isText() ? NoteDesc.text() : std::string();
    // The reply is cut to the stored width with xbase::cutBig5 and padded back. For a 60-byte
    // field, a 70-byte reply is cut to at most 60 bytes, and a 10-byte reply is padded to 60.
    std::string typed(xbase::cutBig5(common::GETONGET(before), before.size()));
    NoteDesc = xbase::Value(xbase::padRight(typed, before.size()));
  }
  return true;
}

std::unique_ptr<kit::Window> Stm206e::build() {
  auto w = params::controls::editorWindow(*this, kit::GridRect{0, 0, 23, 79});
  w->W_TITLE = GETMG("Note");
  w->lFullScreen = true;
  addRecordMenu(
      *w, {"0224000585", "0224000586", "0224000587", "0224000588", "0224000589", "0224000590"});
  // Both key parts go through xbase::descendText. Before that, a NoteDate that is not a date
  // becomes an empty Date and a NoteTime that is not text an empty string.
  w->W_PRIMARYKEY = {
      kit::KeyPart{"NOTEDATE",
                   [this] {
                     return xbase::descendText(
                         (NoteDate.isDate() ? NoteDate.date() : xbase::Date()).dtos());
                   },
                   'D', 8, "NoteDate"},
      kit::KeyPart{"NOTETIME",
                   [this] { return xbase::descendText(NoteTime.isText() ? NoteTime.text() : ""); },
                   'C', 8, "NoteTime"}};

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0007", 1, 2, GETMG("Date")));
  cs.push_back(controls::text("say0010", 1, 7, ":"));
  cs.push_back(controls::text("say0008", 1, 23, GETMG("Time")));
  cs.push_back(controls::text("say0011", 1, 28, ":"));
  cs.push_back(controls::text("say0009", 3, 2, GETMG("Description")));
  cs.push_back(controls::button("but0001", 5, 3, 7, 12, GETMG("OK"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 5, 15, 7, 24, GETMG("Cancel"), state, "am", "esc"));
  cs.push_back(controls::edit(
      "NoteDate", alias, 1, 9, &NoteDate, "99/99/9999", "note date",
      [this](int m) { return NOTEDATE(m); }, state));
  cs.push_back(controls::edit(
      "NoteTime", alias, 1, 30, &NoteTime, "!!:!!:!!", "note time",
      [this](int m) { return NOTETIME(m); }, state));
  cs.push_back(controls::edit(
      "NoteDesc", alias, 4, 2, &NoteDesc, std::string(60, 'X'), "note desc",
      [this](int m) { return NOTEDESC(m); }, state));
  // The content fills the rest of the window below the buttons.
  cs.push_back(controls::memo("NoteRemark", alias, 8, 1, 22, 78, &NoteRemark, GETMG("Content"),
                              "Note remark", state));
  return w;
}

}  // namespace utilities
