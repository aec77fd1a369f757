/*
 * Helpers shared by the import processes. Lists of ImportTable are opened, given their orders and
 * closed in the active workspace, in the order openTables, setOrders, closeTables. Key strings are
 * built to match the indexes. Fields are read so that a bad field gives a blank. Text files are
 * opened with an error box on failure, and refused lines are shown in one window.
 */
#include "import/import_tables.h"

#include "common/language.h"
#include "common/low_level_files.h"
#include "common/stock_code_scrambler.h"
#include "common/table_access.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace import {

bool openTables(const std::vector<ImportTable>& tables, bool exclusive, int tries) {
  for (const ImportTable& t : tables) {
    // A table that is already open is left as it is, never reopened or made exclusive; `shared`
    // keeps one table shared within an exclusive set.
    if (table(t.name) == nullptr && !common::SNETUSE(t.name, exclusive && !t.shared, tries)) {
      return false;
    }
  }
  return true;
}

bool setOrders(const std::vector<ImportTable>& tables) {
  for (const ImportTable& t : tables) {
    xbase::WorkArea* area = table(t.name);
    if (area == nullptr) {
      continue;
    }
    // Existing indexes are dropped first, so the listed orders become the whole set; the status
    // chain skips every step after the first failure.
    area->clearIndexes();
    xbase::Status s;
    for (const std::string& order : t.orders) {
      if (s.ok()) {
        s = area->addIndex(order);
      }
    }
    if (s.ok() && t.rebuild) {
      s = area->reindex();
    }
    if (s.ok() && !t.orders.empty()) {
      // Order 1 is the first index listed.
      s = area->setOrder(1);
    }
    if (!s.ok()) {
      kit::DBMSGERR(t.name + ": " + s.message());
      return false;
    }
  }
  return true;
}

void closeTables(const std::vector<ImportTable>& tables) {
  for (const ImportTable& t : tables) {
    if (table(t.name) != nullptr) {
      xbase::Workspace::active().close(t.name);
    }
  }
}

xbase::WorkArea* table(const std::string& name) {
  return xbase::Workspace::active().find(name);
}

std::string dateKey(xbase::Date day) {
  // The date is descended so that an ascending index puts the newest day first.
  return xbase::descendText(day.dtos());
}

std::string codeKey(int code) {
  // Right-aligned in five characters: 5 gives "    5".
  return xbase::str(code, 5, 0);
}

std::string dailyKey(int code, xbase::Date day) {
  return common::STENCODE(code) + dateKey(day);
}

bool isTradeDay(xbase::WorkArea& restday, xbase::Date day) {
  const int weekday = day.dayOfWeek();  // 1 Sunday .. 7 Saturday
  if (day.isEmpty() || weekday == 1 || weekday == 7) {
    return false;
  }
  // A seek that fails counts as no trading day.
  return restday.seek(dateKey(day)).ok() && !restday.found();
}

std::string textOf(xbase::WorkArea& area, const char* name) {
  auto v = area.field(name);
  return v.ok() && v->isText() ? v->text() : std::string();
}

double numberOf(xbase::WorkArea& area, const char* name) {
  auto v = area.field(name);
  return v.ok() && v->isNumber() ? v->number() : 0;
}

xbase::Date dateOf(xbase::WorkArea& area, const char* name) {
  auto v = area.field(name);
  return v.ok() && v->isDate() ? v->date() : xbase::Date();
}

int openTextFile(const std::string& name) {
  using namespace kit::literals;
  // Existence is tested first so that a missing file and an unopenable one get different messages.
  if (!common::FILE(name)) {
    kit::DBMSGERR(common::engChi("Cannot find ", "找不到 "_b5) + name);
    return -1;
  }
  int handle = common::FOPEN(name, common::kFoRead);
  if (handle < 0) {
    kit::DBMSGERR(common::engChi("Cannot open ", "不能開啟 "_b5) + name);
  }
  // A negative handle comes back after the box; callers test for < 0.
  return handle;
}

// The error window: 400 x 400 pixels, its read-only text 370 x 350 with a vertical scroll bar.
constexpr int kErrorWindowWidth = 400;

void SAYERRORS(const std::vector<std::string>& errors, const std::string& totalLabel) {
  using namespace kit::literals;
  if (errors.empty()) {
    return;
  }
  std::string text;
  for (const std::string& e : errors) {
    text += e + "\r\n";
  }
  // Three errors with "Total:" end the text with "Total:3".
  text += totalLabel + std::to_string(errors.size());
  kit::ui().showTextList(common::engChi("Error ", "錯誤 "_b5), text, kErrorWindowWidth);
}

}  // namespace import
