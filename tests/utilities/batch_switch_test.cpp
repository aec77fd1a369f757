// "/BATCH" through the program itself, started without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace utilities {
namespace {

// Runs the program with the display variables removed, so it has to work without a display. The
// shell's exec keeps the program's own exit status, and 2>&1 folds its errors into the captured
// output, which the tests print when a check fails.
int runBatch(const std::string& root, std::string* output) {
  return testing_support::runProgram(
      {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "sh", "-c",
       "exec \"$0\" \"$@\" 2>&1", TOLVO_PROGRAM, "--root", root, "/BATCH"},
      output);
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions returning
// void. The table is opened shared, and the index, when one is named, is added from the same
// folder.
std::unique_ptr<xbase::WorkArea> openTable(const std::string& app, const std::string& table,
                                           const std::string& index = {}) {
  auto a = xbase::WorkArea::open(app + table, xbase::ShareMode::kShared);
  EXPECT_TRUE(a.ok()) << table;
  if (!index.empty()) {
    EXPECT_TRUE((*a)->addIndex(app + index).ok()) << index;
  }
  return std::move(a).value();
}

// Appends a blank record, fills the named fields and commits; any failed step ends the helper at
// once.
void append(xbase::WorkArea& a, const std::vector<std::pair<const char*, xbase::Value>>& fields) {
  ASSERT_TRUE(a.append().ok());
  for (const auto& [name, value] : fields) {
    ASSERT_TRUE(a.replace(name, value).ok()) << name;
  }
  ASSERT_TRUE(a.commit().ok());
}

// Opened in binary mode, so a line ending in CR keeps that character.
std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    out.push_back(line);
  }
  return out;
}

TEST(BatchSwitchTest, OnePassRunsTheDueRowsLogsTheUnknownNameAndFails) {
  testing_support::TempDir root;
  const std::string app = root.path().string() + "/app/";
  std::string output;
  // A new installation: every shipped row is off, so the pass has nothing to do and succeeds.
  ASSERT_EQ(runBatch(root.path().string(), &output), 0) << output;

  const xbase::Date day = xbase::Date::fromYmd(2024, 3, 15);
  {
    auto batrun =
        std::move(xbase::WorkArea::open(app + "BATRUN", xbase::ShareMode::kExclusive).value());
    // zap empties the shipped schedule, leaving only these five rows: two due rows, an unknown
    // name, and two STM630 rows, one switched off and one whose overnight window never holds.
    ASSERT_TRUE(batrun->zap().ok());
    append(*batrun, {{"FuncName", "STM425"}, {"NeedRun", "Y"}});
    append(*batrun, {{"FuncName", "STM112"}, {"NeedRun", "Y"}});
    append(*batrun, {{"FuncName", "STM999"}, {"NeedRun", "Y"}});
    append(*batrun, {{"FuncName", "STM630"}, {"NeedRun", " "}});
    append(*batrun,
           {{"FuncName", "STM630"}, {"NeedRun", "Y"}, {"TimeFm", "22:00"}, {"TimeTo", "06:00"}});
    // The exclusive hold is released before the program opens the schedule.
    batrun.reset();
    auto hsindex = openTable(app, "HSINDEX", "HSINDEX1");
    append(*hsindex, {{"TxDate", day}, {"TurnOver", 1000}});
    auto shortsl = openTable(app, "SHORTSL", "SHORTSL1");
    ASSERT_TRUE(shortsl->addIndex(app + "SHORTSL2").ok());
    append(*shortsl, {{"StCode", 5}, {"TxDate", day}, {"ShortTurn", 20}});
    auto dlysumy = openTable(app, "DLYSUMY", "DLYSUMY1");
    // The seed is set to the default, so STENCODE(5) gives the code the program reads for stock 5.
    common::app().pStCodeSeed = common::kDefaultStCodeSeed;
    append(*dlysumy, {{"StCode2", common::STENCODE(5)}, {"TxDate", day}, {"DlyClo", 10.0}});
    auto stalert = openTable(app, "STALERT", "STALERT1");
    // An alert on stock 5 whose 9.5 target the close of 10.0 meets under "=>".
    append(*stalert, {{"StCode", 5},
                      {"NeedComp", "Y"},
                      {"NeedPopup", "Y"},
                      {"NeedSound", "3"},
                      {"Operand", "=>"},
                      {"StPrice", 9.5}});
  }

  // Exit status 1: the unknown name makes the pass fail, yet the due rows still ran and left the
  // alert dates and the listing checked below.
  EXPECT_EQ(runBatch(root.path().string(), &output), 1) << output;
  auto stalert = openTable(app, "STALERT");
  EXPECT_EQ(stalert->field("LastMatch").value(), xbase::Value(day));
  EXPECT_EQ(stalert->field("LastRun").value(), xbase::Value(day));
  // The short-selling listing of the day was rebuilt.
  auto prn112 = openTable(app, "PRN112");
  ASSERT_EQ(prn112->recCount().value(), 1u);
  ASSERT_TRUE(prn112->goTop().ok());
  EXPECT_EQ(prn112->field("StCode").value(), xbase::Value(5));
  EXPECT_EQ(prn112->field("TxDate").value(), xbase::Value(day));
  const std::vector<std::string> log = lines(app + "AllError.log");
  // Counts the log lines that contain the given text.
  auto naming = [&log](const std::string& what) {
    return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
      return line.find(what) != std::string::npos;
    });
  };
  EXPECT_EQ(naming("STM999"), 1) << output;
  EXPECT_EQ(naming("STM630"), 0) << output;  // off, and outside its window: never tried
  EXPECT_EQ(naming("Stock 5 reach target price"), 1) << output;
  EXPECT_EQ(naming("/BATCH did not finish its work."), 1) << output;
  // Exactly three lines: the unknown name, the alert match and the pass's own failure.
  EXPECT_EQ(log.size(), 3u) << output;
}

}  // namespace
}  // namespace utilities
