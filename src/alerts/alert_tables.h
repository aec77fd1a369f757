#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace alerts {

// STALERT (alias StAlert), the price alerts, one row per alert, several per stock:
//   StCode N5 stock code, NeedComp C1 ("Y": compared), NeedPopup C1 ("Y": a match is told),
//   LastRun D (trade date of the last comparison), DateFm D and DateTo D (the trade dates on
//   which the alert is active; empty: no bound), Operand C2 ("<", "<=", "=", "=>", ">" or "<>",
//   left-aligned), StPrice N7.3 target price, Descript2 C55 remarks, NeedSound C1 ("1".."9"
//   tone pairs on a match, blank: silent), LastMatch D (trade date of the match; set: the alert
//   is not compared again).
//   STALERT1 str(StCode,5,0).
// Declares it in `dictionary`; a table already declared there is left as it is.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace alerts
