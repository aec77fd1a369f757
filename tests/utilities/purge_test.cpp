/*
 * Tests the daily summary deletion behind XSTM529, and in places the detail one behind XSTM528,
 * against a folder seeded with twelve DLYSUMY rows. Each test scripts the form through
 * kit::TestDriver, runs the screen, then checks the boxes shown and what is left in the table and
 * its index. Free disk space comes from a swapped-in source that returns the fixture's freeBytes,
 * so tests can sit just below or at the limit. Fault injection and a second shared opening show
 * that a refused run leaves the files byte-for-byte unchanged.
 */
#include "utilities/purge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "platform/xbase/test_faults.h"
#include "test_support.h"
#include "utilities/utilities_fixture.h"

namespace utilities {
namespace {

using xbase::Date;
using namespace kit::literals;

// Reads the whole file in binary, so tests can compare the table or index byte for byte before and
// after a refused run.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// sizeText keeps two decimals, rounding 12345.678 up to 12345.68, and appends "Mb" with no padding
// in front.
TEST(SizeTextTest, TwoDecimalsNoLeadingBlanks) {
  EXPECT_EQ(sizeText(1536), "1536.00Mb");
  EXPECT_EQ(sizeText(0.5), "0.50Mb");
  EXPECT_EQ(sizeText(12345.678), "12345.68Mb");
}

class PurgeTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    // Stocks 5, 6 and 700 on four days each: 11/03 to 14/03/2024.
    for (int code : {5, 6, 700}) {
      for (int day = 11; day <= 14; ++day) {
        addClose(code, Date::fromYmd(2024, 3, day), 1.0 * day);
      }
    }
    // Keeps the real free-space source for TearDown and answers with freeBytes instead. The
    // default of 2^40 bytes is far above twice these tables, so only tests that lower freeBytes
    // hit the space check.
    saved_ = freeSpaceSource();
    freeSpaceSource() = [this](const std::string&) { return freeBytes; };
  }
  void TearDown() override {
    freeSpaceSource() = saved_;
    // The form windows of both variants are dropped so no test sees a window left over from the
    // one before.
    STM528F().oWin.reset();
    STM529F().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
  std::string file(const char* name) const { return folder() + "/" + name; }
  // The size shown on the form and used in the space check counts the table and its index file
  // together.
  uint64_t tableBytes() const {
    return std::filesystem::file_size(file("DLYSUMY.DBF")) +
           std::filesystem::file_size(file("DLYSUMY1.NTX"));
  }
  // The summary form confirmed with a range.
  void confirm(kit::Script& s, const char* from, const char* to) {
    s.type("sPackFmDate", from);
    s.type("sPackToDate", to);
    s.act("wri");
  }
  // xbtool's dump of DLYSUMY in the order of its index, and in record order.
  std::string dump(bool indexed) {
    // Fails the test, printing xbtool's output, if the tool exits with anything but 0; with the
    // index, rows come out in key order rather than file order.
    std::vector<std::string> argv = {TOLVO_XBTOOL, "dump", file("DLYSUMY")};
    if (indexed) {
      argv.insert(argv.end(), {"--index", file("DLYSUMY1")});
    }
    std::string out;
    EXPECT_EQ(testing_support::runProgram(argv, &out), 0) << out;
    return out;
  }
  std::vector<std::string> daysLeft() {
    std::vector<std::string> out;
    // Rows are read through DLYSUMY1, so the list follows the index order; column 1 holds the day
    // as yyyymmdd.
    for (const auto& row : rows("DLYSUMY", "DLYSUMY1")) {
      out.push_back(row[1]);
    }
    return out;
  }

  uint64_t freeBytes = uint64_t{1} << 40;
  std::function<uint64_t(const std::string&)> saved_;
};

TEST_F(PurgeTest, RunDeletesExactlyTheRangeAndTheIndexMatchesTheTable) {
  kit::TestDriver driver;
  confirm(driver.script, "12/03/2024", "13/03/2024");
  XSTM529();
  EXPECT_TRUE(ui_->boxes.empty()) << ::testing::PrintToString(boxTexts());
  // Deleting 12/03 and 13/03 for three stocks leaves 12 - 6 = 6 rows, two per stock, with 14/03
  // ahead of 11/03 in index order.
  EXPECT_EQ(daysLeft(), (std::vector<std::string>{"20240314", "20240311", "20240314", "20240311",
                                                  "20240314", "20240311"}));
  // The file holds only the rows left (the pack removed the others), and the index lists each
  // of them once, in key order.
  std::string byRecord = dump(false);
  std::string byIndex = dump(true);
  // Both dumps give seven lines: the six rows left plus one more line, so no packed-out row
  // survives in the file or the index.
  EXPECT_EQ(std::count(byRecord.begin(), byRecord.end(), '\n'), 7) << byRecord;
  EXPECT_EQ(std::count(byIndex.begin(), byIndex.end(), '\n'), 7) << byIndex;
  EXPECT_EQ(byIndex.find("20240312"), std::string::npos);
  EXPECT_NE(ui_->messages.front(), "");
  EXPECT_EQ(ui_->messages.front(), "STM529");
  // After the run no DLYSUMY work area is left open in the active workspace.
  EXPECT_EQ(xbase::Workspace::active().find("DLYSUMY"), nullptr);
}

TEST_F(PurgeTest, FormShowsTheStoredRangeAndTheSizes) {
  kit::TestDriver driver;
  driver.script.act("esc");
  XSTM529();
  // Only Esc is scripted, so nothing is deleted and all twelve rows remain, as the last check
  // confirms.
  const kit::WindowSnapshot& form = driver.script.snapshots.at(1);
  EXPECT_EQ(form.control("exp0032"), "14/03/2024");  // stock 5's newest day
  EXPECT_EQ(form.control("exp0030"), "11/03/2024");  // the row before stock 6's first
  const double megabytes = static_cast<double>(tableBytes()) / 1024 / 1024;
  // Fields are trimmed because only sizeText's own output is known to have no blanks. The second
  // size is twice the first, the same figure the space check needs free.
  EXPECT_EQ(xbase::allTrim(form.control("exp0027")), sizeText(megabytes));
  EXPECT_EQ(xbase::allTrim(form.control("exp0024")), sizeText(megabytes * 2));
  EXPECT_EQ(daysLeft().size(), 12u);
}

TEST_F(PurgeTest, FreeSpaceOfTwiceTheSizesRunsAndAByteLessIsRefused) {
  const std::string before = readFile(file("DLYSUMY.DBF"));
  // One byte short of twice the sizes must be refused, leaving DLYSUMY.DBF unchanged.
  freeBytes = 2 * tableBytes() - 1;
  {
    kit::TestDriver driver;
    confirm(driver.script, "11/03/2024", "11/03/2024");
    XSTM529();
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Not enough harddisk space to process !"}));
  EXPECT_EQ(readFile(file("DLYSUMY.DBF")), before);
  freeBytes = 2 * tableBytes();
  {
    kit::TestDriver driver;
    confirm(driver.script, "11/03/2024", "11/03/2024");
    XSTM529();
  }
  // Boxes are not cleared between the runs, so a count of one means the second run showed no box.
  // Deleting 11/03 for three stocks leaves 12 - 3 = 9 rows.
  EXPECT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(daysLeft().size(), 9u);
}

TEST_F(PurgeTest, EmptyDatesAreRefusedInBothVariantsAndAReversedRangeDeletesNothing) {
  const std::string before = readFile(file("DLYSUMY.DBF"));
  for (auto run : {XSTM528, XSTM529}) {
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.type("sPackFmDate", "  /  /    ");  // refused on leaving the field
    s.act("wri");                         // and at OK
    s.act("esc");
    run();
    EXPECT_EQ(s.refusals.front(), "sPackFmDate:2");
  }
  kit::TestDriver driver;
  // From 14/03 to 11/03 is a reversed range: it is refused with a box and the table file stays
  // identical.
  confirm(driver.script, "14/03/2024", "11/03/2024");
  XSTM529();
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Date range error !"}));
  EXPECT_EQ(readFile(file("DLYSUMY.DBF")), before);
}

TEST_F(PurgeTest, TableHeldElsewhereAndNoToTheQuestionLeavesTheFilesAsTheyWere) {
  const std::string table = readFile(file("DLYSUMY.DBF"));
  const std::string index = readFile(file("DLYSUMY1.NTX"));
  auto other = xbase::WorkArea::open(file("DLYSUMY"), xbase::ShareMode::kShared);
  ASSERT_TRUE(other.ok());
  // The retry question is answered with its second button, NO, so the screen gives up before its
  // form.
  ui_->answerBoxes({2});  // NO
  kit::TestDriver driver;
  XSTM529();
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"File DLYSUMY in use, retry ?"}));
  EXPECT_TRUE(driver.script.snapshots.empty());  // no form
  EXPECT_EQ(readFile(file("DLYSUMY.DBF")), table);
  EXPECT_EQ(readFile(file("DLYSUMY1.NTX")), index);
}

TEST_F(PurgeTest, ARefusedStepLeavesTheTableAsItWasAndIsTold) {
  const std::string byIndex = dump(true);
  struct Case {
    const char* name;
    xbase::FaultOp op;
    int nth;
    const char* told;
  };
  // The form's look-up of the stored range takes the first skip.
  const Case cases[] = {
      {"third delete", xbase::FaultOp::kDelete, 3, "Cannot write to DLYSUMY"},
      {"walk", xbase::FaultOp::kSkip, 4, "Cannot read DLYSUMY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes are cleared for each case, because every case must show exactly one.
    ui_->boxes.clear();
    {
      // The fault lasts only for this block, so the reads after it see the table without injected
      // failures.
      xbase::ScopedFault fault("DLYSUMY", c.op, c.nth);
      kit::TestDriver driver;
      confirm(driver.script, "11/03/2024", "14/03/2024");
      XSTM529();
      EXPECT_TRUE(fault.fired());
    }
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find(std::string(c.told) + ", the run is not completed !"),
              std::string::npos)
        << boxTexts()[0];
    // Nothing was packed or left marked (deleted rows are hidden here): every row is there, and
    // the index still describes them.
    EXPECT_EQ(daysLeft().size(), 12u);
    EXPECT_EQ(dump(true), byIndex);
  }
}

// When the marks made before a refused step cannot be taken back, the user is told that too.
TEST_F(PurgeTest, MarksThatCannotBeTakenBackAreTold) {
  {
    xbase::ScopedFault deletion("DLYSUMY", xbase::FaultOp::kDelete, 3);
    // The commit fault makes taking back the marks fail too, which adds a second box.
    xbase::ScopedFault commit("DLYSUMY", xbase::FaultOp::kCommit);
    kit::TestDriver driver;
    confirm(driver.script, "11/03/2024", "14/03/2024");
    XSTM529();
    EXPECT_TRUE(deletion.fired());
    EXPECT_TRUE(commit.fired());
  }
  ASSERT_EQ(boxTexts().size(), 2u);
  EXPECT_NE(boxTexts()[0].find("Cannot write to DLYSUMY, the run is not completed !"),
            std::string::npos)
      << boxTexts()[0];
  EXPECT_NE(boxTexts()[1].find("rows of the range stay marked deleted"), std::string::npos)
      << boxTexts()[1];
}

// Without its index the deletion does not start: the box names the index in the language of the
// program, no form opens and the table stays as it was.
TEST_F(PurgeTest, AMissingIndexIsToldInBothLanguagesAndNothingIsDeleted) {
  const std::string table = readFile(file("DLYDETL.DBF"));
  // Only DLYDETL's index is removed, and the run under test is the detail variant, XSTM528.
  std::filesystem::remove(file("DLYDETL1.NTX"));
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    ui_->boxes.clear();
    kit::TestDriver driver;
    XSTM528();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{std::string(lang) == "ENG"
                                                        ? "DLYDETL1.NTX cannot be opened !"
                                                        : "DLYDETL1.NTX 不能開啟 !"_b5}));
    EXPECT_TRUE(driver.script.snapshots.empty());  // no form
  }
  EXPECT_EQ(readFile(file("DLYDETL.DBF")), table);
}

}  // namespace
}  // namespace utilities
