/*
 * Builds the STM520 declaration in code, OutFile first, then Str01..Str08, then Select1..Select9,
 * and for seeding declares it before looking it up, so that find() has it.
 */
#include "devtools/devtool_tables.h"

#include <vector>

#include "params/param_tables.h"

namespace devtools {

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  using xbase::FieldType;
  xbase::TableDecl stm520;
  stm520.fileName = "STM520";
  stm520.alias = "Stm520";
  stm520.fields = {{"OutFile", FieldType::kCharacter, 50, 0, 0}};
  // The prefix "Str0" fits only one-digit numbers, so the count must stay at most 9.
  for (int i = 1; i <= 8; ++i) {
    stm520.fields.push_back({"Str0" + std::to_string(i), FieldType::kCharacter, 90, 0, 0});
  }
  for (int i = 1; i <= 9; ++i) {
    stm520.fields.push_back({"Select" + std::to_string(i), FieldType::kLogical, 1, 0, 0});
  }
  return dictionary.addMissing({stm520});
}

xbase::Status seedTables(const std::string& folder,
                         const std::function<bool(std::string_view table)>& wanted) {
  xbase::DataDictionary& dictionary = xbase::DataDictionary::global();
  if (xbase::Status s = registerTables(dictionary); !s.ok()) {
    return s;
  }
  // An empty `wanted` seeds the table; a given one can only skip it.
  if (wanted && !wanted("STM520")) {
    return xbase::Status::Ok();
  }
  // The one seed row sets Select1 to false.
  return params::fillWhenEmpty(folder, *dictionary.find("STM520"),
                               {params::SeedRow{{"Select1", false}}});
}

}  // namespace devtools
