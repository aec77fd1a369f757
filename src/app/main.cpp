// Start of the program. Until the application shell exists it opens the instance root and lists
// the tables it finds there.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/xbase/file_names.h"
#include "platform/xbase/work_area.h"

namespace fs = std::filesystem;

namespace {

// The instance root: --root DIR, else $TOLVO_ROOT, else ~/.local/share/tolvo-stock.
fs::path instanceRoot(const std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--root") {
      return fs::path(args[i + 1]);
    }
  }
  if (const char* env = std::getenv("TOLVO_ROOT"); env != nullptr && *env != '\0') {
    return fs::path(env);
  }
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / ".local" / "share" / "tolvo-stock";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path root = instanceRoot(args);
  fs::path app = root / "app";
  std::error_code ec;
  fs::create_directories(app, ec);
  fs::create_directories(root / "DLYDAT", ec);
  if (ec) {
    std::fprintf(stderr, "tolvo-stock: cannot create %s: %s\n", app.c_str(), ec.message().c_str());
    return 1;
  }
  std::printf("Instance root: %s\n", root.c_str());
  std::vector<fs::path> tables;
  for (const auto& entry : fs::directory_iterator(app, ec)) {
    if (xbase::toUpperAscii(entry.path().extension().string()) == ".DBF") {
      tables.push_back(entry.path());
    }
  }
  std::sort(tables.begin(), tables.end());
  if (tables.empty()) {
    std::printf("No tables yet in %s\n", app.c_str());
  }
  int failures = 0;
  for (const fs::path& t : tables) {
    auto area = xbase::WorkArea::open(t.string(), xbase::ShareMode::kShared, /*readOnly=*/true);
    if (!area.ok()) {
      std::printf("  %-12s %s\n", t.stem().c_str(), area.status().toString().c_str());
      ++failures;
      continue;
    }
    auto count = (*area)->recCount();
    std::printf("  %-12s %u records, %d fields\n", (*area)->alias().c_str(),
                count.ok() ? *count : 0u, (*area)->schema().fieldCount());
  }
  return failures == 0 ? 0 : 1;
}
