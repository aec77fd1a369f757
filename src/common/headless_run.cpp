#include "common/headless_run.h"

#include <memory>

#include "common/error_log.h"
#include "platform/kit/headless_ui.h"

namespace common {

void useHeadlessSink() {
  kit::setUi(std::make_unique<kit::HeadlessUi>(
      [](const std::string& text) { (void)appendErrorLog(text); }));
}

}  // namespace common
