// The screens and processes the program can open by id: each subsystem registers its entries
// once at start-up, and the menu offers only what is registered.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/xbase/value.h"

namespace kit {

// The fixed arguments with which a menu entry opens its feature, in the order of the feature's
// entry function (XSTM605 with 2, XSTM630 with false and "H"); empty for an entry without any.
using ScreenArgs = std::vector<xbase::Value>;
// An entry that takes no argument.
using ScreenEntry = std::function<void()>;
// An entry that receives the menu entry's fixed arguments.
using ScreenEntryWithArgs = std::function<void(const ScreenArgs&)>;

class ScreenRegistry {
 public:
  // The registry of the running program.
  static ScreenRegistry& global();

  // Registers (or replaces) the entry `id` (for example "STM510"); an empty entry takes it away.
  // An entry added here ignores the arguments it is run with.
  void add(const std::string& id, ScreenEntry entry);
  // The same for an entry that receives the arguments of run().
  void addWithArgs(const std::string& id, ScreenEntryWithArgs entry);
  // The entry `id`, or nullptr when nothing of that id is built.
  const ScreenEntryWithArgs* find(const std::string& id) const;
  bool has(const std::string& id) const { return find(id) != nullptr; }
  // The ids registered, in order.
  std::vector<std::string> ids() const;
  // Runs the entry `id` with `args`; false when nothing of that id is registered.
  bool run(const std::string& id, const ScreenArgs& args = {}) const;
  void clear() { entries_.clear(); }

 private:
  std::map<std::string, ScreenEntryWithArgs> entries_;
};

}  // namespace kit
