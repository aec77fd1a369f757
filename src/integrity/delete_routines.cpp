#include "integrity/delete_routines.h"

#include <string>
#include <vector>

#include "common/stock_code_scrambler.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace integrity {
namespace {

// Selects `alias` for the scope's lifetime, then gives the caller's selection back.
class SelectScope {
 public:
  explicit SelectScope(const std::string& alias)
      : ws_(xbase::Workspace::active()), previous_(ws_.current()) {
    ok_ = ws_.select(alias).ok();
  }
  ~SelectScope() {
    if (previous_ != nullptr) {
      // Current before the scope and not closed by it: selecting it does not fail.
      (void)ws_.select(previous_->alias());
    }
  }
  bool ok() const { return ok_; }

 private:
  xbase::Workspace& ws_;
  xbase::WorkArea* previous_;
  bool ok_ = false;
};

}  // namespace

bool deleteCurrentRecord(const std::string& alias, bool lock) {
  SelectScope select(alias);
  xbase::WorkArea* area = xbase::Workspace::active().current();
  if (!select.ok() || area == nullptr || area->eof()) {
    return false;
  }
  uint32_t recno = area->recno();
  // The record stays current through the lock, the delete and the unlock (read a moment ago):
  // a record that cannot be read again is not deleted, as deleteRecord() reports.
  if (lock) {
    (void)area->goTo(recno);
    if (!kit::DFNET("rec")) {
      return false;
    }
  }
  (void)area->goTo(recno);
  bool deleted = area->deleteRecord().ok();
  if (lock) {
    (void)area->goTo(recno);
    kit::DFNET("unl");
  }
  return deleted;
}

namespace {

// The tables whose routine is the plain delete of the current record: the parameters and
// constant tables, the stock master's children, the daily tables, the scans' and reports' result
// and work tables, the batch schedule, the alerts, the note book and the tables known only by
// their routine.
constexpr std::string_view kPlainTables[] = {
    "STPARAM", "B4NAME",  "DLYDETL", "DLYSUMY",  "PRN602",  "PRN604",  "PRN900",  "STTYPE",
    "PRN610",  "HSINDEX", "SPREAD",  "PRN614",   "MONLEV",  "PRN617",  "PRN620",  "PRN621",
    "SHORTSL", "RESTDAY", "DLYNEWS", "PRN630",   "PRN635",  "BATRUN",  "STALERT", "PRN602A",
    "PRN602B", "PRN602C", "PRN602D", "PRN604A",  "PRN604B", "PRN604C", "PRN604D", "STLANG",
    "BROKER",  "FTPSRV",  "RUNONCE", "PRN618",   "SELCODE", "PRN639",  "PRN623",  "PRN625",
    "PRN110",  "PRN112",  "DEVMISS", "PRN900RJ", "PRN640",  "STM900",  "PRN642",  "STM520",
    "HKEXURL", "PRN636",  "NOTESTB",
};

}  // namespace

namespace {

// A table whose rows belong to a parent row through its stock code: StCode2 holding the
// scrambled code (the daily summary and the deals), or StCode holding the code. Its first index
// begins with that text, so that one stock's rows stand together.
struct ChildTable {
  const char* alias;
  bool scrambled;
};

constexpr ChildTable kStockChildren[] = {
    {"DLYSUMY", true}, {"B4NAME", false}, {"DLYDETL", true}, {"DLYNEWS", false}};
constexpr ChildTable kNewsChild[] = {{"DLYNEWS", false}};

// The text a child row of `code` starts its first index key with, and carries in its code field.
std::string childKey(const ChildTable& child, double code) {
  return child.scrambled ? common::STENCODE(code) : xbase::str(code, 5, 0);
}

bool belongs(xbase::WorkArea& area, const ChildTable& child, const std::string& key) {
  if (child.scrambled) {
    auto text = area.field("StCode2");
    return text.ok() && text->text() == key;
  }
  auto code = area.field("StCode");
  return code.ok() && xbase::str(code->number(), 5, 0) == key;
}

// Deletes the rows of one child table that belong to `key`, walking its first order from the
// first of them; the table is file-locked by the caller. False when a delete failed.
bool deleteChildRows(const ChildTable& child, const std::string& key) {
  xbase::WorkArea* area = xbase::Workspace::active().find(child.alias);
  if (area == nullptr || !area->setOrder(1).ok() || !area->seek(key).ok()) {
    return false;
  }
  while (!area->eof() && belongs(*area, child, key)) {
    uint32_t recno = area->recno();
    if (!DID(child.alias, false)) {
      return false;
    }
    if (!area->setOrder(1).ok() || !area->goTo(recno).ok() || !area->skip(1).ok()) {
      return false;
    }
  }
  return true;
}

// The delete of a parent row with its child rows, all under locks taken before anything is
// deleted: the child tables are opened through the kit (or found open), the parent row is
// record-locked and read again when `lock` is true, and each child table is locked whole. When
// any of this fails, what was taken is given back and nothing is deleted. The tables the call
// opened are closed again; the others get their order and record back. The caller's selected
// table stays selected, and the parent stays on its (deleted) row.
bool cascadeDelete(const std::string& parentAlias, const ChildTable* children, size_t count,
                   bool lock) {
  xbase::Workspace& ws = xbase::Workspace::active();
  xbase::WorkArea* previous = ws.current();
  xbase::WorkArea* parent = ws.find(parentAlias);
  if (parent == nullptr || parent->eof()) {
    return false;
  }
  const std::string parentName = parent->alias();
  const uint32_t recno = parent->recno();
  auto code = parent->field("StCode");
  if (!code.ok()) {
    return false;
  }
  const double stCode = code->number();

  kit::OpenStack opened;
  std::vector<std::string> fileLocked;
  bool recordLocked = false;
  // Gives back, in order, the child tables' file locks, the parent row's lock and the opens.
  auto release = [&] {
    for (const std::string& alias : fileLocked) {
      kit::DDFILELOCK("unl", alias);
    }
    fileLocked.clear();
    if (recordLocked && ws.select(parentName).ok()) {
      (void)parent->goTo(recno);
      kit::DFNET("unl");
    }
    kit::DFCLOSE(opened, true, true);
    if (previous != nullptr) {
      // Open before the call and not closed by it: selecting it does not fail.
      (void)ws.select(previous->alias());
    }
  };
  auto setUp = [&] {
    for (size_t i = 0; i < count; ++i) {
      if (!kit::DFUSE(children[i].alias, 0, opened)) {
        return false;
      }
    }
    if (lock) {
      if (!ws.select(parentName).ok() || !parent->goTo(recno).ok() || !kit::DFNET("rec")) {
        return false;
      }
      recordLocked = true;
      // The row read again: another user may have deleted it since it was shown.
      if (!parent->goTo(recno).ok() || parent->eof() || parent->deleted()) {
        return false;
      }
    }
    for (size_t i = 0; i < count; ++i) {
      xbase::WorkArea* area = ws.find(children[i].alias);
      if (area == nullptr) {
        return false;
      }
      if (area->table().isFileLocked()) {
        continue;  // held by this program before the call: stays locked afterwards
      }
      if (!kit::DDFILELOCK("lok", children[i].alias)) {
        return false;
      }
      fileLocked.push_back(children[i].alias);
    }
    return true;
  };
  if (!setUp()) {
    release();
    return false;
  }
  bool deleted = true;
  for (size_t i = 0; i < count && deleted; ++i) {
    deleted = deleteChildRows(children[i], childKey(children[i], stCode));
  }
  if (deleted) {
    deleted = parent->goTo(recno).ok() && parent->deleteRecord().ok();
  }
  release();
  // The parent stays on its row, as after the plain delete.
  (void)parent->goTo(recno);
  return deleted;
}

}  // namespace

bool STMASTDID(bool lLock) {
  return cascadeDelete("STMAST", kStockChildren, std::size(kStockChildren), lLock);
}

bool GANTTCHDID(bool lLock) {
  return cascadeDelete("GANTTCH", kNewsChild, std::size(kNewsChild), lLock);
}

bool DID(std::string_view alias, bool lock) {
  const kit::DeleteRoutine* routine = kit::findDeleteRoutine(std::string(alias));
  return routine != nullptr && (*routine)(lock);
}

void registerDeleteRoutines() {
  kit::registerDeleteRoutine("STMAST", STMASTDID);
  kit::registerDeleteRoutine("GANTTCH", GANTTCHDID);
  for (std::string_view table : kPlainTables) {
    std::string alias(table);
    kit::registerDeleteRoutine(alias,
                               [alias](bool lock) { return deleteCurrentRecord(alias, lock); });
  }
}

}  // namespace integrity
