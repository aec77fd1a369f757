#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/xbase/data_dictionary.h"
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
// object's lifetime and puts `replacement` in its place (none: the switch ends as one this
// version does not have); the job comes back afterwards.
class JobSetAside {
 public:
  using Job = std::function<bool(const std::string&, const std::string&)>;
  explicit JobSetAside(std::string name, Job replacement = {});
  ~JobSetAside();
  JobSetAside(const JobSetAside&) = delete;
  JobSetAside& operator=(const JobSetAside&) = delete;

 private:
  std::string name_;
  Job job_;
};

// Takes every process bound to a batch name out for the object's lifetime, so that a test binds
// only its own; the program's bindings come back afterwards.
class BatchBindingsSetAside {
 public:
  BatchBindingsSetAside();
  ~BatchBindingsSetAside();
  BatchBindingsSetAside(const BatchBindingsSetAside&) = delete;
  BatchBindingsSetAside& operator=(const BatchBindingsSetAside&) = delete;

 private:
  std::vector<std::pair<std::string, std::function<bool(bool, const std::string&)>>> saved_;
};

// Makes `folder` the current folder for the object's lifetime; the one before comes back after.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder);
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// Declares a test's own tables in the program's dictionary for the object's lifetime: a table not
// declared yet is added, and taken away again when the object goes.
class DeclaredTables {
 public:
  DeclaredTables() = default;
  ~DeclaredTables();
  DeclaredTables(const DeclaredTables&) = delete;
  DeclaredTables& operator=(const DeclaredTables&) = delete;

  xbase::Status add(xbase::TableDecl table);

 private:
  std::vector<std::string> added_;
};

// Watches every test of the binary: the program's registration is made before the first test, and
// a test that leaves the current folder, the environment, the application state, the clock, a
// hook, a registry or the files open in the workspace changed is named on standard error;
// stateLeaked() then answers true.
void installStateGuard();
bool stateLeaked();

// Writes into the index file at `path` what a copy of the program killed in the middle of a
// change to it leaves there: the engine's change mark, with nobody holding the index.
void markIndexLeftMidChange(const std::string& path);

}  // namespace testing_support
