#pragma once

#include <QString>
#include <memory>
#include <string>

#include "platform/kit/window_host.h"

class QWidget;

namespace kit {

class Window;

// Installs the Qt windows as the kit's window layer.
void useQtWindows();

// Destroys the widgets of every Qt window, before the QApplication goes; a window object whose
// widgets are gone shows nothing until TBCONFIG gives it a new host.
void releaseQtWindows();

// The Qt widget that shows a window while it is open (null when none), for screenshots.
QWidget* widgetOf(Window& window);
// Saves a picture of the window as it is shown now; false when it is not shown.
bool saveScreenshot(Window& window, const QString& path);
// The same with the pull-downs of a tree menu open down to the item `code` ("2" opens group 2,
// "21" also its sub-menu "21", which is highlighted); false when the window is not shown or the
// menu has no such pull-down.
bool saveScreenshotWithMenu(Window& window, const std::string& code, const QString& path);

}  // namespace kit
