#include "scans/common/scan_tables.h"

#include "common/stock_code_scrambler.h"
#include "common/table_access.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace scans {

bool ScanTables::open(const std::string& table, bool exclusive,
                      const std::vector<std::string>& orders, int tries) {
  if (!common::SNETUSE(table, exclusive, tries)) {
    return false;
  }
  opened_.push_back(table);
  xbase::WorkArea& area = (*this)[table];
  area.clearIndexes();
  for (const std::string& index : orders) {
    if (xbase::Status s = area.addIndex(index); !s.ok()) {
      kit::DBMSGERR(s.message());
      return false;
    }
  }
  if (!orders.empty() && !area.setOrder(1).ok()) {
    return false;
  }
  return area.goTop().ok();
}

bool ScanTables::lockFile(const std::string& table, int tries) {
  if (!xbase::Workspace::active().select(table).ok()) {
    return false;
  }
  return common::SFILLOCK(tries);
}

xbase::WorkArea& ScanTables::operator[](std::string_view table) const {
  return *xbase::Workspace::active().find(table);
}

void ScanTables::close() {
  xbase::Workspace& ws = xbase::Workspace::active();
  for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) {
    if (xbase::WorkArea* area = ws.find(*it)) {
      // What the run wrote it committed and checked itself; a run that stopped early has
      // told its failure already, and a failure here adds nothing the user can act on.
      (void)area->commit();
      area->unlockAll();
    }
    ws.close(*it);
  }
  opened_.clear();
}

bool openMasters(ScanTables& tables) {
  return tables.open("STMAST", false, {"STMAST1", "STMAST2", "STMAST3"}) &&
         tables.open("DLYSUMY", false, {"DLYSUMY1"}) && tables.open("HSINDEX", false, {"HSINDEX1"});
}

double numberAt(const xbase::WorkArea& area, int field) {
  // A number field's value is read from its bytes; a field of another type counts as 0.
  if (area.schema().field(field).type != xbase::FieldType::kNumeric) {
    return 0;
  }
  return xbase::val(area.fieldBytes(field));
}

double numberOf(xbase::WorkArea& area, std::string_view field) {
  auto v = area.field(field);
  return v.ok() && v->isNumber() ? v->number() : 0;
}

xbase::Date latestTradingDay(xbase::WorkArea& hsindex) {
  if (!hsindex.goTop().ok() || hsindex.eof()) {
    return {};
  }
  auto day = hsindex.field("TxDate");
  return day.ok() && day->isDate() ? day->date() : xbase::Date();
}

std::string stockDayKey(double stCode, xbase::Date day) {
  // A scan asks for one day's key for stock after stock: the day's part is made once.
  thread_local xbase::Date dayDone;
  thread_local std::string dayPart = xbase::descendText(dayDone.dtos());
  if (day != dayDone) {
    dayPart = xbase::descendText(day.dtos());
    dayDone = day;
  }
  return common::STENCODE(stCode) + dayPart;
}

namespace {
// Set by a failed seek of seekExact, cleared by runScan at the start of each run's work.
thread_local bool tSeekFailed = false;
}  // namespace

bool seekExact(xbase::WorkArea& area, const std::string& key) {
  xbase::Status s = area.seek(key, /*soft=*/false);
  if (!s.ok()) {
    if (!tSeekFailed) {
      common::tellReadFailed(area.alias(), s);
    }
    tSeekFailed = true;
    return false;
  }
  return area.found() && !area.eof();
}

bool seekFailed() {
  return tSeekFailed;
}

void clearSeekFailed() {
  tSeekFailed = false;
}

bool walkStockDays(xbase::WorkArea& dlysumy, const std::string& code2, xbase::Date from,
                   xbase::Date to, const std::function<bool(xbase::Date day)>& visit) {
  if (to.isEmpty() || (!from.isEmpty() && to < from)) {
    return true;
  }
  xbase::Status s = dlysumy.seek(code2 + xbase::descendText(to.dtos()), /*soft=*/true);
  const int fCode2 = dlysumy.fieldIndex("StCode2");
  const int fTxDate = dlysumy.fieldIndex("TxDate");
  for (; s.ok() && !dlysumy.eof(); s = dlysumy.skip()) {
    if (dlysumy.fieldBytes(fCode2) != code2) {
      return true;
    }
    const xbase::Value day = dlysumy.fieldAt(fTxDate);
    if (!day.isDate() || (!from.isEmpty() && day.date() < from) || to < day.date() ||
        !visit(day.date())) {
      return true;
    }
  }
  return common::walked(dlysumy, s);
}

bool typePasses(std::string_view typeFilter, std::string_view typeCode) {
  std::string filter = xbase::rTrim(typeFilter);
  return filter.empty() || filter == xbase::rTrim(typeCode);
}

bool ZAPPRN(xbase::WorkArea& result) {
  if (xbase::Status s = result.zap(); !s.ok()) {
    kit::DBMSGERR(s.message());
    return false;
  }
  return true;
}

}  // namespace scans
