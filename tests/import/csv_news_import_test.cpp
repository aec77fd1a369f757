// The CSV imports and the news import: checks of every line before any write, the error list
// with line numbers, and the writes of a clean file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "common/stock_code_scrambler.h"
#include "import/csv_import.h"
#include "import/import_fixture.h"
#include "import/news_import.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"

namespace import {
namespace {

using namespace kit::literals;
using xbase::Date;

// Holds stocks 1 and 5 and one rest day, Wednesday 6 March 2024. It also stores Friday 1 March
// 2024 twice: as a summary row of stock 5 with turnover 777 and as a market row with ShaTrade 55.
// The tests use these stored rows as duplicates and as values a replace must keep.
class CsvNewsImportTest : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    for (int code : {1, 5}) {
      addRow("STMAST", {"STMAST1"}, {{"StCode", code}, {"StEngName", "STOCK"}});
    }
    addRow("RESTDAY", {"RESTDAY1"}, {{"TxDate", Date::fromYmd(2024, 3, 6)}});
    addRow("DLYSUMY", {"DLYSUMY1"},
           {{"StCode2", common::STENCODE(5)},
            {"TxDate", Date::fromYmd(2024, 3, 1)},
            {"DlyClo", 8.0},
            {"TurnOver", 777.0}});
    addRow("HSINDEX", {"HSINDEX1"},
           {{"TxDate", Date::fromYmd(2024, 3, 1)}, {"DlyHsi", 16000.0}, {"ShaTrade", 55.0}});
  }

  std::string writeFile(const std::string& name, const std::string& text) {
    // Binary mode writes CR LF and lone LF line ends exactly as given, which the line-end tests
    // depend on.
    std::ofstream(folder() + name, std::ios::binary) << text;
    return folder() + name;
  }

  // Runs `process` on the file with the form confirmed: "Check Only" as given, "Append Mode"
  // as given.
  void runCsv(void (*process)(), const std::string& path, bool checkOnly, bool append = false) {
    kit::TestDriver driver;
    ui().answerOpenFiles({path});
    if (!checkOnly) {
      // A blank typed into sCheckOnly clears the check-only box, which the form otherwise leaves
      // set. An "X" in sIsReplace selects append mode.
      driver.script.type("sCheckOnly", " ");
    }
    if (append) {
      driver.script.type("sIsReplace", "X");
    }
    // The scripted steps are queued before process() runs; the form then takes the typed fields
    // and the press of but0020 in this order.
    driver.script.press("but0020");
    process();
  }

  // An empty string when nothing was shown lets the EXPECT print a difference instead of reading
  // past an empty vector.
  std::string lastText() { return ui().texts.empty() ? std::string() : ui().texts.back().second; }
  std::string lastBox() { return ui().boxes.empty() ? std::string() : ui().boxes.back().text; }
};

TEST_F(CsvNewsImportTest, PriceFileWithBadLinesListsThemAndWritesNothing) {
  const std::string path = writeFile("00005.CSV",
                                     "Date,Open,High,Low,Close,Volume,Adj\r\n"
                                     "2024-03-04,0,11,9,10,1000,x\r\n"
                                     "\r\n"
                                     "2019-02-30,0,11,9,10,1,x\r\n"
                                     "2024-03-09,0,11,9,10,1,x\r\n"
                                     "2024-03-06,0,11,9,10,1,x\r\n"
                                     "2024-03-05\r\n"
                                     "2024-03-07,0,11,9,11.01,1,x\r\n"
                                     "2024-03-01,0,11,9,10,1,x\r\n");
  const std::vector<std::string> before = snapshot();
  runCsv(XSTM108, path, /*checkOnly=*/false);
  EXPECT_EQ(lastText(),
            "30/02/2019 Trade day error on line 4\r\n"
            "Not a trade day on line 5\r\n"
            "Not a trade day on line 6\r\n"
            "Price error on line 7\r\n"
            "Closing price error on line 8\r\n"
            "Record duplicate on line 9\r\n"
            "TotalError:6");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(CsvNewsImportTest, CleanPriceFileImportsWithPreviousClosesAfterACheck) {
  const std::string path = writeFile("5.CSV",
                                     "header\n"
                                     "2024-03-05,0,12,10,11,2000,x\n"
                                     "2024-03-04,0,11,9,10,1000,x\n"
                                     "2024-03-01,0,9,7,8.5,300,x");  // no line end at the end
  const std::vector<std::string> before = snapshot();
  // The check-only pass reports success and leaves every table unchanged.
  runCsv(XSTM108, path, /*checkOnly=*/true, /*append=*/true);
  EXPECT_EQ(lastBox(), "Validation Pass !");
  EXPECT_EQ(snapshot(), before);

  // Each previous close comes from the next older day in the file: 5 March gets 10 from 4 March, 4
  // March gets 8.5 from 1 March. 1 March has no older day, so its PreClo is 0. The stored 1 March
  // row takes the new prices and keeps its turnover 777. New rows get turnover 0.
  runCsv(XSTM108, path, /*checkOnly=*/false, /*append=*/true);
  EXPECT_EQ(lastBox(), "Import Completed !");
  // The stored day is replaced in its prices and keeps its turnover.
  EXPECT_EQ(rows("DLYSUMY", {"TxDate", "DlyHigh", "DlyLow", "DlyClo", "PreClo", "TurnOver"}),
            (std::vector<std::string>{"20240301|9|7|8.5|0|777", "20240305|12|10|11|10|0",
                                      "20240304|11|9|10|8.5|0"}));
  EXPECT_TRUE(ui().texts.empty());
}

TEST_F(CsvNewsImportTest, IndexFileChecksThenImports) {
  const std::string bad = writeFile("HSI.CSV",
                                    "header\r\n"
                                    "2024-03-04,0,0,0,999.99,5,x\r\n"
                                    "2024-03-09,0,0,0,16000,5,x\r\n"
                                    "2024-03-06,0,0,0,16000,5,x\r\n"
                                    "2024-03-01,0,0,0,16000,5,x\r\n");
  runCsv(XSTM109, bad, /*checkOnly=*/false);
  EXPECT_EQ(lastText(),
            "HSI value error on line 2\r\nNot a trade day on line 3\r\n"
            "Record duplicate on line 5\r\nTotalError:3");
  // Nothing is written, so only the row stored in SetUp remains.
  EXPECT_EQ(rowCount("HSINDEX"), 1u);

  const std::string good = writeFile("HSI2.CSV",
                                     "header\r\n"
                                     "2024-03-05,0,0,0,16200,9,x\r\n"
                                     "2024-03-06,0,0,0,16100,9,x\r\n"  // holiday: skipped
                                     "2024-03-04,0,0,0,16100,8,x\r\n"
                                     "2024-03-01,0,0,0,16050,7,x\r\n");
  // PreHsi follows the file's older days: 5 March gets 16100 from 4 March, which gets 16050 from 1
  // March. The stored 1 March row takes 16050, keeps ShaTrade 55 and has PreHsi 0.
  runCsv(XSTM109, good, /*checkOnly=*/false, /*append=*/true);
  EXPECT_EQ(lastBox(), "Import Completed !");
  EXPECT_EQ(rows("HSINDEX", {"TxDate", "DlyHsi", "PreHsi", "ShaTrade"}),
            (std::vector<std::string>{"20240301|16050|0|55", "20240305|16200|16100|9",
                                      "20240304|16100|16050|8"}));
}

TEST_F(CsvNewsImportTest, CsvLineEndsAndPieces) {
  EXPECT_EQ(DETECTLINEMODE(writeFile("a.csv", "h\r\nx\r\n")), "CRLF");
  EXPECT_EQ(DETECTLINEMODE(writeFile("b.csv", "h\nx\n")), "LF");
  // A first line end only after 90 characters, and a missing file, both give an empty mode.
  EXPECT_EQ(DETECTLINEMODE(writeFile("c.csv", std::string(90, 'h') + "\n")), "");
  EXPECT_EQ(DETECTLINEMODE(folder() + "missing.csv"), "");
  // The code comes from the file name: leading zeros are dropped, a lower-case extension is
  // accepted, and a name that is no number gives 0.
  EXPECT_EQ(csvStockCode("/x/00005.CSV"), 5);
  EXPECT_EQ(csvStockCode("/x/ABC.CSV"), 0);
  EXPECT_EQ(csvStockCode("/x/5.csv"), 5);
  // A number beyond any stock (and beyond an int) names no stock.
  EXPECT_EQ(csvStockCode("/x/99999999999999999999.CSV"), 1000000);
  EXPECT_EQ(csvStockCode("/x/-99999999999999999999.CSV"), 1000000);
  // The leading blank of " 11 " is dropped and its trailing blank kept. The seventh piece takes
  // the rest of the line, comma included, as "x,y".
  EXPECT_EQ(splitCsvLine("2024-03-04,a, 11 ,9,10,1000,x,y"),
            (std::vector<std::string>{"2024-03-04", "a", "11 ", "9", "10", "1000", "x,y"}));
}

class NewsImportTest : public CsvNewsImportTest {
 protected:
  // Adds stored news of stock 1 on 5 March, with blanks around the words, for the duplicate and
  // append cases.
  void SetUp() override {
    CsvNewsImportTest::SetUp();
    addRow("DLYNEWS", {"DLYNEWS1"},
           {{"StCode", 1}, {"TxDate", Date::fromYmd(2024, 3, 5)}, {"NewsDesc", " Stored  "}});
  }
  void runNews(const std::string& path, bool checkOnly, bool append) {
    kit::TestDriver driver;
    // The news form takes the file name typed into sInFile; it does not use an open-file dialog.
    driver.script.type("sInFile", path);
    if (!checkOnly) {
      driver.script.type("sCheckOnly", " ");
    }
    if (append) {
      driver.script.type("sIsReplace", "X");
    }
    driver.script.press("but0020");
    XSTM106();
  }
};

TEST_F(NewsImportTest, BadLinesAreListedAndNothingIsWritten) {
  writeFile("news.txt",
            "5|04/03/2024|Results up\r\n"
            "\r\n"
            "7|04/03/2024|unknown stock\r\n"
            "abc|04/03/2024|no code\r\n"
            "5|09/03/2024|a Saturday\r\n"
            "5| 04/03/2024 |again\r\n"
            "1|05/03/2024|stored already\r\n"
            "1|06/03/2024\r\n");
  const std::vector<std::string> before = snapshot();
  runNews("news.txt", /*checkOnly=*/false, /*append=*/false);
  EXPECT_EQ(lastText(),
            "Stock code not found on line 3\r\nStock code empty on line 4\r\n"
            "Not a trade day on line 5\r\nDuplicate in text file on line 6\r\n"
            "Duplicate with database on line 7\r\nNot a trade day on line 8\r\nTotal:6");
  EXPECT_EQ(rows("DLYNEWS", {"StCode", "TxDate", "NewsDesc"}),
            (std::vector<std::string>{"1|20240305| Stored"}));
}

TEST_F(NewsImportTest, GoodFileImportsAppendingToStoredNews) {
  // "00005" read with blanks around it gives stock 5. Everything after the second bar, bars
  // included, is the description.
  const std::string path = writeFile("news.txt",
                                     "00005 | 04/03/2024 | Results | up 5%\r\n"
                                     "1|05/03/2024|Dividend");  // the last line has no line end
  // A name longer than the field's 40 places: the field scrolls. The name is relative to the
  // current folder, the program's, so that no test depends on where the temporary folder is.
  const std::string name = "a_folder_of_news_files_named_at_length/news_of_the_day.txt";
  // Guards the test's premise: the name must be longer than the 40 places of the field.
  ASSERT_GT(name.size(), 40u);
  std::filesystem::create_directories(folder() + "a_folder_of_news_files_named_at_length");
  std::filesystem::rename(path, folder() + name);
  runNews(name, /*checkOnly=*/true, /*append=*/true);
  // The news import's check-only message differs from the CSV import's "Validation Pass !".
  EXPECT_EQ(lastBox(), "You select check only and it is completed !");
  runNews(name, /*checkOnly=*/false, /*append=*/true);
  EXPECT_EQ(lastBox(), "Import Completed !");
  // In append mode the new words join the stored ones, trimmed, as "Stored Dividend".
  EXPECT_EQ(
      rows("DLYNEWS", {"StCode", "TxDate", "NewsSeq", "NewsDesc"}),
      (std::vector<std::string>{"1|20240305||Stored Dividend", "5|20240304||Results | up 5%"}));
  EXPECT_TRUE(ui().texts.empty());
}

// A write that fails (here no file may grow: the news table cannot take a row) ends the import
// with the reason, in the language in force, and never with "Import Completed !". Run in a child
// process, whose file-size limit the test sets.
TEST_F(NewsImportTest, AFailedWriteIsNeverReportedAsCompleted) {
  writeFile("news.txt", "5|04/03/2024|Results up\r\n");
  // The size limit is set to the table file's current size, so any write that grows it fails.
  const std::uintmax_t tableSize = std::filesystem::file_size(folder() + "DLYNEWS.DBF");
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    // The expected prefix of the failure box in the language set just above.
    const std::string failed = std::string(lang) == "ENG" ? "Import failed: " : "匯入失敗: "_b5;
    // fork limits only the child's file size, so the parent and later tests can still write.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{tableSize, tableSize};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      runNews("news.txt", /*checkOnly=*/false, /*append=*/false);
      int status = 0;
      // Exit status 2 if any box said completed in either language, 3 if the last box does not
      // begin with the failure prefix, 0 otherwise. _exit leaves without running exit handlers or
      // gtest's teardown in the child.
      for (const kit::ScriptedUi::Shown& box : ui().boxes) {
        if (box.text.find("Import Completed") != std::string::npos ||
            box.text.find("匯入完成"_b5) != std::string::npos) {
          status = 2;
        }
      }
      if (status == 0 && lastBox().rfind(failed, 0) != 0) {
        status = 3;
      }
      ::_exit(status);
    }
    int status = -1;
    // The parent reaps exactly this child and requires a normal exit before reading its code.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: told completed; 3: not told of the failure";
  }
}

}  // namespace
}  // namespace import
