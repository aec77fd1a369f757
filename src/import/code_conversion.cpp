#include "import/code_conversion.h"

#include <cmath>

#include "common/stock_code_scrambler.h"
#include "common/table_access.h"
#include "import/import_tables.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/workspace.h"

namespace import {
namespace {

constexpr size_t kEarlierFormWidth = 6;

// The stock number of an earlier-form code; 0 when it names none.
int earlierFormNumber(const std::string& trimmed) {
  if (trimmed.empty() || trimmed.size() > kEarlierFormWidth) {
    return 0;
  }
  const double n = common::STDECODE(trimmed);
  if (n < 1 || n > 99999 || n != std::floor(n)) {
    return 0;
  }
  return static_cast<int>(n);
}

// True when a row before the first current-form code holds an earlier-form code: the walk
// stops at the first current-form code, as the conversion does, so a table in the current form
// is not read beyond its first rows.
bool holdsEarlierForm(xbase::WorkArea& area) {
  for (xbase::Status s = area.goTop(); s.ok() && !area.eof(); s = area.skip(1)) {
    const std::string code = xbase::allTrim(textOf(area, "StCode2"));
    if (code.size() > kEarlierFormWidth) {
      return false;
    }
    if (earlierFormNumber(code) > 0) {
      return true;
    }
  }
  return false;
}

xbase::Status convert(xbase::WorkArea& area, const std::string& tableName) {
  auto total = area.recCount();
  if (!total.ok()) {
    return total.status();
  }
  const std::string totalText = std::to_string(*total);
  int count = 0;
  xbase::Status s = area.goTop();
  while (s.ok() && !area.eof()) {
    const std::string code = xbase::allTrim(textOf(area, "StCode2"));
    if (code.size() > kEarlierFormWidth) {
      break;
    }
    ++count;
    const int number = earlierFormNumber(code);
    s = number > 0 ? area.replace("StCode2", common::STENCODE(number)) : area.deleteRecord();
    kit::DBMSGUPD("Convert " + tableName + " " + std::to_string(count) + "/" + totalText);
    if (s.ok()) {
      s = area.skip(1);
    }
  }
  if (s.ok()) {
    s = area.commit();
  }
  return s;
}

}  // namespace

void CONVERTRTN(const std::string& tableName) {
  if (!common::SNETUSE(tableName, /*exclusive=*/true, 10)) {
    return;
  }
  kit::DBMSGON(" ");
  if (xbase::WorkArea* area = table(tableName)) {
    xbase::Status s = area->setOrder(0);
    if (s.ok() && holdsEarlierForm(*area)) {
      s = convert(*area, tableName);
    }
    if (!s.ok()) {
      kit::DBMSGERR(tableName + ": " + s.message());
    }
  }
  xbase::Workspace::active().close(tableName);
  kit::DBMSGOFF();
}

void XSTM700() {
  CONVERTRTN("DLYSUMY");
  CONVERTRTN("DLYDETL");
}

}  // namespace import
