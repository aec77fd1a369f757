#include "integrity/delete_routines.h"

#include <string>

#include "platform/kit/table_open.h"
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

bool DID(std::string_view alias, bool lock) {
  const kit::DeleteRoutine* routine = kit::findDeleteRoutine(std::string(alias));
  return routine != nullptr && (*routine)(lock);
}

void registerDeleteRoutines() {
  for (std::string_view table : kPlainTables) {
    std::string alias(table);
    kit::registerDeleteRoutine(alias,
                               [alias](bool lock) { return deleteCurrentRecord(alias, lock); });
  }
}

}  // namespace integrity
