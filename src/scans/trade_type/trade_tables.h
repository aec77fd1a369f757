#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace scans::trade_type {

// The result tables of the Trade Type scan.
//
// PRN620, one row per deal kept: StCode N5, StEngName C20, StChiName C20, TxDate D, Seq2 N4,
// ShaTrade N12, StPrice N7.3, DlyClo N7.3, TurnOver N12, AmPm C2, TxType C1 (the deal's widths
// of DLYDETL). PRN6201 str(StCode,5,0)+DESCEND(dtos(TxDate))+str(Seq2,4,0): the walk's order, so
// that one stock's rows, and within it one day's, stand together.
// PRN621, one row per stock with a deal kept: StCode N5, StEngName C20, StChiName C20; PRN6211
// str(StCode,5,0).
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace scans::trade_type
