/*
 * Tracks each thread's current Context through a thread-local pointer that ContextScope sets and
 * restores. Scopes on one thread must therefore end in the reverse order of their creation.
 */
#include "platform/kit/context.h"

namespace kit {
namespace {

thread_local Context* tCurrent = nullptr;

}  // namespace

std::optional<int> Context::takeKey() {
  if (keys_.empty()) {
    return std::nullopt;
  }
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<std::string> Context::takeAction() {
  if (actions_.empty()) {
    return std::nullopt;
  }
  std::string act = std::move(actions_.front());
  actions_.pop_front();
  return act;
}

Context& Context::current() {
  if (tCurrent != nullptr) {
    return *tCurrent;
  }
  // This default is built on first use on each thread, and it shares the thread's default
  // workspace instead of owning one.
  thread_local Context fallback(xbase::Workspace::threadDefault());
  return fallback;
}

ContextScope::ContextScope(Context& context)
    : previous_(tCurrent), workspace_(context.workspace()) {
  tCurrent = &context;
}

ContextScope::~ContextScope() {
  tCurrent = previous_;
}

}  // namespace kit
