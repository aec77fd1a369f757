#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "alerts/alert_screens.h"
#include "alerts/alert_tables.h"
#include "checks/check_screens.h"
#include "checks/check_tables.h"
#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "integrity/delete_routines.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "params/param_tables.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/key_expression.h"
#include "table_folder_fixture.h"
#include "utilities/utility_screens.h"
#include "utilities/utility_tables.h"

namespace testing_support {

// A program folder as a first start leaves it for the utilities, the price alerts and the
// completeness checks: the
// parameter tables seeded, the batch schedule with its shipped rows, empty alert, stock and daily
// tables, the shipped texts of these screens in STLANG, the folder the current one (as in the
// program), the error log in it.
class UtilityFolderFixture : public TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(folder());
    saved_ = common::app();
    common::app().pExePath = folder() + "/";
    common::app().pErrorLogFile = folder() + "/AllError.log";
    common::app().pStCodeSeed = common::kDefaultStCodeSeed;
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(params::registerTables(dd).ok());
    ASSERT_TRUE(master::registerTables(dd).ok());
    ASSERT_TRUE(master::registerDailyTables(dd).ok());
    ASSERT_TRUE(alerts::registerTables(dd).ok());
    ASSERT_TRUE(utilities::registerTables(dd).ok());
    ASSERT_TRUE(checks::registerTables(dd).ok());
    for (const char* table : {"STMAST", "DLYSUMY", "DLYDETL", "HSINDEX", "STALERT", "NOTESTB",
                              "BATRUN", "RESTDAY", "DEVMISS"}) {
      ASSERT_TRUE(dd.create(folder(), table).ok()) << table;
    }
    ASSERT_TRUE(params::seedTables(folder()).ok());
    ASSERT_TRUE(utilities::seedTables(folder()).ok());
    integrity::registerDeleteRoutines();
    ASSERT_NO_FATAL_FAILURE(seedShippedTexts(testing_support::programTexts()));
  }
  void TearDown() override {
    TableFolderFixture::TearDown();
    common::app() = saved_;
    std::filesystem::current_path(cwd_);
  }

  // Appends a row to `table` (opened on its own, with `index` when given).
  void addRow(const std::string& table, const std::string& index,
              const std::vector<std::pair<const char*, xbase::Value>>& fields) {
    auto a = open(table, index);
    ASSERT_TRUE(a->append().ok());
    for (const auto& [name, value] : fields) {
      ASSERT_TRUE(a->replace(name, value).ok()) << name;
    }
    ASSERT_TRUE(a->commit().ok());
  }

  // Empties a table (its file and indexes made anew).
  void empty(const std::string& table) {
    ASSERT_TRUE(xbase::DataDictionary::global().create(folder(), table).ok());
  }

  // The daily summary row of a stock on a day with its close, and the day in HSINDEX.
  void addClose(int code, xbase::Date day, double close) {
    addRow("DLYSUMY", "DLYSUMY1",
           {{"StCode2", common::STENCODE(code)}, {"TxDate", day}, {"DlyClo", close}});
  }
  void addTradingDay(xbase::Date day) { addRow("HSINDEX", "HSINDEX1", {{"TxDate", day}}); }

  // The error log's lines.
  std::vector<std::string> logLines() const {
    std::ifstream in(folder() + "/AllError.log", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      lines.push_back(line);
    }
    return lines;
  }

 private:
  std::filesystem::path cwd_;
  common::AppState saved_;
};

}  // namespace testing_support
