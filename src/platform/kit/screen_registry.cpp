/*
 * Keeps the entries in a map keyed by the upper-cased id, so lookups ignore ASCII case and ids()
 * returns them in key order. Plain entries are wrapped to take the argument list and ignore it. An
 * empty entry stays in the map but counts as absent.
 */
#include "platform/kit/screen_registry.h"

#include "platform/xbase/file_names.h"

namespace kit {

ScreenRegistry& ScreenRegistry::global() {
  static ScreenRegistry registry;
  return registry;
}

void ScreenRegistry::add(const std::string& id, ScreenEntry entry) {
  // An empty entry is stored as an empty function, which find, ids and run then treat as not
  // registered.
  if (!entry) {
    addWithArgs(id, {});
    return;
  }
  addWithArgs(id, [entry = std::move(entry)](const ScreenArgs&) { entry(); });
}

void ScreenRegistry::addWithArgs(const std::string& id, ScreenEntryWithArgs entry) {
  entries_[xbase::toUpperAscii(id)] = std::move(entry);
}

const ScreenEntryWithArgs* ScreenRegistry::find(const std::string& id) const {
  auto it = entries_.find(xbase::toUpperAscii(id));
  return it == entries_.end() || !it->second ? nullptr : &it->second;
}

std::vector<std::string> ScreenRegistry::ids() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [id, entry] : entries_) {
    if (entry) {
      out.push_back(id);
    }
  }
  return out;
}

bool ScreenRegistry::run(const std::string& id, const ScreenArgs& args) const {
  const ScreenEntryWithArgs* entry = find(id);
  if (entry == nullptr) {
    return false;
  }
  (*entry)(args);
  return true;
}

}  // namespace kit
