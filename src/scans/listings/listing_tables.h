#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace scans::listings {

// The result tables of the listing scans.
//
// PRN614 (New Stock), one row per stock listed: StCode N5, StChiName C20, StEngName C20,
// NameStart D, StEngName2 C20 (the latest former name); PRN6141 str(StCode,5,0).
// PRN618 (Closing Price Compare), day rows or per-stock rows: StCode N5, TxDate D, StName C20,
// DlyClo N7.3, BidClo N7.3, AskClo N7.3, ShaTrade N12, TotalDay N8, Descript2 C55; no index,
// rows stay in the order written.
// PRN617 (Monitor Level), one row per stock with a monitor level: StCode N5, StChiName C20,
// StEngName C20, Suggest N1, TypeCode C3; PRN6171 DESCEND(str(Suggest,1,0))+str(StCode,5,0),
// level 9 first and then by code.
// PRN642 (Board Meeting), one row per stock whose meeting lies in the window: StCode N5,
// IntAnnDate D, IntAnnDesc C46, StName C20 (the name in the run's language); PRN6421
// dtos(IntAnnDate)+str(StCode,5,0), earliest meeting first.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace scans::listings
