/*
 * Runs the HKEX Url Format form over HKEXURL. The two date-format fields are checked when the
 * field is left and when the record is saved. Each sample line is rebuilt from the current edit
 * copies whenever its expression control reads it. Modify on the menu moves the form to "m"
 * through GET, and then OK writes the record.
 */
#include "params/stm204.h"

#include "common/app_state.h"
#include "common/language.h"
#include "params/param_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "texts/keyed_texts.h"
#include "texts/message_table1.h"

namespace params {
namespace {

using namespace kit::literals;
using texts::GETMG;

// True when the word, blanks at both ends removed, is one of the two date formats.
bool isDateFormat(const xbase::Value& word) {
  // Trimming lets a shorter word padded to the 8-wide field, such as "YYMMDD  ", match. The
  // comparison is otherwise exact.
  std::string w = xbase::allTrim(word.text());
  return w == "YYMMDD" || w == "YYYYMMDD";
}

// The check of a date format word on leaving its field and on saving: anything but the two
// formats is refused with the board's own Chinese wording.
bool formatAccepted(int moment, const xbase::Value& word, const std::string& chinese) {
  // Moments other than 2 and 3 always pass. A blank word trims to empty and is refused.
  if ((moment != 2 && moment != 3) || isDateFormat(word)) {
    return true;
  }
  // engChi picks the English text or the Chinese text given by the calling board.
  kit::DBMSGERR(common::engChi("Only YYMMDD or YYYYMMDD allow !", chinese));
  return false;
}

// The format word is put in as it stands, not as a date: "abc", "YYMMDD" and ".htm" give
// "abcYYMMDD.htm". Blanks around each part are dropped, so none appear at the joins.
std::string sample(const xbase::Value& left, const xbase::Value& format,
                   const xbase::Value& right) {
  return xbase::allTrim(left.text()) + xbase::allTrim(format.text()) + xbase::allTrim(right.text());
}

}  // namespace

Stm204& STM204() {
  return kit::screenObject<Stm204>();
}

bool STM204EXE(const std::string& state) {
  return STM204().EXE(state);
}

bool Stm204::MURLFMT(int moment) {
  return formatAccepted(moment, MUrlFmt, "只接受 YYMMDD 或 YYYYMMDD !"_b5);
}

bool Stm204::GURLFMT(int moment) {
  // Each board passes its own Chinese wording to the shared check.
  return formatAccepted(moment, GUrlFmt, "只接受 YYMMDD or YYYYMMDD allow !"_b5);
}

std::string Stm204::mainSample() const {
  return sample(MUrlLeft, MUrlFmt, MUrlRight);
}

std::string Stm204::gemSample() const {
  return sample(GUrlLeft, GUrlFmt, GUrlRight);
}

std::unique_ptr<kit::Window> Stm204::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{0, 0, 23, 79}, kit::WindowType::kForm, table());
  w->W_TITLE = GETMG("HKEX Url Format");
  w->W_MENUHIDDEN = false;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  w->ShowMessageArea = false;
  w->ShowToolBar = false;
  w->W_MOUSEMETHOD = 258;
  auto state = stateBlock();
  kit::DFMENUADD(
      *w, kit::menuFileHeader(GETMG("File"), "Operations on current file", "0208000554", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "12", GETMG("Modify"), "mod", [this] { GET("m"); },
                         "Modify current record", "0208000556", state));
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  kit::DFMENUADD(*w, kit::menuSave(state));

  const std::string alias = table();
  // Builds a read-only expression at column 10, 66 characters wide, whose value comes from calling
  // the given function.
  auto display = [](const char* id, int row, std::function<std::string()> value) {
    kit::Control c;
    c.kind = kit::ControlKind::kExpression;
    c.id = id;
    c.row = row;
    c.col = 10;
    c.picture = std::string(66, 'X');
    c.get = [value = std::move(value)] { return xbase::Value(value()); };
    c.colours = {"GR+/G"};
    return c;
  };
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0009", 1, 1, GETMG("Main Board URL")));
  cs.push_back(controls::text("say0010", 4, 1, GETMG("Sample")));
  cs.push_back(controls::text("say0011", 9, 1, GETMG("GEM Board URL")));
  cs.push_back(controls::text("say0012", 12, 1, GETMG("Sample")));
  kit::Control ok = controls::button("but0001", 16, 3, 20, 11, GETMG("Ok"), state, "am", "wri");
  ok.message = "Save and exit";
  cs.push_back(std::move(ok));
  kit::Control cancel =
      controls::button("but0002", 16, 16, 20, 24, GETMG("Cancel"), state, "iam", "esc");
  cancel.message = "Cancel";
  cs.push_back(std::move(cancel));
  // "@S55" shows the 80-character left part in a 55-column window, and "@S10" shows the
  // 20-character right part in 10 columns.
  cs.push_back(controls::edit("MUrlLeft", alias, 2, 1, &MUrlLeft, "@S55", "main board left url",
                              nullptr, state));
  cs.push_back(controls::edit(
      "MUrlFmt", alias, 2, 58, &MUrlFmt, "!!!!!!!!", "main board url date format",
      [this](int m) { return MURLFMT(m); }, state));
  cs.push_back(controls::edit("MUrlRight", alias, 2, 68, &MUrlRight, "@S10", "main board right url",
                              nullptr, state));
  cs.push_back(controls::edit("GUrlLeft", alias, 10, 1, &GUrlLeft, "@S55", "gem board left url",
                              nullptr, state));
  cs.push_back(controls::edit(
      "GUrlFmt", alias, 10, 58, &GUrlFmt, "!!!!!!!!", "gem board url date format",
      [this](int m) { return GURLFMT(m); }, state));
  cs.push_back(controls::edit("GUrlRight", alias, 10, 68, &GUrlRight, "@S10", "gem board right url",
                              nullptr, state));
  cs.push_back(display("exp0013", 4, [this] { return mainSample(); }));
  cs.push_back(display("exp0014", 12, [this] { return gemSample(); }));
  return w;
}

}  // namespace params
