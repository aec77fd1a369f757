#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "common/lookup_windows.h"
#include "master/master_tables.h"
#include "params/param_tables.h"
#include "platform/kit/table_open.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/date.h"
#include "platform/xbase/workspace.h"
#include "table_folder_fixture.h"
#include "texts/keyed_texts.h"

namespace common {

using namespace kit::literals;

// STMAST, MONLEV and STTYPE with a few rows in a fresh folder, STLANG with the shipped keyed
// texts open in the test's context (as the program keeps it open), the kit answering through a
// scripted sink.
class LookupFixture : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(master::registerTables(dd).ok());
    ASSERT_TRUE(params::registerTables(dd).ok());
    for (const char* table : {"STMAST", "STTYPE"}) {
      ASSERT_TRUE(dd.create(folder(), table).ok()) << table;
    }
    ASSERT_TRUE(master::seedTables(folder()).ok());

    {
      auto stlang = xbase::WorkArea::open(dir_.file("STLANG"), xbase::ShareMode::kShared).value();
      ASSERT_TRUE(stlang->addIndex("STLANG1").ok());
      ASSERT_TRUE(texts::seedKeyedTexts(*stlang, testing_support::programTexts()).ok());
    }
    kit::OpenStack kept;
    ASSERT_TRUE(kit::DFUSE("StLang", 0, kept));

    auto stmast = open("STMAST");
    addStock(*stmast, 700, "GAMMA TECH", "丙科技"_b5, 5, "20/08/2024");
    addStock(*stmast, 1, "ALPHA HOLDINGS", "甲控股"_b5, 0, "");
    addStock(*stmast, 5, "BETA BANK", "乙銀行"_b5, 9, "01/08/2024");
    auto sttype = open("STTYPE");
    for (const auto& [code, eng, chi] :
         {std::tuple{"WAR", "Warrant", "認股證"_b5}, std::tuple{"EQU", "Equity", "股本"_b5}}) {
      ASSERT_TRUE(sttype->append().ok());
      ASSERT_TRUE(sttype->replace("TypeCode", code).ok());
      ASSERT_TRUE(sttype->replace("TypeEng", eng).ok());
      ASSERT_TRUE(sttype->replace("TypeChi", chi).ok());
    }
  }
  // The table with all its indexes, so that every order sees the rows added.
  std::unique_ptr<xbase::WorkArea> open(const std::string& table) {
    auto a = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kShared).value();
    for (const xbase::IndexDecl& index : xbase::DataDictionary::global().find(table)->indexes) {
      EXPECT_TRUE(a->addIndex(index.name).ok());
    }
    return a;
  }

  static void addStock(xbase::WorkArea& a, int code, const std::string& eng, const std::string& chi,
                       int level, const std::string& announce) {
    ASSERT_TRUE(a.append().ok());
    ASSERT_TRUE(a.replace("StCode", code).ok());
    ASSERT_TRUE(a.replace("StEngName", eng).ok());
    ASSERT_TRUE(a.replace("StChiName", chi).ok());
    ASSERT_TRUE(a.replace("Suggest", level).ok());
    ASSERT_TRUE(a.replace("IntAnnDate", xbase::Date::fromText(announce)).ok());
  }

  // Opens a table in the test's context as a calling screen holds it.
  xbase::WorkArea* hold(const std::string& alias, int order) {
    EXPECT_TRUE(kit::DFUSE(alias, order, held_));
    return xbase::Workspace::active().find(alias);
  }

  static double code(xbase::WorkArea* a) { return a->field("StCode")->number(); }

  kit::OpenStack held_;
};

}  // namespace common
