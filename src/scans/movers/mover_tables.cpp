#include "scans/movers/mover_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "master/table_fields.h"

namespace scans::movers {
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

xbase::TableDecl table(std::string file, std::vector<xbase::FieldDescriptor> fields,
                       std::vector<xbase::IndexDecl> indexes = {}) {
  xbase::TableDecl t;
  t.fileName = file;
  t.alias = std::move(file);
  t.fields = std::move(fields);
  t.indexes = std::move(indexes);
  return t;
}

std::vector<xbase::FieldDescriptor> prn602Fields() {
  return {number("StCode", 5),    number("Seq", 4),       text("StEngName", 20),
          text("StChiName", 20),  text("Descript", 20),   number("Percent", 8, 2),
          number("PreClo", 8, 3), number("DlyClo", 8, 3), number("ShaTrade", 12),
          number("TurnOver", 12), dateField("TxDate")};
}

std::vector<xbase::FieldDescriptor> prn604Fields() {
  return {number("StCode", 5),  text("StEngName", 20),  text("StChiName", 20),
          text("MoveDesc", 21), dateField("EndDate"),   number("TotalDay", 3),
          number("ActDay", 3),  number("Percent", 6, 2)};
}

std::vector<xbase::FieldDescriptor> prn610Fields() {
  return {number("StCode", 5),     number("Seq", 4),          text("StEngName", 20),
          text("StChiName", 20),   text("Descript", 32),      dateField("TxDate"),
          number("BackDay", 3),    number("Percent2", 12, 2), number("Percent", 12, 2),
          number("PreClo", 8, 3),  number("DlyClo", 8, 3),    number("ShaTrade", 12),
          number("PShaTrade", 12), dateField("PreTxDate")};
}

}  // namespace

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  std::vector<xbase::TableDecl> tables;
  for (const char* way : {"A", "B", "C", "D"}) {
    tables.push_back(table(std::string("PRN602") + way, prn602Fields()));
    tables.push_back(table(std::string("PRN604") + way, prn604Fields()));
  }
  tables.push_back(table("PRN602", prn602Fields(), {{"PRN6021", "str(Seq,4,0)", false, ""}}));
  tables.push_back(table("PRN604", prn604Fields(), {{"PRN6041", "str(StCode,5,0)", false, ""}}));
  tables.push_back(table("PRN610", prn610Fields()));
  return dictionary.addMissing(std::move(tables));
}

}  // namespace scans::movers
