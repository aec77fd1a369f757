/*
 * Declares the STALERT price alert table, alias StAlert, in the data dictionary with its eleven
 * fields and one index.
 */
#include "alerts/alert_tables.h"

#include "master/table_fields.h"

namespace alerts {
using master::dateField;
using master::numberField;
using master::textField;

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  xbase::TableDecl stalert;
  stalert.fileName = "STALERT";
  stalert.alias = "StAlert";
  stalert.fields = {
      numberField("StCode", 5),  textField("NeedComp", 1),     textField("NeedPopup", 1),
      dateField("LastRun"),      dateField("DateFm"),          dateField("DateTo"),
      textField("Operand", 2),   numberField("StPrice", 7, 3), textField("Descript2", 55),
      textField("NeedSound", 1), dateField("LastMatch")};
  // The key is StCode written as a five-character string, the same width as its N5 field.
  stalert.indexes = {{"STALERT1", "str(StCode,5,0)", false, ""}};
  return dictionary.addMissing({stalert});
}

}  // namespace alerts
