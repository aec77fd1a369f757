/*
 * Builds the "Top Something Entry" window and its checks. params pairs each form field with its
 * variable and starting value. build lays out the labels, the four way buttons tied to sTopWay and
 * the edits; the "Number of Top" edit calls STOPTOT when the field is left. STM602FEXE opens the
 * single shared form object.
 */
#include "scans/movers/stm602f.h"

#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "texts/keyed_texts.h"

namespace scans::movers {

using namespace kit::literals;
using texts::GETMG;

bool Stm602f::STOPTOT(int nMode) {
  // Mode 1 always passes. Otherwise N must be above 1: 1 is refused and 2 is accepted.
  if (nMode == 1 || sTopTot.number() > 1) {
    return true;
  }
  kit::DBMSGERR(common::engChi("Too small !", "太小 !"_b5));
  return false;
}

std::vector<kit::ParamForm::Param> Stm602f::params() {
  return {{"TypeCode", &sTypeCode, "   "},
          {"TopWay", &sTopWay, sTopWay},
          {"PriceFm", &sPriceFm, 0, /*fromCaller=*/false},
          {"PriceTo", &sPriceTo, 999.9, /*fromCaller=*/false},
          {"TopTot", &sTopTot, 0},
          {"TxDate", &sTxDate, xbase::Date()}};
}

std::unique_ptr<kit::Window> Stm602f::build() {
  auto w = paramWindow(kit::GridRect{1, 15, 21, 63}, GETMG("Top Something Entry"));
  auto state = stateBlock();
  auto& c = w->W_CONTROL;
  c.push_back(text("say0003", 1, 5, GETMG("Stock Type")));
  c.push_back(text("say0025", 1, 16, ":"));
  c.push_back(text("say0015", 8, 5, GETMG("Closing Price")));
  c.push_back(text("say0026", 8, 20, ":"));
  c.push_back(text("say0016", 8, 22, "$"));
  c.push_back(text("say0018", 8, 31, "-"));
  c.push_back(text("say0019", 8, 33, "$"));
  c.push_back(text("say0011", 10, 5, GETMG("Number of Top")));
  c.push_back(text("say0027", 10, 20, ":"));
  c.push_back(text("say0013", 12, 5, GETMG("Trade Date")));
  c.push_back(text("say0028", 12, 20, ":"));
  c.push_back(okButton(GETMG("Ok"), 14, 5, 18, 13));
  c.push_back(cancelButton(GETMG("Cancel"), 14, 18, 18, 26));
  c.push_back(edit("TypeCode", &sTypeCode, 1, 18, "!!!", {}, "Typecode"));
  const char* ways[] = {"Top Raise", "Top Decline", "Top Transaction", "Top Turnover$"};
  // Buttons 1 to 4 set sTopWay to the way number. Each label is padded with 20 blanks.
  for (int i = 0; i < 4; ++i) {
    c.push_back(kit::controls::radio("rdb002" + std::to_string(i + 1), 3 + i, 5,
                                     GETMG(ways[i]) + std::string(20, ' '), &sTopWay, i + 1,
                                     state));
  }
  c.push_back(edit("PriceFm", &sPriceFm, 8, 23, "999.999"));
  c.push_back(edit("PriceTo", &sPriceTo, 8, 34, "999.999"));
  // Only this edit has a check. The others accept any text that matches their picture.
  c.push_back(edit(
      "TopTot", &sTopTot, 10, 23, "9999", [this](int n) { return STOPTOT(n); }, "Toptot"));
  c.push_back(edit("TxDate", &sTxDate, 12, 23, "99/99/9999", {}, "Txdate"));
  return w;
}

bool STM602FEXE(const std::string& cState) {
  return kit::screenObject<Stm602f>().EXE(cState);
}

}  // namespace scans::movers
