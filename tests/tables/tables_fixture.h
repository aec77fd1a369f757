#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "integrity/delete_routines.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/date.h"
#include "table_folder_fixture.h"
#include "tables/result_tables.h"
#include "tables/table_screens.h"
#include "texts/keyed_texts.h"

namespace tables {
using namespace kit::literals;

// A program folder with the stock master, the daily tables and the result tables of this
// subsystem, all empty; STLANG holding the shipped texts of these screens; the delete routines
// known; boxes answered by a scripted sink; English.
class TablesFixture : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(master::registerTables(dd).ok());
    ASSERT_TRUE(master::registerDailyTables(dd).ok());
    ASSERT_TRUE(tables::registerTables(dd).ok());
    for (const char* t : {"STMAST", "B4NAME", "DLYNEWS", "HSINDEX", "SHORTSL", "PRN110", "PRN112",
                          "PRN635", "PRN639"}) {
      ASSERT_TRUE(dd.create(folder(), t).ok()) << t;
    }
    integrity::registerDeleteRoutines();
    ASSERT_NO_FATAL_FAILURE(seedShippedTexts(testing_support::programTexts()));
  }

  using Fields = std::vector<std::pair<std::string, xbase::Value>>;
  // Appends a row to `table` with the fields given, through the engine with all its indexes.
  void add(const std::string& table, const Fields& fields) {
    auto a = open(table);
    for (const xbase::IndexDecl& index : xbase::DataDictionary::global().find(table)->indexes) {
      ASSERT_TRUE(a->addIndex(index.name).ok());
    }
    ASSERT_TRUE(a->append().ok());
    for (const auto& [name, value] : fields) {
      ASSERT_TRUE(a->replace(name, value).ok()) << name;
    }
    ASSERT_TRUE(a->commit().ok());
  }
  static xbase::Date day(int d, int m = 3, int y = 2025) { return xbase::Date::fromYmd(y, m, d); }
};

}  // namespace tables
