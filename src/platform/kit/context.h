#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/xbase/workspace.h"

namespace kit {

// One logical thread of the program (the main program, or one chart window): its own work
// areas and current area, its action mnemonic `Act`, its keyboard buffer and its queue of posted
// actions. The kit makes a context current while it runs code for it (ContextScope); the table
// engine's active workspace is then the context's.
class Context {
 public:
  Context() : owned_(std::make_unique<xbase::Workspace>()), workspace_(owned_.get()) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  xbase::Workspace& workspace() { return *workspace_; }

  // The action mnemonic of the last action ("esc", "wri", "anr", ...).
  std::string Act;

  // Keyboard buffer: keys typed ahead or put there by the program, taken first by key waits.
  void pushKey(int key) { keys_.push_back(key); }
  std::optional<int> takeKey();
  bool hasKey() const { return !keys_.empty(); }
  void clearKeys() { keys_.clear(); }

  // Actions posted to the context's window (DBACT2KBD), taken by the next action wait.
  void postAction(std::string act) { actions_.push_back(std::move(act)); }
  std::optional<std::string> takeAction();
  // Takes the next posted action only when it is `act`.
  bool takeActionIf(const std::string& act) {
    if (actions_.empty() || actions_.front() != act) {
      return false;
    }
    actions_.pop_front();
    return true;
  }

  // The current context of this thread (a context of its own until a scope sets another).
  static Context& current();

 private:
  // The thread's default context works in the thread's default workspace.
  explicit Context(xbase::Workspace& shared) : workspace_(&shared) {}

  std::unique_ptr<xbase::Workspace> owned_;
  xbase::Workspace* workspace_;
  std::deque<int> keys_;
  std::deque<std::string> actions_;
};

// Makes a context current, with its workspace active, for the scope's lifetime.
class ContextScope {
 public:
  explicit ContextScope(Context& context);
  ~ContextScope();
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  Context* previous_;
  xbase::WorkspaceScope workspace_;
};

}  // namespace kit
