#pragma once

class QWidget;

namespace kit {

// Installs the Qt display of picture windows (see platform/kit/picture_window.h).
void useQtPictureWindows();

// The widget of the picture window opened last and still open (null when none), for tests and
// screenshots. The picture itself is its child named "picture".
QWidget* lastPictureWindow();

}  // namespace kit
