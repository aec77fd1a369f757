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

// A file renamed into place, or removed when the copy is abandoned; `aside` is where the file
// it replaces waits until the new one stands.
struct TempFile {
  std::string temp;
  std::string final;
  std::string aside;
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

// Puts the new files in place of the old ones as one step: every old file (table and indexes)
// is first moved aside, then each new file renamed to its name, then the old files removed.
// When a rename fails, the new files already placed go back to their temporary names and the
// old ones back to theirs, so the target is left as it was. The reason, or empty.
std::string replaceFiles(const std::vector<TempFile>& files) {
  std::error_code ec;
  std::vector<bool> movedAside(files.size(), false);
  size_t placed = 0;
  std::string reason;
  for (size_t i = 0; i < files.size() && reason.empty(); ++i) {
    const TempFile& f = files[i];
    if (!fs::exists(f.final, ec)) {
      continue;
    }
    fs::rename(f.final, f.aside, ec);
    if (ec) {
      reason = f.final + ": " + ec.message();
    } else {
      movedAside[i] = true;
    }
  }
  if (reason.empty()) {
    for (; placed < files.size(); ++placed) {
      if (fs::rename(files[placed].temp, files[placed].final, ec); ec) {
        reason = files[placed].final + ": " + ec.message();
        break;
      }
    }
  }
  std::error_code ignored;
  if (reason.empty()) {
    for (size_t i = 0; i < files.size(); ++i) {
      if (movedAside[i]) {
        fs::remove(files[i].aside, ignored);
      }
    }
    return reason;
  }
  for (size_t i = 0; i < placed; ++i) {
    fs::rename(files[i].final, files[i].temp, ignored);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (movedAside[i]) {
      fs::rename(files[i].aside, files[i].final, ignored);
    }
  }
  return reason;
}

}  // namespace

bool copyResultTable(const std::string& source, const std::string& target) {
  ScanTables held;
  if (!held.open(target, /*exclusive=*/true, {}, 1) ||
      !held.open(source, /*exclusive=*/true, {}, 1)) {
    return false;
  }
  const xbase::TableDecl* decl = xbase::DataDictionary::global().find(target);
  auto tempFile = [](const std::string& name, const char* ext) {
    return TempFile{xbase::resolveFileName(name, ".TMP"), xbase::resolveFileName(name, ext),
                    xbase::resolveFileName(name, ".OLD")};
  };
  std::vector<TempFile> files;
  files.push_back(tempFile(target, ".DBF"));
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
      const TempFile f = tempFile(ix.name, ".NTX");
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
  // The copy is still held exclusively here while it takes the target's name, so no other open
  // reads it before its indexes stand beside it.
  if (std::string reason = replaceFiles(files); !reason.empty()) {
    copy->reset();
    return failed(files, target, reason);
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
