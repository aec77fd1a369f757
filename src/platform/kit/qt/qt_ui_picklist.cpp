// The two-list picker of the Qt door.
#include "platform/kit/qt/qt_ui.h"

namespace kit {

std::vector<std::string> QtUi::pickList(const PickRequest&) { return {}; }

}  // namespace kit
