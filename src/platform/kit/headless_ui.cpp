/*
 * Writes the kit's boxes and messages to standard error as UTF-8 for runs without a display; boxes
 * are answered at once, without waiting.
 */
#include "platform/kit/headless_ui.h"

#include <cstdio>

#include "platform/text/big5.h"

namespace kit {
namespace {

void toStderr(const std::string& prefix, const std::string& big5) {
  std::string line = prefix + big5ToUtf8(big5) + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace

int HeadlessUi::box(BoxKind, const std::string& title, const std::string& text,
                    const std::vector<std::string>& buttons, int preset) {
  // The title is converted here and the text inside toStderr, so log_ still receives the text in
  // Big5.
  toStderr(title.empty() ? std::string() : big5ToUtf8(title) + ": ", text);
  if (log_) {
    log_(text);
  }
  // A preset outside 1..buttons.size() falls back to the last button: preset 5 of three buttons
  // gives 3, and no buttons gives 0.
  if (preset > 0 && preset <= static_cast<int>(buttons.size())) {
    return preset;
  }
  return static_cast<int>(buttons.size());
}

void HeadlessUi::messageOn(const std::string& text) {
  messageUpdate(text);
}

void HeadlessUi::messageUpdate(const std::string& text) {
  if (!text.empty() && text != " ") {
    toStderr("", text);
  }
}

void HeadlessUi::showTextFile(const std::string& path, const std::string&) {
  toStderr("", "(file " + path + ")");
}

}  // namespace kit
