#pragma once

#include <QEventLoop>
#include <optional>
#include <string>

namespace kit {

class Window;

// One wait of a window for the user's next action, as one level of nested event loops. A level
// owns its event loop and the action that ends it; levels stack in the order they start (a button
// of a waiting form may start an edit, which waits one level deeper) and each ends with its own
// action. Creating a level makes it the innermost one of its window; destroying it takes it off
// the stack, so the level below receives the window's actions again.
class WaitLevel {
 public:
  explicit WaitLevel(const Window& window);
  ~WaitLevel();
  WaitLevel(const WaitLevel&) = delete;
  WaitLevel& operator=(const WaitLevel&) = delete;

  // Runs the event loop until an action ends this level and returns that action; returns at once
  // when the level was ended before it ran.
  std::string run();
  // Ends the level with `action` (the first action that ends a level is the one it returns).
  void finish(const std::string& action);
  bool finished() const { return m_action.has_value(); }

  // The innermost level that waits on `window` (it may have been ended and not yet returned),
  // or null when nothing waits on it.
  static WaitLevel* innermost(const Window& window);
  // Ends every level that waits on `window` with `action`; false when none waits on it.
  static bool finishAll(const Window& window, const std::string& action);

 private:
  const Window& m_window;
  QEventLoop m_loop;
  std::optional<std::string> m_action;
  WaitLevel* m_below = nullptr;
};

}  // namespace kit
