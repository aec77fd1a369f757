#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace master {

// The stock master's tables.
//
// STMAST (alias "StMast"), one row per stock:
//   StCode N5 code, StEngName C20, StChiName C20 (Big5), Suggest N1 monitor level (0 none, 1 low
//   to 9 high), LotSize N6 board lot, TypeCode C3 (a STTYPE code or blank), NameStart D (the
//   current name holds from), WarExpiry D (warrant expiry), IsSsps C1 ("Y": in the short-selling
//   pilot scheme), IntAnnDate D and IntAnnDesc C46 (interim announcement), NoteStr C100.
//   STMAST1 str(StCode,5,0), the code order that every walk and seek of the system uses, and the
//   order in which the stock look-up "StMWin" opens; STMAST2 upper(StEngName) and STMAST3
//   StChiName, the name orders.
// B4NAME (alias "B4Name"), the names a stock carried before:
//   StCode N5, NameStart D (the name held from), StEngName C20, StChiName C20.
//   B4NAME1 str(StCode,5,0)+DESCEND(dtos(NameStart)): one stock's names together, newest first.
// MONLEV (alias "MonLev"), the monitor levels a stock may carry:
//   Suggest N1. MONLEV1 str(Suggest,1,0).
inline constexpr int kStCodeWidth = 5;
inline constexpr int kNameWidth = 20;
inline constexpr int kNoteWidth = 100;

// Declares STMAST, B4NAME and MONLEV; a table already declared is left as it is.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

// Gives MONLEV in `folder` the levels 0 to 9 when it holds no live row, under its file lock; a
// table that has rows is not touched, so a second call changes nothing. A missing table file is
// created first from the global data dictionary (where the tables are declared when they are not
// yet). Nothing is done when `wanted` is given and false for "MONLEV".
xbase::Status seedTables(const std::string& folder,
                         const std::function<bool(std::string_view table)>& wanted = {});

}  // namespace master
