#include "common/headless_run.h"

#include <memory>

#include "common/error_log.h"
#include "platform/kit/headless_ui.h"

namespace common {

void useHeadlessSink() {
  kit::setUi(std::make_unique<kit::HeadlessUi>([](const std::string& text) {
    // The text is on standard error already; a log that cannot be written adds its reason there.
    (void)appendErrorLog(text, true);
  }));
}

}  // namespace common
