/*
 * Keeps the program's one Ui in a function-local slot that starts as the headless sink; ui() reads
 * it and setUi swaps it.
 */
#include "platform/kit/ui.h"

#include <chrono>
#include <thread>

#include "platform/kit/headless_ui.h"

namespace kit {
namespace {

std::unique_ptr<Ui>& slot() {
  static std::unique_ptr<Ui> current = std::make_unique<HeadlessUi>();
  return current;
}

}  // namespace

void Ui::pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

Ui& ui() {
  return *slot();
}

std::unique_ptr<Ui> setUi(std::unique_ptr<Ui> next) {
  std::unique_ptr<Ui> previous = std::move(slot());
  // A null `next` falls back to a fresh headless sink, so the slot is never left empty.
  slot() = next ? std::move(next) : std::make_unique<HeadlessUi>();
  return previous;
}

}  // namespace kit
