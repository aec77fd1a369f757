/*
 * Opens, indexes, restores and closes the chart's xbase tables in the active workspace, and reads
 * from them the settings, dates, news, own trades, index values and stock names. CHKPREOPEN must
 * run before OPENDBF and OPENNTX, so m_handBack knows which caller tables the chart opens itself;
 * RESPREOPEN and CLOSEDBF read the same record at the end. The free functions find their work
 * areas by alias on each call and seek with the index orders set here: a five-character code key
 * on STMAST, DLYNEWS and TRMAST, a descending date key on HSINDEX. Field reads fall back to zero,
 * empty text, the empty date or false when a field is missing or of another type.
 */
#include "chart/engine/chart_tables.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "common/language.h"
#include "common/table_access.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace chart {
namespace {

constexpr int kTries = 2;

// A table the calling screen may already hold, with the indexes the chart attaches in order; the
// first becomes order 1.
struct CallerTable {
  const char* name;
  std::initializer_list<const char*> indexes;
};
// The place in this array is the table number of m_handBack and needOpen(): 0 STMAST, 1 DLYSUMY, 2
// DLYDETL, 3 DLYNEWS.
const CallerTable kCallerTables[4] = {
    {"STMAST", {"STMAST1", "STMAST2", "STMAST3"}},
    {"DLYSUMY", {"DLYSUMY1"}},
    {"DLYDETL", {"DLYDETL1"}},
    {"DLYNEWS", {"DLYNEWS1"}},
};

xbase::WorkArea* area(std::string_view alias) {
  return xbase::Workspace::active().find(alias);
}

double number(xbase::WorkArea& a, std::string_view name) {
  xbase::Result<xbase::Value> v = a.field(name);
  return v.ok() && v->isNumber() ? v->number() : 0;
}

std::string text(xbase::WorkArea& a, std::string_view name) {
  xbase::Result<xbase::Value> v = a.field(name);
  return v.ok() && v->isText() ? v->text() : std::string();
}

xbase::Date date(xbase::WorkArea& a, std::string_view name) {
  xbase::Result<xbase::Value> v = a.field(name);
  return v.ok() && v->isDate() ? v->date() : xbase::Date();
}

bool logical(xbase::WorkArea& a, std::string_view name) {
  xbase::Result<xbase::Value> v = a.field(name);
  return v.ok() && v->isLogical() && v->logical();
}

// Right-aligned in five characters as xBase STR makes it, e.g. 5 gives four blanks and "5",
// matching the code keys seeked below.
std::string codeKey(int code) {
  return xbase::str(code, 5, 0);
}

}  // namespace

std::string tableFile(const std::string& name) {
  const std::string& folder = kit::tableFolder();
  return folder.empty() ? name : folder + "/" + name;
}

void ChartTables::CHKPREOPEN() {
  for (int i = 0; i < 4; ++i) {
    HandBack& h = m_handBack[i];
    // Reset on every call, so a table the caller no longer holds is opened by the chart.
    h = HandBack();
    if (xbase::WorkArea* a = area(kCallerTables[i].name)) {
      h.needOpen = false;
      // Record number and order are kept for RESPREOPEN to put back.
      h.recNo = a->recno();
      h.ntx = a->order();
    }
  }
}

bool ChartTables::OPENDBF() {
  xbase::Workspace& ws = xbase::Workspace::active();
  xbase::WorkArea* current = ws.current();
  // Makes the caller's current work area current again after the opens, and only when its alias
  // still names that same area.
  auto restoreCurrent = [&] {
    if (current != nullptr && ws.find(current->alias()) == current) {
      (void)ws.select(current->alias());
    }
  };
  for (int i = 0; i < 4; ++i) {
    if (m_handBack[i].needOpen &&
        !common::SNETUSE(tableFile(kCallerTables[i].name), false, kTries)) {
      return false;
    }
  }
  if (!common::SNETUSE(tableFile("HSINDEX"), false, kTries) ||
      !common::SNETUSE(tableFile("STPARAM"), false, kTries)) {
    return false;
  }
  // STLANG is opened only when the workspace has none; m_langNewThread then tells OPENNTX to index
  // it and CLOSEDBF to close it, leaving a caller's STLANG alone.
  if (area("STLANG") == nullptr) {
    if (!common::SNETUSE(tableFile("STLANG"), false, kTries)) {
      return false;
    }
    m_langNewThread = true;
  }
  restoreCurrent();
  return true;
}

void ChartTables::OPENNTX() {
  for (int i = 0; i < 4; ++i) {
    xbase::WorkArea* a = area(kCallerTables[i].name);
    if (a == nullptr) {
      continue;
    }
    // Tables the chart opened get all their indexes afresh; caller's tables keep theirs and only
    // switch to the first, which RESPREOPEN undoes.
    if (m_handBack[i].needOpen) {
      a->clearIndexes();
      for (const char* index : kCallerTables[i].indexes) {
        (void)a->addIndex(index);
      }
      (void)a->setOrder(1);
    } else {
      (void)a->setOrder(1);
    }
  }
  if (xbase::WorkArea* hsi = area("HSINDEX")) {
    hsi->clearIndexes();
    (void)hsi->addIndex("HSINDEX1");
  }
  if (m_langNewThread) {
    if (xbase::WorkArea* lang = area("STLANG")) {
      lang->clearIndexes();
      (void)lang->addIndex("STLANG1");
    }
  }
}

bool ChartTables::OPENTLTRADEDBF(ChartState& state) {
  const std::string& folder = state.xTlTradePath;
  xbase::WorkArea* trade = nullptr;
  if (common::SNETUSE(folder + "TRMAST.DBF", false, kTries)) {
    trade = area("TRMAST");
  }
  // The steps run in order and the first failure skips the rest; any failure leaves the trade
  // switch off for the window.
  if (trade == nullptr || !trade->addIndex(folder + "TRMAST3.NTX").ok() ||
      !trade->setOrder(1).ok()) {
    xbase::Workspace::active().close("TRMAST");
    state.xIsTlTrade = false;
    return false;
  }
  return true;
}

void ChartTables::RESPREOPEN() {
  for (int i = 0; i < 4; ++i) {
    const HandBack& h = m_handBack[i];
    xbase::WorkArea* a = area(kCallerTables[i].name);
    // Tables the chart opened are closed by CLOSEDBF instead, and a caller's table no longer found
    // is skipped.
    if (h.needOpen || a == nullptr) {
      continue;
    }
    (void)a->goTo(h.recNo);
    (void)a->setOrder(h.ntx);
  }
}

void ChartTables::CLOSEDBF() {
  xbase::Workspace& ws = xbase::Workspace::active();
  for (int i = 0; i < 4; ++i) {
    if (m_handBack[i].needOpen) {
      ws.close(kCallerTables[i].name);
    }
  }
  // Closed without a needOpen check, unlike the four caller tables above.
  ws.close("HSINDEX");
  ws.close("STPARAM");
  if (m_langNewThread) {
    ws.close("STLANG");
  }
  ws.close("TRMAST");
}

ChartSettings readChartSettings() {
  ChartSettings s;
  xbase::WorkArea* p = area("STPARAM");
  // No record: the ChartSettings defaults are returned.
  if (p == nullptr || p->eof()) {
    return s;
  }
  s.chartType = xbase::allTrim(text(*p, "ChartType"));
  s.chartScale = xbase::allTrim(text(*p, "ChartScale"));
  s.hasHsi = xbase::allTrim(text(*p, "HasHsi"));
  s.lineType = xbase::allTrim(text(*p, "LineType"));
  s.indLnType = xbase::allTrim(text(*p, "IndLnType"));
  s.indLnTypeY = xbase::allTrim(text(*p, "IndLnTypeY"));
  s.chartGrid = xbase::allTrim(text(*p, "ChartGrid"));
  s.ta2Chart = xbase::allTrim(text(*p, "Ta2Chart"));
  // Font and month cut day stay untrimmed texts; initChartState turns them into numbers.
  s.chartFont = text(*p, "ChartFont");
  s.mthCutDay = text(*p, "MthCutDay");
  s.chartBgCol = static_cast<int>(number(*p, "ChartBgCol"));
  const char* ma[] = {"CkBox1Val", "CkBox2Val", "CkBox3Val"};
  const char* ta[] = {"CkbTa1Val", "CkbTa2Val", "CkbTa3Val"};
  const char* tb[] = {"CkbTa1ValB", "CkbTa2ValB", "CkbTa3ValB"};
  for (int i = 0; i < 3; ++i) {
    s.ma[i] = static_cast<int>(number(*p, ma[i]));
    s.taA[i] = static_cast<int>(number(*p, ta[i]));
    s.taB[i] = static_cast<int>(number(*p, tb[i]));
  }
  s.isTlTrade = logical(*p, "IsTlTrade");
  s.tlTradePth = xbase::allTrim(text(*p, "TlTradePth"));
  return s;
}

bool storeChartSettings(const ChartState& s) {
  xbase::Workspace& ws = xbase::Workspace::active();
  xbase::WorkArea* previous = ws.current();
  xbase::WorkArea* p = area("STPARAM");
  // STPARAM is selected first because SRECLOCK and the writes below work on it as the current
  // area.
  if (p == nullptr || p->eof() || !ws.select(p->alias()).ok()) {
    return false;
  }
  bool written = false;
  if (common::SRECLOCK(5)) {
    // Sixteen fields; grid, second panel, font, month cut day and the trade settings are not
    // written back.
    const std::pair<const char*, xbase::Value> fields[] = {
        {"ChartBgCol", s.xBgColor}, {"CkBox1Val", s.xMa1Val},    {"CkBox2Val", s.xMa2Val},
        {"CkBox3Val", s.xMa3Val},   {"CkbTa1Val", s.xTa1ValA},   {"CkbTa2Val", s.xTa2ValA},
        {"CkbTa3Val", s.xTa3ValA},  {"CkbTa1ValB", s.xTa1ValB},  {"CkbTa2ValB", s.xTa2ValB},
        {"CkbTa3ValB", s.xTa3ValB}, {"ChartType", s.xChartType}, {"ChartScale", s.xChartScale},
        {"HasHsi", s.xHasHsiLine},  {"LineType", s.xBarOrLine},  {"IndLnType", s.xIndLineX},
        {"IndLnTypeY", s.xIndLineY}};
    // From here on s is the write status; the state parameter was read only in the field list
    // above.
    xbase::Status s;
    for (const auto& [name, value] : fields) {
      // Stops at the first failing replace; later fields keep their old values.
      if (s.ok()) {
        s = p->replace(name, value);
      }
    }
    if (s.ok()) {
      s = p->sync();  // kept through a power cut once the chart has closed
    }
    written = s.ok();
    if (!written) {
      kit::DBMSGERR(s.message());
    }
    // The record is unlocked whether or not the writes succeeded.
    p->unlockRecord(p->recno());
  }
  // The caller's current area comes back even when the lock was refused.
  if (previous != nullptr && ws.find(previous->alias()) == previous) {
    (void)ws.select(previous->alias());
  }
  return written;
}

void setDatesAndTrades(ChartState& state) {
  if (xbase::WorkArea* hsi = area("HSINDEX")) {
    (void)hsi->goTop();
    // HSINDEX1 sorts dates descending (GETHSIVAL seeks with descendText), so the top row is the
    // newest day.
    state.xEndDate = state.xLatestDate = hsi->eof() ? xbase::Date() : date(*hsi, "TxDate");
  }
  state.xHasDlyPcn = "N";
  if (state.xIsTlTrade) {
    std::error_code ec;
    // Table file names are found without regard to case.
    std::string file = xbase::resolveFileName(state.xTlTradePath + "TRMAST.DBF", ".DBF");
    // The error-code form makes a failing check count as no file instead of throwing.
    if (!std::filesystem::exists(file, ec)) {
      state.xIsTlTrade = false;
    }
  }
}

void GETNEWSARY(ChartState& state, int code) {
  xbase::WorkArea* news = area("DLYNEWS");
  // Nothing is added when the code has no news; the list is emptied elsewhere, by resetStock.
  if (news == nullptr || !news->seek(codeKey(code)).ok() || !news->found()) {
    return;
  }
  // The seek lands on the code's first row under DLYNEWS1, and its rows follow together; reading
  // stops at another code or at the end.
  while (!news->eof() && static_cast<int>(number(*news, "StCode")) == code) {
    state.xNewsAry.push_back(
        {code, date(*news, "TxDate"), date(*news, "TxDateTo"), text(*news, "NewsSeq")});
    // A failing skip ends the read with the rows gathered so far.
    if (!news->skip().ok()) {
      break;
    }
  }
  // Stable, so items starting on the same day keep their file order.
  std::stable_sort(state.xNewsAry.begin(), state.xNewsAry.end(),
                   [](const NewsAryRow& a, const NewsAryRow& b) { return a.from > b.from; });
}

void GETTLTRADE(ChartState& state, int code) {
  xbase::WorkArea* trade = area("TRMAST");
  if (trade == nullptr || !trade->seek(codeKey(code)).ok() || !trade->found()) {
    return;
  }
  while (!trade->eof() && static_cast<int>(number(*trade, "Stcode")) == code) {
    TlTradeAryRow row;
    row.code = code;
    row.date = date(*trade, "TxDate");
    row.inOut = text(*trade, "InOut");
    row.price = number(*trade, "StPrice");
    row.shares = number(*trade, "ShaTrade");
    row.status = text(*trade, "TxStatus");
    for (int i = 1; i <= 8; ++i) {
      // Fields Remark, Remark2 to Remark8; blank fields still add their separator, so a lone
      // Remark "Buy" gives "Buy" followed by seven blanks.
      std::string name = i == 1 ? "Remark" : "Remark" + std::to_string(i);
      if (i > 1) {
        row.remarks += " ";
      }
      row.remarks += xbase::allTrim(text(*trade, name));
    }
    state.xTlTradeAry.push_back(row);
    if (!trade->skip().ok()) {
      break;
    }
  }
  std::stable_sort(state.xTlTradeAry.begin(), state.xTlTradeAry.end(),
                   [](const TlTradeAryRow& a, const TlTradeAryRow& b) { return a.date > b.date; });
}

// Only the start and end days match, not the days between them.
bool CHKDLYNEWS(const ChartState& state, xbase::Date day) {
  return std::any_of(state.xNewsAry.begin(), state.xNewsAry.end(),
                     [&](const NewsAryRow& n) { return n.from == day || n.to == day; });
}

char GETTLDLYSTATUS(const ChartState& state, xbase::Date day) {
  for (const TlTradeAryRow& t : state.xTlTradeAry) {
    if (t.date == day) {
      // The list is newest first and stably sorted, so among several trades that day the first in
      // file order wins; "IN" gives 'I'.
      return t.inOut.empty() ? ' ' : t.inOut[0];
    }
  }
  return ' ';
}

double GETHSIVAL(xbase::Date day, HsiKind kind) {
  xbase::WorkArea* hsi = area("HSINDEX");
  // Key: the date as YYYYMMDD in descending form, matching HSINDEX1. A missing day and a real zero
  // both give 0.
  if (hsi == nullptr || !hsi->seek(xbase::descendText(day.dtos())).ok() || !hsi->found()) {
    return 0;
  }
  return number(*hsi, kind == HsiKind::kPoint ? "DlyHsi" : "TurnOver");
}

bool CODEFIND(ChartState& state, int code) {
  xbase::WorkArea* stock = area("STMAST");
  if (stock == nullptr || !stock->seek(codeKey(code)).ok() || !stock->found()) {
    return false;
  }
  std::string english = xbase::allTrim(text(*stock, "StEngName"));
  std::string chinese = xbase::allTrim(text(*stock, "StChiName"));
  // The English name is used in English mode or when the Chinese name is blank.
  state.xStName = common::english() || chinese.empty() ? english : chinese;
  state.xMonLevel = static_cast<int>(number(*stock, "Suggest"));
  return true;
}

}  // namespace chart
