// "/STM112" through the built program, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/xbase/blanks.h"
#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace tables {
namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, so the check
// that the log is "" also holds when AllError.log was never written.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ShortSellingSwitchTest : public ::testing::Test {
 protected:
  // `$0` of the `sh -c` script receives TOLVO_PROGRAM, so the root folder and the "/STM112" switch
  // reach the program as its own arguments, with its standard error captured in `output`.
  int run(std::string* output) {
    return testing_support::runProgram(
        {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "sh", "-c",
         "exec \"$0\" \"$@\" 2>&1", TOLVO_PROGRAM, "--root=" + root_.path().string(), "/STM112"},
        output);
  }
  std::string app(const std::string& name) const { return root_.file("app/" + name); }
  std::unique_ptr<xbase::WorkArea> open(const std::string& table,
                                        std::initializer_list<const char*> indexes,
                                        xbase::ShareMode mode = xbase::ShareMode::kShared) {
    auto a = xbase::WorkArea::open(app(table), mode);
    EXPECT_TRUE(a.ok()) << a.status().toString();
    for (const char* index : indexes) {
      // Each index is checked on its own so a failure names that index.
      EXPECT_TRUE((*a)->addIndex(index).ok()) << index;
    }
    return std::move(a).value();
  }
  // The row goes in through both SHORTSL indexes, so it is found in whichever order the program
  // reads the table.
  void addShort(int code, xbase::Date day, double shortTurn) {
    auto a = open("SHORTSL", {"SHORTSL1", "SHORTSL2"});
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("StCode", code).ok());
    ASSERT_TRUE(a->replace("TxDate", day).ok());
    ASSERT_TRUE(a->replace("ShortTurn", shortTurn).ok());
    ASSERT_TRUE(a->commit().ok());
  }
  // The live rows of PRN112 in code order: code and date.
  std::vector<std::string> listed() {
    auto a = open("PRN112", {"PRN1121"});
    std::vector<std::string> out;
    EXPECT_TRUE(a->goTop().ok());
    while (!a->eof()) {
      // The code field is trimmed because it is stored padded; the date field is kept as stored,
      // so code 1 on 5 March 2025 reads "1 20250305".
      out.push_back(xbase::allTrim(std::string(a->fieldBytes(0))) + " " +
                    std::string(a->fieldBytes(2)));
      EXPECT_TRUE(a->skip().ok());
    }
    return out;
  }
  testing_support::TempDir root_;
};

TEST_F(ShortSellingSwitchTest, RebuildsTheLatestDayAndFailsWhileTheResultIsHeld) {
  std::string output;
  // A first start makes the tables; with no trading day the listing is empty.
  ASSERT_EQ(run(&output), 0) << output;
  EXPECT_TRUE(listed().empty());

  const xbase::Date older = xbase::Date::fromYmd(2025, 3, 4);
  const xbase::Date latest = xbase::Date::fromYmd(2025, 3, 5);
  // Two trading days in HSINDEX, each committed through its own open before the next one is made.
  for (xbase::Date day : {older, latest}) {
    auto hsindex = open("HSINDEX", {"HSINDEX1"});
    ASSERT_TRUE(hsindex->append().ok());
    ASSERT_TRUE(hsindex->replace("TxDate", day).ok());
    ASSERT_TRUE(hsindex->replace("TurnOver", 1000).ok());
    ASSERT_TRUE(hsindex->commit().ok());
  }
  // Code 5 has a row on each day and code 1 only on the latest, so the expected listing holds only
  // 5 March rows, in code order 1 then 5, and the older row of code 5 is left out.
  addShort(5, older, 10);
  addShort(5, latest, 20);
  addShort(1, latest, 30);
  ASSERT_EQ(run(&output), 0) << output;
  EXPECT_EQ(listed(), (std::vector<std::string>{"1 20250305", "5 20250305"}));
  EXPECT_EQ(readFile(app("AllError.log")), "");

  {
    // The exclusive open lasts only for this block; the run inside must exit with 1, and PRN112 is
    // free again for listed() afterwards.
    auto held = open("PRN112", {}, xbase::ShareMode::kExclusive);
    EXPECT_EQ(run(&output), 1) << output;
  }
  // The retry question, answered "stop" by the unattended run, names the table; the run's end
  // follows it.
  const std::string log = readFile(app("AllError.log"));
  // Log lines end in "\r\n", so counting '\n' counts lines: exactly the question and the closing
  // line.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_NE(log.find(" File PRN112 in use, retry ?\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" /STM112 did not finish its work.\r\n"), std::string::npos) << log;
  // The refused run left the earlier result as it was.
  EXPECT_EQ(listed(), (std::vector<std::string>{"1 20250305", "5 20250305"}));
}

}  // namespace
}  // namespace tables
