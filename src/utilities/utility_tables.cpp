/*
 * Declares the BATRUN and NOTESTB tables in a data dictionary, and can seed BATRUN in a folder
 * with one switched-off row per batch process name.
 */
#include "utilities/utility_tables.h"

#include <vector>

#include "master/table_fields.h"
#include "params/param_tables.h"
#include "utilities/batch_runner.h"

namespace utilities {
namespace {

using master::dateField;
using master::field;
using master::textField;
using xbase::FieldType;

// BATRUN gets no index, and NOTESTB gets one.
std::vector<xbase::TableDecl> declarations() {
  xbase::TableDecl batrun;
  batrun.fileName = "BATRUN";
  batrun.alias = "BatRun";
  batrun.fields = {textField("FuncName", 12), textField("FuncDesc", 30), textField("FuncDesc2", 30),
                   textField("NeedRun", 1),   textField("TimeFm", 5),    textField("TimeTo", 5)};

  xbase::TableDecl notestb;
  notestb.fileName = "NOTESTB";
  notestb.alias = "NotesTb";
  notestb.fields = {dateField("NoteDate"), textField("NoteTime", 8), textField("NoteDesc", 60),
                    field("NoteRemark", FieldType::kMemo, 10)};
  // Both parts are descending, so the newest date comes first and, within a date, the latest time.
  notestb.indexes = {{"NOTESTB1", "DESCEND(dtos(NoteDate))+DESCEND(NoteTime)", false, ""}};
  return {batrun, notestb};
}

}  // namespace

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  return dictionary.addMissing(declarations());
}

xbase::Status seedTables(const std::string& folder,
                         const std::function<bool(std::string_view table)>& wanted) {
  xbase::DataDictionary& dictionary = xbase::DataDictionary::global();
  // Registration comes first so that the dictionary holds BATRUN for the find below. A failure
  // returns before any seeding.
  if (xbase::Status s = registerTables(dictionary); !s.ok()) {
    return s;
  }
  // An empty wanted function means every table is wanted.
  if (wanted && !wanted("BATRUN")) {
    return xbase::Status::Ok();
  }
  std::vector<params::SeedRow> rows;
  // TimeFm and TimeTo are not given, so the seeded rows have no time window.
  for (const BatchName& name : batchNames()) {
    rows.push_back({{"FuncName", name.name},
                    {"FuncDesc", name.description},
                    {"FuncDesc2", name.description2},
                    {"NeedRun", " "}});
  }
  // The find is dereferenced without a check; it relies on the successful registration above.
  return params::fillWhenEmpty(folder, *dictionary.find("BATRUN"), rows);
}

}  // namespace utilities
