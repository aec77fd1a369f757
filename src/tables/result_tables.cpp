/*
 * Declares the four work and result tables as xbase table declarations, each with its fields and
 * index keys, and registers them in the data dictionary in one call. Each declaration is built by
 * a private function that passes its name through table().
 */
#include "tables/result_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "master/table_fields.h"

namespace tables {
namespace {

using master::dateField;
using master::field;
using master::numberField;
using master::textField;
using xbase::FieldType;

// Passes the one name as both of tableDecl's first two arguments, so every table here is declared
// under a single name such as PRN112.
xbase::TableDecl table(const char* name, std::vector<xbase::FieldDescriptor> fields,
                       std::vector<xbase::IndexDecl> indexes) {
  return master::tableDecl(name, name, std::move(fields), std::move(indexes));
}

// The value fields are as wide as the HSINDEX fields they copy.
xbase::TableDecl prn110() {
  return table("PRN110",
               {dateField("TxDate"), numberField("DlyHsi", 8, 2), numberField("TurnOver", 12),
                numberField("ShaTrade", 12), numberField("NoOfDeal", 7), dateField("FmDate"),
                dateField("ToDate")},
               {{"PRN1101", "dtos(TxDate)", false, ""}});
}

// The copied fields are as wide as those of SHORTSL and HSINDEX. A computed percentage has room
// for any ratio the sources can give (a short count above the day's shares traded included):
// seven whole digits.
xbase::TableDecl prn112() {
  // The DESCEND key parts of PRN1122 and PRN1123 use the same width and decimals as ThisToPcn
  // (6,2) and AllToPcn (11,3), so each key part has a fixed length and the stock code after it
  // lines up in every key.
  return table(
      "PRN112",
      {numberField("StCode", 5),
       textField("StName", 20),
       dateField("TxDate"),
       numberField("ShortSha", 12),
       numberField("ShortTurn", 12),
       numberField("ShaTrade", 12),
       numberField("TurnOver", 12),
       numberField("ThisToPcn", 6, 2),
       numberField("AllToPcn", 11, 3),
       numberField("ThisShaPcn", 10, 2),
       numberField("AllShaPcn", 11, 3),
       numberField("DlyHsi", 8, 2),
       numberField("AllTotSha", 12),
       numberField("AllTotTurn", 12),
       numberField("DlyHigh", 7, 3),
       numberField("DlyLow", 7, 3),
       numberField("DlyClo", 7, 3),
       numberField("PreClo", 7, 3),
       dateField("FmDate"),
       dateField("ToDate")},
      {{"PRN1121", "dtos(TxDate)+str(StCode,5,0)", false, ""},
       {"PRN1122", "dtos(TxDate)+DESCEND(str(ThisToPcn,6,2))+str(StCode,5,0)", false, ""},
       {"PRN1123", "dtos(TxDate)+DESCEND(str(AllToPcn,11,3))+str(StCode,5,0)", false, ""}});
}

xbase::TableDecl prn635() {
  return table("PRN635",
               {numberField("StCode", 5), textField("StChiName", 20), textField("StEngName", 20),
                textField("Descript2", 55), field("DescMemo", FieldType::kMemo, 10)},
               {{"PRN6351", "str(StCode,5,0)", false, ""}});
}

// The key keeps a stock's names together and orders them by start date, oldest first, because dtos
// text sorts the way the date does.
xbase::TableDecl prn639() {
  return table("PRN639",
               {numberField("StCode", 5), textField("StChiName", 20), textField("StEngName", 20),
                dateField("NameStart"), textField("Descript", 30)},
               {{"PRN6391", "str(StCode,5,0)+dtos(NameStart)", false, ""}});
}

}  // namespace

// All four declarations go to addMissing in one list, and its status is returned unchanged.
xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  return dictionary.addMissing({prn110(), prn112(), prn635(), prn639()});
}

}  // namespace tables
