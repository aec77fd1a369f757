#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A fresh empty folder under the system's temp folder, removed with everything in it when the
// object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Runs a command given as an argument list (no shell), returns its exit code and puts its
// standard output into `out` when given.
int runProgram(const std::vector<std::string>& argv, std::string* out = nullptr);

// Runs `program` with `args` where there is no display at all (DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM unset), its standard error joined to the standard output put into `out`.
int runWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                      std::string* out = nullptr);

// A switch of the program whose job this version does not have yet (the program's registrations
// made first), or "" when every switch has its job.
std::string switchWithoutJob();

}  // namespace testing_support
