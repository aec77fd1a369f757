#include "utilities/utility_tables.h"

#include <vector>

#include "params/param_tables.h"
#include "utilities/batch_runner.h"

namespace utilities {
namespace {

using xbase::FieldType;

xbase::FieldDescriptor text(const char* name, int width) {
  return xbase::FieldDescriptor{name, FieldType::kCharacter, width, 0, 0};
}

std::vector<xbase::TableDecl> declarations() {
  xbase::TableDecl batrun;
  batrun.fileName = "BATRUN";
  batrun.alias = "BatRun";
  batrun.fields = {text("FuncName", 12), text("FuncDesc", 30), text("FuncDesc2", 30),
                   text("NeedRun", 1),   text("TimeFm", 5),    text("TimeTo", 5)};

  xbase::TableDecl notestb;
  notestb.fileName = "NOTESTB";
  notestb.alias = "NotesTb";
  notestb.fields = {xbase::FieldDescriptor{"NoteDate", FieldType::kDate, 8, 0, 0},
                    text("NoteTime", 8), text("NoteDesc", 60),
                    xbase::FieldDescriptor{"NoteRemark", FieldType::kMemo, 10, 0, 0}};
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
  if (xbase::Status s = registerTables(dictionary); !s.ok()) {
    return s;
  }
  if (wanted && !wanted("BATRUN")) {
    return xbase::Status::Ok();
  }
  std::vector<params::SeedRow> rows;
  for (const BatchName& name : batchNames()) {
    rows.push_back({{"FuncName", name.name},
                    {"FuncDesc", name.description},
                    {"FuncDesc2", name.description2},
                    {"NeedRun", " "}});
  }
  return params::fillWhenEmpty(folder, *dictionary.find("BATRUN"), rows);
}

}  // namespace utilities
