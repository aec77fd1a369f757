#include "alerts/alert_tables.h"

namespace alerts {
namespace {

using xbase::FieldType;

xbase::FieldDescriptor field(const char* name, FieldType type, int width, int decimals = 0) {
  return xbase::FieldDescriptor{name, type, width, decimals, 0};
}
xbase::FieldDescriptor text(const char* name, int width) {
  return field(name, FieldType::kCharacter, width);
}
xbase::FieldDescriptor date(const char* name) {
  return field(name, FieldType::kDate, 8);
}

}  // namespace

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  xbase::TableDecl stalert;
  stalert.fileName = "STALERT";
  stalert.alias = "StAlert";
  stalert.fields = {field("StCode", FieldType::kNumeric, 5),
                    text("NeedComp", 1),
                    text("NeedPopup", 1),
                    date("LastRun"),
                    date("DateFm"),
                    date("DateTo"),
                    text("Operand", 2),
                    field("StPrice", FieldType::kNumeric, 7, 3),
                    text("Descript2", 55),
                    text("NeedSound", 1),
                    date("LastMatch")};
  stalert.indexes = {{"STALERT1", "str(StCode,5,0)", false, ""}};
  return dictionary.addMissing({stalert});
}

}  // namespace alerts
