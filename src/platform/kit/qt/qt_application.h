#pragma once

#include <memory>

class QCoreApplication;

namespace kit {

// Qt for one run of the program. With windows: a QApplication, and the kit's boxes, waits and
// windows shown through Qt (QtUi, useQtWindows). Without: a QCoreApplication only, which needs
// no display, so that unattended runs start where there is none; the kit's sinks stay as they
// are. The previous window layer and sink come back when the session ends.
class QtSession {
 public:
  QtSession(int& argc, char** argv, bool windows);
  ~QtSession();
  QtSession(const QtSession&) = delete;
  QtSession& operator=(const QtSession&) = delete;

 private:
  std::unique_ptr<QCoreApplication> app_;
  bool windows_ = false;
};

// Makes the font settings' application font the program's own (QApplication's): the font of
// every widget that takes none of its own role, such as the message line, the print menu and
// the menus. A session with windows runs it whenever the font settings are read.
void applyApplicationFont();

// The height of the primary screen's available area (0 without a screen), in pixels of the
// grid font's rows: scaled by that row's height over the row of the fonts in use, so that the
// rows a screen moves its lowest controls down by on a tall desktop still fit there when the
// font settings make every row taller.
int desktopHeight();

}  // namespace kit
