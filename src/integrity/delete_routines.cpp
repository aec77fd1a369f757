#include "integrity/delete_routines.h"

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

bool STLANGDID(bool lLock) {
  return deleteCurrentRecord("STLANG", lLock);
}

bool STPARAMDID(bool lLock) {
  return deleteCurrentRecord("STPARAM", lLock);
}
bool HKEXURLDID(bool lLock) {
  return deleteCurrentRecord("HKEXURL", lLock);
}
bool FTPSRVDID(bool lLock) {
  return deleteCurrentRecord("FTPSRV", lLock);
}
bool SPREADDID(bool lLock) {
  return deleteCurrentRecord("SPREAD", lLock);
}
bool STTYPEDID(bool lLock) {
  return deleteCurrentRecord("STTYPE", lLock);
}
bool RESTDAYDID(bool lLock) {
  return deleteCurrentRecord("RESTDAY", lLock);
}
bool B4NAMEDID(bool lLock) {
  return deleteCurrentRecord("B4NAME", lLock);
}
bool MONLEVDID(bool lLock) {
  return deleteCurrentRecord("MONLEV", lLock);
}

void registerDeleteRoutines() {
  kit::registerDeleteRoutine("STLANG", STLANGDID);
  kit::registerDeleteRoutine("STPARAM", STPARAMDID);
  kit::registerDeleteRoutine("HKEXURL", HKEXURLDID);
  kit::registerDeleteRoutine("FTPSRV", FTPSRVDID);
  kit::registerDeleteRoutine("SPREAD", SPREADDID);
  kit::registerDeleteRoutine("STTYPE", STTYPEDID);
  kit::registerDeleteRoutine("RESTDAY", RESTDAYDID);
  kit::registerDeleteRoutine("B4NAME", B4NAMEDID);
  kit::registerDeleteRoutine("MONLEV", MONLEVDID);
}

}  // namespace integrity
