/*
 * Builds the two screens of non-trade day maintenance over RestDay: a list and a record editor.
 * The list shows each date, a week-day column computed from it, and the description. The editor's
 * date check refuses an empty date, runs the shared key check against the descending date key,
 * then refuses Saturdays and Sundays. The description check cuts what was typed to the field's
 * width.
 */
#include "params/stm107.h"

#include "common/app_state.h"
#include "common/language.h"
#include "common/small_dialogs.h"
#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/record_codec.h"
#include "texts/keyed_texts.h"

namespace params {
namespace {

using namespace kit::literals;
using texts::GETMG;

}  // namespace

// TXDATE's checks treat dayOfWeek 1 as Sunday and 7 as Saturday, so this gives 0 for Sunday up to
// 6 for Saturday.
int weekDayNumber(xbase::Date date) {
  return date.dayOfWeek() - 1;
}

Stm107& STM107() {
  return kit::screenObject<Stm107>();
}

bool STM107EXE() {
  return STM107().EXE();
}

Stm107e& STM107E() {
  return kit::screenObject<Stm107e>();
}

bool STM107EEXE(const std::string& state, kit::InheritedValues inherited) {
  return STM107E().EXE(state, 0, {}, {}, {}, "r", std::move(inherited));
}

std::unique_ptr<kit::Window> Stm107::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{2, 12, 21, 61}, kit::WindowType::kList, table());
  w->W_TITLE = GETMG("Non-Trade Date");
  w->W_MENUHIDDEN = false;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->ShowToolBar = false;
  w->W_MOUSEMETHOD = 434;
  auto field = [this](const char* name) { return kit::fieldBlock(table(), name); };
  auto date = field("TxDate");
  kit::TBADDCOLUMN(*w,
                   kit::Column{date, 16, "TxDate", GETMG("Non-Trade Date"), "99/99/9999999999"});
  // The week day is computed for each row from TxDate; a value that is not a date is shown with
  // the week day of an empty Date.
  kit::TBADDCOLUMN(
      *w, kit::Column{[date] {
                        xbase::Value v = date();
                        return xbase::Value(weekDayNumber(v.isDate() ? v.date() : xbase::Date()));
                      },
                      9, "exp00010002", GETMG("Week Day"), "999999999"});
  kit::TBADDCOLUMN(*w, kit::Column{field("Descript"), 30, "Descript", GETMG("Description"),
                                   std::string(30, 'X')});
  addTableMenu(*w, {GETMG("File"), "", "0083000293"}, {GETMG("Insert"), "", "0083000294"},
               {GETMG("Modify"), "Modify row", "0083000295"}, {GETMG("Delete"), "", "0083000296"});
  return w;
}

bool Stm107e::TXDATE(int moment) {
  // An empty date is no day: refused on leaving the field and on saving. Then the date is checked
  // as the key; a weekend day is refused too.
  if ((moment == 2 || moment == 3) && cState != "m" && TxDate.date().isEmpty()) {
    kit::DBMSGERR(common::engChi("Cannot Empty !", "不能留空 !"_b5));
    return false;
  }
  // At moment 1 this returns the key check's answer, false in modify, so a stored row's date
  // cannot be entered; an empty or duplicate date at moments 2 and 3 also ends here.
  if (!controls::keyFieldCheck(*this, moment)) {
    return false;
  }
  if (moment != 2 && moment != 3) {
    return true;
  }
  // Only moments 2 and 3 get here. With Sunday as 1 and Saturday as 7, a date that falls on a
  // Saturday gets the Saturday message and is refused.
  const int day = TxDate.date().dayOfWeek();
  if (day == 1) {
    kit::DBMSGERR(common::engChi("Cannot Sunday !", "不能星期天 !"_b5));
    return false;
  }
  if (day == 7) {
    kit::DBMSGERR(common::engChi("Cannot Saturday !", "不能星期六 !"_b5));
    return false;
  }
  return true;
}

bool Stm107e::DESCRIPT(int moment) {
  if (moment == 2 || moment == 3) {
    // The box takes a few more characters than the field holds.
    const std::string before = Descript.text();
    // The typed text is cut to the field's width in bytes and then padded back to it. With a
    // 30-byte field, a 34-byte entry keeps at most its first 30 bytes and a short one is filled
    // out with spaces.
    std::string typed(xbase::cutBig5(common::GETONGET(before), before.size()));
    Descript = xbase::Value(xbase::padRight(typed, before.size()));
  }
  return true;
}

std::string Stm107e::duplicateMessage() const {
  return "Record Duplicate";
}

std::unique_ptr<kit::Window> Stm107e::build() {
  auto w = controls::editorWindow(*this, kit::GridRect{6, 14, 17, 67});
  addRecordMenu(
      *w, {"0084000297", "0084000298", "0084000299", "0084000300", "0084000301", "0084000302"});

  // The key of the values being edited: DESCEND(dtos(TxDate)).
  w->W_PRIMARYKEY = {kit::KeyPart{
      "TXDATE", [this] { return xbase::descendText(TxDate.date().dtos()); }, 'D', 8, "TxDate"}};

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0004", 1, 3, GETMG("Non-Trade Date")));
  cs.push_back(controls::text("say0006", 1, 18, ":"));
  cs.push_back(controls::text("say0007", 3, 3, GETMG("Description")));
  cs.push_back(controls::text("say0008", 3, 16, ":"));
  cs.push_back(controls::text("say0005", 5, 3, GETMG("(Except Saturday and Sunday)")));
  cs.push_back(controls::button("but0001", 7, 3, 9, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 7, 16, 9, 24, GETMG("Cancel"), state, "am", "esc"));
  // Both edits have checks: TXDATE validates the day and DESCRIPT fits the text to the field.
  cs.push_back(controls::edit(
      "TxDate", alias, 1, 20, &TxDate, "99/99/9999", "Transaction date",
      [this](int m) { return TXDATE(m); }, state));
  cs.push_back(controls::edit(
      "Descript", alias, 3, 18, &Descript, std::string(30, 'X'), "Description",
      [this](int m) { return DESCRIPT(m); }, state));
  return w;
}

}  // namespace params
