/*
 * Builds and checks the MA Crossover parameter form. Stm640f holds one value per form field, lists
 * them with their defaults for ParamForm, and lays out the window; the checks on the end date,
 * upper price and upper tolerance reject ranges whose upper end lies below the lower. After a
 * confirmed edit, GET calls checkChoice. checkChoice works on the caller's private variables found
 * by name (xMaNtr, xIsDomMa1..3, xMa1Val..3, xRet), not on the form's values; it unticks the
 * numerator's average and sets xRet. STM640FEXE runs the form object obtained from
 * kit::screenObject.
 */
#include "scans/ma_crossover/stm640f.h"

#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "tables/form_parts.h"
#include "texts/keyed_texts.h"

namespace scans::ma_crossover {
namespace {

using namespace kit::literals;

// Looks the name up among the private variables in reach; the result is null when none matches,
// and the three helpers below then give false, 0 or no change.
xbase::Value* privateVar(const char* name) {
  return kit::PrivateScope::find(name);
}

bool isTrue(const char* name) {
  const xbase::Value* v = privateVar(name);
  return v != nullptr && v->isLogical() && v->logical();
}

double numberOf(const char* name) {
  const xbase::Value* v = privateVar(name);
  return v != nullptr && v->isNumber() ? v->number() : 0;
}

void setVar(const char* name, xbase::Value value) {
  if (xbase::Value* v = privateVar(name)) {
    *v = std::move(value);
  }
}

}  // namespace

using texts::GETMG;

// Mode 1 passes without checks, and an empty date field counts as an empty Date. Both tests run
// even after one fails: a span of 366 days passes, a span of 367 fails, and an end before the
// start fails the second test.
bool Stm640f::STODATE(int nMode) {
  if (nMode == 1) {
    return true;
  }
  bool ok = true;
  const xbase::Date fm = sFmDate.isDate() ? sFmDate.date() : xbase::Date();
  const xbase::Date to = sToDate.isDate() ? sToDate.date() : xbase::Date();
  if (to - fm > 366) {
    kit::DBMSGERR(common::engChi("Date range too large !", "日期範圍太闊 !"_b5));
    ok = false;
  }
  if (to < fm) {
    kit::DBMSGERR(common::engChi("Date range error !", "日期範圍錯誤 !"_b5));
    ok = false;
  }
  return ok;
}

bool Stm640f::SPRICETO(int nMode) {
  // Equal bounds pass, so 5.000 to 5.000 is a one-price range.
  if (nMode == 1 || sPriceTo.number() >= sPriceFm.number()) {
    return true;
  }
  kit::DBMSGERR(common::engChi("Price range error !", " 價錢範圍錯誤 !"_b5));
  return false;
}

bool Stm640f::STOTOLER(int nMode) {
  if (nMode == 1 || sToToler.number() >= sFmToler.number()) {
    return true;
  }
  kit::DBMSGERR(common::engChi("Tolerance range error !", "容忍值範圍錯誤 !"_b5));
  return false;
}

void checkChoice() {
  const xbase::Value* ntr = privateVar("xMaNtr");
  const std::string numerator = ntr != nullptr && ntr->isText() ? ntr->text() : "";
  // A numerator of MA1, MA2 or MA3 unticks that average as a denominator, matching the form's
  // hiding of its check box. CLO changes nothing; any other text is reported, but the checks go
  // on.
  if (numerator == "MA1" || numerator == "MA2" || numerator == "MA3") {
    setVar(numerator == "MA1"   ? "xIsDomMa1"
           : numerator == "MA2" ? "xIsDomMa2"
                                : "xIsDomMa3",
           false);
  } else if (numerator != "CLO") {
    kit::DBMSGERR("Case out of range !");
  }
  // The denominator test runs after the unticking: numerator MA1 with only MA1 ticked leaves no
  // denominator, so xRet becomes false.
  if (!isTrue("xIsDomMa1") && !isTrue("xIsDomMa2") && !isTrue("xIsDomMa3")) {
    kit::DBMSGERR(common::engChi("No denominator selected !", "沒有選擇分母 !"_b5));
    setVar("xRet", false);
  } else if (numberOf("xMa1Val") + numberOf("xMa2Val") + numberOf("xMa3Val") == 0) {
    kit::DBMSGERR(common::engChi("MA value is empty !", "MA 沒有數值 !"_b5));
    setVar("xRet", false);
  } else {
    setVar("xRet", true);
  }
}

bool Stm640f::GET(const std::string& state) {
  // `state` may be the form's own state letter, which the edit sets to "i" as it ends.
  const bool editing = state != "i";
  // checkChoice runs only when ParamForm::GET returns true, so a cancelled form leaves xRet as it
  // was.
  const bool confirmed = ParamForm::GET(state);
  if (confirmed && editing) {
    checkChoice();
  }
  return confirmed;
}

std::vector<kit::ParamForm::Param> Stm640f::params() {
  // Each entry pairs a field name with the value it edits and its default; the defaults equal the
  // members' initial values.
  return {{"TypeCode", &sTypeCode, "   "},
          {"FmDate", &sFmDate, xbase::Date()},
          {"ToDate", &sToDate, xbase::Date()},
          {"FmToler", &sFmToler, 0},
          {"ToToler", &sToToler, 0},
          {"MaNtr", &sMaNtr, "CLO"},
          {"Ma1Val", &sMa1Val, 0},
          {"Ma2Val", &sMa2Val, 0},
          {"Ma3Val", &sMa3Val, 0},
          {"IsDomMa1", &sIsDomMa1, true},
          {"IsDomMa2", &sIsDomMa2, false},
          {"IsDomMa3", &sIsDomMa3, false},
          {"PriceFm", &sPriceFm, 0},
          {"PriceTo", &sPriceTo, 0},
          {"SkipSusp", &sSkipSusp, true}};
}

std::unique_ptr<kit::Window> Stm640f::build() {
  auto w = paramWindow(kit::GridRect{0, 11, 22, 65}, GETMG("MA Crossover Entry"));
  w->W_MOUSEMETHOD = 258;
  auto state = stateBlock();
  auto& c = w->W_CONTROL;
  // label keeps each text control to one line, placed by row and column on the window's grid.
  auto label = [&c](const char* id, int row, int col, std::string words) {
    c.push_back(text(id, row, col, std::move(words)));
  };
  label("say0101", 0, 5, GETMG("Today"));
  label("say0102", 0, 17, ":");
  label("say0103", 1, 5, GETMG("Stock Type"));
  label("say0104", 1, 17, ":");
  label("say0105", 2, 5, GETMG("Trade Date"));
  label("say0106", 2, 17, ":");
  label("say0107", 2, 30, "-");
  label("say0108", 3, 5, GETMG("Price Range"));
  label("say0109", 3, 17, ":");
  label("say0110", 3, 18, "$");
  label("say0111", 3, 30, "-");
  label("say0112", 3, 31, "$");
  label("say0113", 4, 5, GETMG("Tolerance"));
  label("say0114", 4, 17, ":");
  label("say0115", 4, 28, "%");
  label("say0116", 4, 30, "-");
  label("say0117", 4, 41, "%");
  label("say0118", 5, 18, "(-999.9999  - 9999.9999)");
  label("say0119", 8, 5, GETMG("Select Numerator"));
  label("say0120", 8, 29, GETMG("Select Denominator"));
  label("say0128", 14, 5, "MA1:");
  label("say0129", 14, 14, "MA2:");
  label("say0130", 14, 23, "MA3:");
  c.push_back(okButton(GETMG("Ok"), 16, 5, 20, 13));
  c.push_back(cancelButton(GETMG("Cancel"), 16, 18, 20, 27));
  c.push_back(edit("TypeCode", &sTypeCode, 1, 19, "!!!", {}, "Typecode"));
  c.push_back(edit("FmDate", &sFmDate, 2, 19, "99/99/9999", {}, "date"));
  // The range checks sit on the upper fields (ToDate, PriceTo, ToToler), each comparing its value
  // with the lower one held in its member.
  c.push_back(edit(
      "ToDate", &sToDate, 2, 32, "99/99/9999", [this](int n) { return STODATE(n); }, "date"));
  c.push_back(edit("PriceFm", &sPriceFm, 3, 19, "999.999"));
  c.push_back(edit("PriceTo", &sPriceTo, 3, 32, "999.999", [this](int n) { return SPRICETO(n); }));
  c.push_back(edit("FmToler", &sFmToler, 4, 19, "9999.9999", {}, "Tolerance"));
  c.push_back(edit(
      "ToToler", &sToToler, 4, 32, "9999.9999", [this](int n) { return STOTOLER(n); },
      "Tolerance"));
  // The four numerator choices stack in rows 9 to 12 and store their code in sMaNtr; checkChoice
  // and numeratorAverage recognise exactly these codes.
  const char* radios[][2] = {
      {"rdb0102", "CLO"}, {"rdb0103", "MA1"}, {"rdb0104", "MA2"}, {"rdb0105", "MA3"}};
  for (int i = 0; i < 4; ++i) {
    // A choice shows the form again, so that the numerator's own check box goes or comes back.
    kit::Control radio =
        tables::parts::radio(radios[i][0], 9 + i, 5, "", &sMaNtr, radios[i][1], state);
    radio.changed = [] {};
    c.push_back(std::move(radio));
  }
  // The picture "@Z 999" takes up to three digits and shows a length of 0 as blank.
  c.push_back(edit("Ma1Val", &sMa1Val, 14, 9, "@Z 999", {}, "ma1val"));
  c.push_back(edit("Ma2Val", &sMa2Val, 14, 18, "@Z 999", {}, "ma2val"));
  c.push_back(edit("Ma3Val", &sMa3Val, 14, 27, "@Z 999", {}, "ma3val"));
  c.push_back(tables::parts::todayDisplay("exp0110", 0, 19));
  struct Tick {
    const char* id;
    xbase::Value* var;
    const char* numerator;
  };
  const Tick ticks[] = {{"ckb0118", &sIsDomMa1, "MA1"},
                        {"ckb0119", &sIsDomMa2, "MA2"},
                        {"ckb0120", &sIsDomMa3, "MA3"}};
  for (int i = 0; i < 3; ++i) {
    kit::Control box = tables::parts::check(ticks[i].id, 10 + i, 29, "", ticks[i].var, state);
    // The shown test reads sMaNtr each time it is asked, so choosing MA2 hides the MA2 box at row
    // 11 until another numerator is chosen.
    box.shown = [this, numerator = std::string(ticks[i].numerator)] {
      return sMaNtr.text() != numerator;
    };
    c.push_back(std::move(box));
  }
  c.push_back(tables::parts::check("ckb0133", 14, 33, "", &sSkipSusp, state));
  // The note at row 6 joins xMsg640F, which INITVAR sets, with the end date's text; a missing or
  // non-text message leaves only the date.
  kit::Control note = kit::controls::expression("exp0135", 6, 5, std::string(47, 'X'), [this] {
    const xbase::Value* msg = kit::PrivateScope::find("xMsg640F");
    const std::string lead = msg != nullptr && msg->isText() ? msg->text() : "";
    return xbase::Value(lead + (sToDate.isDate() ? sToDate.date().toText() : ""));
  });
  note.colours = {"GR+/G"};
  c.push_back(std::move(note));
  // The captions of the choices stand on their own, after the choices so that they show over
  // them, and stay when a check box is hidden.
  label("say0121", 9, 8, GETMG("Closing Price"));
  label("say0122", 10, 8, GETMG("Moving Average 1"));
  label("say0123", 10, 32, GETMG("Moving Average 1"));
  label("say0124", 11, 8, GETMG("Moving Average 2"));
  label("say0125", 11, 32, GETMG("Moving Average 2"));
  label("say0126", 12, 8, GETMG("Moving Average 3"));
  label("say0127", 12, 32, GETMG("Moving Average 3"));
  label("say0131", 14, 36, GETMG("Skip Suspend"));
  return w;
}

bool STM640FEXE(const std::string& cState) {
  // Passes the state letter on to the form's EXE; STM640Run calls it with "a".
  return kit::screenObject<Stm640f>().EXE(cState);
}

}  // namespace scans::ma_crossover
