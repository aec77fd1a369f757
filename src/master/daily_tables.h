#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace master {

// The daily tables, shared by the download, the imports, the chart, the scans and the editors.
// Prices are N7,3 (up to 999.999), shares and dollar amounts N12,0, percentages N6,2 (up to
// 999.99), index points N8,2, as the daily data files carry them.
//
// DLYSUMY (alias "DlySumy"), one row per stock and trading day:
//   StCode2 C7 (the scrambled stock code), TxDate D, IsSuspend C1 ("Y": suspended that day),
//   BidClo, AskClo, DlyLow, DlyHigh, DlyClo, PreClo N7,3, ShaTrade N12, TurnOver N12.
//   DLYSUMY1 StCode2+DESCEND(dtos(TxDate)): one stock's days together, newest first.
// DLYDETL (alias "DlyDetl"), one row per deal:
//   StCode2 C7, TxDate D, Seq2 N4 (the deal's number within the stock and day), ShaTrade N12,
//   StPrice N7,3, TurnOver N12, AmPm C2 ("bf", "am", "pm", "af"), TxType C1 (blank: ordinary).
//   DLYDETL1 StCode2+DESCEND(dtos(TxDate))+str(Seq2,4,0): newest day first, deals ascending.
// DLYNEWS (alias "DlyNews"), news of a stock for a date or a date range:
//   StCode N5, TxDate D (from), NewsSeq C5 (the item within its stock and date, "hh:mm" or
//   blank), TxDateTo D (to, may be empty), NewsDesc M (the text).
//   DLYNEWS1 str(StCode,5,0)+DESCEND(dtos(TxDate))+DESCEND(NewsSeq).
// HSINDEX (alias "HsIndex"), one market row per trading day:
//   TxDate D, DlyHsi N8,2 (index close), PreHsi N8,2, TurnOver N12, ShaTrade N12, NoOfDeal N7,
//   ShortTurn N12 (short-selling turnover), Percent N6,2 (of the market turnover), then the
//   market breadth of the five price bands: Up01Tot-Up05Tot and Dn01Tot-Dn05Tot N5 (stocks that
//   rose, fell), Up01Pcn-Up05Pcn and Dn01Pcn-Dn05Pcn N6,2, UpAllPcn and DnAllPcn N6,2.
//   HSINDEX1 DESCEND(dtos(TxDate)): newest day first.
// SHORTSL (alias "ShortSl"), short selling per stock and trading day:
//   StCode N5, TxDate D, ShortSha N12, ShortTurn N12, ShaTrade N12, TurnOver N12, Percent N6,2
//   (of the stock's turnover), DlyHigh, DlyLow, DlyClo, PreClo N7,3.
//   SHORTSL1 str(StCode,5,0)+DESCEND(dtos(TxDate)); SHORTSL2 DESCEND(dtos(TxDate))+
//   str(StCode,5,0): one day's stocks together, newest day first.
inline constexpr int kStCode2Width = 7;

// Declares DLYSUMY, DLYDETL, DLYNEWS, HSINDEX and SHORTSL; a table already declared is left as
// it is.
xbase::Status registerDailyTables(xbase::DataDictionary& dictionary);

}  // namespace master
