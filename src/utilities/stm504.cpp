/*
 * Builds the Batch Run list over the BatRun table and the editor for one of its rows. The editor
 * shows the row's function name and two description lines read-only, and lets the user switch the
 * run flag and edit the time window. The list's Modify entry calls MCR and its Start Batch entry
 * calls XSTM506(false). The editor's time edits go through TIMEFM and TIMETO, which only test when
 * a field is left or the form is confirmed. recordToVariables lays the three shown fields over the
 * base class's copy, so the read-only expressions show the current record.
 */
#include "utilities/stm504.h"

#include "common/date_helpers.h"
#include "common/language.h"
#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/work_area.h"
#include "texts/keyed_texts.h"
#include "texts/message_hooks.h"
#include "utilities/batch_runner.h"

namespace utilities {
namespace {

using namespace kit::literals;
using texts::GETMG;
namespace controls = kit::controls;

// A value that is not text reads as the empty string, so the time checks only ever compare text.
std::string textOf(const xbase::Value& v) {
  return v.isText() ? v.text() : std::string();
}

// "00:00" as a start and "23:59" as an end bound nothing: the warning says so, and accepts.
void warnSameAsBlank(const std::string& time) {
  // The match is exact on the five-character text. The box is a warning only, and both callers
  // still return true after it.
  if (time == "00:00" || time == "23:59") {
    kit::DBMSGW(time + common::engChi(" Same as blank !", " 相等於留空 !   "_b5));
  }
}

}  // namespace

Stm504& STM504() {
  return kit::screenObject<Stm504>();
}

bool STM504EXE() {
  return STM504().EXE();
}

Stm504e& STM504E() {
  return kit::screenObject<Stm504e>();
}

bool STM504EEXE(const std::string& state) {
  return STM504E().EXE(state);
}

std::unique_ptr<kit::Window> Stm504::build() {
  // A full-screen list browse over BatRun, with one column per BATRUN field in the order added
  // below.
  auto w = kit::TBBRWNEW(kit::GridRect{0, 2, 23, 76}, kit::WindowType::kList, table());
  w->W_TITLE = GETMG("Batch Run");
  w->W_MENUHIDDEN = false;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->lFullScreen = true;
  w->ShowToolBar = false;
  w->W_MOUSEMETHOD = 384;
  // Binds each column to the named field through table(), so the list reads the same alias the
  // editor writes.
  auto field = [this](const char* name) { return kit::fieldBlock(table(), name); };
  kit::TBADDCOLUMN(*w, kit::Column{field("NeedRun"), 6, "NeedRun", GETMG("Run"), "xxxxxx"});
  kit::TBADDCOLUMN(
      *w, kit::Column{field("FuncName"), 12, "FuncName", GETMG("Function"), "XXXXXXXXXXXX"});
  kit::TBADDCOLUMN(*w, kit::Column{field("TimeFm"), 5, "TimeFm", GETMG("From"), "!!!!!"});
  kit::TBADDCOLUMN(*w, kit::Column{field("TimeTo"), 5, "TimeTo", GETMG("To"), "!!!!!"});
  kit::TBADDCOLUMN(*w, kit::Column{field("FuncDesc"), 30, "FuncDesc", GETMG("Description"),
                                   std::string(30, 'X')});
  kit::TBADDCOLUMN(*w, kit::Column{field("FuncDesc2"), 30, "FuncDesc2", GETMG("Description"),
                                   std::string(30, 'X')});
  // The same state block goes to every menu entry and to the exit.
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuFileHeader(GETMG("File"), "", "0108000368", state));
  // Modify runs the list's MCR action.
  kit::DFMENUADD(*w, kit::menuEntry(
                         "12", GETMG("Modify"), "mcr", [this] { MCR(); }, "", "0108000370", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "14", GETMG("Start Batch"), "new", [] { XSTM506(false); }, "STM506",
                         "0108000379", state));
  // Exit ends the list through BRK.
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { BRK(); }));
  return w;
}

void Stm504e::recordToVariables() {
  // The base copy comes first, so the three fields below overwrite whatever it set. With no open
  // area, only the base copy stands.
  FormScreen::recordToVariables();
  if (xbase::WorkArea* a = area()) {
    for (auto [name, var] : {std::pair{"FuncName", &FuncName}, std::pair{"FuncDesc", &FuncDesc},
                             std::pair{"FuncDesc2", &FuncDesc2}}) {
      // A field the area cannot give leaves its variable at its earlier value.
      if (auto v = a->field(name); v.ok()) {
        *var = *v;
      }
    }
  }
}

bool Stm504e::TIMEFM(int moment) {
  // Moment 1, before entry, passes untested. Only leaving the field (2) and confirming (3) are
  // checked.
  if (moment != 2 && moment != 3) {
    return true;
  }
  const std::string from = textOf(TimeFm);
  // A time TIMEOK refuses keeps the user in the field, because the check returns false.
  if (!common::TIMEOK(from)) {
    kit::DBMSGERR(common::engChi("Format is 23:59 !", "格式是 23:59 !  "_b5));
    return false;
  }
  warnSameAsBlank(from);
  return true;
}

bool Stm504e::TIMETO(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  // TimeFm is read as it stands now, which may have been edited in this same session.
  const std::string from = textOf(TimeFm);
  const std::string to = textOf(TimeTo);
  if (!common::TIMEOK(to)) {
    kit::DBMSGERR(common::engChi("Format is 23:59 !", "格式是 23:59 !   "_b5));
    return false;
  }
  // Plain string order is enough because both times are fixed-width "HH:MM". For example, from
  // "08:30" and to "08:15" gives "08:15" < "08:30", so the time is refused. Equal times pass. A
  // blank on either side skips the order test.
  if (!xbase::allTrim(from).empty() && !xbase::allTrim(to).empty() && to < from) {
    kit::DBMSGERR(common::engChi("Time Error !", "時間錯誤 !   "_b5));
    return false;
  }
  // The warning is only reached once the format and the order have both passed.
  warnSameAsBlank(to);
  return true;
}

std::unique_ptr<kit::Window> Stm504e::build() {
  // The editor window and its record menu come from the shared helpers; the rest of this method
  // adds the labels, buttons and fields.
  auto w = params::controls::editorWindow(*this, kit::GridRect{3, 9, 18, 72});
  addRecordMenu(
      *w, {"0109000372", "0109000373", "0109000374", "0109000375", "0109000376", "0109000377"});

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0006", 1, 3, GETMG("Function")));
  cs.push_back(controls::text("say0015", 1, 15, ":"));
  cs.push_back(controls::text("say0007", 3, 3, GETMG("Description")));
  cs.push_back(controls::text("say0016", 3, 15, ":"));
  cs.push_back(controls::text("say0017", 4, 15, ":"));
  cs.push_back(controls::text("say0010", 8, 3, GETMG("Time From")));
  cs.push_back(controls::text("say0018", 8, 15, ":"));
  cs.push_back(controls::text("say0011", 9, 3, GETMG("Time To")));
  cs.push_back(controls::text("say0019", 9, 15, ":"));
  cs.push_back(controls::button("but0001", 11, 3, 13, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 11, 16, 13, 24, GETMG("Cancel"), state, "am", "esc"));
  cs.push_back(
      controls::expression("FuncName", 1, 17, "XXXXXXXXXXXX", [this] { return FuncName; }));
  cs.push_back(
      controls::expression("FuncDesc", 3, 17, std::string(30, 'X'), [this] { return FuncDesc; }));
  cs.push_back(
      controls::expression("FuncDesc2", 4, 17, std::string(30, 'X'), [this] { return FuncDesc2; }));
  // The check box stores "Y" when ticked and " " when not.
  kit::Control needRun = controls::check(
      "NeedRun", 6, 3, GETMG("Need Batch Run") + std::string(20, ' '), &NeedRun, "Y", " ", state);
  // The alias and the id are set after construction because check() takes neither, and the id
  // differs from the field name.
  needRun.alias = alias;
  needRun.id = "ckb0014";
  cs.push_back(std::move(needRun));
  // The "!!!!!" picture upper-cases the input, and the field's checks run through TIMEFM at each
  // moment.
  cs.push_back(controls::edit(
      "TimeFm", alias, 8, 17, &TimeFm, "!!!!!", "Time from", [this](int m) { return TIMEFM(m); },
      state));
  cs.push_back(controls::edit(
      "TimeTo", alias, 9, 17, &TimeTo, "!!!!!", "Time to", [this](int m) { return TIMETO(m); },
      state));
  return w;
}

}  // namespace utilities
