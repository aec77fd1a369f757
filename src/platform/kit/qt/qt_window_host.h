#pragma once

#include <QString>
#include <memory>

#include "platform/kit/window_host.h"

class QWidget;

namespace kit {

class Window;

// Installs the Qt windows as the kit's window layer.
void useQtWindows();

// The Qt widget that shows a window while it is open (null when none), for screenshots.
QWidget* widgetOf(Window& window);
// Saves a picture of the window as it is shown now; false when it is not shown.
bool saveScreenshot(Window& window, const QString& path);

}  // namespace kit
