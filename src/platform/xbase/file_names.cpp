/*
 * Maps table and index names onto files whose on-disk names may differ in letter case.
 * resolveFileName adds a default extension, tries the upper-case spelling and then scans the
 * folder for a case-insensitive match; memoFileFor and aliasFromFileName derive related names from
 * a table path.
 */
#include "platform/xbase/file_names.h"

#include <algorithm>
#include <filesystem>

namespace xbase {
namespace fs = std::filesystem;

std::string toUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  // Sizes are compared first, so strings of different lengths are never copied.
  return a.size() == b.size() && toUpperAscii(a) == toUpperAscii(b);
}

namespace {

// Splits at the last '/' or '\\' (names may come in either form).
std::pair<std::string, std::string> splitFolder(std::string_view name) {
  size_t cut = name.find_last_of("/\\");
  if (cut == std::string_view::npos) {
    return {std::string(), std::string(name)};
  }
  // The folder keeps its trailing separator, with backslashes turned to '/'.
  std::string folder(name.substr(0, cut + 1));
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return {folder, std::string(name.substr(cut + 1))};
}

}  // namespace

std::string resolveFileName(std::string_view name, std::string_view defaultExtension) {
  auto [folder, base] = splitFolder(name);
  if (base.find('.') == std::string::npos) {
    base += defaultExtension;
  }
  std::string upperPath = folder + toUpperAscii(base);
  std::error_code ec;
  if (fs::exists(upperPath, ec)) {
    return upperPath;
  }
  fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
  // The error_code forms never throw: an unreadable folder ends the scan, and the upper-case name
  // is returned. The first match in directory order wins.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (equalsIgnoreCase(entry, base)) {
      return folder + entry;
    }
  }
  return upperPath;
}

std::string memoFileFor(std::string_view dbfPath) {
  std::string base(dbfPath);
  size_t slash = base.find_last_of("/\\");
  size_t dot = base.find_last_of('.');
  // A dot counts only after the last separator: 'DATA.OLD/TRMAST' keeps its whole path before
  // '.DBT' is added.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    base.resize(dot);
  }
  return resolveFileName(base + ".DBT", ".DBT");
}

std::string aliasFromFileName(std::string_view name) {
  std::string base = splitFolder(name).second;
  // This is the first dot, so 'A.B.DBF' gives 'A'.
  size_t dot = base.find('.');
  if (dot != std::string::npos) {
    base.resize(dot);
  }
  return toUpperAscii(base);
}

}  // namespace xbase
