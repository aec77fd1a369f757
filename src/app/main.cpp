// Start of the program: takes the instance root out of the command line, decides before Qt
// starts whether the run needs a display (a command-line switch runs its job without one), and
// hands over to the application shell. A run that needs a display and has none ends with a
// message and status 1 before Qt is started.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/display_helpers.h"
#include "platform/kit/qt/qt_application.h"
#include "shell/command_line.h"
#include "shell/startup.h"
#include "shell/unattended_jobs.h"

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// True when a local stream socket at `path` takes a connection (a leading '@' names an abstract
// socket).
bool socketAnswers(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  if (path.front() == '@') {
    address.sun_path[0] = '\0';
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
  const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  ::close(fd);
  return answered;
}

// An X display is named. A display of this machine (":N", ":N.S", "unix:N") must have a server
// that answers on its socket; a display on another host is left for Qt to reach.
bool xDisplayAvailable() {
  std::string display = environment("DISPLAY");
  if (display.empty()) {
    return false;
  }
  if (display.starts_with("unix:")) {
    display.erase(0, 4);
  }
  if (display.front() != ':') {
    return true;
  }
  const std::string number = display.substr(1, display.find('.') - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
    return true;
  }
  const std::string path = "/tmp/.X11-unix/X" + number;
  return socketAnswers("@" + path) || socketAnswers(path);
}

// Whether Qt will find somewhere to open windows. A platform other than X or Wayland named in
// QT_QPA_PLATFORM (offscreen, vnc, ...) is Qt's own to judge.
bool displayAvailable() {
  const std::string platform = environment("QT_QPA_PLATFORM");
  const bool wayland = !environment("WAYLAND_DISPLAY").empty();
  if (platform.starts_with("xcb")) {
    return xDisplayAvailable();
  }
  if (platform.starts_with("wayland")) {
    return wayland;
  }
  if (!platform.empty()) {
    return true;
  }
  return wayland || xDisplayAvailable();
}

}  // namespace

int main(int argc, char** argv) {
  const shell::CommandLine commandLine =
      shell::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  const bool windows = shell::switchOf(commandLine.argument(1)).empty();
  if (windows && commandLine.ok && !displayAvailable()) {
    std::fprintf(stderr,
                 "tolvo-stock: no display is available to open the main window (set DISPLAY or "
                 "WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen); a command-line switch runs "
                 "its job without one.\n");
    return 1;
  }
  kit::QtSession qt(argc, argv, windows);
  if (windows) {
    common::desktopHeightHook() = [] { return kit::desktopHeight(); };
  }
  return shell::run(commandLine);
}
