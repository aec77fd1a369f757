/*
 * Keeps one context's open work areas in a vector of owned slots, plus a non-owning pointer to the
 * current area. A closed slot is left null and the next open reuses it. Lookups by alias ignore
 * case and walk the slots in order, so an area's number is its slot position plus one. A
 * thread-local pointer, set and restored by WorkspaceScope, picks the workspace active() returns;
 * with no scope in effect, the thread's own default workspace is used.
 */
#include "platform/xbase/workspace.h"

#include <algorithm>

#include "platform/xbase/file_names.h"

namespace xbase {
namespace {

// Null means no WorkspaceScope is in effect on this thread. Nested scopes each save the value they
// replace and put it back.
thread_local Workspace* tActive = nullptr;

}  // namespace

Workspace& Workspace::threadDefault() {
  thread_local Workspace ws;
  return ws;
}

Workspace::~Workspace() {
  closeAll();
}

Workspace& Workspace::active() {
  return tActive != nullptr ? *tActive : threadDefault();
}

Result<WorkArea*> Workspace::open(const std::string& name, ShareMode mode, bool readOnly,
                                  std::string alias) {
  // An explicit alias is upper-cased ("cust" becomes "CUST"); an empty one is derived from the
  // file name. A clash is refused before any file is opened.
  std::string wanted = alias.empty() ? aliasFromFileName(name) : toUpperAscii(alias);
  if (find(wanted) != nullptr) {
    return Status::InvalidArgument("alias " + wanted + " is already in use");
  }
  auto area = WorkArea::open(name, mode, readOnly, wanted);
  if (!area.ok()) {
    return area.status();
  }
  // The pointer is taken before the unique_ptr is moved into its slot; the area itself stays where
  // it is, so the pointer stays valid.
  WorkArea* raw = area->get();
  // Reusing the first null slot lets a table opened later take a lower area number than areas
  // opened before it.
  auto slot = std::find(areas_.begin(), areas_.end(), nullptr);
  if (slot != areas_.end()) {
    *slot = std::move(area.value());
  } else {
    areas_.push_back(std::move(area.value()));
  }
  current_ = raw;
  return raw;
}

WorkArea* Workspace::find(std::string_view alias) const {
  for (const auto& a : areas_) {
    if (a && equalsIgnoreCase(a->alias(), alias)) {
      return a.get();
    }
  }
  return nullptr;
}

int Workspace::areaNumber(std::string_view alias) const {
  for (size_t i = 0; i < areas_.size(); ++i) {
    if (areas_[i] && equalsIgnoreCase(areas_[i]->alias(), alias)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

Status Workspace::select(std::string_view alias) {
  WorkArea* a = find(alias);
  if (a == nullptr) {
    return Status::NotFound("no work area " + std::string(alias));
  }
  current_ = a;
  return Status::Ok();
}

void Workspace::close(std::string_view alias) {
  for (auto& a : areas_) {
    if (a && equalsIgnoreCase(a->alias(), alias)) {
      // current_ is cleared before the area is destroyed so current() never points at a freed
      // area. The loop does not stop at a match, but open refuses duplicate aliases, so at most
      // one slot matches.
      if (current_ == a.get()) {
        current_ = nullptr;
      }
      a.reset();
    }
  }
}

void Workspace::closeAll() {
  current_ = nullptr;
  areas_.clear();
}

Status Workspace::commitAll() {
  // Keeps only the first failure. The remaining tables are still committed, and their later errors
  // are dropped.
  Status first;
  for (auto& a : areas_) {
    if (a) {
      Status s = a->commit();
      if (!s.ok() && first.ok()) {
        first = s;
      }
    }
  }
  return first;
}

std::vector<std::string> Workspace::openFiles() const {
  std::vector<std::string> files;
  for (const auto& a : areas_) {
    if (!a) {
      continue;
    }
    files.push_back(a->table().path());
    if (const MemoFile* memo = a->table().memo()) {
      files.push_back(memo->path());
    }
    // Index numbers run from 1 to indexCount().
    for (int i = 1; i <= a->indexCount(); ++i) {
      files.push_back(a->index(i).path());
    }
  }
  return files;
}

// The replaced workspace is saved so the destructor can restore it, which lets scopes nest.
WorkspaceScope::WorkspaceScope(Workspace& ws) : previous_(tActive) {
  tActive = &ws;
}
WorkspaceScope::~WorkspaceScope() {
  tActive = previous_;
}

}  // namespace xbase
