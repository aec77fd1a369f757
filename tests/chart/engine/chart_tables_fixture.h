/*
 * Builds the chart's tables in the temporary program folder that ParamsFixture provides, and gives
 * helpers that append rows for stocks, trading days, market days and news. A separate helper
 * builds a trade table in a subfolder. SetUp registers the master and daily declarations in the
 * global data dictionary before creating the five files by name. Each append helper opens its
 * table with a named index, replaces fields row by row, and commits before it returns.
 * makeTradeTable keeps its declaration in a local dictionary, so the trade table stays outside the
 * global one and lives only in its subfolder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "chart/engine/chart_state.h"
#include "chart/engine/chart_tables.h"
#include "common/stock_code_scrambler.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "master/table_fields.h"
#include "params/params_fixture.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"

namespace chart {

// A program folder with the chart's tables: the stock master, the daily tables, the market
// index, the parameters and the non-trade days. Stock 5 trades every weekday from `first` for
// `days` weekdays (prices rising 0.01 a day from 10, shares 1,000 a day), and the market has a
// row for each of those days and for one weekday after the last.
class ChartTablesFixture : public params::ParamsFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ParamsFixture::SetUp());
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(master::registerTables(dd).ok());
    ASSERT_TRUE(master::registerDailyTables(dd).ok());
    // Creation looks tables up by name, so it has to follow the two registrations above.
    for (const char* t : {"STMAST", "DLYSUMY", "DLYDETL", "DLYNEWS", "HSINDEX"}) {
      ASSERT_TRUE(dd.create(folder(), t).ok()) << t;
    }
  }

  void addStock(int code, const std::string& english, int level) {
    auto a = open("STMAST", "STMAST1");
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("StCode", code).ok());
    ASSERT_TRUE(a->replace("StEngName", english).ok());
    ASSERT_TRUE(a->replace("Suggest", level).ok());
    ASSERT_TRUE(a->commit().ok());
  }

  // Weekdays from `first` on.
  static std::vector<xbase::Date> weekdays(xbase::Date first, int count) {
    std::vector<xbase::Date> out;
    for (xbase::Date d = first; static_cast<int>(out.size()) < count; d = d.addDays(1)) {
      // dayOfWeek 1 and 7 are the weekend days that are skipped.
      if (d.dayOfWeek() != 1 && d.dayOfWeek() != 7) {
        out.push_back(d);
      }
    }
    return out;
  }

  void addDays(int code, const std::vector<xbase::Date>& days) {
    auto sumy = open("DLYSUMY", "DLYSUMY1");
    auto hsi = open("HSINDEX", "HSINDEX1");
    for (size_t i = 0; i < days.size(); ++i) {
      // Day i closes at 10 + 0.01 × i. Day 30, for example, closes at 10.30, with high 10.40, low
      // 10.20 and previous close 10.29.
      double close = 10 + 0.01 * static_cast<double>(i);
      ASSERT_TRUE(sumy->append().ok());
      // The daily table stores the code through STENCODE, while STMAST and DLYNEWS take the plain
      // number.
      ASSERT_TRUE(sumy->replace("StCode2", common::STENCODE(code)).ok());
      ASSERT_TRUE(sumy->replace("TxDate", days[i]).ok());
      ASSERT_TRUE(sumy->replace("DlyHigh", close + 0.1).ok());
      ASSERT_TRUE(sumy->replace("DlyLow", close - 0.1).ok());
      ASSERT_TRUE(sumy->replace("DlyClo", close).ok());
      ASSERT_TRUE(sumy->replace("PreClo", close - 0.01).ok());
      ASSERT_TRUE(sumy->replace("ShaTrade", 1000).ok());
      ASSERT_TRUE(hsi->append().ok());
      ASSERT_TRUE(hsi->replace("TxDate", days[i]).ok());
      // The index rises one point a day from 25000.
      ASSERT_TRUE(hsi->replace("DlyHsi", 25000 + static_cast<double>(i)).ok());
      ASSERT_TRUE(hsi->replace("TurnOver", 5e10).ok());
    }
    // One commit per table after all rows are appended.
    ASSERT_TRUE(sumy->commit().ok());
    ASSERT_TRUE(hsi->commit().ok());
  }

  // Stock `code` on `days` without market rows: high and low one either side of a close of the
  // code's value plus `rise` a day, 500 shares a day.
  void addFlatDays(int code, const std::vector<xbase::Date>& days, double rise = 0) {
    auto sumy = open("DLYSUMY", "DLYSUMY1");
    for (size_t i = 0; i < days.size(); ++i) {
      // For example, code 7 with rise 0.5 closes at 8 on day 2, with high 9 and low 7; PreClo is
      // left unset.
      double close = code + rise * static_cast<double>(i);
      ASSERT_TRUE(sumy->append().ok());
      ASSERT_TRUE(sumy->replace("StCode2", common::STENCODE(code)).ok());
      ASSERT_TRUE(sumy->replace("TxDate", days[i]).ok());
      ASSERT_TRUE(sumy->replace("DlyHigh", close + 1.0).ok());
      ASSERT_TRUE(sumy->replace("DlyLow", close - 1.0).ok());
      ASSERT_TRUE(sumy->replace("DlyClo", close).ok());
      ASSERT_TRUE(sumy->replace("ShaTrade", 500).ok());
    }
    ASSERT_TRUE(sumy->commit().ok());
  }

  void addMarketDay(xbase::Date day) {
    auto hsi = open("HSINDEX", "HSINDEX1");
    ASSERT_TRUE(hsi->append().ok());
    ASSERT_TRUE(hsi->replace("TxDate", day).ok());
    // Only the date and index points are set; the turnover field is not filled.
    ASSERT_TRUE(hsi->replace("DlyHsi", 26000).ok());
    ASSERT_TRUE(hsi->commit().ok());
  }

  void addNews(int code, xbase::Date from, xbase::Date to) {
    auto a = open("DLYNEWS", "DLYNEWS1");
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("StCode", code).ok());
    ASSERT_TRUE(a->replace("TxDate", from).ok());
    ASSERT_TRUE(a->replace("TxDateTo", to).ok());
    ASSERT_TRUE(a->commit().ok());
  }

  // The companion program's trade table in `sub` of the folder, with its index TRMAST3; the
  // folder text returned ends with its separator.
  std::string makeTradeTable(const std::string& sub,
                             const std::vector<std::tuple<int, xbase::Date, std::string>>& trades,
                             bool withIndex = true) {
    std::filesystem::path dir = dir_.path() / sub;
    std::filesystem::create_directories(dir);
    // A local dictionary keeps TRMAST out of the global one that SetUp filled.
    xbase::DataDictionary local;
    xbase::TableDecl t;
    t.fileName = "TRMAST";
    t.alias = "TrMast";
    t.fields = {master::field("Stcode", xbase::FieldType::kNumeric, 5),
                master::dateField("TxDate"),
                master::field("InOut", xbase::FieldType::kCharacter, 4),
                master::field("StPrice", xbase::FieldType::kNumeric, 7, 3),
                master::field("ShaTrade", xbase::FieldType::kNumeric, 12),
                master::field("TxStatus", xbase::FieldType::kCharacter, 1)};
    // Eight 10-character remark fields: Remark, then Remark2 to Remark8.
    for (int i = 1; i <= 8; ++i) {
      t.fields.push_back(master::field(i == 1 ? "Remark" : "Remark" + std::to_string(i),
                                       xbase::FieldType::kCharacter, 10));
    }
    EXPECT_TRUE(local.add(t).ok());
    EXPECT_TRUE(local.create(dir.string(), "TRMAST").ok());
    auto a = xbase::WorkArea::open((dir / "TRMAST").string(), xbase::ShareMode::kExclusive);
    EXPECT_TRUE(a.ok());
    for (const auto& [code, date, inOut] : trades) {
      EXPECT_TRUE((*a)->append().ok());
      EXPECT_TRUE((*a)->replace("Stcode", code).ok());
      EXPECT_TRUE((*a)->replace("TxDate", date).ok());
      EXPECT_TRUE((*a)->replace("InOut", inOut).ok());
      // Each trade row gets only Remark2; the other remarks stay empty.
      EXPECT_TRUE((*a)->replace("Remark2", " two ").ok());
    }
    if (withIndex) {
      // Keyed on the code as 5 characters followed by the date as yyyymmdd, the index the chart
      // opens as TRMAST3.
      EXPECT_TRUE(
          (*a)->createIndex((dir / "TRMAST3").string(), "str(Stcode,5,0)+dtos(TxDate)").ok());
    }
    EXPECT_TRUE((*a)->commit().ok());
    return dir.string() + "/";
  }
};

}  // namespace chart
