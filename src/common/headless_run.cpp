#include "common/headless_run.h"

#include <memory>

#include "common/error_log.h"
#include "platform/kit/headless_ui.h"

namespace common {

void useHeadlessSink() {
  kit::setUi(std::make_unique<kit::HeadlessUi>([](const std::string& text) {
    // The log is the only place an unattended run writes to; when it cannot be written the
    // message has nowhere else to go.
    (void)appendErrorLog(text);
  }));
}

}  // namespace common
