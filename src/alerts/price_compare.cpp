/*
 * Runs the stock price alert check and its date form. A `Run` object holds one run's state.
 * `run()` opens the tables, puts one index on each, and takes the trading day from the top of
 * HSINDEX. An interactive run then shows the form. The run saves the STALERT position, compares
 * every eligible alert in `PROCESS`, then restores the position and closes what it opened.
 * `operandMatches` and `DATEOK` are the two tests `PROCESS` applies to each alert. `Stm425f` is
 * the form that asks for the trade date and rejects an empty date or a weekend.
 */
#include "alerts/price_compare.h"

#include <string>

#include "common/date_helpers.h"
#include "common/display_helpers.h"
#include "common/error_log.h"
#include "common/language.h"
#include "common/stock_code_scrambler.h"
#include "common/table_access.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace alerts {
namespace {

using namespace kit::literals;

// A field that cannot be read comes back as a default `Value`. The typed readers below turn that,
// or a value of another type, into an empty text, 0 or an empty date, so a missing field reads as
// blank instead of failing.
xbase::Value fieldOf(xbase::WorkArea& area, const char* name) {
  auto v = area.field(name);
  return v.ok() ? *v : xbase::Value();
}
std::string textOf(xbase::WorkArea& area, const char* name) {
  xbase::Value v = fieldOf(area, name);
  return v.isText() ? v.text() : std::string();
}
double numberOf(xbase::WorkArea& area, const char* name) {
  xbase::Value v = fieldOf(area, name);
  return v.isNumber() ? v.number() : 0;
}
xbase::Date dateOf(xbase::WorkArea& area, const char* name) {
  xbase::Value v = fieldOf(area, name);
  return v.isDate() ? v.date() : xbase::Date();
}

// The cast to `long` truncates toward zero, so 5.0 gives "5" and 700.9 gives "700".
std::string codeText(double code) {
  return std::to_string(static_cast<long>(code));
}

// One run: the run state and its steps.
class Run {
 public:
  explicit Run(bool automatic) : xAuto(automatic) {}

  // `xRet` and `xEndDate` are published by name for the length of the scope, so code run inside
  // it, such as the form, can reach them. The calls are ordered: open, index, preset the date,
  // ask, save the position, process, restore. `CLOSEDBF` runs even when opening failed partway.
  bool run() {
    xbase::Value xRet(false);
    xbase::Value xEndDate(xbase::Date{});
    kit::PrivateScope scope{{"xRet", &xRet}, {"xEndDate", &xEndDate}};
    // This is read first because `progressShown` depends on it throughout the run.
    xBatRunBack = common::GETBACKRUN();
    bool ok = OPENDBF();
    if (ok) {
      OPENNTX();
      // HSINDEX now carries its "1" index, so its top row gives the date that is compared or
      // preset in the form.
      xEndDate = SETVAR();
      if (xAuto) {
        xRet = true;
      } else {
        STM425F().EXE("a");
      }
      // In an interactive run `xRet` stays false unless the form sets it. A cancelled form
      // therefore skips `PROCESS` and leaves `ok` true.
      if (xRet.logical()) {
        endDate = xEndDate.date();
        // `PROCESS` selects STALERT and moves its record pointer, so the caller's area and record
        // are taken first and put back afterwards.
        SAVECURREC();
        ok = PROCESS();
        RESTORECURREC();
      }
    }
    CLOSEDBF();
    return ok;
  }

 private:
  // Progress is shown in every interactive run, and in an unattended run only when `xBatRunBack`
  // is "N".
  bool progressShown() const { return !xAuto || xBatRunBack == "N"; }

  // A failure of an unattended run: one line of the error log.
  void logLine(const std::string& text) { common::appendErrorLog("STM425: " + text); }

  // `SNETUSE` gets 999 as its third argument when unattended and 1 otherwise. A table is added to
  // `opened` only once it opens, so `CLOSEDBF` closes exactly what this run opened.
  bool open(const char* table) {
    // Unattended: one try, told in a box that the unattended sink writes to the error log.
    if (!common::SNETUSE(common::tablePath(table), false, xAuto ? 999 : 1)) {
      return false;
    }
    opened.push_back(table);
    return true;
  }

  // An interactive run uses the caller's STALERT and never opens or closes it, so that table must
  // already be open. The `&&` chain stops at the first table that fails, and the later tables are
  // not tried.
  bool OPENDBF() {
    xbase::Workspace& ws = xbase::Workspace::active();
    if (!xAuto && ws.find("STALERT") == nullptr) {
      logLine("the alerts are not open.");
      return false;
    }
    before = ws.current() != nullptr ? ws.current()->alias() : std::string();
    return open("HSINDEX") && open("DLYSUMY") && (!xAuto || open("STALERT"));
  }

  // Each table this run opened gets exactly one index, named after the table plus "1" (for example
  // "DLYSUMY1"). A failed index is logged and the loop goes on to the next table.
  void OPENNTX() {
    xbase::Workspace& ws = xbase::Workspace::active();
    for (const std::string& table : opened) {
      xbase::WorkArea* area = ws.find(table);
      area->clearIndexes();
      if (xbase::Status s = area->addIndex(table + "1"); !s.ok()) {
        logLine(s.message());
      }
    }
  }

  // An empty date comes back when HSINDEX cannot be positioned, for example when it has no rows.
  xbase::Date SETVAR() {
    xbase::WorkArea* hsindex = xbase::Workspace::active().find("HSINDEX");
    if (!hsindex->goTop().ok()) {
      return xbase::Date();
    }
    return dateOf(*hsindex, "TxDate");
  }

  void SAVECURREC() {
    xbase::Workspace& ws = xbase::Workspace::active();
    xArea = ws.current() != nullptr ? ws.current()->alias() : std::string();
    xRec = ws.find("STALERT")->recno();
  }

  // STALERT is repositioned before the saved area is selected again. An empty saved alias means no
  // area was current, so nothing is selected.
  void RESTORECURREC() {
    xbase::Workspace& ws = xbase::Workspace::active();
    (void)ws.find("STALERT")->goTo(xRec);
    if (!xArea.empty()) {
      (void)ws.select(xArea);
    }
  }

  void CLOSEDBF() {
    xbase::Workspace& ws = xbase::Workspace::active();
    for (const std::string& table : opened) {
      ws.close(table);
    }
    opened.clear();
    if (!before.empty()) {
      (void)ws.select(before);
    }
  }

  // An interactive run locks through `SRECLOCK(1)`. An unattended run makes one try and logs the
  // stock code of a record it could not lock.
  bool lock(xbase::WorkArea& alert) {
    if (!xAuto) {
      return common::SRECLOCK(1);
    }
    if (alert.lockRecord().ok()) {
      return true;
    }
    logLine("the alert of stock " + codeText(numberOf(alert, "StCode")) +
            " is in use by another user; it was not compared.");
    return false;
  }

  // A failed walk or seek, or a failed stamp or commit, stops the whole walk and makes the result
  // false. A lock refusal only skips that alert, and the walk goes on.
  bool PROCESS() {
    xbase::Workspace& ws = xbase::Workspace::active();
    xbase::WorkArea& dlysumy = *ws.find("DLYSUMY");
    (void)ws.select("STALERT");
    xbase::WorkArea& alert = *ws.current();
    // `total` appears only in the progress text; a failed count shows as 0.
    const uint32_t total = alert.recCount().ok() ? *alert.recCount() : 0;
    uint32_t count = 0;
    bool allDone = true;
    if (progressShown()) {
      kit::DBMSGON("STM425");
    }
    // `s` carries the status of `goTop` or of the last `skip`, and `walked` tests it at the top of
    // each pass.
    for (xbase::Status s = alert.goTop(); !alert.eof(); s = alert.skip(1)) {
      if (!common::walked(alert, s)) {
        allDone = false;
        break;
      }
      if (progressShown()) {
        kit::DBMSGUPD("STM425 " + std::to_string(++count) + "/" + std::to_string(total));
      }
      // An alert is passed over unless NeedComp is exactly "Y", LastMatch is empty, and `endDate`
      // lies within DateFm..DateTo.
      if (textOf(alert, "NeedComp") != "Y" || !dateOf(alert, "LastMatch").isEmpty() ||
          !DATEOK(endDate, dateOf(alert, "DateFm"), dateOf(alert, "DateTo"))) {
        continue;
      }
      const double code = numberOf(alert, "StCode");
      // The DLYSUMY key is the encoded stock code followed by the descending form of the day's
      // `dtos` text.
      const std::string key = common::STENCODE(code) + xbase::descendText(endDate.dtos());
      if (!common::walked(dlysumy, dlysumy.seek(key))) {
        allDone = false;
        break;
      }
      // A stock with no daily row that day is not compared, and it does not count as a failure.
      if (!dlysumy.found()) {
        continue;
      }
      const std::string op = xbase::allTrim(textOf(alert, "Operand"));
      // The record number is kept so that exactly this row is unlocked on every path below.
      const uint32_t row = alert.recno();
      if (!lock(alert)) {
        allDone = false;
        continue;
      }
      // The stamps first, in one write: an alert is announced only once it is marked reached,
      // so that a refused stamp never brings the same announcement again with the next run.
      const bool reached =
          operandMatches(op, numberOf(dlysumy, "DlyClo"), numberOf(alert, "StPrice"));
      const xbase::Value day(endDate);
      const bool stamped =
          reached ? common::replaceFields(alert, {{"LastMatch", day}, {"LastRun", day}})
                  : common::replaceFields(alert, {{"LastRun", day}});
      if (!stamped || !common::written(alert, ws.commitAll())) {
        alert.unlockRecord(row);
        allDone = false;
        break;
      }
      if (reached) {
        SAYSCR(alert);
      }
      alert.unlockRecord(row);
    }
    if (progressShown()) {
      kit::DBMSGOFF();
    }
    return allDone;
  }

  // Interactive only beyond the first branch. A NeedSound of one digit N from 1 to 9 plays N pairs
  // of tones, so "3" gives 300, 400, 300, 400, 300, 400. A blank or any other text stays silent.
  // The box appears only when NeedPopup is "Y".
  void SAYSCR(xbase::WorkArea& alert) {
    const std::string code = codeText(numberOf(alert, "StCode"));
    if (xAuto) {
      // Nobody is there to hear a tone or close a box: the match is one line of the log.
      common::appendErrorLog(common::engChi("Stock " + code + " reach target price",
                                            "股票 "_b5 + code + " 到達目標價位   "_b5));
      return;
    }
    const std::string sound = xbase::allTrim(textOf(alert, "NeedSound"));
    if (sound.size() == 1 && sound[0] >= '1' && sound[0] <= '9') {
      for (int i = 0; i < sound[0] - '0'; ++i) {
        kit::TONE(300, 2);
        kit::TONE(400, 2);
      }
    }
    if (textOf(alert, "NeedPopup") == "Y") {
      kit::DBMSGW(common::engChi("Stock " + code + " reach target price",
                                 "股票 "_b5 + code + " 到達目標價位   "_b5));
    }
  }

  const bool xAuto;
  std::string xBatRunBack;
  xbase::Date endDate;
  // The alias and STALERT record number taken by `SAVECURREC` and put back by `RESTORECURREC`.
  std::string xArea;
  uint32_t xRec = 0;
  // The alias that was current when `OPENDBF` began, selected again by `CLOSEDBF`.
  std::string before;
  std::vector<std::string> opened;
};

}  // namespace

// The text is trimmed again here, so callers may pass it padded. For example, " <= " with close
// 10.5 and target 10.5 gives true. A close of 0 gives false even for "<".
bool operandMatches(std::string_view op, double close, double target) {
  const std::string o = xbase::allTrim(op);
  if (close == 0) {
    return false;
  }
  if (o == "<") {
    return close < target;
  }
  if (o == "<=") {
    return close <= target;
  }
  if (o == "=") {
    return close == target;
  }
  if (o == "=>") {
    return close >= target;
  }
  if (o == ">") {
    return close > target;
  }
  if (o == "<>") {
    return close != target;
  }
  return false;
}

// A date is within range unless it falls before a set `from` or after a set `to`. With only `to`
// set, every date up to and including `to` passes.
bool DATEOK(xbase::Date date, xbase::Date from, xbase::Date to) {
  return (from.isEmpty() || date >= from) && (to.isEmpty() || date <= to);
}

// Each call builds a fresh `Run`, so nothing carries over from one run to the next.
bool XSTM425(bool automatic) {
  return Run(automatic).run();
}

// This always succeeds and touches no table.
bool XSTM406(bool /*automatic*/) {
  return true;
}

bool XSTM407(bool /*automatic*/) {
  return true;
}

Stm425f& STM425F() {
  return kit::screenObject<Stm425f>();
}

// Only moments 2 and 3 are checked; any other moment passes. A date that is not a `Date` value
// counts as empty. `DOWSTR` giving "6" or "7" is refused with the weekend message.
bool Stm425f::SENDDATE(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  const xbase::Date date = sEndDate.isDate() ? sEndDate.date() : xbase::Date();
  if (date.isEmpty()) {
    kit::DBMSGERR(common::engChi("Cannot Empty !", "不能留空 !"_b5));
    return false;
  }
  const std::string day = common::DOWSTR(date);
  if (day == "6" || day == "7") {
    kit::DBMSGERR(common::engChi("Cannot Sat or Sun !", "不能輸入星期六或星期日 !"_b5));
    return false;
  }
  return true;
}

// The single edit binds `sEndDate` and calls `SENDDATE` as its check. OK and Cancel sit on row 4
// below it.
std::unique_ptr<kit::Window> Stm425f::build() {
  auto w = paramWindow(kit::GridRect{8, 16, 16, 64}, texts::GETMG("Stock Price Compare"));
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0001", 1, 3, texts::GETMG("Trade Date To Compare")));
  cs.push_back(text("say0002", 1, 27, ":"));
  cs.push_back(edit(
      "EndDate", &sEndDate, 1, 29, "99/99/9999", [this](int m) { return SENDDATE(m); }, "Enddate"));
  cs.push_back(okButton(texts::GETMG("Ok"), 4, 3, 6, 11));
  cs.push_back(cancelButton(texts::GETMG("Cancel"), 4, 16, 6, 24));
  return w;
}

}  // namespace alerts
