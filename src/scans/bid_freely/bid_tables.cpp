/*
 * Declares PRN623, the output table of the Bid Freely scan, with its ten fields and its one index
 * PRN6231, and adds it to the data dictionary.
 */
#include "scans/bid_freely/bid_tables.h"

#include "master/table_fields.h"

namespace scans::bid_freely {

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  using master::dateField;
  using master::field;
  using xbase::FieldType;
  // Shorthand for numeric fields; the width counts the decimal point and the decimals, as N9.3.
  auto number = [](const char* name, int width, int decimals) {
    return field(name, FieldType::kNumeric, width, decimals);
  };
  xbase::TableDecl t;
  t.fileName = "PRN623";
  t.alias = "PRN623";
  t.fields = {number("StCode", 5, 0),
              dateField("TxDate"),
              field("StName", FieldType::kCharacter, 20),
              number("DlyClo", 9, 3),
              number("BidClo", 9, 3),
              number("AskClo", 9, 3),
              number("Percent2", 12, 4),
              number("TotalDay", 9, 0),
              number("ShaTrade", 12, 0),
              field("Descript2", FieldType::kCharacter, 55)};
  t.indexes = {
      {"PRN6231", "descend(str(TotalDay,9,0))+str(StCode,5,0)+descend(dtos(TxDate))", false, ""}};
  return dictionary.addMissing({t});
}

}  // namespace scans::bid_freely
