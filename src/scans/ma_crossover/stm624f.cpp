/*
 * Field checks and layout of the Crossover Entry form. Each check accepts at moment 1 and
 * otherwise tests its field. A failure goes through refuse, which shows the error in the run's
 * language and gives false. The helpers are chained with || so the error box appears only when the
 * test fails. params names the values the form keeps, with their defaults, and build places
 * labels, buttons, radio groups, check boxes and edits, wiring every edit to its member check.
 */
#include "scans/ma_crossover/stm624f.h"

#include <algorithm>

#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "tables/form_parts.h"
#include "texts/keyed_texts.h"

namespace scans::ma_crossover {
namespace {

using namespace kit::literals;
using texts::GETMG;

bool refuse(const std::string& english, const std::string& chinese) {
  kit::DBMSGERR(common::engChi(english, chinese));
  return false;
}

bool blankText(const xbase::Value& v) {
  // Non-text values count as blank, as do empty text and text of spaces only.
  return !v.isText() || v.text().find_first_not_of(' ') == std::string::npos;
}

bool blankDate(const xbase::Value& v) {
  // Non-date values and the empty date count as blank.
  return !v.isDate() || v.date().isEmpty();
}

double numberOf(const xbase::Value& v) {
  // Non-numbers read as 0, which every positive-value check refuses.
  return v.isNumber() ? v.number() : 0.0;
}

bool cannotEmpty(int n, bool blank) {
  // refuse is reached only when n is not 1 and the value is blank.
  return n == 1 || !blank || refuse("Cannot empty ! ", "不能留空 ! "_b5);
}

bool valueOk(int n, bool good) {
  return n == 1 || good || refuse("Value error ! ", "數值錯誤 ! "_b5);
}

}  // namespace

bool Stm624f::STYPECODE(int n) {
  return cannotEmpty(n, blankText(sTypeCode));
}

bool Stm624f::SFMDATE(int n) {
  return cannotEmpty(n, blankDate(sFmDate));
}

bool Stm624f::STODATE(int n) {
  if (!cannotEmpty(n, blankDate(sToDate))) {
    return false;
  }
  // A blank from date is the earlier one.
  const bool before = n != 1 && !blankDate(sFmDate) && sToDate.date() < sFmDate.date();
  // With a from day later than the to day, for example from the 10th to the 5th of a month, the
  // check fails after the blank test has passed.
  return !before || refuse("Date error ! ", "日期錯誤 ! "_b5);
}

bool Stm624f::STOLERANCE(int n) {
  const double t = numberOf(sTolerance);
  // The range is (0, 30]: 30 passes, while 0 and 30.01 fail.
  return valueOk(n, t > 0 && t <= 30);
}

bool Stm624f::SMACD1VAL(int n) {
  return valueOk(n, numberOf(sMacd1Val) > 0);
}

bool Stm624f::SMACD2VAL(int n) {
  return valueOk(n, numberOf(sMacd2Val) > 0);
}

bool Stm624f::SMACD3VAL(int n) {
  const double third = numberOf(sMacd3Val);
  // With first and second values of 12 and 26, the third must lie in (0, 12). If either of the
  // first two is 0 or not a number, the smaller is at most 0 and every third value fails.
  return valueOk(n, third > 0 && third < std::min(numberOf(sMacd1Val), numberOf(sMacd2Val)));
}

bool Stm624f::SRSI1VAL(int n) {
  return valueOk(n, numberOf(sRsi1Val) > 0);
}

bool Stm624f::SRSI2VAL(int n) {
  return valueOk(n, numberOf(sRsi2Val) > 0);
}

bool Stm624f::SMA1VAL(int n) {
  return valueOk(n, numberOf(sMa1Val) > 0);
}

bool Stm624f::SMA2VAL(int n) {
  return valueOk(n, numberOf(sMa2Val) > 0);
}

bool Stm624f::SMA3VAL(int n) {
  return valueOk(n, numberOf(sMa3Val) > 0);
}

std::vector<kit::ParamForm::Param> Stm624f::params() {
  // Each entry gives the parameter name, the member holding it and its default; the defaults match
  // the members' initial values.
  return {{"TypeCode", &sTypeCode, "   "},     {"FmDate", &sFmDate, xbase::Date()},
          {"ToDate", &sToDate, xbase::Date()}, {"Tolerance", &sTolerance, 0},
          {"CrossType", &sCrossType, "BOTH"},  {"CrossGrp", &sCrossGrp, "MACD"},
          {"Macd1Val", &sMacd1Val, 0},         {"Macd2Val", &sMacd2Val, 0},
          {"Macd3Val", &sMacd3Val, 0},         {"Rsi1Val", &sRsi1Val, 0},
          {"Rsi2Val", &sRsi2Val, 0},           {"IsClosePr", &sIsClosePr, false},
          {"IsMaL1", &sIsMaL1, false},         {"Ma1Val", &sMa1Val, 0},
          {"IsMaL2", &sIsMaL2, false},         {"Ma2Val", &sMa2Val, 0},
          {"IsMaL3", &sIsMaL3, false},         {"Ma3Val", &sMa3Val, 0}};
}

std::unique_ptr<kit::Window> Stm624f::build() {
  auto w = paramWindow(kit::GridRect{0, 0, 23, 79}, GETMG("Crossover Entry"));
  w->W_MOUSEMETHOD = 258;
  auto state = stateBlock();
  auto& c = w->W_CONTROL;
  int say = 0;
  // Numbers the labels in the order they are added, giving say0001 to say0009 and then say0010
  // onward; adding or moving a label renames every label after it.
  auto label = [&c, &say](int row, int col, std::string words) {
    ++say;
    c.push_back(text("say" + std::string(say < 10 ? "000" : "00") + std::to_string(say), row, col,
                     std::move(words)));
  };
  label(1, 3, GETMG("Stock Type"));
  label(1, 20, ":");
  label(2, 3, GETMG("Trade Date"));
  label(2, 20, ":");
  label(2, 33, "-");
  label(3, 3, GETMG("Tolerance"));
  label(3, 20, ":");
  label(3, 28, "%");
  c.push_back(okButton(GETMG("Ok"), 19, 3, 21, 11));
  c.push_back(cancelButton(GETMG("Cancel"), 19, 16, 21, 24));
  // Wraps a member check into the callback an edit takes, bound to this form.
  auto check = [this](bool (Stm624f::*f)(int)) {
    return [this, f](int n) { return (this->*f)(n); };
  };
  c.push_back(edit("TypeCode", &sTypeCode, 1, 22, "!!!", check(&Stm624f::STYPECODE), "Typecode"));
  c.push_back(edit("FmDate", &sFmDate, 2, 22, "99/99/9999", check(&Stm624f::SFMDATE), "date"));
  c.push_back(edit("ToDate", &sToDate, 2, 35, "99/99/9999", check(&Stm624f::STODATE), "date"));
  c.push_back(
      edit("Tolerance", &sTolerance, 3, 22, "@Z 99.99", check(&Stm624f::STOLERANCE), "tolerance"));
  c.push_back(
      tables::parts::radio("rdb0037", 5, 3, GETMG("Both Crossover"), &sCrossType, "BOTH", state));
  c.push_back(tables::parts::radio("rdb0023", 6, 3, GETMG("Golden Crossover"), &sCrossType,
                                   "GOLDEN", state));
  c.push_back(
      tables::parts::radio("rdb0036", 7, 3, GETMG("Death Crossover"), &sCrossType, "DEATH", state));
  c.push_back(tables::parts::radio("rdb0051", 9, 3, GETMG("MACD"), &sCrossGrp, "MACD", state));
  c.push_back(edit("Macd1Val", &sMacd1Val, 9, 39, "@Z 999", check(&Stm624f::SMACD1VAL), "macd"));
  c.push_back(edit("Macd2Val", &sMacd2Val, 9, 55, "@Z 999", check(&Stm624f::SMACD2VAL), "macd"));
  c.push_back(edit("Macd3Val", &sMacd3Val, 9, 71, "@Z 999", check(&Stm624f::SMACD3VAL), "macd"));
  c.push_back(tables::parts::radio("rdb0052", 11, 3, GETMG("RSI"), &sCrossGrp, "RSI", state));
  c.push_back(edit("Rsi1Val", &sRsi1Val, 11, 39, "@Z 999", check(&Stm624f::SRSI1VAL), "rsi"));
  c.push_back(edit("Rsi2Val", &sRsi2Val, 11, 55, "@Z 999", check(&Stm624f::SRSI2VAL), "rsi"));
  c.push_back(tables::parts::radio("rdb0050", 13, 3, GETMG("MA"), &sCrossGrp, "MA", state));
  c.push_back(tables::parts::check("ckb0053", 14, 6, GETMG("Closing Price"), &sIsClosePr, state));
  // Describes one moving-average row, so that the three rows on screen rows 15 to 17 are built by
  // one loop.
  struct Average {
    const char* box;
    const char* key;
    xbase::Value* ticked;
    const char* name;
    xbase::Value* value;
    bool (Stm624f::*check)(int);
    const char* message;
  };
  const Average averages[] = {
      {"ckb0054", "Moving Average 1", &sIsMaL1, "Ma1Val", &sMa1Val, &Stm624f::SMA1VAL, "ma1val"},
      {"ckb0055", "Moving Average 2", &sIsMaL2, "Ma2Val", &sMa2Val, &Stm624f::SMA2VAL, "ma2val"},
      {"ckb0056", "Moving Average 3", &sIsMaL3, "Ma3Val", &sMa3Val, &Stm624f::SMA3VAL, "ma3val"}};
  for (int i = 0; i < 3; ++i) {
    const Average& a = averages[i];
    c.push_back(tables::parts::check(a.box, 15 + i, 6, GETMG(a.key), a.ticked, state));
    c.push_back(edit(a.name, a.value, 15 + i, 51, "@Z 999", check(a.check), a.message));
  }
  // The notice and the value labels after the radio buttons and check boxes, so that they stand
  // over the part of a wide caption that reaches them.
  kit::Control notice = text("say0099", 5, 38, "*** Development is stop, not yet released");
  notice.colours = {"G+/G"};
  c.push_back(notice);
  // Columns of the "Value n:" labels, each to the left of the MACD and RSI edits at columns 39, 55
  // and 71.
  const int valueCols[] = {30, 46, 62};
  for (int i = 0; i < 3; ++i) {
    label(9, valueCols[i], GETMG("Value") + " " + std::to_string(i + 1) + ":");
  }
  for (int i = 0; i < 2; ++i) {
    label(11, valueCols[i], GETMG("Value") + " " + std::to_string(i + 1) + ":");
  }
  // The rows of the three moving averages, each labelled to the left of its edit at column 51.
  for (int row = 15; row <= 17; ++row) {
    label(row, 44, GETMG("Value") + ":");
  }
  return w;
}

Stm624f& STM624F() {
  // The kit's object for this form, which STM624FEXE also uses.
  return kit::screenObject<Stm624f>();
}

bool STM624FEXE(const std::string& cState) {
  return STM624F().EXE(cState);
}

void XSTM624() {}

}  // namespace scans::ma_crossover
