#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/kit/ui.h"

namespace kit {

// The sink for runs without a display (unattended jobs): never blocks. Boxes and message-window
// texts go to standard error (as UTF-8) and every box text also to the log callback; a box is
// answered with its preset answer, or with its last button when it has none, which in every
// question of the system is the answer that stops (No, Cancel); waits return at once without a
// key.
class HeadlessUi : public Ui {
 public:
  using Log = std::function<void(const std::string& big5Text)>;
  explicit HeadlessUi(Log log = {}) : log_(std::move(log)) {}

  int box(BoxKind kind, const std::string& title, const std::string& text,
          const std::vector<std::string>& buttons, int preset) override;
  int waitKey(double) override { return 0; }
  void messageOn(const std::string& text) override;
  void messageUpdate(const std::string& text) override;
  void messageOff() override {}
  void tone(double, double) override {}
  void showTextFile(const std::string& path, const std::string& title) override;
  bool interactive() const override { return false; }

 private:
  Log log_;
};

}  // namespace kit
