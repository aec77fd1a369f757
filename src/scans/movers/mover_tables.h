#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace scans::movers {

// The result tables of the mover scans, each emptied and refilled by a run and read by the
// scan's browser and report.
//
// PRN602A..PRN602D (one per Top Something way) and PRN602 (the copy the browser and report
// show), one structure: StCode N5, Seq N4 (the rank from 1), StEngName C20, StChiName C20,
// Descript C20 (the run's description: "Top Transaction 9999" is the longest), Percent N8.2,
// PreClo N8.3, DlyClo N8.3, ShaTrade N12, TurnOver N12, TxDate D. PRN602 has PRN6021
// str(Seq,4,0): its report reads it in the order of its first index, which is rank order whatever
// order the copied file holds its rows in; each copy builds it anew (a way keeps at most 9999
// rows). The way tables have no index.
// PRN604A..PRN604D (one per Slow Movement action) and PRN604: StCode N5, StEngName C20,
// StChiName C20, MoveDesc C21 ("Slow Decline Movement"), EndDate D, TotalDay N3, ActDay N3,
// Percent N6.2 (up to 100.00, or the ticks of action H). PRN604 has PRN6041 str(StCode,5,0).
// PRN610 (Top Suspect): StCode N5, Seq N4, StEngName C20, StChiName C20, Descript C32 ("Top 9999
// suspect increase trans."), TxDate D, BackDay N3, Percent2 N12.2 (increase: ratio or count),
// Percent N12.2 (decrease ratio), PreClo N8.3, DlyClo N8.3, ShaTrade N12, PShaTrade N12,
// PreTxDate D. No index: rows stay in the order written.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace scans::movers
