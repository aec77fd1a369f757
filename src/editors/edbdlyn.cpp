/*
 * Edits the news items of DlyNews: one row per stock, date and sequence, with the text in a memo.
 * The helpers build the key text that the window's W_PRIMARYKEY uses, and newsItemKey gives
 * callers that same text. GET refuses an add unless the caller's inherited values hold a positive
 * StCode. recordToVariables then starts an add on today's date, with the current time as the
 * sequence. TXDATE refuses empty and weekend dates, and the CutSpace button strips the blanks from
 * the memo.
 */
#include "editors/edbdlyn.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "common/app_state.h"
#include "common/date_helpers.h"
#include "params/param_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/text/big5.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "texts/keyed_texts.h"

namespace editors {
namespace {

using namespace kit::literals;
using texts::GETMG;
namespace controls = params::controls;

// Cuts or blank-pads the text to exactly `width`: "AB" with width 5 gives "AB   ".
std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string stockKey(double code) {
  char digits[16];
  // Rounds the code and right-aligns it in five columns: 42 gives "   42". A code of six or more
  // digits is not cut, so it makes a longer key.
  std::snprintf(digits, sizeof digits, "%5.0f", code);
  return digits;
}

// The time of day "hh:mm".
std::string timeOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[8];
  // Two digits each: five characters and the terminator fit the buffer of eight. 9:05 gives
  // "09:05", which fills the five columns of NewsSeq.
  std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
  return text;
}

// The error box of the date check, in the language of the program.
bool refuseDate(const char* english, const std::string& chinese) {
  // Always returns false, so a field check can return its result directly; the English text is
  // used only when pSysLang is "ENG", the Chinese otherwise.
  kit::DBMSGERR(common::app().pSysLang == "ENG" ? std::string(english) : chinese);
  return false;
}

// The stock code an add inherits from its caller, 0 when none.
double inheritedStock(const kit::InheritedValues& inherited) {
  for (const auto& [name, value] : inherited) {
    // The first entry named StCode, in any letter case, that holds a callable value wins; a text
    // value is converted with val.
    if (xbase::equalsIgnoreCase(name, "StCode") && value) {
      xbase::Value v = value();
      return v.isNumber() ? v.number() : xbase::val(v.text());
    }
  }
  return 0;
}

}  // namespace

EdbDlyN& EDBDLYN() {
  return kit::screenObject<EdbDlyN>();
}

bool EDBDLYNEXE(const std::string& state, int order, kit::KeyBlock key, kit::CondBlock filter,
                kit::CondBlock breakCond, const std::string& closeMode,
                kit::InheritedValues inherited) {
  return EDBDLYN().EXE(state, order, std::move(key), std::move(filter), std::move(breakCond),
                       closeMode, std::move(inherited));
}

bool EDBDLYNDEL(bool ask) {
  return EDBDLYN().DEL(ask);
}

std::string newsItemKey(int stockCode, xbase::Date date, const std::string& sequence) {
  return stockKey(stockCode) + xbase::descendText(date.dtos()) +
         xbase::descendText(padded(sequence, 5));
}

bool EdbDlyN::GET(const std::string& state) {
  // A zero or negative code also counts as no stock.
  if (state == "a" && inheritedStock(aInh) <= 0) {
    // A news item belongs to a stock; without one from the caller there is nothing to add to.
    kit::DBMSGERR(GETMG("No stock for the news"));
    cState = "i";
    return false;
  }
  return FormScreen::GET(state);
}

void EdbDlyN::recordToVariables() {
  // The defaults are set after the base fill so they are not overwritten. They apply only in state
  // "a" and can be typed over.
  FormScreen::recordToVariables();
  if (cState == "a") {
    TxDate = xbase::Date::today();
    NewsSeq = timeOfDay();
  }
}

std::string EdbDlyN::duplicateMessage() const {
  return GETMG("Record Duplicate");
}

bool EdbDlyN::STCODE(int moment) {
  return moment != 1;
}

bool EdbDlyN::TXDATE(int moment) {
  if (moment == 1) {
    return cState != "m";
  }
  // A value that is not a date is checked as the empty date, so it is refused.
  xbase::Date date = TxDate.isDate() ? TxDate.date() : xbase::Date();
  if (date.isEmpty()) {
    return refuseDate("Date cannot empty !", "不能留空 !"_b5);
  }
  // dayOfWeek counts from 1 on Sunday to 7 on Saturday, as the messages show; weekdays pass.
  if (date.dayOfWeek() == 1) {
    return refuseDate("Date cannot Sunday !", "不能輸入星期天 !"_b5);
  }
  if (date.dayOfWeek() == 7) {
    return refuseDate("Date cannot Saturday !", "不能輸入星期六 !"_b5);
  }
  return true;
}

bool EdbDlyN::NEWSSEQ(int moment) {
  return controls::keyFieldCheck(*this, moment);
}

void EdbDlyN::CUTSPACE() {
  // Every blank goes, at the ends and between the words; line breaks and all else stay.
  std::string text = NewsDesc.isText() ? NewsDesc.text() : std::string();
  // If NewsDesc does not hold text, it ends up as an empty memo.
  std::erase(text, ' ');
  NewsDesc = text;
  UPW("#");
}

std::unique_ptr<kit::Window> EdbDlyN::build() {
  auto w = controls::editorWindow(*this, kit::GridRect{0, 0, 23, 79});
  w->W_TITLE = GETMG("News");
  w->lFullScreen = true;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  addRecordMenu(
      *w, {"0087000308", "0087000309", "0087000310", "0087000311", "0087000312", "0087000313"});

  // The three parts give the same text as newsItemKey; the date part treats a value that is not a
  // date as the empty date, as TXDATE does.
  w->W_PRIMARYKEY = {
      kit::KeyPart{"STCODE", [this] { return stockKey(StCode.number()); }, 'N', 5, "StCode"},
      kit::KeyPart{"TXDATE",
                   [this] {
                     return xbase::descendText(
                         (TxDate.isDate() ? TxDate.date() : xbase::Date()).dtos());
                   },
                   'D', 8, "TxDate"},
      kit::KeyPart{"NEWSSEQ", [this] { return xbase::descendText(padded(NewsSeq.text(), 5)); }, 'C',
                   5, "NewsSeq"}};

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0006", 1, 1, GETMG("Code")));
  cs.push_back(controls::text("say0010", 1, 7, ":"));
  cs.push_back(controls::text("say0007", 1, 17, GETMG("From")));
  cs.push_back(controls::text("say0017", 1, 35, "("));
  cs.push_back(controls::text("say0018", 1, 37, ")"));
  cs.push_back(controls::text("say0014", 1, 41, GETMG("Seq")));
  cs.push_back(controls::text("say0008", 1, 61, GETMG("To")));
  cs.push_back(controls::button("but0001", 2, 1, 4, 9, GETMG("Ok"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 2, 14, 4, 22, GETMG("Cancel"), state, "iam", "esc"));
  cs.push_back(controls::edit(
      "StCode", alias, 1, 9, &StCode, "99999", "Stock code", [this](int m) { return STCODE(m); },
      state));
  cs.push_back(controls::edit(
      "TxDate", alias, 1, 24, &TxDate, "99/99/9999", "Transaction date",
      [this](int m) { return TXDATE(m); }, state));
  cs.push_back(controls::edit(
      "NewsSeq", alias, 1, 47, &NewsSeq, "@K !!!!!", "daily news sequence",
      [this](int m) { return NEWSSEQ(m); }, state));
  cs.push_back(
      controls::edit("TxDateTo", alias, 1, 66, &TxDateTo, "99/99/9999", "To Date", nullptr, state));
  // The button's action name is empty; the run callback set on the next line does its work.
  kit::Control cut = controls::button("but0013", 2, 60, 4, 70, GETMG("CutSpace"), state, "im", "");
  cut.run = [this] { CUTSPACE(); };
  cs.push_back(std::move(cut));
  cs.push_back(kit::controls::memo("NewsDesc", alias, 5, 0, 23, 79, &NewsDesc,
                                   GETMG("News Content"), "News description", state));
  // Shown between the "(" at column 35 and the ")" at column 37: the day name of TxDate, or of the
  // empty date when TxDate holds no date.
  cs.push_back(kit::controls::expression("exp0019", 1, 36, "x", [this] {
    return xbase::Value(common::DOWSTR(TxDate.isDate() ? TxDate.date() : xbase::Date()));
  }));
  return w;
}

}  // namespace editors
