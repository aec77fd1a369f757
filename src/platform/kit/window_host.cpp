#include "platform/kit/window_host.h"

#include "platform/kit/context.h"

namespace kit {
namespace {

// Without a window layer (unattended runs) a window shows nothing and is left at once.
class NullHost : public WindowHost {
 public:
  void show() override {}
  void refresh() override {}
  std::string waitAction() override {
    if (auto act = Context::current().takeAction()) {
      return *act;
    }
    return "esc";
  }
  bool edit(FormEdit&) override { return false; }
  void end() override {}
};

HostFactory& factory() {
  static HostFactory f;
  return f;
}

}  // namespace

HostFactory setHostFactory(HostFactory next) {
  HostFactory previous = std::move(factory());
  factory() = std::move(next);
  return previous;
}

std::unique_ptr<WindowHost> makeHost(Window& window) {
  if (factory()) {
    return factory()(window);
  }
  return std::make_unique<NullHost>();
}

}  // namespace kit
