/*
 * Declares the PRN640 and PRN625 result tables, with their fields and one index each, and hands
 * both to the data dictionary.
 */
#include "scans/ma_crossover/crossover_tables.h"

#include "master/table_fields.h"

namespace scans::ma_crossover {

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  using master::dateField;
  using master::field;
  using xbase::FieldType;
  // Shorthand for a numeric field of the given width and decimals.
  auto number = [](const char* name, int width, int decimals) {
    return field(name, FieldType::kNumeric, width, decimals);
  };
  xbase::TableDecl t;
  t.fileName = "PRN640";
  t.alias = "PRN640";
  t.fields = {number("StCode", 5, 0),   field("StName", FieldType::kCharacter, 20),
              dateField("TxDate"),      number("DlyClo", 9, 3),
              number("Ma1Val", 9, 3),   number("Ma2Val", 9, 3),
              number("Ma3Val", 9, 3),   number("Col1Pcn", 12, 4),
              number("Col2Pcn", 12, 4), number("Col3Pcn", 12, 4),
              number("TagTag", 1, 0)};
  // For example, stock 42 gives "   42" plus the descending text of the date, so a stock's rows
  // sort together with the newest day first.
  t.indexes = {{"PRN6401", "str(StCode,5,0)+DESCEND(dtos(TxDate))", false, ""}};
  xbase::TableDecl scanning;
  scanning.fileName = "PRN625";
  scanning.alias = "PRN625";
  scanning.fields = {number("StCode", 5, 0), field("StName", FieldType::kCharacter, 20),
                     number("DlyClo", 9, 3), number("ShaTrade", 12, 0),
                     field("Descript2", FieldType::kCharacter, 55)};
  // PRN625 is ordered by stock code alone.
  scanning.indexes = {{"PRN6251", "str(StCode,5,0)", false, ""}};
  return dictionary.addMissing({t, scanning});
}

}  // namespace scans::ma_crossover
