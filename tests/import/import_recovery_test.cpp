// The import's state after it was killed half-way, the unattended switch through the program
// itself, and the first run's code conversion.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "common/stock_code_scrambler.h"
#include "import/code_conversion.h"
#include "import/data_file_import.h"
#include "import/import_fixture.h"
#include "integrity/check_integrity.h"
#include "shell/startup.h"

namespace import {
namespace {

using xbase::Date;

const Date kDay = Date::fromYmd(2024, 3, 4);

download::SummaryData bigDay(int stocks) {
  download::SummaryData d;
  for (int code = 1; code <= stocks; ++code) {
    d.stocks.push_back(stockOf(code, kDay, "STOCK " + std::to_string(code)));
  }
  d.shortSells = {{1, kDay, 1, 10, 100, 1000, 1}};
  d.market = download::MarketRecord{kDay, 16500, 16400, 80000, 9000, 1200};
  return d;
}

// A sink that ends its process with SIGKILL as soon as the import reports its first written
// rows: the import dies in the middle of writing DLYSUMY.
class KillingUi : public kit::ScriptedUi {
 public:
  void messageUpdate(const std::string& text) override {
    if (text.find("Import Line") != std::string::npos) {
      ::raise(SIGKILL);
    }
    kit::ScriptedUi::messageUpdate(text);
  }
};

class ImportRecoveryTest : public ImportFixture {
 protected:
  // Check Integrity over the six tables of the summary import: the indexes whose count of
  // records differs from their table's, as "INDEX table-count index-count".
  std::vector<std::string> integrityFaults() {
    xbase::DataDictionary six;
    for (const ImportTable& t : SummaryImport::tables()) {
      EXPECT_TRUE(six.add(*xbase::DataDictionary::global().find(t.name)).ok());
    }
    EXPECT_TRUE(integrity::writeDataDictionaryTable(folder(), six).ok());
    auto dd = context_.workspace().open(folder() + "DBDD", xbase::ShareMode::kShared, true, "DBDD");
    EXPECT_TRUE(dd.ok());
    EXPECT_TRUE((*dd)->addIndex("DBDD1").ok());
    integrity::XStm514 check;
    std::vector<std::string> faults;
    if (check.GETFILEARY() && check.OPENALL()) {
      check.WITHOUTNTX();
      check.WITHNTX();
      for (const auto& e : check.xFileAry) {
        for (const auto& ix : e.indexes) {
          if (ix.count != e.count || !ix.fault.empty() || !e.fault.empty()) {
            faults.push_back(ix.name + " " + std::to_string(e.count) + " " +
                             std::to_string(ix.count));
          }
        }
      }
    }
    check.CLOSEALL();
    context_.workspace().close("DBDD");
    return faults;
  }
};

TEST_F(ImportRecoveryTest, KilledImportIsRepairedByReindexAndASecondImport) {
  constexpr int kStocks = 1200;
  ASSERT_TRUE(download::writeSummaryFile(dataFolder(), kDay, bigDay(kStocks)).ok());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    kit::setUi(std::make_unique<KillingUi>());
    SummaryImport unit(false);
    if (unit.OPENDBF300()) {
      unit.OPENNTX300();
      unit.DODLYSUMY300("S240304.DAT", false, /*showProgress=*/true);
    }
    ::_exit(0);  // not reached when the import was killed
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  // Every table opens; the market row, written last, is not there.
  for (const ImportTable& t : SummaryImport::tables()) {
    auto area = xbase::WorkArea::open(folder() + t.name, xbase::ShareMode::kShared, true);
    EXPECT_TRUE(area.ok()) << t.name << ": " << area.status().message();
  }
  EXPECT_EQ(rowCount("HSINDEX"), 0u);
  EXPECT_LT(rowCount("DLYSUMY"), static_cast<size_t>(kStocks));

  const std::vector<std::string> before = integrityFaults();
  // Check Integrity finds the index of the table that was being written unusable.
  ASSERT_FALSE(before.empty());
  for (const std::string& fault : before) {
    EXPECT_EQ(fault.rfind("DLYSUMY1 ", 0), 0u) << fault;
  }
  for (const ImportTable& t : SummaryImport::tables()) {
    ASSERT_TRUE(xbase::DataDictionary::global().reindex(folder(), t.name).ok());
  }
  EXPECT_EQ(integrityFaults(), std::vector<std::string>{});

  SummaryImport unit(false);
  ASSERT_TRUE(unit.OPENDBF300());
  unit.OPENNTX300();
  EXPECT_TRUE(unit.DODLYSUMY300("S240304.DAT", false, false));
  unit.CLODBF300();
  EXPECT_EQ(rowCount("DLYSUMY"), static_cast<size_t>(kStocks));
  EXPECT_EQ(rowCount("STMAST"), static_cast<size_t>(kStocks));
  EXPECT_EQ(rows("HSINDEX", {"TxDate", "DlyHsi"}), std::vector<std::string>{"20240304|16500"});
  EXPECT_EQ(integrityFaults(), std::vector<std::string>{});
}

// A write that fails (here, once the tables are open, no file may grow past the largest of
// them) stops the import: the unit answers false with the reason in the error log, and the
// day's market row, written last, is not there, so that the day counts as missing.
TEST_F(ImportRecoveryTest, AFailedWriteStopsTheImportBeforeTheMarketRow) {
  ASSERT_TRUE(download::writeSummaryFile(dataFolder(), kDay, bigDay(300)).ok());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SummaryImport unit(/*unattended=*/true);
    bool imported = true;
    if (unit.OPENDBF300()) {
      unit.OPENNTX300();
      std::uintmax_t largest = 0;
      for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        if (entry.is_regular_file()) {
          largest = std::max(largest, entry.file_size());
        }
      }
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit fileSize{largest, largest};
      ::setrlimit(RLIMIT_FSIZE, &fileSize);
      imported = unit.DODLYSUMY300("S240304.DAT", false, false);
    }
    unit.CLODBF300();
    ::_exit(imported ? 1 : 0);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the import answered true";
  EXPECT_EQ(rowCount("HSINDEX"), 0u);
  EXPECT_NE(errorLog().find("Import failed: " + dataFolder() + "S240304.DAT: "), std::string::npos)
      << errorLog();
}

// The switch through the program itself, on a fresh root: a sound file is imported with exit
// status 0; a file with one stock whose close lies above its high goes in whole, that stock as
// read, with one line in the error log; a damaged one ends with status 1 and its reason in the
// error log.
TEST(ImportSwitchTest, SummarySwitchThroughTheProgram) {
  enum class Kind { kSound, kOddRow, kDamaged };
  struct Case {
    Kind kind;
    int status;
    uint32_t rows;  // of DLYSUMY and, once each, of HSINDEX
    std::string logged;
  };
  const Case cases[] = {
      {Kind::kSound, 0, 3, ""},
      {Kind::kOddRow, 0, 3,
       "S240304.DAT: stock 2: the close 12.000 lies outside the low 9.000 and the high 11.000"},
      {Kind::kDamaged, 1, 0, "S240304.DAT has error, please download again !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    testing_support::TempDir root;
    const std::string data = root.file("DLYDAT") + "/";
    std::filesystem::create_directories(data);
    download::SummaryData day = bigDay(3);
    if (c.kind == Kind::kOddRow) {
      day.stocks[1].close = 12;
    }
    ASSERT_TRUE(download::writeSummaryFile(data, kDay, day).ok());
    if (c.kind == Kind::kDamaged) {
      std::filesystem::resize_file(data + "S240304.DAT",
                                   std::filesystem::file_size(data + "S240304.DAT") - 9);
    }
    std::string output;
    EXPECT_EQ(testing_support::runProgram({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "sh",
                                           "-c", "exec \"$0\" \"$@\" 2>&1", TOLVO_PROGRAM,
                                           "--root=" + root.path().string(), "/STM300", "1"},
                                          &output),
              c.status)
        << output;
    for (const char* table : {"DLYSUMY", "HSINDEX"}) {
      auto area =
          xbase::WorkArea::open(root.file(std::string("app/") + table), xbase::ShareMode::kShared);
      ASSERT_TRUE(area.ok());
      EXPECT_EQ(*(*area)->recCount(), std::string(table) == "DLYSUMY" ? c.rows : c.rows / 3)
          << table;
    }
    // The lines of the error log that speak of the file.
    std::ifstream in(root.file("app/AllError.log"));
    std::vector<std::string> log;
    for (std::string l; std::getline(in, l);) {
      if (l.find("S240304.DAT") != std::string::npos) {
        log.push_back(l);
      }
    }
    if (c.logged.empty()) {
      EXPECT_EQ(log, std::vector<std::string>{});
    } else {
      ASSERT_FALSE(log.empty());
      EXPECT_NE(log.front().find(c.logged), std::string::npos) << log.front();
    }
    if (c.kind == Kind::kOddRow) {
      EXPECT_EQ(log.size(), 1u);
    }
  }
}

class CodeConversionTest : public ImportFixture {
 protected:
  // The earlier form of a code: the scrambled digits of the current form without the leading
  // zero (six characters for the codes below 8909).
  static std::string earlierForm(int code) {
    std::string current = common::DFDECODE(common::STENCODE(code), common::app().pStCodeSeed);
    EXPECT_EQ(current[0], '0');
    return common::DFDECODE(current.substr(1), common::app().pStCodeSeed);
  }
  void addCodes(const std::string& table, const std::vector<std::string>& codes) {
    for (size_t i = 0; i < codes.size(); ++i) {
      addRow(table, {}, {{"StCode2", codes[i]}, {"TxDate", kDay.addDays(static_cast<int>(i))}});
    }
  }
};

TEST_F(CodeConversionTest, EarlierCodesBecomeCurrentUpToTheFirstCurrentOne) {
  ASSERT_TRUE(shell::firstRunStockCodeConversion());  // set by the import's registration
  addCodes("DLYSUMY",
           {earlierForm(5), "", earlierForm(20), common::STENCODE(700), earlierForm(30)});
  // A table in the current form, with a row of no code at its top: nothing to convert.
  addCodes("DLYDETL", {"", common::STENCODE(9)});
  shell::firstRunStockCodeConversion()();
  EXPECT_EQ(rows("DLYSUMY", {"StCode2", "TxDate"}),
            (std::vector<std::string>{
                common::STENCODE(5) + "|20240304", common::STENCODE(20) + "|20240306",
                common::STENCODE(700) + "|20240307", earlierForm(30) + "|20240308"}));
  EXPECT_EQ(rows("DLYDETL", {"StCode2"}), (std::vector<std::string>{"", common::STENCODE(9)}));
  // The count ends at the rows converted or deleted, the total counts every row.
  const std::vector<std::string>& shown = ui().messages;
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Convert DLYSUMY 3/5"), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "Convert DLYSUMY 4/5"), shown.end());

  // Run again: nothing changes.
  const std::vector<std::string> once = snapshot();
  XSTM700();
  EXPECT_EQ(snapshot(), once);
}

}  // namespace
}  // namespace import
