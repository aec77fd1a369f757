#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "download/loopback_server.h"
#include "download/program_on_root.h"
#include "platform/xbase/date.h"
#include "platform/xbase/value.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace testing_support {

// Helpers of the tests that run a download of the built program on a root of their own.

// Points the page addresses of the root's program folder `app` (ending in '/') at `base` +
// "d<yymmdd>c.htm" (main board) and `base` + "g<yymmdd>.htm" (growth board).
inline void pointAddressesAt(const std::string& app, const std::string& base) {
  setFirstRowField(app + "HKEXURL", "MUrlLeft", base + "d");
  setFirstRowField(app + "HKEXURL", "MUrlFmt", "YYMMDD");
  setFirstRowField(app + "HKEXURL", "MUrlRight", "c.htm");
  setFirstRowField(app + "HKEXURL", "GUrlLeft", base + "g");
  setFirstRowField(app + "HKEXURL", "GUrlFmt", "YYMMDD");
  setFirstRowField(app + "HKEXURL", "GUrlRight", ".htm");
}

// A root whose tables a first start made, its page addresses pointing at `server`, deal detail
// wanted, the download time 18:00 and the index table holding the trading days from `from` to
// `to`.
inline void prepareDownloadRoot(const TempDir& root, const LoopbackServer& server, xbase::Date from,
                                xbase::Date to) {
  const std::string app = root.file("app") + "/";
  std::string output;
  runProgramOnRoot(root.path().string(), {"/STM603DN5"}, &output);
  ASSERT_TRUE(std::filesystem::exists(app + "HKEXURL.DBF")) << output;
  pointAddressesAt(app, server.base());
  setFirstRowField(app + "STPARAM", "NeedDetlDa", "Y");
  setFirstRowField(app + "FTPSRV", "DlTime", "18:00:00");
  auto hsindex = xbase::WorkArea::open(app + "HSINDEX", xbase::ShareMode::kExclusive);
  ASSERT_TRUE(hsindex.ok());
  for (xbase::Date d = from; d <= to; d = d.addDays(1)) {
    if (d.dayOfWeek() != 1 && d.dayOfWeek() != 7) {
      ASSERT_TRUE((*hsindex)->append().ok());
      ASSERT_TRUE((*hsindex)->replace("TxDate", xbase::Value(d)).ok());
      ASSERT_TRUE((*hsindex)->replace("DlyHsi", xbase::Value(16000.0)).ok());
    }
  }
  ASSERT_TRUE((*hsindex)->commit().ok());
}

// Calls `row` with each row of `table` that is not deleted.
template <typename Row>
void forEachRow(const std::string& table, Row row) {
  auto area = xbase::WorkArea::open(table, xbase::ShareMode::kShared);
  EXPECT_TRUE(area.ok()) << table;
  if (!area.ok()) {
    return;
  }
  for (auto s = (*area)->goTop(); s.ok() && !(*area)->eof(); s = (*area)->skip()) {
    if (!(*area)->deleted()) {
      row(**area);
    }
  }
}

// The TxDate values of a table.
inline std::set<xbase::Date> tableDates(const std::string& table) {
  std::set<xbase::Date> dates;
  forEachRow(table, [&dates](xbase::WorkArea& area) {
    auto v = area.field("TxDate");
    if (v.ok() && v->isDate()) {
      dates.insert(v->date());
    }
  });
  return dates;
}

// The rows of a table, each as its record bytes, sorted.
inline std::vector<std::string> tableRows(const std::string& table) {
  std::vector<std::string> rows;
  forEachRow(table, [&rows](xbase::WorkArea& area) { rows.push_back(area.recordBytes()); });
  std::sort(rows.begin(), rows.end());
  return rows;
}

// How often `text` stands in `log`.
inline size_t countOf(const std::string& log, const std::string& text) {
  size_t n = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
    ++n;
  }
  return n;
}

}  // namespace testing_support
