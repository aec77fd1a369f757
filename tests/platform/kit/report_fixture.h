#pragma once

// A small trades table and a report over it with two group levels (stock, then day), totals per
// level, a bold stock code and Chinese names, for the report engine's tests.

#include <gtest/gtest.h>

#include <string>

#include "common/app_state.h"
#include "common/language.h"
#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/report.h"
#include "platform/kit/table_open.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace kit {

using namespace kit::literals;

// The trades report. Page header 2 lines; per stock a 2-line header and a 2-line footer with
// the stock's total; per day a 1-line footer with the day's total (printed while `dayFooters`);
// a body line per trade; a report footer with the count of trades.
class TradeReport : public Report {
 public:
  // `refusesFile`: the report refuses the file device outside develop mode, as the scan
  // reports do. `wide`: the body also prints out to column 152.
  explicit TradeReport(std::string id, bool refusesFile = false, bool wide = false)
      : Report(std::move(id), "TPRN", 2), refusesFile_(refusesFile), wide_(wide) {}

  int definitions = 0;
  bool dayFooters = true;
  double count = 0;
  double stockTotal = 0;
  double dayTotal = 0;

 protected:
  std::string title() const override { return "Trades"; }
  bool fileOutputAllowed() const override { return !refusesFile_ || common::app().pIsDevelop; }

  void DFCREATEGVR(DataDefinition& d) override {
    ++definitions;
    DFVRADDFLE(d, {.alias = "TPRN",
                   .order = 1,
                   .body = [this] { BODY(); },
                   .bodyLines = 1,
                   .clear = [this] { count = 0; },
                   .add = [this] { ADD(); }});
    DFGRPCREATE(d, {.key = [this] { return field("StCode"); },
                    .header = [this] { STOCKH(); },
                    .headerLines = 2,
                    .footer = [this] { STOCKF(); },
                    .footerLines = 2,
                    .clear = [this] { stockTotal = 0; }});
    DFGRPCREATE(d, {.key = [this] { return field("TxDate"); },
                    .footer = [this] { DAYF(); },
                    .footerLines = 1,
                    .footerWhen = [this] { return dayFooters; },
                    .clear = [this] { dayTotal = 0; }});
  }

  void PAGEHEADER() override {
    DFPRINT(0, 0, "Trades");
    DFPRINT(0, 10, field("StCode"), "99999");
    DFPRINT(0, 30, "Page :");
    DFPRINT(0, 37, DFPRNPAGE(), "9999");
    DFPRINT(1, 0, std::string(41, '-'));
  }
  void STOCKH() {
    DFPRINT(0, 0, field("StCode"), "99999", 1);
    DFPRINT(0, 6, field("StChiName"));
    DFPRINT(0, 17, "|");
  }
  void BODY() {
    DFPRINT(0, 2, field("TxDate"), "99/99/9999");
    DFPRINT(0, 14, field("ShaTrade"), "@Z 99,999");
    DFPRINT(0, 18, "sh");  // a column already passed: right after the shares
    DFPRINT(0, 24, field("StChiName"), "XXXXX");
    if (wide_) {
      DFPRINT(0, 138, field("ShaTrade"), "@Z 999,999,999,999");
    }
  }
  void DAYF() {
    DFPRINT(0, 4, "day");
    DFPRINT(0, 8, dayTotal, "999,999");
    DFPRINT(0, 16, field("TxDate"), "99/99/9999");
  }
  void STOCKF() {
    DFPRINT(0, 4, "stock");
    DFPRINT(0, 10, stockTotal, "999,999");
    DFPRINT(0, 18, field("StCode"), "99999", 1);
    DFPRINT(1, 10, "=======");
  }
  void REPORTFOOTER() override {
    DFPRINT(1, 0, "Total :");
    DFPRINT(1, 8, count, "9,999");
    DFPRINT(2, 0, "End Of Report");
  }

 private:
  void ADD() {
    double shares = field("ShaTrade").number();
    count += 1;
    stockTotal += shares;
    dayTotal += shares;
  }

  bool refusesFile_;
  bool wide_;
};

// The table TPRN in a fresh folder, its index in stock and day order; the rows are appended
// out of that order.
class ReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(declared_
                    .add(xbase::TableDecl{"TPRN",
                                          "TPRN",
                                          {{"STCODE", xbase::FieldType::kNumeric, 5, 0},
                                           {"STCHINAME", xbase::FieldType::kCharacter, 10, 0},
                                           {"TXDATE", xbase::FieldType::kDate, 8, 0},
                                           {"SHATRADE", xbase::FieldType::kNumeric, 12, 0}},
                                          {{"TPRN1", "str(StCode,5,0)+dtos(TxDate)", false, ""}}})
                    .ok());
    ASSERT_TRUE(dd.create(dir_.path().string(), "TPRN").ok());
    setTableFolder(dir_.path().string());
    language_ = common::app().pSysLang;
    develop_ = common::app().pIsDevelop;
    savedHooks_ = hooks();
    hooks().language = [] { return common::app().pSysLang; };
    hooks().word = common::kitWordText;
  }
  void TearDown() override {
    hooks() = savedHooks_;
    context_.workspace().closeAll();
    setTableFolder("");
    common::app().pSysLang = language_;
    common::app().pIsDevelop = develop_;
  }

  void addTrades() {
    struct Trade {
      int code;
      std::string name;
      const char* date;
      int shares;
    };
    const Trade trades[] = {
        {700, "騰訊"_b5, "02/01/2024", 300},
        {5, "匯豐控股"_b5, "03/01/2024", 500},
        {5, "匯豐控股"_b5, "02/01/2024", 1000},
        {5, "匯豐控股"_b5, "02/01/2024", 2000},
    };
    auto a = xbase::WorkArea::open(dir_.file("TPRN"), xbase::ShareMode::kShared).value();
    ASSERT_TRUE(a->addIndex(dir_.file("TPRN1")).ok());
    for (const Trade& t : trades) {
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->replace("STCODE", t.code).ok());
      ASSERT_TRUE(a->replace("STCHINAME", t.name).ok());
      ASSERT_TRUE(a->replace("TXDATE", xbase::Date::fromText(t.date)).ok());
      ASSERT_TRUE(a->replace("SHATRADE", t.shares).ok());
    }
    ASSERT_TRUE(a->commit().ok());
  }

  // The page setup of a report id: `lines` to a page, on `device`.
  void setUp(const std::string& id, int lines, PrintDevice device = PrintDevice::kPrinter) {
    PrintSetup setup = keptPrintSetup(id);
    setup.pageLines = lines;
    setup.device = device;
    keepPrintSetup(id, setup);
  }

  kit::Hooks savedHooks_;  // put back when the test ends
  testing_support::DeclaredTables declared_;
  testing_support::TempDir dir_;
  Context context_;
  ContextScope scope_{context_};
  std::string language_;
  bool develop_ = false;
};

// The three pages of the trades report at 9 lines a page. The stock footer of 00005 does not
// fit on page 1 and opens page 2, whose header shows that footer's row; the stock footer of
// 00700 does not fit in the one line left on page 2.
inline std::vector<std::vector<std::string>> expectedTradePages() {
  const std::string rule(41, '-');
  return {
      {
          "Trades        5               Page :    1",
          rule,
          "    5 " + "匯豐控股"_b5 + "   |",
          "",
          "  02/01/2024   1,000sh  " + "匯豐"_b5 + " ",
          "  02/01/2024   2,000sh  " + "匯豐"_b5 + " ",
          "    day   3,000 02/01/2024",
          "  03/01/2024     500sh  " + "匯豐"_b5 + " ",
          "    day     500 03/01/2024",
      },
      {
          "Trades        5               Page :    2",
          rule,
          "    stock   3,500     5",
          "          =======",
          "  700 " + "騰訊"_b5 + "       |",
          "",
          "  02/01/2024     300sh  " + "騰訊"_b5 + " ",
          "    day     300 02/01/2024",
      },
      {
          "Trades      700               Page :    3",
          rule,
          "    stock     300   700",
          "          =======",
          "",
          "Total :     4",
          "End Of Report",
      },
  };
}

}  // namespace kit
