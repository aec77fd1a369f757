/*
 * Declares the PRN630 result table of the Period Highest or Lowest scan to the data dictionary,
 * giving its five fields and one index on the stock code.
 */
#include "scans/period_high_low/period_tables.h"

#include "master/table_fields.h"

namespace scans::period_high_low {

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  using master::field;
  using xbase::FieldType;
  xbase::TableDecl t;
  t.fileName = "PRN630";
  t.alias = "PRN630";
  t.fields = {
      field("StCode", FieldType::kNumeric, 5, 0), field("StChiName", FieldType::kCharacter, 20),
      field("StEngName", FieldType::kCharacter, 20), field("TreeType", FieldType::kCharacter, 1),
      field("Descript2", FieldType::kCharacter, 70)};
  // The code is keyed as five right-aligned digits, so for non-negative codes the text order of
  // the index follows the numeric order.
  t.indexes = {{"PRN6301", "str(StCode,5,0)", false, ""}};
  return dictionary.addMissing({t});
}

}  // namespace scans::period_high_low
