// The each-deal window of the Qt door.
#include "platform/kit/qt/qt_ui.h"

namespace kit {

void QtUi::dealWindow(const std::vector<std::vector<std::string>>&, int) {}

}  // namespace kit
