#pragma once

#include <memory>
#include <string>

#include "common/app_state.h"
#include "platform/kit/scripted_ui.h"

namespace testing_support {

// For one test: the kit answers through a scripted sink (of type UiT), and pSysLang is put back
// as it was when the session ends.
template <typename UiT = kit::ScriptedUi>
class ScriptedSession {
 public:
  ScriptedSession() : language_(common::app().pSysLang) {
    auto owned = std::make_unique<UiT>();
    ui_ = owned.get();
    previous_ = kit::setUi(std::move(owned));
  }
  ~ScriptedSession() {
    kit::setUi(std::move(previous_));
    common::app().pSysLang = language_;
  }
  ScriptedSession(const ScriptedSession&) = delete;
  ScriptedSession& operator=(const ScriptedSession&) = delete;

  UiT* ui() const { return ui_; }

 private:
  UiT* ui_ = nullptr;
  std::unique_ptr<kit::Ui> previous_;
  std::string language_;
};

}  // namespace testing_support
