#include "devtools/output_file.h"

#include <filesystem>

#include "common/language.h"
#include "platform/kit/table_open.h"
#include "platform/text/big5.h"
#include "platform/xbase/workspace.h"

namespace devtools {
namespace {

namespace fs = std::filesystem;
using namespace kit::literals;

// `path` lies in `folder` or in a folder below it (both as the file system resolves them).
bool inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path where = fs::weakly_canonical(fs::absolute(path, ec).parent_path(), ec);
  const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) {
    return false;
  }
  const fs::path rel = where.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

bool heldOpen(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    return false;  // a file not there is no file in use
  }
  for (const std::string& open : xbase::Workspace::active().openFiles()) {
    if (fs::equivalent(path, open, ec)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string refusedOutput(const std::string& file) {
  if (file.empty()) {
    return {};  // no name: its creation fails and says so
  }
  const std::string& tables = kit::tableFolder();
  if (!tables.empty() && inside(file, tables)) {
    return common::engChi("Output file may not be in the table folder: ",
                          "輸出檔不可放在資料表的資料夾: "_b5) +
           file;
  }
  if (heldOpen(file)) {
    return common::engChi("Output file is in use by the program: ", "輸出檔正被程式使用中: "_b5) +
           file;
  }
  return {};
}

}  // namespace devtools
