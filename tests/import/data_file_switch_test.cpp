// Data files with a damaged record or a line of another writer, through the built program's
// switches /STM300 and /STM301: a damaged file changes no table, a passed-over line costs the
// day nothing but that line, and the error log says which.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/file_compression.h"
#include "common/stock_code_scrambler.h"
#include "download/data_files.h"
#include "download/program_on_root.h"
#include "import/import_fixture.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace import {
namespace {

using testing_support::readBytes;
using testing_support::runProgramOnRoot;
using xbase::Date;

const Date kDay = Date::fromYmd(2024, 3, 4);  // a Monday

std::string formatted(const xbase::Result<std::string>& line) {
  EXPECT_TRUE(line.ok()) << line.status().message();
  return line.ok() ? line.value() : std::string();
}

std::string stockLine(int code) {
  return formatted(
      download::formatStockRecord(stockOf(code, kDay, "STOCK " + std::to_string(code))));
}

download::DealRecord dealOf(int code, int sequence, double shares, double price) {
  download::DealRecord d;
  d.code = code;
  d.day = kDay;
  d.sequence = sequence;
  d.shares = shares;
  d.price = price;
  d.turnover = download::dealTurnover(shares, price);
  d.mark = "am";
  d.type = " ";
  return d;
}

// A deal record line as another writer may have made it: the fields as given, not checked.
std::string dealLine(int code, int sequence, const std::string& shares, const std::string& price,
                     const std::string& turnover) {
  auto right = [](const std::string& text, size_t width) {
    return std::string(width - text.size(), ' ') + text;
  };
  return right(std::to_string(code), 5) + ",20240304," + right(std::to_string(sequence), 4) + "," +
         right(shares, 12) + "," + right(price, 7) + "," + right(turnover, 12) + ",am,0";
}

std::string detailChecksum(int deals) {
  return "CHECKSUM,20060322,   0," + xbase::str(deals, 12, 0) + ",  0.000,           0,--,0";
}

class DataFileSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string output;
    runProgramOnRoot(root_.path().string(), {"/STM603DN5"}, &output);  // makes the tables
    ASSERT_TRUE(std::filesystem::exists(app() + "DLYSUMY.DBF")) << output;
  }

  std::string app() const { return root_.file("app") + "/"; }
  std::string data() const { return root_.file("DLYDAT") + "/"; }

  // The data file `name` of plain record lines, each scrambled (a summary checksum line kept
  // plain), ended by CR LF, compressed; the only data file of the folder.
  void writeDataFile(const std::string& name, const std::vector<std::string>& lines) {
    std::filesystem::remove_all(data());
    std::filesystem::create_directories(data());
    std::string text;
    for (const std::string& l : lines) {
      const bool plain = name[0] == 'S' && l.rfind("CHECKSUM,", 0) == 0;
      text += (plain ? l : common::DFDECODE(l, common::app().pDecodeSeed)) + "\r\n";
    }
    const std::string work = root_.file("plain.txt");
    std::ofstream(work, std::ios::binary) << text;
    ASSERT_TRUE(common::MYZIP(work, data() + name));
  }

  // Every row of the tables the imports write, as its fields' bytes.
  std::vector<std::string> snapshot() {
    std::vector<std::string> all;
    for (const char* table : {"DLYSUMY", "DLYDETL", "STMAST", "B4NAME", "SHORTSL", "HSINDEX"}) {
      auto area = xbase::WorkArea::open(app() + table, xbase::ShareMode::kShared, true);
      EXPECT_TRUE(area.ok()) << table;
      if (!area.ok()) {
        continue;
      }
      for (xbase::Status s = (*area)->goTop(); s.ok() && !(*area)->eof(); s = (*area)->skip(1)) {
        std::string row = table;
        for (int f = 0; f < (*area)->schema().fieldCount(); ++f) {
          row += "|" + std::string((*area)->fieldBytes(f));
        }
        all.push_back(row);
      }
    }
    return all;
  }

  // The stock codes of a table's rows of the day (StCode2 decoded), in record order.
  std::vector<int> codesOfTheDay(const std::string& table) {
    std::vector<int> codes;
    auto area = xbase::WorkArea::open(app() + table, xbase::ShareMode::kShared, true);
    EXPECT_TRUE(area.ok()) << table;
    for (xbase::Status s = (*area)->goTop(); area.ok() && s.ok() && !(*area)->eof();
         s = (*area)->skip(1)) {
      if ((*area)->field("TxDate")->date() == kDay) {
        codes.push_back(static_cast<int>(common::STDECODE((*area)->field("StCode2")->text())));
      }
    }
    return codes;
  }

  // The lines of the error log that name the data file.
  std::vector<std::string> logLinesOf(const std::string& name) {
    std::ifstream in(app() + "AllError.log");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
      if (l.find(name) != std::string::npos) {
        lines.push_back(l);
      }
    }
    return lines;
  }

  testing_support::TempDir root_;
};

TEST_F(DataFileSwitchTest, DamagedRecordsRefuseTheFileAndOtherWritersLinesArePassedOver) {
  // Stock 8434's close written "1,5": one comma too many, every later field one place on.
  std::string commaTooMany = formatted(download::formatStockRecord(stockOf(8434, kDay, "BETA")));
  commaTooMany.replace(49, 7, "1,5");
  std::string otherBoard = stockLine(3);
  otherBoard.replace(124, 3, "XYZ");
  std::string codeZero = stockLine(3);
  codeZero.replace(0, 5, "    0");
  const std::string sound = formatted(download::formatDealRecord(dealOf(5, 1, 2000, 0.25)));
  // 1500 x 0.123 = 184.5, which the writer rounds up.
  const std::string half = formatted(download::formatDealRecord(dealOf(5, 2, 1500, 0.123)));
  const std::string last = formatted(download::formatDealRecord(dealOf(6, 1, 100, 10)));
  struct Case {
    const char* what;
    const char* file;
    std::vector<std::string> lines;
    std::vector<int> codes;  // of the day's rows afterwards; none for a refused file
    std::string logged;      // the one line about the record
  };
  const Case cases[] = {
      {"a summary stock record of 15 fields",
       "S240304.DAT",
       {stockLine(1), commaTooMany, stockLine(2), "CHECKSUM,000003"},
       {},
       "record line 2 (stock 8434) holds more than its 14 fields"},
      {"a summary stock record of another board",
       "S240304.DAT",
       {stockLine(1), otherBoard, "CHECKSUM,000002"},
       {},
       "record line 2 (stock 3) its board code is none of SEC, GEM and WAR"},
      {"a summary line of no known kind",
       "S240304.DAT",
       {stockLine(1), "NEWKIND,20240304,12", stockLine(2), "CHECKSUM,000003"},
       {1, 2},
       "S240304.DAT: record line 2 \"NEWKIND,20240304,12\" is of no known kind; passed over"},
      {"a summary stock record of the code 0",
       "S240304.DAT",
       {stockLine(1), stockLine(2), codeZero, "CHECKSUM,000003"},
       {1, 2},
       "S240304.DAT: record line 3 \"    0,20240304, ,  9\" is a stock record of the code 0; "
       "passed over"},
      {"a deal of price 0",
       "D240304.DAT",
       {sound, dealLine(5, 2, "100", "0.000", "0"), detailChecksum(2)},
       {},
       "deal record 2 (5) its price 0.000 is not above 0"},
      {"a deal of no shares",
       "D240304.DAT",
       {sound, dealLine(5, 2, "0", "1.000", "0"), detailChecksum(2)},
       {},
       "deal record 2 (5) its shares 0 are not above 0"},
      {"a deal whose turnover is not shares x price",
       "D240304.DAT",
       {sound, dealLine(5, 2, "1500", "0.123", "184"), detailChecksum(2)},
       {},
       "deal record 2 (5) its turnover 184 is not its shares times its price, 185"},
      {"a deal of the code 0",
       "D240304.DAT",
       {sound, half, dealLine(0, 1, "100", "1.000", "100"), last, detailChecksum(4)},
       {5, 5, 6},
       "D240304.DAT: deal record 3 \"    0,20240304,   1,\" is of the stock code 0; passed over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool summary = c.file[0] == 'S';
    std::filesystem::remove(app() + "AllError.log");
    writeDataFile(c.file, c.lines);
    const std::vector<std::string> before = snapshot();
    std::string output;
    const int status =
        runProgramOnRoot(root_.path().string(), {summary ? "/STM300" : "/STM301", "1"}, &output);
    const std::vector<std::string> logged = logLinesOf(c.file);
    if (c.codes.empty()) {
      EXPECT_EQ(status, 1) << output;
      EXPECT_EQ(snapshot(), before);
      ASSERT_EQ(logged.size(), 2u) << readBytes(app() + "AllError.log");
      EXPECT_NE(logged[0].find(c.file + std::string(" has error, please download again !")),
                std::string::npos)
          << logged[0];
      EXPECT_NE(logged[1].find(c.logged), std::string::npos) << logged[1];
    } else {
      EXPECT_EQ(status, 0) << output << readBytes(app() + "AllError.log");
      EXPECT_EQ(codesOfTheDay(summary ? "DLYSUMY" : "DLYDETL"), c.codes);
      ASSERT_EQ(logged.size(), 1u) << readBytes(app() + "AllError.log");
      EXPECT_NE(logged[0].find(c.logged), std::string::npos) << logged[0];
    }
  }
  // The day's deals as read: the half dollar rounded up as the writer rounds it.
  auto dlydetl = xbase::WorkArea::open(app() + "DLYDETL", xbase::ShareMode::kShared, true);
  ASSERT_TRUE(dlydetl.ok());
  ASSERT_TRUE((*dlydetl)->goTo(2).ok());
  EXPECT_EQ((*dlydetl)->field("TurnOver")->number(), 185);
}

}  // namespace
}  // namespace import
