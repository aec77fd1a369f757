// A served trading day with one odd row, through the built program's download switch: the day
// goes in whole, the odd row as read, with one line in the error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "download/data_files.h"
#include "download/loopback_server.h"
#include "download/program_on_root.h"
#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace import {
namespace {

using xbase::Date;

using testing_support::downloadFixture;
using testing_support::readBytes;
using testing_support::runProgramOnRoot;
using testing_support::setFirstRowField;

// The TxDate of every visible row of a table, as dtos.
std::vector<std::string> daysOf(const std::string& table) {
  std::vector<std::string> days;
  auto area = xbase::WorkArea::open(table, xbase::ShareMode::kShared, true);
  EXPECT_TRUE(area.ok()) << table;
  for (xbase::Status s = (*area)->goTop(); area.ok() && s.ok() && !(*area)->eof();
       s = (*area)->skip(1)) {
    days.push_back((*area)->field("TxDate")->date().dtos());
  }
  return days;
}

TEST(ServedDayImportTest, AStockClosingAboveItsHighCostsNothingOfTheDay) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  std::string output;
  runProgramOnRoot(root.path().string(), {"/STM603DN5"},
                   &output);  // the first start makes the tables
  ASSERT_TRUE(std::filesystem::exists(app + "HKEXURL.DBF")) << output;

  // BETA BANK (stock 5) closes at 1.30, above its high of 1.26.
  std::string page = downloadFixture("d240304c.htm");
  const std::string row = "1.26    1.19    1.25    1,234,567";
  const size_t at = page.find(row);
  ASSERT_NE(at, std::string::npos);
  page.replace(at, row.size(), "1.26    1.19    1.30    1,234,567");
  testing_support::LoopbackServer server(
      {{"/d240304c.htm", page}, {"/g240304.htm", downloadFixture("g240304.htm")}});
  setFirstRowField(app + "HKEXURL", "MUrlLeft", server.base() + "d");
  setFirstRowField(app + "HKEXURL", "MUrlFmt", "YYMMDD");
  setFirstRowField(app + "HKEXURL", "MUrlRight", "c.htm");
  setFirstRowField(app + "HKEXURL", "GUrlLeft", server.base() + "g");
  setFirstRowField(app + "HKEXURL", "GUrlFmt", "YYMMDD");
  setFirstRowField(app + "HKEXURL", "GUrlRight", ".htm");
  setFirstRowField(app + "STPARAM", "NeedDetlDa", "Y");
  // The raw page folder relative to the program's folder, whatever the length of the root's path
  // (the setting holds 60 characters).
  setFirstRowField(app + "STPARAM", "RawHtmPath", "RAWHTM/");
  setFirstRowField(app + "FTPSRV", "DlTime", "18:00:00");
  {
    // The trading days before Monday 4 March 2024 are in.
    auto hsindex = xbase::WorkArea::open(app + "HSINDEX", xbase::ShareMode::kExclusive);
    ASSERT_TRUE(hsindex.ok());
    for (Date d = Date::fromYmd(2024, 2, 5); d <= Date::fromYmd(2024, 3, 1); d = d.addDays(1)) {
      if (d.dayOfWeek() != 1 && d.dayOfWeek() != 7) {
        ASSERT_TRUE((*hsindex)->append({{"TxDate", d}, {"DlyHsi", 16000.0}}).ok());
      }
    }
    ASSERT_TRUE((*hsindex)->commit().ok());
  }

  EXPECT_EQ(runProgramOnRoot(root.path().string(), {"/STM303"}, &output, "@2024-03-04 20:00:00"), 0)
      << output << readBytes(app + "AllError.log");

  const std::vector<std::string> days = daysOf(app + "HSINDEX");
  EXPECT_NE(std::find(days.begin(), days.end(), "20240304"), days.end());
  // Every stock of the summary file has its row of the day, stock 5 as read.
  auto summary = download::readSummaryFile(root.file("DLYDAT") + "/S240304.DAT");
  ASSERT_TRUE(summary.ok()) << summary.status().message();
  const std::vector<std::string> daily = daysOf(app + "DLYSUMY");
  EXPECT_EQ(static_cast<size_t>(std::count(daily.begin(), daily.end(), "20240304")),
            summary->stocks.size());
  const auto five = std::find_if(summary->stocks.begin(), summary->stocks.end(),
                                 [](const download::StockRecord& r) { return r.code == 5; });
  ASSERT_NE(five, summary->stocks.end());
  EXPECT_DOUBLE_EQ(five->close, 1.3);

  // The lines of the error log about the day's data (the fixture's small report gets lines of
  // its own about its size).
  std::vector<std::string> logged;
  std::ifstream in(app + "AllError.log");
  for (std::string l; std::getline(in, l);) {
    if (l.find("240304") != std::string::npos) {
      logged.push_back(l);
    }
  }
  ASSERT_EQ(logged.size(), 1u) << readBytes(app + "AllError.log");
  EXPECT_NE(logged[0].find("S240304.DAT: stock 5: the close 1.300 lies outside the low 1.190 and "
                           "the high 1.260; imported as read"),
            std::string::npos)
      << logged[0];
}

}  // namespace
}  // namespace import
