/*
 * Declares DEVMISS, the table that the individual missing-data check fills and its browse lists:
 * five fields and one index over stock and date.
 */
#include "checks/check_tables.h"

namespace checks {

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  using xbase::FieldType;
  xbase::TableDecl devmiss;
  devmiss.fileName = "DEVMISS";
  devmiss.alias = "DevMiss";
  devmiss.fields = {{"StCode", FieldType::kNumeric, 5, 0, 0},
                    {"MissDate", FieldType::kDate, 8, 0, 0},
                    {"StChiName", FieldType::kCharacter, 20, 0, 0},
                    {"StEngName", FieldType::kCharacter, 20, 0, 0},
                    {"TypeCode", FieldType::kCharacter, 3, 0, 0}};
  // str(StCode,5,0) pads the code to five characters, so the text key sorts codes numerically; for
  // example, 5 becomes "    5", which sorts ahead of "  700".
  devmiss.indexes = {{"DEVMISS1", "str(StCode,5,0)+dtos(MissDate)", false, ""}};
  return dictionary.addMissing({devmiss});
}

}  // namespace checks
