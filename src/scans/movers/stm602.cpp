/*
 * Runs the Top Something scan. Stm602Run holds the run's process variables, which the form reaches
 * by name through scope_, and gives runScan its open, defaults, form, work and viewer steps. The
 * work step empties the way's table and walks STMAST, finding each stock's DLYSUMY row for the
 * day. It offers each stock that passes to a KeepTopN keyed by the way's measure, then writes the
 * kept rows ranked. In a band run, UPDATEHSITABLE then writes the kept count into the day's
 * HSINDEX row and computes the breadth percentages again. wayTable and topDescription map a way to
 * its table name and label.
 */
#include "scans/movers/stm602.h"

#include <string>
#include <utility>

#include "common/language.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "scans/common/keep_top.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/common/scan_variables.h"
#include "scans/movers/result_copies.h"
#include "scans/movers/stm602f.h"

namespace scans::movers {
namespace {

using namespace kit::literals;
using xbase::Value;

constexpr int kHsindexLockTries = 30;
constexpr int kDefaultTop = 99;
// Upper close bound when none is given. With the lower default of 0, every close from 0 up to just
// under 999.9 passes the band test.
constexpr double kDefaultPriceTo = 999.9;

// One stock kept: the list row of the process.
struct Leader {
  double code = 0;
  std::string engName;
  std::string chiName;
  // Set only for ways 1 and 2, so rows of ways 3 and 4 are written with Percent 0.
  double percent = 0;
  double preClo = 0;
  double dlyClo = 0;
  double shaTrade = 0;
  double turnOver = 0;
};

// The field numbers the walk reads, found once per run.
struct Fields {
  // The indexes are looked up once, so the walk reads fields by number instead of by name on every
  // record.
  explicit Fields(xbase::WorkArea& stmast, xbase::WorkArea& dlysumy)
      : code(stmast.fieldIndex("StCode")),
        eng(stmast.fieldIndex("StEngName")),
        chi(stmast.fieldIndex("StChiName")),
        type(stmast.fieldIndex("TypeCode")),
        dlyClo(dlysumy.fieldIndex("DlyClo")),
        preClo(dlysumy.fieldIndex("PreClo")),
        shaTrade(dlysumy.fieldIndex("ShaTrade")),
        turnOver(dlysumy.fieldIndex("TurnOver")) {}
  int code, eng, chi, type, dlyClo, preClo, shaTrade, turnOver;
};

// The process variables of one run of XSTM602, declared PRIVATE for its form.
class Stm602Run : public ScanVariables {
 public:
  Stm602Run(int nWay, bool lAuto, std::optional<double> nPriceFm, std::optional<double> nPriceTo,
            std::optional<int> nTopTot, const std::string& cTxDate)
      : ScanVariables(lAuto, BatchSetting::kRead),
        xTopWay(nWay),
        xPrnOpt(nWay),
        txDateText_(cTxDate) {
    // INITVAR
    xIsSpread = nPriceFm.has_value() && nPriceTo.has_value();
    xPriceFm = nPriceFm.value_or(0);
    xPriceTo = nPriceTo.value_or(kDefaultPriceTo);
    xTopTot = nTopTot.value_or(kDefaultTop);
    // A way outside 1..4 gives an empty name here, and run() then stops before opening anything.
    xPrnDbf = wayTable(nWay);
  }

  bool run() {
    if (xPrnDbf.text().empty()) {
      return false;
    }
    // The viewer gets xPrnOpt, the entry way. If the form changes xTopWay, the test changes, but
    // the table shown does not.
    return runScan(automatic(), xRet,
                   {.open = [this](ScanTables& t) { return OPENDBF(t); },
                    .defaults = [this](ScanTables& t) { GETDEFAULT(t["HSINDEX"]); },
                    .form = [] { STM602FEXE("a"); },
                    .work = [this](ScanTables& t) { return work(t); },
                    .viewer = [this] { XSTM606(static_cast<int>(xPrnOpt.number())); }});
  }

  Value xTopWay;
  Value xPrnOpt;
  Value xPrnDbf;
  Value xTopTot;
  Value xTxDate{xbase::Date()};
  Value xIsSpread{false};

 private:
  bool OPENDBF(ScanTables& t) {
    // The opens are chained with &&, so the first failure stops the rest. The result table is
    // opened exclusively (true).
    return openMasters(t) && t.lockFile("HSINDEX", kHsindexLockTries) &&
           t.open(xPrnDbf.text(), true);
  }

  // ZAPPRN, INITARY, PROCESS, SORTARY, ADDPRN and, in a band run, the market breadth.
  bool work(ScanTables& t) {
    // The way's table is emptied before any row is added, so it holds only this run's leaders.
    if (!ZAPPRN(t[xPrnDbf.text()])) {
      return false;
    }
    const double topTot = xTopTot.number();
    // A non-positive N gives a capacity of 0. The form's check normally keeps N at 2 or more.
    KeepTopN<Leader> top(topTot > 0 ? static_cast<size_t>(topTot) : 0);
    if (!PROCESS(t, top) || !ADDPRN(t[xPrnDbf.text()], top)) {
      return false;
    }
    if (xIsSpread.logical()) {
      // The stored count is top.size(), the rows kept, so it never exceeds N. The breadth run
      // passes N = 9999 so that every stock in the band is counted.
      return UPDATEHSITABLE(t["HSINDEX"], static_cast<int>(xTopWay.number()), xPriceFm.number(),
                            xPriceTo.number(), static_cast<int>(top.size()), xTxDate.date());
    }
    return true;
  }

  void GETDEFAULT(xbase::WorkArea& hsindex) {
    // An empty date text takes the latest trading day from HSINDEX. Otherwise the text is read as
    // DTOS digits (YYYYMMDD).
    xTxDate = txDateText_.empty() ? latestTradingDay(hsindex) : xbase::Date::fromDtos(txDateText_);
  }

  std::string progressText() const {
    // Each bound is formatted 12 wide with 3 decimals and trimmed: 0.1 gives "0.100".
    auto price = [](const Value& v) { return xbase::allTrim(xbase::str(v.number(), 12, 3)); };
    return "STM602- " + std::to_string(static_cast<int>(xPrnOpt.number())) + "  $" +
           price(xPriceFm) + "-$" + price(xPriceTo) + "  " + xTxDate.date().toText();
  }

  // The walk over the stock master; false (told) when a step of it failed.
  bool PROCESS(ScanTables& t, KeepTopN<Leader>& top) {
    const int way = static_cast<int>(xTopWay.number());
    ScanProgress progress(progressShown(), progressText());
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& dlysumy = t["DLYSUMY"];
    const Fields f(stmast, dlysumy);
    const std::string typeFilter = xTypeCode.text();
    const xbase::Date day = xTxDate.date();
    const double priceFm = xPriceFm.number();
    const double priceTo = xPriceTo.number();
    // The form can set xTopWay. A way outside 1..4 writes no rows, yet the run still counts as
    // done.
    if (way < 1 || way > 4) {
      return true;
    }
    xbase::Status s = stmast.goTop();
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      // Stocks whose type fails the form's type filter are skipped before any DLYSUMY seek.
      if (!typePasses(typeFilter, stmast.fieldBytes(f.type))) {
        continue;
      }
      const double code = numberAt(stmast, f.code);
      // A stock with no DLYSUMY row for the day did not trade that day and is left out.
      if (!seekExact(dlysumy, stockDayKey(code, day))) {
        continue;
      }
      Leader row;
      row.dlyClo = numberAt(dlysumy, f.dlyClo);
      // The band is half-open. With bounds 1 and 10, a close of 1 is kept and a close of 10 is
      // not.
      if (!(row.dlyClo >= priceFm && row.dlyClo < priceTo)) {
        continue;
      }
      row.preClo = numberAt(dlysumy, f.preClo);
      row.shaTrade = numberAt(dlysumy, f.shaTrade);
      row.turnOver = numberAt(dlysumy, f.turnOver);
      double key = 0;
      switch (way) {
        case 1:  // DORAISE
          // Rounded to 2 places: a previous close of 2.00 and a close of 2.50 give 25.00. A
          // previous close of 0 gives key 0, which the positive-key test below drops.
          key =
              row.preClo > 0 ? xbase::roundTo((row.dlyClo - row.preClo) / row.preClo * 100, 2) : 0;
          row.percent = key;
          break;
        case 2:  // DODECLINE
          key =
              row.preClo > 0 ? xbase::roundTo((row.preClo - row.dlyClo) / row.preClo * 100, 2) : 0;
          row.percent = key;
          break;
        case 3:  // DOTRANSACTION
          // Way 3 ranks by shares traded, and way 4 by turnover; neither sets a percent.
          key = row.shaTrade;
          break;
        default:  // DOTURNOVER
          key = row.turnOver;
          break;
      }
      // Only positive keys are kept. Way 1 drops fallers and unchanged stocks, way 2 drops risers,
      // and ways 3 and 4 drop stocks with nothing traded.
      if (!(key > 0)) {
        continue;
      }
      row.code = code;
      row.engName = std::string(stmast.fieldBytes(f.eng));
      row.chiName = std::string(stmast.fieldBytes(f.chi));
      // The names are copied only for stocks that reach the offer, which saves work on rejected
      // records.
      top.offer(key, std::move(row));
    }
    // A walk cut short by a failed skip has a failed status s, and walked turns that into false.
    return common::walked(stmast, s);
  }

  // SORTARY and ADDPRN: the kept rows in descending key order, Seq from 1 over the rows written
  // (a row too large for its fields is left out). False (told) at the first row the table
  // refuses.
  bool ADDPRN(xbase::WorkArea& prn, const KeepTopN<Leader>& top) {
    const std::string desc =
        topDescription(static_cast<int>(xTopWay.number()), static_cast<int>(xTopTot.number()));
    common::ResultRows rows(prn);
    for (const auto& kept : top.sorted()) {
      const Leader& r = kept.row;
      // Seq comes from rows written, so a row left out leaves no gap. If the third row is refused,
      // the next row gets Seq 3.
      if (!rows.add(r.code, {{"StCode", r.code},
                             {"Seq", rows.written() + 1},
                             {"StEngName", r.engName},
                             {"StChiName", r.chiName},
                             {"Descript", desc},
                             {"Percent", r.percent},
                             {"PreClo", r.preClo},
                             {"DlyClo", r.dlyClo},
                             {"ShaTrade", r.shaTrade},
                             {"TurnOver", r.turnOver},
                             {"TxDate", xTxDate}})) {
        return false;
      }
    }
    return rows.finish();
  }

  std::string txDateText_;
  // scope_ is declared last, so it is built after the Values it points to and destroyed before
  // them.
  kit::PrivateScope scope_{{"xTopWay", &xTopWay}, {"xPrnOpt", &xPrnOpt}, {"xPrnDbf", &xPrnDbf},
                           {"xTopTot", &xTopTot}, {"xTxDate", &xTxDate}, {"xIsSpread", &xIsSpread}};
};

std::string bandField(const char* way, int band, const char* kind) {
  // bandField("Up", 3, "Tot") gives "Up03Tot". Bands run from 1 to 5, so one digit follows the
  // "0".
  return std::string(way) + "0" + std::to_string(band) + kind;
}

}  // namespace

std::string wayTable(int way) {
  // Way 2 gives 'A' + 1, so "PRN602B".
  return way >= 1 && way <= 4 ? std::string("PRN602") + static_cast<char>('A' + way - 1) : "";
}

std::string topDescription(int way, int topTot) {
  std::string text;
  switch (way) {
    case 1:
      text = common::engChi("Top Raise ", "上升之王 "_b5);
      break;
    case 2:
      text = common::engChi("Top Decline ", "下降之王 "_b5);
      break;
    case 3:
      text = common::engChi("Top Transaction ", "成交股數之王 "_b5);
      break;
    case 4:
      text = common::engChi("Top Turnover ", "成交金額之王 "_b5);
      break;
    default:
      break;
  }
  // An unknown way gets no label, so topDescription(5, 99) gives just "99".
  return text + std::to_string(topTot);
}

bool UPDATEHSITABLE(xbase::WorkArea& hsindex, int way, double priceFm, double priceTo, int count,
                    xbase::Date day) {
  // The day's row is sought by its DTOS text in descending form. A missing row is not an error:
  // nothing is written and the step returns true.
  if (!seekExact(hsindex, xbase::descendText(day.dtos()))) {
    return true;
  }
  int band = 0;
  // The bounds must equal a band's exactly. XSTM603 passes the table's own values, so 1 and 10
  // match band 3. For ways 3 and 4 the loop never runs.
  for (size_t k = 0; k < kBreadthBands.size() && (way == 1 || way == 2); ++k) {
    if (kBreadthBands[k].from == priceFm && kBreadthBands[k].to == priceTo) {
      band = static_cast<int>(k) + 1;
      break;
    }
  }
  if (band == 0) {
    kit::DBMSGERR("System error, out of case stm602 !");
  } else if (!common::written(
                 hsindex, hsindex.replace(bandField(way == 1 ? "Up" : "Dn", band, "Tot"), count))) {
    return false;
  }
  double upAll = 0;
  double dnAll = 0;
  // The percentages are computed again for all five bands, since other runs may have changed other
  // bands' counts. Up 30 and down 10 give 75 and 25.
  for (int k = 1; k <= static_cast<int>(kBreadthBands.size()); ++k) {
    const double up = numberOf(hsindex, bandField("Up", k, "Tot"));
    const double dn = numberOf(hsindex, bandField("Dn", k, "Tot"));
    upAll += up;
    dnAll += dn;
    // A band with no stock counted either way has no share of risers or fallers.
    const double upPcn = up + dn > 0 ? up / (up + dn) * 100 : 0;
    const double dnPcn = up + dn > 0 ? 100 - upPcn : 0;
    if (!common::replaceFields(
            hsindex, {{bandField("Up", k, "Pcn"), upPcn}, {bandField("Dn", k, "Pcn"), dnPcn}})) {
      return false;
    }
  }
  // The day-wide totals are computed the same way. With up 120 and down 80 in total, UpAllPcn is
  // 60 and DnAllPcn is 40.
  const double upAllPcn = upAll + dnAll > 0 ? upAll / (upAll + dnAll) * 100 : 0;
  // The commit comes after both fields are replaced. A refused replace skips it through &&.
  return common::replaceFields(hsindex, {{"UpAllPcn", upAllPcn},
                                         {"DnAllPcn", upAll + dnAll > 0 ? 100 - upAllPcn : 0}}) &&
         common::commitTable(hsindex);
}

bool XSTM602(int nWay, bool lAuto, std::optional<double> nPriceFm, std::optional<double> nPriceTo,
             std::optional<int> nTopTot, const std::string& cTxDate) {
  Stm602Run run(nWay, lAuto, nPriceFm, nPriceTo, nTopTot, cTxDate);
  return run.run();
}

bool XSTM602A(bool lAuto) {
  // The fixed ways pass no bounds, N or date, so these runs are never band runs and use 99 stocks
  // and the latest day.
  return XSTM602(1, lAuto);
}
bool XSTM602B(bool lAuto) {
  return XSTM602(2, lAuto);
}
bool XSTM602C(bool lAuto) {
  return XSTM602(3, lAuto);
}
bool XSTM602D(bool lAuto) {
  return XSTM602(4, lAuto);
}

}  // namespace scans::movers
