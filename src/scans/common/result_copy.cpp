#include "scans/common/result_copy.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "common/language.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/work_area.h"
#include "scans/common/scan_tables.h"

namespace scans {
namespace {

namespace fs = std::filesystem;
using namespace kit::literals;

// A file renamed into place, or removed when the copy is abandoned.
struct TempFile {
  std::string temp;
  std::string final;
};

void removeAll(const std::vector<TempFile>& files) {
  for (const TempFile& f : files) {
    std::error_code ignored;
    fs::remove(f.temp, ignored);
  }
}

bool failed(const std::vector<TempFile>& files, const std::string& target,
            const std::string& reason) {
  removeAll(files);
  kit::DBMSGERR(common::engChi("Cannot copy the result into " + target + " !",
                               "未能複製結果到 "_b5 + target + " !") +
                "//" + reason);
  return false;
}

}  // namespace

bool copyResultTable(const std::string& source, const std::string& target) {
  ScanTables held;
  if (!held.open(target, /*exclusive=*/true, {}, 1) ||
      !held.open(source, /*exclusive=*/true, {}, 1)) {
    return false;
  }
  const xbase::TableDecl* decl = xbase::DataDictionary::global().find(target);
  std::vector<TempFile> files;
  files.push_back({xbase::resolveFileName(target, ".TMP"), xbase::resolveFileName(target, ".DBF")});
  std::error_code ec;
  fs::copy_file(xbase::resolveFileName(source, ".DBF"), files[0].temp,
                fs::copy_options::overwrite_existing, ec);
  if (ec) {
    return failed(files, target, ec.message());
  }
  auto copy = xbase::WorkArea::open(files[0].temp, xbase::ShareMode::kExclusive);
  if (!copy.ok()) {
    return failed(files, target, copy.status().message());
  }
  if (decl != nullptr) {
    for (const xbase::IndexDecl& ix : decl->indexes) {
      TempFile f{xbase::resolveFileName(ix.name, ".TMP"), xbase::resolveFileName(ix.name, ".NTX")};
      files.push_back(f);
      if (xbase::Status s = (*copy)->createIndex(f.temp, ix.key, ix.unique); !s.ok()) {
        copy->reset();
        return failed(files, target, s.message());
      }
    }
  }
  if (xbase::Status s = (*copy)->sync(); !s.ok()) {
    copy->reset();
    return failed(files, target, s.message());
  }
  // The table first: from its rename on, the copy is the target, still held exclusively here,
  // so no other open reads it before its indexes stand beside it.
  for (const TempFile& f : files) {
    fs::rename(f.temp, f.final, ec);
    if (ec) {
      copy->reset();
      return failed(files, target, ec.message());
    }
  }
  // The new names on the disk too, before the copy counts as done.
  const fs::path folder = fs::path(files[0].final).parent_path();
  if (xbase::Status s = xbase::syncFolder(folder.empty() ? "." : folder.string()); !s.ok()) {
    copy->reset();
    return failed(files, target, s.message());  // the files are in place; nothing to remove
  }
  copy->reset();
  held.close();
  return true;
}

}  // namespace scans
