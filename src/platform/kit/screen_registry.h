// The screens and processes the program can open by id: each subsystem registers its entries
// once at start-up, and the menu offers only what is registered.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace kit {

using ScreenEntry = std::function<void()>;

class ScreenRegistry {
 public:
  // The registry of the running program.
  static ScreenRegistry& global();

  // Registers (or replaces) the entry `id` (for example "STM510").
  void add(const std::string& id, ScreenEntry entry);
  // The entry `id`, or nullptr when nothing of that id is built.
  const ScreenEntry* find(const std::string& id) const;
  bool has(const std::string& id) const { return find(id) != nullptr; }
  // Runs the entry `id`; false when nothing of that id is registered.
  bool run(const std::string& id) const;
  void clear() { entries_.clear(); }

 private:
  std::map<std::string, ScreenEntry> entries_;
};

}  // namespace kit
