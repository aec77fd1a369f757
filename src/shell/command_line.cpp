/*
 * Separates the instance root from the program's arguments and turns that root into its folders as
 * text. parseCommandLine pulls out each --root switch, falls back to defaultRoot, and makes the
 * result absolute.
 */
#include "shell/command_line.h"

#include <cstdlib>
#include <string_view>

namespace shell {
namespace {

namespace fs = std::filesystem;

fs::path defaultRoot() {
  if (const char* env = std::getenv("TOLVO_ROOT"); env != nullptr && *env != '\0') {
    return fs::path(env);
  }
  // With HOME unset or empty the path starts at ".", so it stays relative until parseCommandLine
  // makes it absolute.
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr && *home != '\0' ? home : ".") / ".local" / "share" /
         "tolvo-stock";
}

// Normalises first and adds '/' only when it is missing: root "/data" gives "/data/app/" through
// programFolder.
std::string withSlash(const fs::path& folder) {
  std::string text = folder.lexically_normal().string();
  if (text.empty() || text.back() != '/') {
    text += '/';
  }
  return text;
}

}  // namespace

std::string CommandLine::argument(size_t position) const {
  return position >= 1 && position <= args.size() ? args[position - 1] : std::string();
}

CommandLine parseCommandLine(const std::vector<std::string>& argv) {
  CommandLine line;
  fs::path root;
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (a == "--root" || a.starts_with("--root=")) {
      std::string folder;
      if (a == "--root") {
        // A bare --root as the last argument reads as an empty folder and fails below.
        folder = i + 1 < argv.size() ? argv[++i] : std::string();
      } else {
        folder = a.substr(std::string_view("--root=").size());
      }
      if (folder.empty()) {
        line.ok = false;
        line.error = "--root needs a folder";
        // Arguments after the failing switch are not collected.
        break;
      }
      root = folder;
      continue;
    }
    line.args.push_back(argv[i]);
  }
  if (root.empty()) {
    root = defaultRoot();
  }
  std::error_code ec;
  // When absolute() fails, the root is kept as given and only normalised.
  fs::path absolute = fs::absolute(root, ec);
  line.root = (ec ? root : absolute).lexically_normal();
  return line;
}

std::string programFolder(const fs::path& root) {
  return withSlash(root / "app");
}

std::string developerTextFolder(const fs::path& root) {
  return withSlash(root / "ST" / "HKEX" / "TXT");
}

}  // namespace shell
