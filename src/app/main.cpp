// Start of the program: takes the instance root out of the command line, decides before Qt
// starts whether the run needs a display (a command-line switch runs its job without one), and
// hands over to the application shell.
#include <string>
#include <vector>

#include "common/display_helpers.h"
#include "platform/kit/qt/qt_application.h"
#include "shell/command_line.h"
#include "shell/startup.h"
#include "shell/unattended_jobs.h"

int main(int argc, char** argv) {
  const shell::CommandLine commandLine =
      shell::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  const bool windows = shell::switchOf(commandLine.argument(1)).empty();
  kit::QtSession qt(argc, argv, windows);
  if (windows) {
    common::desktopHeightHook() = [] { return kit::desktopHeight(); };
  }
  return shell::run(commandLine);
}
