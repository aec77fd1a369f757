#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/work_area.h"

namespace xbase {

// The work areas of one context (the main program, or one chart window): each open table under
// its alias, and one current area. Opening a table makes its new area current.
class Workspace {
 public:
  Workspace() = default;
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // Opens a table in a new work area (see WorkArea::open). An alias already in use is refused
  // with InvalidArgument; a sharing conflict is Locked.
  Result<WorkArea*> open(const std::string& name, ShareMode mode, bool readOnly = false,
                         std::string alias = {});

  WorkArea* current() const { return current_; }
  // The area open under `alias` (any case), or null.
  WorkArea* find(std::string_view alias) const;
  // Work-area number of `alias`: 1 and up in the order the areas were opened, 0 when not open.
  int areaNumber(std::string_view alias) const;
  // Makes the area of `alias` current; NotFound when no such area is open.
  Status select(std::string_view alias);
  // Closes the area of `alias` (any case); the current area becomes none when it was that one.
  void close(std::string_view alias);
  void closeAll();
  // Writes pending changes of every open table.
  Status commitAll();
  // Every file the open areas hold, by the path each was opened with: tables, their memo files
  // and their indexes.
  std::vector<std::string> openFiles() const;

  // The workspace the running code works in (set by WorkspaceScope; each thread starts with a
  // workspace of its own).
  static Workspace& active();
  // This thread's own workspace, active when no scope has made another one active.
  static Workspace& threadDefault();

 private:
  friend class WorkspaceScope;
  std::vector<std::unique_ptr<WorkArea>> areas_;  // a closed slot is null
  WorkArea* current_ = nullptr;
};

// Makes a workspace the active one for its lifetime, then restores the one before.
class WorkspaceScope {
 public:
  explicit WorkspaceScope(Workspace& ws);
  ~WorkspaceScope();
  WorkspaceScope(const WorkspaceScope&) = delete;
  WorkspaceScope& operator=(const WorkspaceScope&) = delete;

 private:
  Workspace* previous_;
};

}  // namespace xbase
