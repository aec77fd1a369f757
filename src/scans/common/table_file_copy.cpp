/*
 * Copies one table's .DBF file over another's through a temporary file beside the target, then
 * renames it into place. Any failure is shown in an error box; no index file is touched.
 */
#include "scans/common/table_file_copy.h"

#include <filesystem>
#include <system_error>

#include "platform/kit/kit_calls.h"
#include "platform/xbase/file_names.h"

namespace scans {

bool copyTableFile(const std::string& source, const std::string& target) {
  namespace fs = std::filesystem;
  const fs::path from = xbase::resolveFileName(source, ".DBF");
  const fs::path to = xbase::resolveFileName(target, ".DBF");
  // The temporary name is the target's whole file name plus ".TMP", as in "PRN602.DBF.TMP".
  fs::path temp = to;
  temp += ".TMP";
  std::error_code ec;
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    fs::rename(temp, to, ec);
  }
  if (ec) {
    const std::string reason = ec.message();
    // The reason is kept first because the removal reuses ec, and an error from the removal itself
    // is ignored.
    fs::remove(temp, ec);
    kit::DBMSGERR("Copy " + from.filename().string() + " to " + to.filename().string() + ": " +
                  reason);
    return false;
  }
  return true;
}

}  // namespace scans
