/*
 * Holds the Trade Type Entry form. params pairs each form name with its member, and build lays the
 * members out as labelled edits. Only the trade type edit has a check, STYPECODE, attached through
 * its lambda. STM620FEXE runs the form in the state it is given.
 */
#include "scans/trade_type/stm620f.h"

#include "platform/kit/kit_calls.h"
#include "platform/xbase/blanks.h"
#include "texts/keyed_texts.h"

namespace scans::trade_type {

using texts::GETMG;

namespace {
// The codes together with their separators; the check looks for the typed text anywhere in this
// string.
constexpr const char* kTradeTypes = "ALL-SPE-U-Y-X-P-D-M-C";
}

bool Stm620f::STYPECODE(int nMode) {
  // Mode 1 passes without any check; every other mode checks the code.
  if (nMode == 1) {
    return true;
  }
  const std::string code = xbase::allTrim(sTypeCode.isText() ? sTypeCode.text() : "");
  // The trimmed code is written back before the check, so even a refused entry loses its blanks.
  sTypeCode = code;
  // An empty code would pass a plain containment test and then match no deal at all.
  if (code.empty() || std::string_view(kTradeTypes).find(code) == std::string_view::npos) {
    // The message is the list itself, which shows the codes that are allowed.
    kit::DBMSGERR(kTradeTypes);
    return false;
  }
  return true;
}

std::vector<kit::ParamForm::Param> Stm620f::params() {
  return {{"StCode", &sStCode, 0},
          {"FmDate", &sFmDate, xbase::Date()},
          {"ToDate", &sToDate, xbase::Date()},
          {"PriceFm", &sPriceFm, 0},
          {"PriceTo", &sPriceTo, 0},
          {"TypeCode", &sTypeCode, "   "},
          {"ShareVal", &sShareVal, 0},
          {"StockType", &sStockType, "   "}};
}

std::unique_ptr<kit::Window> Stm620f::build() {
  auto w = paramWindow(kit::GridRect{2, 14, 21, 66}, GETMG("Trade Type Entry"));
  auto& c = w->W_CONTROL;
  c.push_back(text("say0001", 1, 3, GETMG("Stock Type")));
  c.push_back(text("say0002", 1, 14, ":"));
  c.push_back(edit("StockType", &sStockType, 1, 16, "!!!", {}, "stock type"));
  c.push_back(text("say0003", 1, 20, GETMG("(Blank=All)")));
  c.push_back(text("say0004", 3, 3, GETMG("Code")));
  c.push_back(text("say0005", 3, 9, ":"));
  c.push_back(edit("StCode", &sStCode, 3, 11, "99999", {}, "Code"));
  c.push_back(text("say0006", 3, 17, GETMG("(Blank=All)")));
  c.push_back(text("say0007", 5, 3, GETMG("Date")));
  c.push_back(text("say0008", 5, 9, ":"));
  c.push_back(edit("FmDate", &sFmDate, 5, 11, "99/99/9999", {}, "date"));
  c.push_back(text("say0009", 5, 22, "-"));
  c.push_back(edit("ToDate", &sToDate, 5, 24, "99/99/9999", {}, "date"));
  c.push_back(text("say0010", 7, 3, GETMG("Price")));
  c.push_back(text("say0011", 7, 9, ":"));
  c.push_back(edit("PriceFm", &sPriceFm, 7, 11, "999.999"));
  c.push_back(text("say0012", 7, 20, "-"));
  c.push_back(edit("PriceTo", &sPriceTo, 7, 22, "999.999"));
  c.push_back(text("say0013", 9, 3, GETMG("Trade Type")));
  c.push_back(text("say0014", 9, 14, ":"));
  // Only this edit carries a check; the lambda passes the mode straight to STYPECODE.
  c.push_back(edit(
      "TypeCode", &sTypeCode, 9, 16, "!!!", [this](int n) { return STYPECODE(n); }, "Typecode"));
  c.push_back(text("say0015", 11, 3, GETMG("ShareChk")));
  c.push_back(text("say0016", 11, 14, ":"));
  // The picture allows up to 999,999,999 shares.
  c.push_back(edit("ShareVal", &sShareVal, 11, 16, "999,999,999", {}, "share value"));
  c.push_back(okButton(GETMG("Ok"), 13, 3, 13, 11));
  c.push_back(cancelButton(GETMG("Cancel"), 13, 16, 13, 24));
  return w;
}

bool STM620FEXE(const std::string& cState) {
  return kit::screenObject<Stm620f>().EXE(cState);
}

}  // namespace scans::trade_type
