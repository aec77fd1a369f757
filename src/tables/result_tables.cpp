#include "tables/result_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "master/table_fields.h"

namespace tables {
namespace {

using master::dateField;
using master::field;
using xbase::FieldType;

xbase::FieldDescriptor number(const char* name, int width, int decimals = 0) {
  return field(name, FieldType::kNumeric, width, decimals);
}
xbase::FieldDescriptor text(const char* name, int width) {
  return field(name, FieldType::kCharacter, width);
}

xbase::TableDecl table(const char* name, std::vector<xbase::FieldDescriptor> fields,
                       std::vector<xbase::IndexDecl> indexes) {
  return master::tableDecl(name, name, std::move(fields), std::move(indexes));
}

// The value fields are as wide as the HSINDEX fields they copy.
xbase::TableDecl prn110() {
  return table(
      "PRN110",
      {dateField("TxDate"), number("DlyHsi", 8, 2), number("TurnOver", 12), number("ShaTrade", 12),
       number("NoOfDeal", 7), dateField("FmDate"), dateField("ToDate")},
      {{"PRN1101", "dtos(TxDate)", false, ""}});
}

// The copied fields are as wide as those of SHORTSL and HSINDEX. A computed percentage has room
// for any ratio the sources can give (a short count above the day's shares traded included):
// seven whole digits.
xbase::TableDecl prn112() {
  return table(
      "PRN112", {number("StCode", 5),         text("StName", 20),         dateField("TxDate"),
                 number("ShortSha", 12),      number("ShortTurn", 12),    number("ShaTrade", 12),
                 number("TurnOver", 12),      number("ThisToPcn", 6, 2),  number("AllToPcn", 11, 3),
                 number("ThisShaPcn", 10, 2), number("AllShaPcn", 11, 3), number("DlyHsi", 8, 2),
                 number("AllTotSha", 12),     number("AllTotTurn", 12),   number("DlyHigh", 7, 3),
                 number("DlyLow", 7, 3),      number("DlyClo", 7, 3),     number("PreClo", 7, 3),
                 dateField("FmDate"),         dateField("ToDate")},
      {{"PRN1121", "dtos(TxDate)+str(StCode,5,0)", false, ""},
       {"PRN1122", "dtos(TxDate)+DESCEND(str(ThisToPcn,6,2))+str(StCode,5,0)", false, ""},
       {"PRN1123", "dtos(TxDate)+DESCEND(str(AllToPcn,11,3))+str(StCode,5,0)", false, ""}});
}

xbase::TableDecl prn635() {
  return table("PRN635",
               {number("StCode", 5), text("StChiName", 20), text("StEngName", 20),
                text("Descript2", 55), field("DescMemo", FieldType::kMemo, 10)},
               {{"PRN6351", "str(StCode,5,0)", false, ""}});
}

xbase::TableDecl prn639() {
  return table("PRN639",
               {number("StCode", 5), text("StChiName", 20), text("StEngName", 20),
                dateField("NameStart"), text("Descript", 30)},
               {{"PRN6391", "str(StCode,5,0)+dtos(NameStart)", false, ""}});
}

}  // namespace

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  return dictionary.addMissing({prn110(), prn112(), prn635(), prn639()});
}

}  // namespace tables
