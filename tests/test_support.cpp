#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "common/app_state.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/file_names.h"
#include "shell/subsystems.h"
#include "shell/unattended_jobs.h"
#include "texts/keyed_texts.h"

namespace testing_support {

const texts::KeyedTextRegistry& programTexts() {
  // Built once and kept for the test run; a registration that fails leaves it as far as it got,
  // and the test of the registration itself reports why.
  static const texts::KeyedTextRegistry* registry = [] {
    auto* shipped = new texts::KeyedTextRegistry;
    (void)shell::registerAllKeyedTexts(*shipped);
    return shipped;
  }();
  return *registry;
}

std::string shippedText(const std::string& key) {
  for (const texts::KeyedText& row : programTexts().rows()) {
    if (xbase::toUpperAscii(xbase::rTrim(row.key)) == xbase::toUpperAscii(xbase::rTrim(key))) {
      return common::app().pSysLang == "ENG" ? row.english : row.chinese;
    }
  }
  return {};
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvo-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path_ = made != nullptr ? std::filesystem::path(made) : std::filesystem::path();
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) {
    std::filesystem::remove_all(path_, ec);
  }
}

int runProgram(const std::vector<std::string>& argv, std::string* out) {
  int pipefd[2];
  if (pipe(pipefd) != 0) {
    return -1;
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipefd[1], STDOUT_FILENO);
    close(pipefd[0]);
    close(pipefd[1]);
    std::vector<char*> args;
    for (const auto& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(pipefd[1]);
  std::string collected;
  char buf[4096];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0) {
    collected.append(buf, static_cast<size_t>(n));
  }
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (out != nullptr) {
    *out = std::move(collected);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                      std::string* out) {
  std::vector<std::string> argv = {"env",
                                   "-u",
                                   "DISPLAY",
                                   "-u",
                                   "WAYLAND_DISPLAY",
                                   "-u",
                                   "QT_QPA_PLATFORM",
                                   "sh",
                                   "-c",
                                   "exec \"$0\" \"$@\" 2>&1",
                                   program};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, out);
}

JobSetAside::JobSetAside(std::string name) : name_(std::move(name)) {
  EXPECT_TRUE(shell::registerAll().ok());
  if (const shell::Job* job = shell::JobRegistry::global().find(name_); job != nullptr) {
    job_ = *job;
  }
  shell::JobRegistry::global().add(name_, {});
}

JobSetAside::~JobSetAside() {
  shell::JobRegistry::global().add(name_, job_);
}

}  // namespace testing_support
