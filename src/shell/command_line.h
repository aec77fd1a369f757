#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace shell {

// The program's command line once the instance root has been taken out of it: `--root DIR` or
// `--root=DIR` (anywhere, the last one counting) is removed before anything else reads the
// arguments, and the rest keep their order. The system reads the first seven of them by position (1
// the switch or the main window's state letter, 2 a job's count, 3 a job's folder, 6 the closing
// mode).
struct CommandLine {
  std::filesystem::path root;  // absolute
  std::vector<std::string> args;
  // False when `--root` came without a folder (or with an empty one); `error` says so.
  bool ok = true;
  std::string error;

  // Argument `position` (1-based), or "" when the command line does not give it.
  std::string argument(size_t position) const;
};

// Splits the arguments (argv without the program's name). The instance root is the folder of
// `--root DIR`, else the environment variable TOLVO_ROOT, else ~/.local/share/tolvo-stock.
CommandLine parseCommandLine(const std::vector<std::string>& argv);

// The instance root's folders: ROOT/app/ is the program's folder (tables, indexes, the error
// log), ROOT/DLYDAT/ the daily data folder beside it, ROOT/ST/HKEX/TXT/ the developer folder of
// report texts. Each ends with '/'.
std::string programFolder(const std::filesystem::path& root);
std::string developerTextFolder(const std::filesystem::path& root);

}  // namespace shell
