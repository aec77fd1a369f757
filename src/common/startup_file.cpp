/*
 * Reads one setting by scanning the start-up file line by line on every call, with no caching, so
 * an edited file counts at the next look-up.
 */
#include "common/startup_file.h"

#include <fstream>

#include "common/app_state.h"
#include "platform/xbase/file_names.h"

namespace common {
namespace {

std::string_view trimmed(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string startupSetting(std::string_view key) {
  // A missing file makes the first getline fail, so the result is "".
  std::ifstream file(xbase::resolveFileName(app().pExePath + kStartupFileName, ".INI"));
  std::string line;
  while (std::getline(file, line)) {
    const std::string_view text = trimmed(line);
    const size_t equals = text.find('=');
    if (text.empty() || text.front() == ';' || text.front() == '[' ||
        equals == std::string_view::npos) {
      continue;
    }
    // The first matching line wins; later lines with the same key are never read.
    if (xbase::equalsIgnoreCase(trimmed(text.substr(0, equals)), trimmed(key))) {
      return std::string(trimmed(text.substr(equals + 1)));
    }
  }
  return {};
}

}  // namespace common
