#pragma once

// The fixture of the market scans: a program folder holding the stock master, the daily
// summary, the market table, the system parameters, the price bands and the result tables of the
// scans under test, all empty, made from the data dictionary; the folder is the current folder
// for the test (as the program's folder is for the program), so the scans open their tables by
// bare name. Rows are added through the table engine with every declared index kept current.

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "params/param_tables.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/date.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/value.h"
#include "table_folder_fixture.h"

namespace testing_support {

class ScanFixture : public TableFolderFixture {
 protected:
  using Fields = std::vector<std::pair<std::string, xbase::Value>>;

  // `registrars` declare the scan family's own tables; `resultTables` are made empty with the
  // masters.
  void setUpScans(std::initializer_list<xbase::TableRegistrar> registrars,
                  std::vector<std::string> resultTables) {
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(xbase::registerAll(dd, {master::registerTables, master::registerDailyTables,
                                        params::registerTables})
                    .ok());
    ASSERT_TRUE(xbase::registerAll(dd, registrars).ok());
    std::vector<std::string> tables = {"STMAST", "DLYSUMY", "HSINDEX", "STPARAM", "SPREAD"};
    tables.insert(tables.end(), resultTables.begin(), resultTables.end());
    for (const std::string& t : tables) {
      ASSERT_TRUE(dd.create(folder(), t).ok()) << t;
    }
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder());
    common::app().pStCodeSeed = common::kDefaultStCodeSeed;
    append("STPARAM", {{"SysLang", "ENG"}, {"BatRunBack", "Y"}});
  }
  void TearDown() override {
    if (!previousFolder_.empty()) {
      std::filesystem::current_path(previousFolder_);
    }
    TableFolderFixture::TearDown();
  }

  static xbase::Date day(const char* ddmmyyyy) { return xbase::Date::fromText(ddmmyyyy); }

  // Appends one row to a table of the folder, with every index of its declaration kept current.
  void append(const std::string& table, const Fields& fields) {
    auto a = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(a.ok()) << a.status().toString();
    if (const xbase::TableDecl* decl = xbase::DataDictionary::global().find(table)) {
      for (const xbase::IndexDecl& ix : decl->indexes) {
        ASSERT_TRUE((*a)->addIndex(ix.name).ok()) << ix.name;
      }
    }
    ASSERT_TRUE((*a)->append().ok());
    for (const auto& [name, value] : fields) {
      ASSERT_TRUE((*a)->replace(name, value).ok()) << table << "." << name;
    }
    ASSERT_TRUE((*a)->commit().ok());
  }

  // STPARAM held exclusively, as another copy of the program holding it: the batch setting
  // cannot be read while the handle lives.
  std::unique_ptr<xbase::WorkArea> holdStparam() {
    auto a = xbase::WorkArea::open(dir_.file("STPARAM"), xbase::ShareMode::kExclusive);
    EXPECT_TRUE(a.ok());
    return a.ok() ? std::move(*a) : nullptr;
  }

  // Sets fields of the one STPARAM record.
  void setParams(const Fields& fields) {
    auto a = xbase::WorkArea::open(dir_.file("STPARAM"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE((*a)->goTop().ok());
    for (const auto& [name, value] : fields) {
      ASSERT_TRUE((*a)->replace(name, value).ok()) << name;
    }
    ASSERT_TRUE((*a)->commit().ok());
  }

  void addStock(double code, const std::string& engName, const std::string& typeCode = "SEC",
                const std::string& chiName = {}) {
    append("STMAST", {{"StCode", code},
                      {"StEngName", engName},
                      {"StChiName", chiName.empty() ? engName : chiName},
                      {"TypeCode", typeCode}});
  }

  // One stock's daily summary row, under its scrambled code.
  struct DailyRow {
    double code;
    xbase::Date date;
    double preClo;
    double dlyClo;
    double shaTrade = 0;
    double turnOver = 0;
  };
  void addDaily(const DailyRow& r) {
    append("DLYSUMY", {{"StCode2", common::STENCODE(r.code)},
                       {"TxDate", r.date},
                       {"PreClo", r.preClo},
                       {"DlyClo", r.dlyClo},
                       {"ShaTrade", r.shaTrade},
                       {"TurnOver", r.turnOver}});
  }
  void addDailies(std::initializer_list<DailyRow> rows) {
    for (const DailyRow& r : rows) {
      addDaily(r);
    }
  }

  // Market rows for trading days (the newest is the latest trading day).
  void addTradingDays(std::initializer_list<xbase::Date> days) {
    for (xbase::Date d : days) {
      append("HSINDEX", {{"TxDate", d}});
    }
  }

  // A numeric field of the HSINDEX row of a day.
  double hsindexField(xbase::Date d, const std::string& field) {
    auto a = open("HSINDEX", "HSINDEX1");
    EXPECT_TRUE(a->seek(xbase::descendText(d.dtos())).ok());
    EXPECT_TRUE(a->found()) << d.toText();
    auto v = a->field(field);
    return v.ok() && v->isNumber() ? v->number() : -1;
  }

  // The rows of a result table in record order: the named fields of each, as trimmed texts.
  std::vector<std::vector<std::string>> result(const std::string& table,
                                               const std::vector<std::string>& fields) {
    auto a = open(table);
    std::vector<std::vector<std::string>> out;
    EXPECT_TRUE(a->goTop().ok());
    for (xbase::Status st; st.ok() && !a->eof(); st = a->skip()) {
      std::vector<std::string> row;
      for (const std::string& f : fields) {
        row.push_back(xbase::allTrim(a->fieldBytes(a->fieldIndex(f))));
      }
      out.push_back(row);
    }
    return out;
  }

 private:
  std::filesystem::path previousFolder_;
};

}  // namespace testing_support
