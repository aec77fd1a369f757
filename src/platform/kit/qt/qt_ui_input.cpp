// The one-line input and the long-text window of the Qt door.
#include "platform/kit/qt/qt_ui.h"

namespace kit {

std::optional<std::string> QtUi::inputLine(const InputRequest&) { return std::nullopt; }

void QtUi::showText(const std::string&, const std::string&) {}

}  // namespace kit
