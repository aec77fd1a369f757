/*
 * Builds the short-selling listing. XSTM112 opens SHORTSL, HSINDEX, PRN112 and STMAST, sets the
 * range to the latest trading day, and either asks the form or, when run automatically, keeps the
 * defaults. On OK it empties PRN112, copies the range's SHORTSL rows with stock names and index
 * closes (CREATEDBF), then fills in the market figures and drops rows below the tolerance
 * (PCNCALCULATE). The second pass works only on rows the first one wrote.
 */
#include "tables/stm112.h"

#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/language.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "tables/process_tables.h"
#include "tables/stm112f.h"
#include "tables/stm112r.h"

namespace tables {
namespace {

using namespace kit::literals;

constexpr int kTries = 2;

const std::vector<ProcessTable>& listingTables() {
  static const std::vector<ProcessTable> kTables = {
      {"SHORTSL", false, {"SHORTSL2"}},
      {"HSINDEX", false, {"HSINDEX1"}},
      {"PRN112", true, {"PRN1121", "PRN1122", "PRN1123"}},
      {"STMAST", false, {"STMAST1"}},
  };
  return kTables;
}

// The run's parameters, PRIVATE to the form and the report while the run lasts.
struct Parameters {
  xbase::Value xFmDate{xbase::Date()};
  xbase::Value xToDate{xbase::Date()};
  xbase::Value xRet{false};
  xbase::Value xStCode{0};
  xbase::Value xIsFooter{false};
  // xSortSeq is handed to the report and picks which percentage the tolerance tests: 2 the stock's
  // own share of turnover, 3 the market share. Any other value tests nothing, and an xTolerance of
  // 0 keeps every row.
  xbase::Value xSortSeq{3};
  xbase::Value xTolerance{0};
};

std::string progressText() {
  return "STM112 " + common::engChi("Process... ", "工作中... "_b5);
}

bool seekDay(xbase::WorkArea& hsindex, xbase::Date day) {
  // A hard seek: true only when a row's date is exactly the given day.
  return hsindex.seek(xbase::descendText(day.dtos())).ok() && hsindex.found();
}

// GETNAME: the stock's current name in the language of the run; "" when it is not a stock.
std::string GETNAME(double code) {
  xbase::WorkArea* stmast = area("STMAST");
  if (!stmast->seek(xbase::str(code, 5, 0)).ok() || !stmast->found()) {
    return {};
  }
  // A language setting of ENG selects the English name; any other setting reads the Chinese one.
  return text(*stmast, common::app().pSysLang == "ENG" ? "StEngName" : "StChiName");
}

// GETHSI: the index close of the day; 0 when HSINDEX has no row for it.
double GETHSI(xbase::Date day) {
  xbase::WorkArea* hsindex = area("HSINDEX");
  return seekDay(*hsindex, day) ? number(*hsindex, "DlyHsi") : 0;
}

void GETDEFAULT(Parameters& p) {
  xbase::WorkArea* hsindex = area("HSINDEX");
  xbase::Date latest;
  if (hsindex->goTop().ok() && !hsindex->eof()) {
    latest = date(*hsindex, "TxDate");
  }
  p.xFmDate = latest;
  p.xToDate = latest;
}

bool write(xbase::WorkArea& a, std::string_view name, const xbase::Value& v) {
  return common::written(a, a.replace(name, v));
}

// CREATEDBF: the SHORTSL rows of the range, newest day first, into PRN112.
bool CREATEDBF(const Parameters& p) {
  xbase::WorkArea* shortsl = area("SHORTSL");
  xbase::WorkArea* prn = area("PRN112");
  const xbase::Date from = p.xFmDate.date();
  const xbase::Date to = p.xToDate.date();
  const double only = p.xStCode.number();
  kit::DBMSGON(progressText());
  // SHORTSL2 is walked from the descending To date, so rows come newest day first, and the walk
  // stops at the first day before From. A To that is no trading day starts at the newest earlier
  // day.
  bool ok = common::walked(*shortsl, shortsl->seek(xbase::descendText(to.dtos()), /*soft=*/true));
  while (ok && !shortsl->eof()) {
    xbase::Date day = date(*shortsl, "TxDate");
    if (day < from || day > to) {
      break;
    }
    kit::DBMSGUPD(progressText() + day.toText());
    double code = number(*shortsl, "StCode");
    // A code of 0 takes every stock. Otherwise only rows with the matching code are copied, and
    // the walk still passes over the others.
    if (only == 0 || only == code) {
      std::string name = GETNAME(code);
      double hsi = GETHSI(day);
      // The row enters whole or not at all (a refused field takes it out again).
      ok = common::appendRow(*prn, [&] {
        xbase::Status st;
        // put stops writing after the first refused field, so st carries that first failure back
        // to appendRow.
        auto put = [&](std::string_view name, const xbase::Value& v) {
          if (st.ok()) {
            st = prn->replace(name, v);
          }
        };
        for (const char* copied : {"ShortSha", "ShortTurn", "ShaTrade", "TurnOver"}) {
          put(copied, number(*shortsl, copied));
        }
        put("StCode", code);
        put("StName", name);
        put("TxDate", day);
        put("ThisToPcn", number(*shortsl, "Percent"));
        for (const char* price : {"DlyHigh", "DlyLow", "DlyClo", "PreClo"}) {
          put(price, number(*shortsl, price));
        }
        put("FmDate", from);
        put("ToDate", to);
        put("DlyHsi", hsi);
        // The market fields start at 0, and PCNCALCULATE fills them in for the days that HSINDEX
        // has.
        for (const char* market :
             {"ThisShaPcn", "AllToPcn", "AllShaPcn", "AllTotSha", "AllTotTurn"}) {
          put(market, 0);
        }
        return st;
      });
      ok = ok && common::commitTable(*prn);
    }
    ok = ok && common::walked(*shortsl, shortsl->skip());
  }
  kit::DBMSGOFF();
  return ok;
}

// PCNCALCULATE: the market figures and percentages of each row, and the rows below the
// tolerance deleted. A row of a day without an HSINDEX row keeps its zeros and stays.
bool PCNCALCULATE(const Parameters& p) {
  xbase::WorkArea* prn = area("PRN112");
  xbase::WorkArea* hsindex = area("HSINDEX");
  const double tolerance = p.xTolerance.number();
  const int sortSeq = static_cast<int>(p.xSortSeq.number());
  kit::DBMSGON(progressText());
  // PRN112 is walked in order 1, and each row is looked up in HSINDEX by its own date.
  bool ok = prn->setOrder(1).ok() && common::walked(*prn, prn->goTop());
  while (ok && !prn->eof()) {
    if (seekDay(*hsindex, date(*prn, "TxDate"))) {
      double marketTurn = number(*hsindex, "TurnOver");
      double marketShares = number(*hsindex, "ShaTrade");
      double shortSha = number(*prn, "ShortSha");
      // Each percentage is a ratio times 100, taken through divided. A short turnover of 2,000,000
      // on a market turnover of 40,000,000 stores an AllToPcn of 5.000. ThisShaPcn relates short
      // shares to the stock's own shares traded, and AllShaPcn relates them to the market's.
      ok = write(*prn, "AllTotSha", marketShares) && write(*prn, "AllTotTurn", marketTurn) &&
           write(*prn, "AllToPcn", divided(number(*prn, "ShortTurn"), marketTurn) * 100) &&
           write(*prn, "AllShaPcn", divided(shortSha, marketShares) * 100) &&
           write(*prn, "ThisShaPcn", divided(shortSha, number(*prn, "ShaTrade")) * 100) &&
           common::commitTable(*prn);
      // The comparison reads the percentages as stored, with the field's decimals.
      const char* compared = sortSeq == 2 ? "ThisToPcn" : sortSeq == 3 ? "AllToPcn" : nullptr;
      // With a tolerance of 5 and sort order 3, a row whose AllToPcn is 4.999 is deleted and a row
      // at 5.000 stays. A tolerance of 0, or a sort order other than 2 or 3, deletes nothing.
      if (ok && tolerance != 0 && compared != nullptr && number(*prn, compared) < tolerance) {
        ok = common::written(*prn, prn->deleteRecord()) && common::commitTable(*prn);
      }
    }
    ok = ok && common::walked(*prn, prn->skip());
  }
  kit::DBMSGOFF();
  return ok;
}

}  // namespace

bool XSTM112(bool lAuto) {
  Parameters p;
  kit::PrivateScope scope{
      {"xFmDate", &p.xFmDate},      {"xToDate", &p.xToDate},     {"xRet", &p.xRet},
      {"xStCode", &p.xStCode},      {"xIsFooter", &p.xIsFooter}, {"xSortSeq", &p.xSortSeq},
      {"xTolerance", &p.xTolerance}};
  bool done = false;
  const std::vector<ProcessTable>& tables = listingTables();
  if (openTables(tables, kTries) && openIndexes(tables)) {
    GETDEFAULT(p);
    // An automatic run skips the form and keeps the defaults: the latest trading day for both
    // ends, every stock, sort order 3 and a tolerance of 0, so no row is dropped.
    if (lAuto) {
      p.xRet = true;
    } else {
      STM112FEXE("a");
    }
    if (p.xRet.logical()) {
      xbase::WorkArea* prn = area("PRN112");
      if (xbase::Status s = prn->zap(); !s.ok()) {
        kit::DBMSGERR(s.message());
      } else {
        // PCNCALCULATE runs only when CREATEDBF has succeeded.
        done = CREATEDBF(p) && PCNCALCULATE(p);
      }
    }
  }
  closeTables(tables);
  // The report is printed only for a run started from the form that finished both passes, and only
  // after the tables are closed. The result is returned to the caller either way.
  if (!lAuto && done) {
    STM112REXE(static_cast<int>(p.xSortSeq.number()));
  }
  return done;
}

}  // namespace tables
