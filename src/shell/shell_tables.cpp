/*
 * Declares the single-field RUNONCE table and seeds it with one "Y" record when it holds no live
 * record, creating a missing table file from the global dictionary first.
 */
#include "shell/shell_tables.h"

#include <filesystem>

#include "platform/xbase/file_names.h"
#include "platform/xbase/work_area.h"

namespace shell {

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  xbase::TableDecl runonce;
  runonce.fileName = kRunOnceTable;
  runonce.alias = "RunOnce";
  runonce.fields = {xbase::FieldDescriptor{"IsFirstRun", xbase::FieldType::kCharacter, 1, 0, 0}};
  return dictionary.addMissing({std::move(runonce)});
}

xbase::Status seedTables(const std::string& folder) {
  const std::string path = xbase::resolveFileName(folder + kRunOnceTable, ".DBF");
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (xbase::Status s = xbase::DataDictionary::global().create(folder, kRunOnceTable); !s.ok()) {
      return s;
    }
  }
  auto table = xbase::WorkArea::open(folder + kRunOnceTable, xbase::ShareMode::kShared);
  if (!table.ok()) {
    return table.status();
  }
  xbase::WorkArea& runonce = **table;
  // The file lock keeps two copies starting together from both appending to an empty table.
  if (xbase::Status s = runonce.lockFile(); !s.ok()) {
    return s;
  }
  // Only an empty table gets a record; a table with its record is left as it is.
  xbase::Status result = runonce.goTop();
  if (result.ok() && runonce.eof()) {
    result = runonce.append();
    if (result.ok()) {
      result = runonce.replace("IsFirstRun", std::string("Y"));
    }
    if (result.ok()) {
      result = runonce.commit();
    }
  }
  // Unlocks even after a failed step; result keeps the first failure.
  runonce.unlockFile();
  return result;
}

}  // namespace shell
