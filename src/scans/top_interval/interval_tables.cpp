/*
 * Declares the PRN636 result table of Top Interval to the data dictionary, with its eight fields
 * and one index.
 */
#include "scans/top_interval/interval_tables.h"

#include "master/table_fields.h"

namespace scans::top_interval {

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  using master::dateField;
  using master::field;
  using xbase::FieldType;
  xbase::TableDecl t;
  t.fileName = "PRN636";
  t.alias = "PRN636";
  t.fields = {field("StCode", FieldType::kNumeric, 5, 0),
              field("StName", FieldType::kCharacter, 20),
              field("Percent2", FieldType::kNumeric, 14, 4),
              dateField("LoDate"),
              dateField("HiDate"),
              field("LoPrice", FieldType::kNumeric, 9, 3),
              field("HiPrice", FieldType::kNumeric, 9, 3),
              field("Descript2", FieldType::kCharacter, 55)};
  // The key keeps only the whole part of Percent2, ten wide, in descending order, followed by the
  // code. Percentages that reduce to the same whole number are therefore ordered by code.
  t.indexes = {{"PRN6361", "descend(str(Percent2,10,0))+str(StCode,5,0)", false, ""}};
  return dictionary.addMissing({t});
}

}  // namespace scans::top_interval
