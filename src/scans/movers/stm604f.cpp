/*
 * Builds the STM604F parameter form for a Slow Movement run, together with the two explanatory
 * texts shown on it. params() lists the seven values the form exchanges with its caller. build()
 * lays out the controls and adds two expression controls that recompute SAYACTSTR and SAYMOVSTR
 * from the current action, window and measure. Changing the action radio or either number
 * therefore changes the label and the explanation line. STOTPASSDY is the valid check of the
 * window field.
 */
#include "scans/movers/stm604f.h"

#include <cmath>

#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"
#include "texts/keyed_texts.h"

namespace scans::movers {
namespace {

using namespace kit::literals;
using texts::GETMG;

// A number as plain decimal text, without blanks.
std::string plain(double n) {
  // Whole numbers print with no decimals and others with two: 20 gives "20", 12.5 gives "12.50".
  if (n == std::trunc(n)) {
    return xbase::allTrim(xbase::str(n, 20, 0));
  }
  return xbase::allTrim(xbase::str(n, 20, 2));
}

}  // namespace

std::string SAYACTSTR(const std::string& action) {
  std::string label;
  if (action == "R") {
    label = common::engChi("Minimum Raise %    :", "最少上升 %     :"_b5);
  } else if (action == "D") {
    label = common::engChi("Minimum Decline %  :", "最少下降 %     :"_b5);
  } else if (action == "H") {
    label = common::engChi("Max Spread         :", "最闊價位       :"_b5);
  } else if (action == "N") {
    label = common::engChi("None Transaction % :", "沒有成交 %     :"_b5);
  }
  // A letter other than R, D, H or N leaves the label empty, so the result is 20 blanks.
  return xbase::padRight(label, 20);
}

std::string SAYMOVSTR(const std::string& action, double totPassDy, double movePcn) {
  const std::string days = plain(totPassDy);
  const std::string pcn = plain(movePcn);
  // The number of days is the percentage of the window, truncated: 60 of 20 days gives 12, and 33
  // of 10 gives 3 (3.3 cut down).
  const std::string n = plain(std::trunc(movePcn / 100 * totPassDy));
  std::string line;
  if (action == "R") {
    line = common::engChi("Total " + n + " day raise in " + days + " trade day   ",
                          "在 "_b5 + days + " 日內最少有 "_b5 + n + " 日是上升    "_b5);
  } else if (action == "D") {
    line = common::engChi("Total " + n + " day decline in " + days + " trade day   ",
                          "在 "_b5 + days + " 日內最少有 "_b5 + n + " 日是下降    "_b5);
  } else if (action == "N") {
    line = common::engChi("Total " + n + " day no trade in " + days + " day",
                          "在 "_b5 + days + " 日內最少有 "_b5 + n + " 日是沒有成交"_b5);
  } else if (action == "H") {
    // The H line shows the measure itself as a number of price ticks, not a count of days.
    line = common::engChi("Within Max Of " + pcn + " Spread          ",
                          "在上下 "_b5 + pcn + " 個價位內移動         "_b5);
  }
  // The line is cut to 40 bytes and then padded, so it fills the 40-column expression control that
  // shows it.
  return xbase::padRight(std::string(xbase::cutBig5(line, 40)), 40);
}

bool Stm604f::STOTPASSDY(int nMode) {
  // Mode 1 accepts any value, so the default 0 does not block the form as it opens. In any other
  // mode the window must be at least 1.
  if (nMode == 1 || sTotPassDy.number() >= 1) {
    return true;
  }
  kit::DBMSGERR(common::engChi("Too small !", "太小 !"_b5));
  return false;
}

std::vector<kit::ParamForm::Param> Stm604f::params() {
  return {{"TypeCode", &sTypeCode, "   "},
          {"Action", &sAction, sAction},
          {"EndDate", &sEndDate, xbase::Date()},
          {"TotPassDy", &sTotPassDy, 0},
          {"MovePcn", &sMovePcn, 0},
          {"PriceFm", &sPriceFm, 0, /*fromCaller=*/false},
          {"PriceTo", &sPriceTo, 999.9, /*fromCaller=*/false}};
}

std::unique_ptr<kit::Window> Stm604f::build() {
  auto w = paramWindow(kit::GridRect{1, 15, 22, 63}, GETMG("Slow Movement Entry"));
  auto state = stateBlock();
  auto& c = w->W_CONTROL;
  c.push_back(text("say0001", 1, 5, GETMG("Stock Type")));
  c.push_back(text("say0002", 1, 16, ":"));
  c.push_back(edit("TypeCode", &sTypeCode, 1, 18, "!!!", {}, "Typecode"));
  const char* labels[] = {"Raise Movement", "Decline Movement", "Horizontal Movement",
                          "No Transaction"};
  const char* letters[] = {"R", "D", "H", "N"};
  // The four radios share one state block and write their letter into sAction; labels and letters
  // are matched by index.
  for (int i = 0; i < 4; ++i) {
    c.push_back(kit::controls::radio("rdb000" + std::to_string(i + 1), 3 + i, 5,
                                     GETMG(labels[i]) + std::string(20, ' '), &sAction, letters[i],
                                     state, [this] { (void)SAYACTSTR(sAction.text()); }));
  }
  c.push_back(text("say0003", 8, 5, GETMG("Closing Price")));
  c.push_back(text("say0004", 8, 20, ":"));
  c.push_back(text("say0005", 8, 23, "$"));
  c.push_back(edit("PriceFm", &sPriceFm, 8, 24, "999.999"));
  c.push_back(text("say0006", 8, 32, "-"));
  c.push_back(text("say0007", 8, 34, "$"));
  c.push_back(edit("PriceTo", &sPriceTo, 8, 35, "999.999"));
  c.push_back(text("say0008", 10, 5, GETMG("Ending Date")));
  c.push_back(text("say0009", 10, 20, ":"));
  c.push_back(edit("EndDate", &sEndDate, 10, 23, "99/99/9999", {}, "Enddate"));
  c.push_back(text("say0010", 11, 5, GETMG("Total Pass Day")));
  c.push_back(text("say0011", 11, 20, ":"));
  // STOTPASSDY receives the mode in which the field is checked.
  c.push_back(edit(
      "TotPassDy", &sTotPassDy, 11, 23, "999", [this](int n) { return STOTPASSDY(n); },
      "Totpassday"));
  // The label is recomputed from sAction each time the control is drawn, so it follows the chosen
  // radio.
  kit::Control label = kit::controls::expression("exp0001", 13, 5, std::string(20, 'X'), [this] {
    return xbase::Value(SAYACTSTR(sAction.text()));
  });
  label.colours = {"GR+/G"};
  c.push_back(label);
  c.push_back(edit("MovePcn", &sMovePcn, 13, 26, "999", {}, "Move Pcn"));
  // The line depends on the action, TotPassDy and MovePcn, so editing any of them changes the
  // explanation.
  kit::Control line = kit::controls::expression("exp0002", 14, 5, std::string(40, 'X'), [this] {
    return xbase::Value(SAYMOVSTR(sAction.text(), sTotPassDy.number(), sMovePcn.number()));
  });
  line.colours = {"GR+/G"};
  c.push_back(line);
  c.push_back(okButton(GETMG("Ok"), 15, 5, 15, 13));
  c.push_back(cancelButton(GETMG("Cancel"), 15, 18, 15, 26));
  return w;
}

// Runs the shared STM604F form object in the given state.
bool STM604FEXE(const std::string& cState) {
  return kit::screenObject<Stm604f>().EXE(cState);
}

}  // namespace scans::movers
