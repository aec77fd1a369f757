#include "platform/kit/qt/wait_level.h"

namespace kit {
namespace {

// The innermost level of all windows; each level links to the one it was started above.
WaitLevel*& top() {
  static WaitLevel* level = nullptr;
  return level;
}

}  // namespace

WaitLevel::WaitLevel(const Window& window) : m_window(window), m_below(top()) {
  top() = this;
}

WaitLevel::~WaitLevel() {
  // Levels end in the reverse order of their start: the loops are nested on one call stack.
  for (WaitLevel** link = &top(); *link != nullptr; link = &(*link)->m_below) {
    if (*link == this) {
      *link = m_below;
      break;
    }
  }
}

std::string WaitLevel::run() {
  if (!m_action) {
    m_loop.exec();
  }
  return m_action.value_or(std::string());
}

void WaitLevel::finish(const std::string& action) {
  if (m_action) {
    return;
  }
  m_action = action;
  m_loop.quit();
}

WaitLevel* WaitLevel::innermost(const Window& window) {
  for (WaitLevel* level = top(); level != nullptr; level = level->m_below) {
    if (&level->m_window == &window) {
      return level;
    }
  }
  return nullptr;
}

bool WaitLevel::finishAll(const Window& window, const std::string& action) {
  bool any = false;
  for (WaitLevel* level = top(); level != nullptr; level = level->m_below) {
    if (&level->m_window == &window) {
      any = true;
      level->finish(action);
    }
  }
  return any;
}

}  // namespace kit
