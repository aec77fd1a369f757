#include "common/table_writes.h"

#include <string>

#include "common/language.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"

namespace common {
namespace {

using namespace kit::literals;

// A row appended by this run that must not stay: it is deleted, so that no walk, browser or
// report sees it. The failure when it cannot be.
xbase::Status dropAppended(xbase::WorkArea& area, uint32_t countBefore) {
  auto count = area.recCount();
  if (!count.ok()) {
    return count.status();
  }
  if (*count <= countBefore) {
    return xbase::Status::Ok();
  }
  if (area.recno() != *count) {
    if (xbase::Status s = area.goTo(*count); !s.ok()) {
      return s;
    }
  }
  return area.deleteRecord();
}

// "<what><table>, the run is not completed !" in the user's language, the engine's reason on the
// second line; false.
bool tellFailed(const std::string& what, std::string_view table, const xbase::Status& why) {
  kit::DBMSGERR(what + std::string(table) +
                engChi(", the run is not completed !", ", 程序未完成 !"_b5) + "//" + why.message());
  return false;
}

// The refused step `why` told; then, when the row it began cannot be taken out again, that too.
bool tellAppendFailed(xbase::WorkArea& area, uint32_t countBefore, const xbase::Status& why) {
  const xbase::Status dropped = dropAppended(area, countBefore);
  tellWriteFailed(area.alias(), why);
  if (!dropped.ok()) {
    tellWriteFailed(area.alias(), xbase::Status::IoError("the row begun stays in the table: " +
                                                         dropped.message()));
  }
  return false;
}

}  // namespace

bool tellWriteFailed(std::string_view table, const xbase::Status& why) {
  return tellFailed(engChi("Cannot write to ", "未能寫入 "_b5), table, why);
}

bool tellReadFailed(std::string_view table, const xbase::Status& why) {
  return tellFailed(engChi("Cannot read ", "未能讀取 "_b5), table, why);
}

bool written(const xbase::WorkArea& area, const xbase::Status& step) {
  return step.ok() || tellWriteFailed(area.alias(), step);
}

bool walked(const xbase::WorkArea& area, const xbase::Status& step) {
  return step.ok() || tellReadFailed(area.alias(), step);
}

bool appendRow(xbase::WorkArea& area, xbase::WorkArea::FieldValues fields) {
  auto before = area.recCount();
  if (!before.ok()) {
    return tellWriteFailed(area.alias(), before.status());
  }
  if (xbase::Status s = area.append(fields); !s.ok()) {
    return tellAppendFailed(area, *before, s);
  }
  return true;
}

bool appendRow(xbase::WorkArea& area, const std::function<xbase::Status()>& fill) {
  auto before = area.recCount();
  if (!before.ok()) {
    return tellWriteFailed(area.alias(), before.status());
  }
  xbase::Status s = area.append();
  if (s.ok()) {
    s = fill();
  }
  if (!s.ok()) {
    return tellAppendFailed(area, *before, s);
  }
  return true;
}

bool replaceFields(xbase::WorkArea& area, xbase::WorkArea::FieldValues fields) {
  return written(area, area.replace(fields));
}

bool commitTable(xbase::WorkArea& area) {
  return written(area, area.commit());
}

}  // namespace common
