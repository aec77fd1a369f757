#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace texts {
class KeyedTextRegistry;
}

namespace testing_support {

// The keyed texts the program ships, registered once by the function its start calls, so that a
// fixture seeds STLANG as the program does.
const texts::KeyedTextRegistry& programTexts();
// The text the program ships for `key` in the language of the program (pSysLang), "" when it
// ships none: what a screen titled with that key shows.
std::string shippedText(const std::string& key);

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

// Takes the job of the switch `name` out of the program's registrations (made first) for the
// object's lifetime, so that the switch ends as one this version does not have; the job comes
// back afterwards.
class JobSetAside {
 public:
  explicit JobSetAside(std::string name);
  ~JobSetAside();
  JobSetAside(const JobSetAside&) = delete;
  JobSetAside& operator=(const JobSetAside&) = delete;

 private:
  std::string name_;
  std::function<bool(const std::string&, const std::string&)> job_;
};

}  // namespace testing_support
