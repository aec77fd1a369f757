/*
 * Produces the HSI Listing. XSTM110 opens HSINDEX and PRN110, seeds the form with the latest
 * trading day, empties PRN110 on OK and fills it from HSINDEX through PROCESS. It then closes the
 * tables and only after that prints PRN110 with the report. The form reads and writes the run's
 * xFmDate, xToDate and xRet by name through a private scope, and the report reads the range back
 * from PRN110's own FmDate and ToDate fields.
 */
#include "tables/stm110.h"

#include "common/date_helpers.h"
#include "common/language.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/key_expression.h"
#include "tables/form_parts.h"
#include "tables/process_tables.h"
#include "texts/keyed_texts.h"

namespace tables {
namespace {

using namespace kit::literals;
using texts::GETMG;

// The list is built once and shared by every run. HSINDEX is read in HSINDEX1, newest day first.
const std::vector<ProcessTable>& listingTables() {
  static const std::vector<ProcessTable> kTables = {
      {"HSINDEX", false, {"HSINDEX1"}},
      {"PRN110", true, {"PRN1101"}},
  };
  return kTables;
}

bool PROCESS(xbase::Date from, xbase::Date to) {
  xbase::WorkArea* hsindex = area("HSINDEX");
  xbase::WorkArea* prn = area("PRN110");
  kit::DBMSGON("STM110 " + common::engChi("Processing... ", "工作中... "_b5));
  // The soft seek of the descending To date lands on To itself or, when To is no trading day, on
  // the newest day before it. The loop then walks back in time and stops at the first day before
  // From: with From the 2nd and To the 5th, the trading days from the 5th down to the 2nd are
  // copied. A From after To copies nothing, because the first row read is already before From.
  bool ok = common::walked(*hsindex, hsindex->seek(xbase::descendText(to.dtos()), /*soft=*/true));
  while (ok && !hsindex->eof()) {
    xbase::Date day = date(*hsindex, "TxDate");
    if (day < from || day > to) {
      break;
    }
    // Each row must be appended, committed and stepped past in turn. The first failure ends the
    // walk, and PROCESS returns false.
    ok = common::appendRow(*prn, {{"DlyHsi", number(*hsindex, "DlyHsi")},
                                  {"TurnOver", number(*hsindex, "TurnOver")},
                                  {"ShaTrade", number(*hsindex, "ShaTrade")},
                                  {"NoOfDeal", number(*hsindex, "NoOfDeal")},
                                  {"TxDate", day},
                                  {"FmDate", from},
                                  {"ToDate", to}}) &&
         common::commitTable(*prn) && common::walked(*hsindex, hsindex->skip());
  }
  kit::DBMSGOFF();
  return ok;
}

// Anything that is not a date prints as blank text.
std::string dateText(const xbase::Value& v) {
  return v.isDate() ? v.date().toText() : std::string();
}

}  // namespace

void XSTM110() {
  xbase::Value xFmDate{xbase::Date()};
  xbase::Value xToDate{xbase::Date()};
  xbase::Value xRet{false};
  kit::PrivateScope scope{{"xFmDate", &xFmDate}, {"xToDate", &xToDate}, {"xRet", &xRet}};
  bool print = false;
  const std::vector<ProcessTable>& tables = listingTables();
  if (openTables(tables, 2) && openIndexes(tables)) {
    xbase::WorkArea* hsindex = area("HSINDEX");
    xbase::Date latest;
    // An empty HSINDEX leaves both defaults empty, and the form's checks then ask for the dates to
    // be typed.
    if (hsindex->goTop().ok() && !hsindex->eof()) {
      latest = date(*hsindex, "TxDate");
    }
    xFmDate = latest;
    xToDate = latest;
    STM110FEXE("a");
    if (xRet.logical()) {
      // PRN110 is emptied before it is filled, so each run lists only its own range. A failed zap
      // shows its message, and nothing is printed.
      if (xbase::Status s = area("PRN110")->zap(); !s.ok()) {
        kit::DBMSGERR(s.message());
      } else {
        print = PROCESS(xFmDate.date(), xToDate.date());
      }
    }
  }
  // The tables are closed on every path, including a failed open, before the report runs.
  closeTables(tables);
  if (print) {
    STM110REXE();
  }
}

// ---- STM110F ---------------------------------------------------------------------------------

Stm110f& STM110F() {
  return kit::screenObject<Stm110f>();
}

bool STM110FEXE(const std::string& state) {
  return STM110F().EXE(state);
}

bool Stm110f::SFMDATE(int moment) {
  return parts::dateGiven(sFmDate, moment, "Cannot Empty ! ", "不能留空 ! "_b5);
}

bool Stm110f::STODATE(int moment) {
  return parts::dateGiven(sToDate, moment, "Cannot Empty ! ", "不能留空 ! "_b5);
}

std::vector<kit::ParamForm::Param> Stm110f::params() {
  return {{"FmDate", &sFmDate, xbase::Date()}, {"ToDate", &sToDate, xbase::Date()}};
}

std::unique_ptr<kit::Window> Stm110f::build() {
  auto w = paramWindow(kit::GridRect{4, 21, 18, 61}, GETMG("HSI Listing"));
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0007", 1, 3, GETMG("Today")));
  cs.push_back(text("say0009", 1, 11, ":"));
  cs.push_back(parts::todayDisplay("exp0008", 1, 13));
  cs.push_back(parts::todayWeekday("exp0012", 1, 24));
  cs.push_back(text("say0013", 3, 4, GETMG("From")));
  cs.push_back(text("say0017", 3, 11, ":"));
  cs.push_back(edit("FmDate", &sFmDate, 3, 13, "99/99/9999", [this](int m) { return SFMDATE(m); }));
  cs.push_back(text("say0014", 5, 4, GETMG("To")));
  cs.push_back(text("say0018", 5, 11, ":"));
  cs.push_back(edit("ToDate", &sToDate, 5, 13, "99/99/9999", [this](int m) { return STODATE(m); }));
  cs.push_back(okButton(GETMG("Ok"), 8, 3, 12, 12));
  cs.push_back(cancelButton(GETMG("Cancel"), 8, 17, 12, 26));
  return w;
}

// ---- STM110R ---------------------------------------------------------------------------------

Stm110r& STM110R() {
  // The report object is a function-local static, built on first use and kept for every later run.
  static Stm110r report;
  return report;
}

bool STM110REXE() {
  return STM110R().EXE();
}

std::string Stm110r::title() const {
  return GETMG("HSI Listing");
}

void Stm110r::DFCREATEGVR(kit::DataDefinition& def) {
  // PRN110BODY prints one line for each PRN110 row.
  kit::DFVRADDFLE(def, {.alias = table(), .body = [this] { PRN110BODY(); }});
}

// The header fills rows 0 to 4. From and To come from the current PRN110 row, because PROCESS
// writes the same range into every row.
void Stm110r::PAGEHEADER() {
  kit::DFPRINT(0, 25, "Tolvo Stock HSI Listing");
  kit::DFPRINT(0, 60, "Date :");
  kit::DFPRINT(0, 67, xbase::Date::today().toText());
  kit::DFPRINT(1, 25, dateText(field("FmDate")));
  kit::DFPRINT(1, 36, "-");
  kit::DFPRINT(1, 38, dateText(field("ToDate")));
  kit::DFPRINT(1, 60, "Page :");
  kit::DFPRINT(1, 67, kit::DFPRNPAGE(), "9999");
  kit::DFPRINT(3, 1, "Date");
  kit::DFPRINT(3, 20, " HSI");
  kit::DFPRINT(3, 33, "Turnover");
  kit::DFPRINT(3, 46, "Share Trade");
  kit::DFPRINT(3, 61, " Deal");
  kit::DFPRINT(4, 1, std::string(74, '-'));
}

void Stm110r::PRN110BODY() {
  xbase::Value day = field("TxDate");
  kit::DFPRINT(0, 1, dateText(day));
  // When TxDate is not a date, DOWSTR is given an empty date.
  kit::DFPRINT(0, 11, "(" + common::DOWSTR(day.isDate() ? day.date() : xbase::Date()) + ")");
  kit::DFPRINT(0, 16, field("DlyHsi"), "99999.99");
  kit::DFPRINT(0, 27, field("TurnOver"), "@Z 999,999,999,999");
  kit::DFPRINT(0, 43, field("ShaTrade"), "@Z 999,999,999,999");
  kit::DFPRINT(0, 59, field("NoOfDeal"), "@Z 9,999,999");
}

void Stm110r::REPORTFOOTER() {
  kit::DFPRINT(0, 1, std::string(74, '-'));
  kit::DFPRINT(1, 31, "-- End --");
}

}  // namespace tables
