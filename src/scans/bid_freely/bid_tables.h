#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace scans::bid_freely {

// PRN623, the result of Bid Freely: day rows (one per qualifying stock-day: StCode N5, TxDate D,
// StName C20, DlyClo/BidClo/AskClo N9.3, Percent2 N12.4 the spread in percent, ShaTrade N12,
// TotalDay 0, Descript2 " ") or, after a Sum run, count rows (StCode, StName, TotalDay N9 the
// number of days, Descript2 C55 the run's description). Index PRN6231
// descend(str(TotalDay,9,0))+str(StCode,5,0)+descend(dtos(TxDate)): counts largest first, day
// rows by code, newest day first.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace scans::bid_freely
