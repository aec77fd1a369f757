#include "common/display_helpers.h"
#include "platform/kit/browse.h"
#include "platform/kit/generated_screen.h"
#include "platform/xbase/number_text.h"
#include "scans/common/result_browser.h"
#include "scans/movers/mover_screens.h"
#include "texts/keyed_texts.h"

namespace scans::movers {
namespace {

using texts::GETMG;

// STM612 "Top Suspect Browser" over PRN610, in record order. Column 5 is titled by the row
// current when the window is built: "Inc %" after a run over one back day (PreTxDate filled),
// "Total Present" after a run over several.
class Stm612 : public ResultBrowser {
 public:
  Stm612()
      : ResultBrowser(
            {"STM612", "PRN610", "Top Suspect Browser", 498, "0034000103", "0034000114"}) {}

 protected:
  void addColumns(kit::Window& w) override {
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "StChiName", GETMG("Chinese"), 20, std::string(20, 'X'),
           labelled("Prev Date", fieldText("PreTxDate")));
    column(w, "StEngName", GETMG("English"), 20, std::string(20, 'X'),
           labelled("This Date", fieldText("TxDate")));
    column(w, "Seq", GETMG("Seq"), 4, "9999");
    // After a run over one back day Percent2 is a ratio to two decimals (2.50), after a run over
    // several the whole number of days a stock was kept; the title says which.
    const xbase::Value previous = kit::fieldValue("PRN610", "PreTxDate");
    const bool ratio = previous.isDate() && !previous.date().isEmpty();
    column(w, "Percent2", common::SAY612PCN(previous), 12, ratio ? "@Z 99999.99" : "@Z 99999,999");
    column(w, "Percent", GETMG("DecPcn"), 11, "@Z 99999.99");
    column(w, "ShaTrade", GETMG("Share Trade"), 18, "@Z 999,999,999,999", labelled("Back Day", [] {
             xbase::Value v = kit::fieldValue("PRN610", "BackDay");
             return xbase::str(v.isNumber() ? v.number() : 0, 3, 0);
           }));
    column(w, "PShaTrade", GETMG("Previous Share"), 18, "@Z 999,999,999,999");
    column(w, "DlyClo", GETMG("Dly Close"), 10, "@Z 999.999");
    column(w, "PreClo", GETMG("Prev Close"), 12, "@Z 99999.999");
  }
};

}  // namespace

bool STM612EXE() {
  return kit::screenObject<Stm612>().EXE();
}

}  // namespace scans::movers
