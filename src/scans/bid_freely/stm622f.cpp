/*
 * STM622F, the parameter form of Bid Freely. params() lists the fields and their starting values,
 * build() lays out the controls, and GET runs the ParamForm edit. When an edit is confirmed, GET
 * stores the seven values. On later runs params() offers those stored values as starting values,
 * in place of what the caller supplies. SMINPCN is the MinPcn edit's hook and is called with a
 * mode number.
 */
#include "scans/bid_freely/stm622f.h"

#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "tables/form_parts.h"
#include "texts/keyed_texts.h"

namespace scans::bid_freely {

using namespace kit::literals;
using texts::GETMG;

bool Stm622f::SMINPCN(int nMode) {
  // Mode 1 decides whether MinPcn may be entered: only when the side is BOTH. Modes 2 and 3 check
  // the value; any other mode is accepted.
  if (nMode == 1) {
    return sIEO.text() == "BOTH";
  }
  if (nMode != 2 && nMode != 3) {
    return true;
  }
  const xbase::Value* least = kit::PrivateScope::find("xMinPcnConstant");
  // When xMinPcnConstant is not found or is not a number, the minimum is 0 and only zero is
  // refused. With the scan's 5, an entry of 3 is refused and 5 is accepted.
  const double minimum = least != nullptr && least->isNumber() ? least->number() : 0;
  if (sMinPcn.number() == 0 || sMinPcn.number() < minimum) {
    kit::DBMSGERR(common::engChi("Input error !", "輸入錯誤 ! "_b5));
    return false;
  }
  return true;
}

bool Stm622f::GET(const std::string& state) {
  // `state` may be the form's own state letter, which the edit sets to "i" as it ends.
  const bool editing = state != "i";
  const bool confirmed = ParamForm::GET(state);
  if (confirmed && editing) {
    // The stored order is StCode, TypeCode, FmDate, ToDate, IEO, MinPcn, NeedSum.
    m_remembered =
        std::array<xbase::Value, 7>{sStCode, sTypeCode, sFmDate, sToDate, sIEO, sMinPcn, sNeedSum};
  }
  return confirmed;
}

std::vector<kit::ParamForm::Param> Stm622f::params() {
  std::vector<Param> list = {{"TypeCode", &sTypeCode, "   "},
                             {"IEO", &sIEO, "BOTH"},
                             {"MinPcn", &sMinPcn, 0},
                             {"NeedSum", &sNeedSum, "N"},
                             {"StCode", &sStCode, 0},
                             {"FmDate", &sFmDate, xbase::Date()},
                             {"ToDate", &sToDate, xbase::Date()}};
  if (m_remembered) {
    // This maps the order of list to the stored order. list[0] TypeCode takes [1], IEO [4], MinPcn
    // [5], NeedSum [6], StCode [0], FmDate [2] and ToDate [3]. Changing either order needs this
    // table changed to match.
    const xbase::Value* values[] = {&(*m_remembered)[1], &(*m_remembered)[4], &(*m_remembered)[5],
                                    &(*m_remembered)[6], &(*m_remembered)[0], &(*m_remembered)[2],
                                    &(*m_remembered)[3]};
    for (size_t i = 0; i < list.size(); ++i) {
      list[i].start = *values[i];
      // Marked as not from the caller, so the stored value is used instead of the caller's.
      list[i].fromCaller = false;
    }
  }
  return list;
}

std::unique_ptr<kit::Window> Stm622f::build() {
  auto w = paramWindow(kit::GridRect{3, 12, 22, 71}, GETMG("Bid Freely Entry"));
  auto state = stateBlock();
  auto& c = w->W_CONTROL;
  c.push_back(text("say0001", 1, 3, GETMG("Stock Code")));
  c.push_back(text("say0002", 1, 15, ":"));
  c.push_back(edit("StCode", &sStCode, 1, 17, "99999", {}, "Code"));
  c.push_back(text("say0003", 2, 3, GETMG("Stock Type")));
  c.push_back(text("say0004", 2, 15, ":"));
  // The "!" picture upper-cases each of the three characters as they are typed.
  c.push_back(edit("TypeCode", &sTypeCode, 2, 17, "!!!", {}, "Typecode"));
  c.push_back(text("say0005", 3, 3, GETMG("Trade Date")));
  c.push_back(text("say0006", 3, 15, ":"));
  c.push_back(edit("FmDate", &sFmDate, 3, 17, "99/99/9999", {}, "date"));
  c.push_back(text("say0007", 3, 28, "-"));
  c.push_back(edit("ToDate", &sToDate, 3, 30, "99/99/9999", {}, "date"));
  // The three radio buttons share sIEO, and each sets it to its own side text.
  c.push_back(tables::parts::radio("rdb0037", 5, 3, GETMG("Both Side"), &sIEO, "BOTH", state));
  c.push_back(tables::parts::radio("rdb0023", 6, 3, GETMG("Bid Only"), &sIEO, "BID", state));
  c.push_back(tables::parts::radio("rdb0036", 7, 3, GETMG("Ask Only"), &sIEO, "ASK", state));
  c.push_back(text("say0008", 9, 3, GETMG("Min Spread")));
  c.push_back(text("say0009", 9, 15, ":"));
  c.push_back(edit(
      "MinPcn", &sMinPcn, 9, 17, "9999", [this](int n) { return SMINPCN(n); }, "Min percentage"));
  c.push_back(text("say0010", 9, 22, "%"));
  kit::Control sum = tables::parts::check("ckb0029", 11, 3, GETMG("Sum"), &sNeedSum, state);
  // The check box stores "Y" or "N", which matches the scan's test of xNeedSum against "Y".
  sum.onValue = xbase::Value("Y");
  sum.offValue = xbase::Value("N");
  c.push_back(std::move(sum));
  c.push_back(okButton(GETMG("Ok"), 13, 3, 17, 11));
  c.push_back(cancelButton(GETMG("Cancel"), 13, 16, 17, 25));
  return w;
}

bool STM622FEXE(const std::string& cState) {
  // Runs the shared Stm622f screen object in state cState; the scan's form step passes "a".
  return kit::screenObject<Stm622f>().EXE(cState);
}

}  // namespace scans::bid_freely
