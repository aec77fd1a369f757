/*
 * Declares the mover result tables for the data dictionary: three field lists, one per structure,
 * feed eleven declarations, each using its file name as its table name too.
 */
#include "scans/movers/mover_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "master/table_fields.h"

namespace scans::movers {
namespace {

using master::dateField;
using master::field;
using master::numberField;
using master::textField;
using xbase::FieldType;

xbase::TableDecl table(const std::string& file, std::vector<xbase::FieldDescriptor> fields,
                       std::vector<xbase::IndexDecl> indexes = {}) {
  return master::tableDecl(file, file, std::move(fields), std::move(indexes));
}

std::vector<xbase::FieldDescriptor> prn602Fields() {
  return {numberField("StCode", 5),    numberField("Seq", 4),       textField("StEngName", 20),
          textField("StChiName", 20),  textField("Descript", 20),   numberField("Percent", 8, 2),
          numberField("PreClo", 8, 3), numberField("DlyClo", 8, 3), numberField("ShaTrade", 12),
          numberField("TurnOver", 12), dateField("TxDate")};
}

std::vector<xbase::FieldDescriptor> prn604Fields() {
  return {numberField("StCode", 5),  textField("StEngName", 20),  textField("StChiName", 20),
          textField("MoveDesc", 21), dateField("EndDate"),        numberField("TotalDay", 3),
          numberField("ActDay", 3),  numberField("Percent", 6, 2)};
}

std::vector<xbase::FieldDescriptor> prn610Fields() {
  return {
      numberField("StCode", 5),     numberField("Seq", 4),          textField("StEngName", 20),
      textField("StChiName", 20),   textField("Descript", 32),      dateField("TxDate"),
      numberField("BackDay", 3),    numberField("Percent2", 12, 2), numberField("Percent", 12, 2),
      numberField("PreClo", 8, 3),  numberField("DlyClo", 8, 3),    numberField("ShaTrade", 12),
      numberField("PShaTrade", 12), dateField("PreTxDate")};
}

}  // namespace

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  std::vector<xbase::TableDecl> tables;
  // Each way letter gives one PRN602 and one PRN604 table without an index, such as PRN602A and
  // PRN604A; the field lists are built fresh for every table.
  for (const char* way : {"A", "B", "C", "D"}) {
    tables.push_back(table(std::string("PRN602") + way, prn602Fields()));
    tables.push_back(table(std::string("PRN604") + way, prn604Fields()));
  }
  // Only the copies PRN602 and PRN604 get an index. str(Seq,4,0) pads the rank to four characters
  // so that text order matches number order, putting 9 before 10.
  tables.push_back(table("PRN602", prn602Fields(), {{"PRN6021", "str(Seq,4,0)", false, ""}}));
  tables.push_back(table("PRN604", prn604Fields(), {{"PRN6041", "str(StCode,5,0)", false, ""}}));
  tables.push_back(table("PRN610", prn610Fields()));
  // All eleven declarations go to addMissing at once, and its status is returned as is.
  return dictionary.addMissing(std::move(tables));
}

}  // namespace scans::movers
