/*
 * Declares PRN620 and PRN621 with their fields and one order each, and passes them to the data
 * dictionary's addMissing.
 */
#include "scans/trade_type/trade_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "scans/common/result_table.h"

namespace scans::trade_type {

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  std::vector<xbase::TableDecl> tables;
  tables.push_back(
      resultTable("PRN620",
                  {numberField("StCode", 5), textField("StEngName", 20), textField("StChiName", 20),
                   dateField("TxDate"), numberField("Seq2", 4), numberField("ShaTrade", 12),
                   numberField("StPrice", 7, 3), numberField("DlyClo", 7, 3),
                   numberField("TurnOver", 12), textField("AmPm", 2), textField("TxType", 1)},
                  {{"PRN6201", "str(StCode,5,0)+DESCEND(dtos(TxDate))+str(Seq2,4,0)", false, ""}}));
  tables.push_back(resultTable(
      "PRN621", {numberField("StCode", 5), textField("StEngName", 20), textField("StChiName", 20)},
      {{"PRN6211", "str(StCode,5,0)", false, ""}}));
  return dictionary.addMissing(std::move(tables));
}

}  // namespace scans::trade_type
