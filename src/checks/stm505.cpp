/*
 * Runs Check Individual Missing Data. XSTM505 opens five tables, proposes the first HSINDEX row's
 * TxDate as a one-day range and shows the STM505F form. On confirmation, findMissing rebuilds
 * DEVMISS with one row per chosen stock and trading day that DLYSUMY lacks. The STM505B browse
 * then lists those rows, with a menu entry that charts the selected stock. The Stm505e editor
 * edits single DEVMISS rows and checks the primary key of stock code and date.
 */
#include "checks/stm505.h"

#include "checks/stm502.h"
#include "common/chart_handover.h"
#include "common/clock.h"
#include "common/date_helpers.h"
#include "common/small_dialogs.h"
#include "common/stock_code_scrambler.h"
#include "common/table_access.h"
#include "common/table_writes.h"
#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace checks {
namespace {

namespace controls = kit::controls;

// The longest range the check takes, in days.
constexpr int kLongestRange = 366;

// A value that is not a number reads as 0, which findMissing takes as all stocks.
double numberOf(const xbase::Value& v) {
  return v.isNumber() ? v.number() : 0;
}
// A value that is not a date becomes the empty date, which STODATE rejects.
xbase::Date dateOf(const xbase::Value& v) {
  return v.isDate() ? v.date() : xbase::Date();
}

}  // namespace

Stm505e& STM505E() {
  return kit::screenObject<Stm505e>();
}
Stm505b& STM505B() {
  return kit::screenObject<Stm505b>();
}
Stm505f& STM505F() {
  return kit::screenObject<Stm505f>();
}

bool STM505BEXE() {
  return STM505B().EXE(1);
}

// ---- The editor

bool Stm505e::STCODE(int moment) {
  // Both key fields, code and date, are refused at moment 1 in state "m". Every other moment
  // passes.
  return moment != 1 || cState != "m";
}

bool Stm505e::STCHINAME(int moment) {
  // At moments 2 and 3 the name is replaced by GETONGET's text, cut by cutBig5 to the old byte
  // width and padded with blanks, so the field keeps its length.
  if (moment == 2 || moment == 3) {
    const std::string before = StChiName.isText() ? StChiName.text() : std::string();
    std::string typed(xbase::cutBig5(common::GETONGET(before), before.size()));
    StChiName = xbase::Value(xbase::padRight(typed, before.size()));
  }
  return true;
}

bool Stm505e::MISSDATE(int moment) {
  if (moment == 1) {
    return cState != "m";
  }
  if (moment == 2 || moment == 3) {
    // The editor's table is open while the editor runs: selecting it does not fail.
    (void)xbase::Workspace::active().select(table());
    return kit::DDPKCHK(1, kit::TBPKEXP(*oWin), "", cState);
  }
  return true;
}

std::unique_ptr<kit::Window> Stm505e::build() {
  auto w = params::controls::editorWindow(*this, kit::GridRect{5, 10, 17, 70});
  addRecordMenu(
      *w, {"0187000520", "0187000521", "0187000522", "0187000523", "0187000524", "0187000525"});
  // The key is the code as five-wide text followed by dtos of the date, the same form as
  // DEVMISS1's expression str(StCode,5,0)+dtos(MissDate).
  w->W_PRIMARYKEY = {
      kit::KeyPart{"STCODE", [this] { return xbase::str(numberOf(StCode), 5); }, 'N', 5, "StCode"},
      kit::KeyPart{"MISSDATE", [this] { return dateOf(MissDate).dtos(); }, 'D', 8, "MissDate"}};
  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  const char* labels[] = {"Stock Code", "Chinese", "English", "Missing Date", "Type"};
  // One label and one colon per edit row, with ids say1 to say5 and col1 to col5.
  for (int i = 0; i < 5; ++i) {
    cs.push_back(controls::text("say" + std::to_string(i + 1), i + 1, 3, labels[i]));
    cs.push_back(controls::text("col" + std::to_string(i + 1), i + 1, 16, ":"));
  }
  kit::Control ok = controls::button("but0001", 7, 3, 9, 12, "O^K", state, "am", "wri");
  ok.message = "Save and exit";
  cs.push_back(ok);
  kit::Control quit = controls::button("but0002", 7, 16, 9, 25, "^Quit", state, "am", "esc");
  quit.message = "Exit without save";
  cs.push_back(quit);
  cs.push_back(controls::edit(
      "StCode", alias, 1, 18, &StCode, "99999", "Stock code", [this](int m) { return STCODE(m); },
      state));
  cs.push_back(controls::edit(
      "StChiName", alias, 2, 18, &StChiName, std::string(20, 'X'),
      "Chinese name, Press F7 to modify", [this](int m) { return STCHINAME(m); }, state));
  cs.push_back(controls::edit("StEngName", alias, 3, 18, &StEngName, std::string(20, 'X'),
                              "English name", nullptr, state));
  cs.push_back(controls::edit(
      "MissDate", alias, 4, 18, &MissDate, "99/99/9999", "Today is trade date but missing data",
      [this](int m) { return MISSDATE(m); }, state));
  cs.push_back(controls::edit("TypeCode", alias, 5, 18, &TypeCode, "!!!", "Stock type code",
                              nullptr, state));
  return w;
}

// ---- The browse

std::unique_ptr<kit::Window> Stm505b::build() {
  // A full-screen list over DEVMISS with one column per field, without toolbar or message area.
  auto w = kit::TBBRWNEW(kit::GridRect{0, 0, 23, 79}, kit::WindowType::kList, table());
  w->W_TITLE = "Individual Missing Data";
  w->W_MENUHIDDEN = false;
  w->lFullScreen = true;
  w->ShowToolBar = false;
  w->ShowMessageArea = false;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  auto field = [this](const char* name) { return kit::fieldBlock(table(), name); };
  kit::TBADDCOLUMN(*w, kit::Column{field("StCode"), 5, "StCode", "Code", "99999"});
  kit::TBADDCOLUMN(
      *w, kit::Column{field("StChiName"), 20, "StChiName", "Chinese", std::string(20, 'X')});
  kit::TBADDCOLUMN(
      *w, kit::Column{field("StEngName"), 20, "StEngName", "English", std::string(20, 'X')});
  kit::TBADDCOLUMN(*w, kit::Column{field("TypeCode"), 4, "TypeCode", "Type", "!!!"});
  kit::TBADDCOLUMN(
      *w, kit::Column{field("MissDate"), 22, "MissDate", "Trade date but no data", "99/99/9999"});
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuFileHeader("^File", "", "0186000518", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "11", "Chart", "new",
                         [this] {
                           xbase::WorkArea* a = area();
                           // Without an area or a readable code, the chart opens on code 0. The
                           // code is passed five wide together with "DEVMISS".
                           auto code = a != nullptr ? a->field("StCode") : xbase::Value(0.0);
                           common::STM500CHART(xbase::str(code.ok() ? numberOf(*code) : 0, 5),
                                               "DEVMISS");
                         },
                         "", "0186000519", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "12", "Space", "mcr", [this] { MCR(); }, "", "0186000526", state));
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { BRK(); }));
  return w;
}

// ---- The form

bool Stm505f::STODATE(int moment) {
  // Only moments 2 and 3 validate. The range must be set, ordered and less than kLongestRange days
  // apart: 365 days apart passes, 366 apart fails.
  if (moment != 2 && moment != 3) {
    return true;
  }
  const xbase::Date from = dateOf(sFmDate);
  const xbase::Date to = dateOf(sToDate);
  if (from.isEmpty() || to.isEmpty() || from > to || to - from >= kLongestRange) {
    kit::DBMSGERR("Date range error !");
    return false;
  }
  return true;
}

std::vector<kit::ParamForm::Param> Stm505f::params() {
  // TypeCode starts as three blanks, which findMissing takes as all types; StCode starts at 0,
  // which it takes as all stocks.
  return {{"TypeCode", &sTypeCode, std::string(3, ' ')},
          {"StCode", &sStCode, 0.0, false},
          {"FmDate", &sFmDate, xbase::Date()},
          {"ToDate", &sToDate, xbase::Date()}};
}

std::unique_ptr<kit::Window> Stm505f::build() {
  auto w = paramWindow(kit::GridRect{4, 15, 20, 65}, "Check Individual Missing Data");
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0011", 1, 3, "Today :"));
  cs.push_back(text("say0003", 3, 3, "Stock Type :"));
  cs.push_back(text("say0010", 3, 23, "(Empty for all)"));
  cs.push_back(text("say0014", 5, 3, "Stock code :"));
  cs.push_back(text("say0016", 5, 23, "(Empty for all)"));
  cs.push_back(text("say0004", 7, 3, "Check Trade Date :"));
  cs.push_back(text("say0009", 7, 34, "-"));
  cs.push_back(okButton(texts::GETMG("Ok"), 10, 3, 14, 12));
  cs.push_back(cancelButton(texts::GETMG("Cancel"), 10, 17, 14, 26));
  cs.push_back(edit("TypeCode", &sTypeCode, 3, 17, "!!!", {}, "Typecode"));
  cs.push_back(edit("StCode", &sStCode, 5, 17, "99999", {}, "Code"));
  cs.push_back(edit("FmDate", &sFmDate, 7, 22, "99/99/9999", {}, "date"));
  cs.push_back(edit(
      "ToDate", &sToDate, 7, 37, "99/99/9999", [this](int m) { return STODATE(m); }, "date"));
  cs.push_back(controls::expression("exp0012", 1, 11, "99/99/9999",
                                    [] { return xbase::Value(common::now().date); }));
  cs.push_back(controls::expression("exp0013", 1, 23, "xxxxxxxxxxx", [] {
    return xbase::Value("(" + common::DOWSTR(common::now().date) + ")");
  }));
  return w;
}

// ---- The run

namespace {

// The check proper: DEVMISS emptied, then one row for each trading day of the range on which a
// stock of the choice has no daily row. False (told) at the first step that failed; DEVMISS
// then holds no part-written row.
bool findMissing(xbase::Workspace& ws, const xbase::Value& xFmDate, const xbase::Value& xToDate,
                 const xbase::Value& xTypeCode, const xbase::Value& xStCode) {
  // Each table is found by alias, relying on XSTM505 having opened all of them.
  xbase::WorkArea& restday = *ws.find("RESTDAY");
  xbase::Status restSeek;
  // After the first failed RESTDAY seek no further seeks are made, and walked then reports that
  // failure, so no row is built on an incomplete calendar.
  const std::vector<xbase::Date> days =
      tradingDays(dateOf(xFmDate), dateOf(xToDate), [&restday, &restSeek](xbase::Date d) {
        if (restSeek.ok()) {
          restSeek = restday.seek(xbase::descendText(d.dtos()));
        }
        return restSeek.ok() && restday.found();
      });
  if (!common::walked(restday, restSeek)) {
    return false;
  }
  xbase::WorkArea& devmiss = *ws.find("DEVMISS");
  // DEVMISS is emptied before any row is added, so rows of an earlier run never mix in.
  if (!common::written(devmiss, devmiss.zap())) {
    return false;
  }
  xbase::WorkArea& stmast = *ws.find("STMAST");
  xbase::WorkArea& dlysumy = *ws.find("DLYSUMY");
  const std::string type = xTypeCode.isText() ? xTypeCode.text() : std::string();
  const double wanted = numberOf(xStCode);
  kit::DBMSGON("Processing");
  // The guard turns the busy message off on every return below, including the early failures.
  struct MessageOff {
    ~MessageOff() { kit::DBMSGOFF(); }
  } messageOff;
  xbase::Status s = stmast.goTop();
  for (; s.ok() && !stmast.eof(); s = stmast.skip(1)) {
    const double code = numberOf(stmast.field("StCode").value());
    kit::DBMSGUPD("Process Code " + std::to_string(static_cast<long>(code)));
    const xbase::Value stockType = stmast.field("TypeCode").value();
    // A nonzero code keeps only that stock. A non-blank type keeps only stocks whose TypeCode text
    // equals it exactly, compared untrimmed.
    if ((wanted != 0 && code != wanted) ||
        (!xbase::allTrim(type).empty() && (!stockType.isText() || stockType.text() != type))) {
      continue;
    }
    const std::string stock = common::STENCODE(code);
    for (xbase::Date d : days) {
      // The seek key is the encoded code followed by the descending date text, the same form as in
      // the stm502 checks.
      if (!common::walked(dlysumy, dlysumy.seek(stock + xbase::descendText(d.dtos())))) {
        return false;
      }
      if (dlysumy.found()) {
        continue;
      }
      if (!common::appendRow(devmiss, {{"StCode", code},
                                       {"StChiName", stmast.field("StChiName").value()},
                                       {"StEngName", stmast.field("StEngName").value()},
                                       {"MissDate", d},
                                       {"TypeCode", stockType}})) {
        return false;
      }
    }
  }
  // The stock walk's last status is checked before the commit, so an error that ended the skip
  // loop fails the run.
  return common::walked(stmast, s) && common::commitTable(devmiss);
}

}  // namespace

bool XSTM505() {
  xbase::Workspace& ws = xbase::Workspace::active();
  xbase::Value xFmDate(xbase::Date{});
  xbase::Value xToDate(xbase::Date{});
  // The form starts on type SEC and all stocks. The dates come from HSINDEX's first row when it
  // has one and stay empty otherwise.
  xbase::Value xTypeCode(std::string("SEC"));
  xbase::Value xStCode(0.0);
  xbase::Value xRet(false);
  bool show = false;
  std::vector<std::string> opened;
  // The tables recorded in `opened` are the ones closed afterwards, whatever the outcome.
  if (common::openWithFirstIndex({{"HSINDEX", true},
                                  {"DEVMISS", true},
                                  {"STMAST", true},
                                  {"DLYSUMY", true},
                                  {"RESTDAY", true}},
                                 2, &opened)) {
    xbase::WorkArea& hsindex = *ws.find("HSINDEX");
    if (hsindex.goTop().ok() && !hsindex.eof()) {
      xFmDate = hsindex.field("TxDate").value();
      xToDate = xFmDate;
    }
    {
      // The scope exposes the values to the form only while it runs, and it ends before
      // findMissing.
      kit::PrivateScope scope{{"xFmDate", &xFmDate},
                              {"xToDate", &xToDate},
                              {"xTypeCode", &xTypeCode},
                              {"xStCode", &xStCode},
                              {"xRet", &xRet}};
      STM505F().EXE("a");
    }
    // findMissing runs only when the form set xRet, and the browse is shown only when it
    // succeeded.
    show = xRet.logical() && findMissing(ws, xFmDate, xToDate, xTypeCode, xStCode);
  }
  for (const std::string& table : opened) {
    ws.close(table);
  }
  // The browse opens only after this function's tables have been closed.
  if (show) {
    STM505BEXE();
  }
  return show;
}

}  // namespace checks
