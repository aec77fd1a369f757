#pragma once

#include <string>

#include "chart/engine/chart_layout.h"
#include "chart/engine/chart_state.h"
#include "platform/xbase/date.h"

namespace chart {

// The chart's tables in the active workspace (the calling screen's, or a chart thread's own).
// Tables the caller already holds are used in the caller's work areas, with their first index
// order controlling while the chart runs, and put back at the caller's record and order at the
// end; the rest are opened shared and closed again. Opens go through SNETUSE with two tries.
class ChartTables {
 public:
  // CHKPREOPEN: notes which of STMAST, DLYSUMY, DLYDETL and DLYNEWS the caller holds and where.
  void CHKPREOPEN();
  // OPENDBF: opens what is missing, HSINDEX, STPARAM and, when the thread has none, STLANG;
  // false at the first table that cannot be opened (those opened until then stay open).
  bool OPENDBF();
  // OPENNTX: the chart's index orders (STMAST1, DLYSUMY1, DLYDETL1, DLYNEWS1, HSINDEX1, STLANG1).
  void OPENNTX();
  // OPENTLTRADEDBF: TRMAST of the state's xTlTradePath (the folder text with its closing
  // separator, the file name appended directly) with its index TRMAST3 controlling. A table or
  // index that cannot be opened means no trade file: xIsTlTrade is switched off and false
  // returned.
  bool OPENTLTRADEDBF(ChartState& state);
  // RESPREOPEN: the caller's tables back on their record, then their index order.
  void RESPREOPEN();
  // CLOSEDBF: closes what the chart opened (and TRMAST, HSINDEX, STPARAM when open).
  void CLOSEDBF();

  bool langNewThread() const { return m_langNewThread; }
  bool needOpen(int table) const { return m_handBack[table].needOpen; }

 private:
  struct HandBack {
    bool needOpen = true;
    uint32_t recNo = 0;
    int ntx = 0;
  };
  HandBack m_handBack[4];
  bool m_langNewThread = false;
};

// The file of a table of the program's folder (the kit's table folder).
std::string tableFile(const std::string& name);

// The chart settings of the STPARAM record (the work area "StParam" of the active workspace); the
// defaults of ChartSettings when it is not open. The trade folder is trimmed.
ChartSettings readChartSettings();

// SAVEVAR: writes the settings the user can change in the window (background, the nine periods,
// chart type and scale, index overlay, bars or line, the cursor line settings) into the STPARAM
// record under its record lock (five tries), down to the disk; nothing is written when the lock is
// refused. True when written; a write that fails is shown in an error box.
bool storeChartSettings(const ChartState& state);

// SETVAR's dates: xEndDate and xLatestDate from the newest HSINDEX row (the empty date when there
// is none), and the own-trade switch: off when no file TRMAST.DBF lies in xTlTradePath.
void setDatesAndTrades(ChartState& state);

// GETNEWSARY: the stock's DLYNEWS items into xNewsAry, newest first.
void GETNEWSARY(ChartState& state, int code);
// GETTLTRADE: the stock's TRMAST trades into xTlTradeAry, newest first; nothing when TRMAST is
// not open.
void GETTLTRADE(ChartState& state, int code);
// CHKDLYNEWS: a news item starts or ends on `date`.
bool CHKDLYNEWS(const ChartState& state, xbase::Date date);
// GETTLDLYSTATUS: the first letter of the direction of the first own trade on `date`, or " ".
char GETTLDLYSTATUS(const ChartState& state, xbase::Date date);

enum class HsiKind { kPoint, kTurn };
// GETHSIVAL: the index points or the market turnover of `date` from HSINDEX; 0 without a row.
double GETHSIVAL(xbase::Date date, HsiKind kind);

// CODEFIND: the stock's name (by language) and monitor level from STMAST; false when not found.
bool CODEFIND(ChartState& state, int code);

}  // namespace chart
