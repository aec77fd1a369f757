#include "common/table_writes.h"

#include <cstdio>
#include <string>

#include "common/error_log.h"
#include "common/language.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"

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

namespace {

// A number as a log line shows it: with the decimals of its field, or in short form when it is
// too large for that.
std::string numberText(double n, int decimals) {
  char text[40];
  if (xbase::strInto(n, static_cast<int>(sizeof text), decimals, text)) {
    return xbase::allTrim(std::string_view(text, sizeof text));
  }
  std::snprintf(text, sizeof text, "%g", n);
  return text;
}

}  // namespace

ResultRows::Misfit ResultRows::misfit(xbase::WorkArea::FieldValues fields) {
  const xbase::Schema& schema = area_.schema();
  for (const auto& [name, value] : fields) {
    const int index = area_.fieldIndex(name);
    if (index < 0 || !value.isNumber()) {
      continue;  // the table's own answer comes with the write
    }
    const xbase::FieldDescriptor& f = schema.field(index);
    if (f.type != xbase::FieldType::kNumeric) {
      continue;
    }
    scratch_.resize(static_cast<size_t>(schema.recordLength()));
    if (!xbase::encodeField(f, value, scratch_.data()).ok()) {
      return {f.name + " " + numberText(value.number(), f.decimals),
              "N(" + std::to_string(f.width) + "," + std::to_string(f.decimals) + ")"};
    }
  }
  return {};
}

bool ResultRows::add(double code, xbase::WorkArea::FieldValues fields,
                     xbase::WorkArea::FieldValues more) {
  Misfit why = misfit(fields);
  if (why.value.empty()) {
    why = misfit(more);
  }
  if (!why.value.empty()) {
    ++leftOut_;
    const std::string table(area_.alias());
    const std::string stock = numberText(code, 0);
    appendErrorLog(engChi(
        table + ": stock " + stock + " left out: its " + why.value + " does not fit " + why.room,
        table + ": 股票 "_b5 + stock + " 略去: "_b5 + why.value + " 超出 "_b5 + why.room));
    return true;
  }
  const bool whole = more.size() == 0 ? appendRow(area_, fields) : appendRow(area_, [&] {
    xbase::Status s = area_.replace(fields);
    return s.ok() ? area_.replace(more) : s;
  });
  written_ += whole ? 1 : 0;
  return whole;
}

bool ResultRows::finish() {
  if (!commitTable(area_)) {
    return false;
  }
  if (leftOut_ > 0) {
    const std::string table(area_.alias());
    const std::string n = std::to_string(leftOut_);
    kit::DBMSGW(engChi(table + ": " + n + (leftOut_ == 1 ? " row" : " rows") +
                           " left out, a value too large for its field (see the error log).",
                       table + ": "_b5 + n + " 行因數值超出欄位而略去 (見錯誤記錄)."_b5));
  }
  return true;
}

}  // namespace common
