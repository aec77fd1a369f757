/*
 * Declares the four result tables the listing scans write and their browsers read. Each is built
 * by resultTable from its fields and, where a browse order is needed, one index given by name and
 * key expression. All four go to the data dictionary in one addMissing call.
 */
#include "scans/listings/listing_tables.h"

#include <utility>
#include <vector>

#include "scans/common/result_table.h"

namespace scans::listings {

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  std::vector<xbase::TableDecl> tables;
  // str(StCode,5,0) right-aligns the code in five characters, so code 5 sorts as "    5", before "
  // 12".
  tables.push_back(
      resultTable("PRN614",
                  {numberField("StCode", 5), textField("StChiName", 20), textField("StEngName", 20),
                   dateField("NameStart"), textField("StEngName2", 20)},
                  {{"PRN6141", "str(StCode,5,0)", false, ""}}));
  // DESCEND on the one-digit level reverses its order, so level 9 rows come before level 1; the
  // code then orders rows of equal level.
  tables.push_back(
      resultTable("PRN617",
                  {numberField("StCode", 5), textField("StChiName", 20), textField("StEngName", 20),
                   numberField("Suggest", 1), textField("TypeCode", 3)},
                  {{"PRN6171", "DESCEND(str(Suggest,1,0))+str(StCode,5,0)", false, ""}}));
  // With no index, rows are read in the order they are appended, and SUMDBF relies on that for its
  // most-days-first order.
  tables.push_back(resultTable(
      "PRN618",
      {numberField("StCode", 5), dateField("TxDate"), textField("StName", 20),
       numberField("DlyClo", 7, 3), numberField("BidClo", 7, 3), numberField("AskClo", 7, 3),
       numberField("ShaTrade", 12), numberField("TotalDay", 8), textField("Descript2", 55)}));
  // dtos gives the date as YYYYMMDD text, so the key sorts by date first and then by code.
  tables.push_back(resultTable("PRN642",
                               {numberField("StCode", 5), dateField("IntAnnDate"),
                                textField("IntAnnDesc", 46), textField("StName", 20)},
                               {{"PRN6421", "dtos(IntAnnDate)+str(StCode,5,0)", false, ""}}));
  return dictionary.addMissing(std::move(tables));
}

}  // namespace scans::listings
