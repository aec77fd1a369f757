/*
 * Creates the Qt application object for a run and, with windows, installs the Qt user interface,
 * window host, printer and picture display. The destructor resets those installs in its body,
 * which runs before app_ is destroyed. desktopHeight scales the screen's usable height into rows
 * of the grid font.
 */
#include "platform/kit/qt/qt_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>

#include "platform/kit/font_settings.h"
#include "platform/kit/picture_window.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/qt_page_printer.h"
#include "platform/kit/qt/qt_picture_window.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/ui.h"
#include "platform/kit/window_host.h"

namespace kit {

QtSession::QtSession(int& argc, char** argv, bool windows) : windows_(windows) {
  if (windows) {
    app_ = std::make_unique<QApplication>(argc, argv);
    setUi(std::make_unique<QtUi>());
    useQtWindows();
    useQtPrinting();
    useQtPictureWindows();
    setFontsLoadedHandler(applyApplicationFont);
  } else {
    app_ = std::make_unique<QCoreApplication>(argc, argv);
  }
}

QtSession::~QtSession() {
  if (windows_) {
    setFontsLoadedHandler({});
    releaseQtWindows();
    setHostFactory({});
    setPictureDisplay(nullptr);
    setUi(nullptr);
  }
}

void applyApplicationFont() {
  QApplication::setFont(GridStyle::get().roleFont(FontRole::kApplication));
}

int desktopHeight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return 0;
  }
  const GridStyle& g = GridStyle::get();
  // Multiplying before dividing keeps integer precision: 900 available pixels with a fixed cell
  // height of 16 and a cell height of 20 give 900 * 16 / 20 = 720.
  return screen->availableGeometry().height() * g.fixedCellHeight() / g.cellHeight();
}

}  // namespace kit
