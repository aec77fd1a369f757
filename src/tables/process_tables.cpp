/*
 * Lets a process open, index and close a fixed list of tables, and read fields with fallback
 * values. openTables, openIndexes and closeTables walk the same ProcessTable list in order against
 * the active workspace. area finds a table's work area by name. number, date and text read one
 * field of the current record, giving 0, an empty date or "" when the read fails or the type
 * differs.
 */
#include "tables/process_tables.h"

#include <filesystem>
#include <system_error>

#include "common/table_access.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/workspace.h"

namespace tables {
namespace {

// The table's file by name: bare when the program's folder is the current folder (as in a run
// of the program, so that messages name the table alone), else with the folder.
std::string inTableFolder(const std::string& name) {
  // For example, the folder "/data" and the name "STOCK" give "/data/STOCK", and "/data/" gives
  // the same.
  const std::string& folder = kit::tableFolder();
  std::error_code ec;
  // If the comparison fails, for example because the folder does not exist, ec is set and the
  // result is false, so the name gets the folder prefixed.
  if (folder.empty() || std::filesystem::equivalent(folder, std::filesystem::current_path(), ec)) {
    return name;
  }
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

bool openTables(const std::vector<ProcessTable>& tables, int tries) {
  for (const ProcessTable& t : tables) {
    // The loop stops at the first table that cannot be opened; tables opened before it stay open
    // until closeTables is called.
    if (!common::SNETUSE(inTableFolder(t.name), t.exclusive, tries)) {
      return false;
    }
  }
  return true;
}

bool openIndexes(const std::vector<ProcessTable>& tables) {
  for (const ProcessTable& t : tables) {
    // A table that is not open is skipped silently rather than reported.
    xbase::WorkArea* a = area(t.name);
    if (a == nullptr) {
      continue;
    }
    // Clearing first means a second call leaves each table with just its listed indexes, in order,
    // instead of adding them again.
    a->clearIndexes();
    for (const std::string& index : t.indexes) {
      if (xbase::Status s = a->addIndex(index); !s.ok()) {
        kit::DBMSGERR(s.message());
        return false;
      }
    }
  }
  return true;
}

void closeTables(const std::vector<ProcessTable>& tables) {
  xbase::Workspace& ws = xbase::Workspace::active();
  for (const ProcessTable& t : tables) {
    // Only tables found open are closed, so the call also works after a partial openTables.
    if (ws.find(t.name) != nullptr) {
      ws.close(t.name);
    }
  }
}

xbase::WorkArea* area(std::string_view alias) {
  return xbase::Workspace::active().find(alias);
}

double number(xbase::WorkArea& a, std::string_view name) {
  auto v = a.field(name);
  // A field that exists but holds a different type also gives 0.
  return v.ok() && v->isNumber() ? v->number() : 0;
}

xbase::Date date(xbase::WorkArea& a, std::string_view name) {
  auto v = a.field(name);
  return v.ok() && v->isDate() ? v->date() : xbase::Date();
}

std::string text(xbase::WorkArea& a, std::string_view name) {
  auto v = a.field(name);
  return v.ok() && v->isText() ? v->text() : std::string();
}

}  // namespace tables
