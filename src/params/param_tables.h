#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"
#include "platform/xbase/value.h"

namespace params {

// The tables of the system parameters and constant tables:
//
//   STPARAM  (alias StParam)  one record of system parameters; no index
//     SysLang C3, SysVer C20, NeedDetlDa C1, BatRunBack C1, TotPassDy1..4 N3, MovePcn1..4 N3,
//     RawHtmPath C60, ChartFont C2, ChartGrid C1, Ta2Chart C1, TlTradePth C40, IsTlTrade L,
//     MthCutDay C2, and the chart's and the MA Crossover scan's settings: ChartBgCol N2,
//     ChartType C1, ChartScale C1, HasHsi C1, LineType C1, IndLnType C1, IndLnTypeY C1,
//     CkBox1Val..3 N3, CkbTa1Val..3 N3, CkbTa1ValB..3 N3, FmToler N9.4, ToToler N9.4,
//     MaPriceFm N8.3, MaPriceTo N8.3
//   HKEXURL  (alias HkexUrl)  one record: the two daily quotation page addresses in three parts
//     MUrlLeft C80, MUrlFmt C8, MUrlRight C20, GUrlLeft C80, GUrlFmt C8, GUrlRight C20
//   FTPSRV   (alias FtpSrv)   one record: DlTime C8 ("hh:mm:ss"), DomName C40
//   SPREAD   (alias Spread)   price bands: SpreadFm N7.2, SpreadTo N7.2, SpreadPr N5.3;
//                              SPREAD1 on str(SpreadFm,7,2)
//   STTYPE   (alias StType)   stock types: TypeCode C3, TypeEng C26, TypeChi C26;
//                              STTYPE1 on TypeCode (look-up window StTWin)
//   RESTDAY  (alias RestDay)  non-trade days: TxDate D, Descript C30;
//                              RESTDAY1 on DESCEND(dtos(TxDate))
//
// Declares them in `dictionary`; a table already declared there is left as it is.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

// The folder of raw pages that a new installation gets, and that an empty setting stands for:
// RAWHTM/ below the program's folder; relative to it ("RAWHTM/") when the full name does not
// fit STPARAM's RawHtmPath.
std::string defaultRawPageFolder(const std::string& programFolder);

// Puts in place, in the tables' folder, the rows the system cannot work without: the one
// record of STPARAM, HKEXURL and FTPSRV with their defaults (when the table holds no live
// record), the exchange's price bands in SPREAD and the stock types in STTYPE (when the table
// holds no live row). Only the tables for which `wanted` (when given) is true are filled. A
// table file that is missing is created first from the global data dictionary (where the tables
// are declared when they are not yet). Each table is changed under its file lock; a second call
// changes nothing.
xbase::Status seedTables(const std::string& folder,
                         const std::function<bool(std::string_view table)>& wanted = {});

// One row of a table's first-start contents: field names with their values.
using SeedRow = std::vector<std::pair<const char*, xbase::Value>>;

// Opens the table of `decl` in `folder` shared with its indexes (made first from the global data
// dictionary when the file is missing) and appends `rows` under its file lock when the table
// holds no live record; a table with a live record is left as it is.
xbase::Status fillWhenEmpty(const std::string& folder, const xbase::TableDecl& decl,
                            const std::vector<SeedRow>& rows);

}  // namespace params
