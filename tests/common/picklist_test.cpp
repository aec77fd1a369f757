/*
 * Tests the pick-list helpers. DOPICKLIST passes the caller's items, title and two captions to the
 * UI picker and returns whatever the picker answers. XPICKLISTNOSRC builds its items from the
 * names of files in a folder that match a mask, then asks the picker the same way. The scripted UI
 * gives its queued answers in turn and records each request in picks.
 */
#include "common/picklist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "scripted_session.h"
#include "test_support.h"

namespace common {
namespace {

using namespace kit::literals;
using Names = std::vector<std::string>;

class PicklistTest : public ::testing::Test {
 protected:
  // Writes a one-byte file, just so the name exists for the mask to match.
  void touch(const std::string& name) { std::ofstream(dir_.file(name)) << "x"; }

  testing_support::ScriptedSession<> session_;
  // Read from session_, which is declared first, so session_ is already built.
  kit::ScriptedUi* ui_ = session_.ui();
  testing_support::TempDir dir_;
};

TEST_F(PicklistTest, DoPickListAsksWithTheCallersTextsAndReturnsTheChoice) {
  ui_->answerPicks({{"b.htm", "a.htm"}});
  Names chosen = DOPICKLIST({"a.htm", "b.htm", "c.html"}, "選擇原始 HTM 檔案 /raw/"_b5, "可選擇"_b5,
                            "已選擇"_b5);
  // The answer's order, b before a, comes back as given rather than in the offered order.
  EXPECT_EQ(chosen, (Names{"b.htm", "a.htm"}));
  ASSERT_EQ(ui_->picks.size(), 1u);
  EXPECT_EQ(ui_->picks[0].title, "選擇原始 HTM 檔案 /raw/"_b5);
  EXPECT_EQ(ui_->picks[0].leftCaption, "可選擇"_b5);
  EXPECT_EQ(ui_->picks[0].rightCaption, "已選擇"_b5);
  EXPECT_EQ(ui_->picks[0].items, (Names{"a.htm", "b.htm", "c.html"}));
}

TEST_F(PicklistTest, CancelledPickerGivesNothing) {
  // An empty answer stands for a cancelled picker.
  ui_->answerPicks({{}});
  EXPECT_TRUE(DOPICKLIST({"a"}, "t", "Available", "Selected").empty());
  // With the script used up the sink answers as a cancelled picker would.
  EXPECT_TRUE(DOPICKLIST({"a"}, "t", "Available", "Selected").empty());
  // Both calls reached the picker, including the one with no scripted answer left.
  EXPECT_EQ(ui_->picks.size(), 2u);
}

TEST_F(PicklistTest, FileListOffersTheMatchingNamesSortedWithoutTheFolder) {
  for (const char* name : {"S060103.DAT", "S060102.DAT", "D060102.DAT", "s060101.dat",
                           "S060104.DAT.bak", "XS060105.DAT", ".S060106.DAT", "S1.DAT"}) {
    touch(name);
  }
  // A directory whose name matches the mask; it is absent from every offered list.
  std::filesystem::create_directory(dir_.path() / "S060107.DAT");

  struct Case {
    const char* name;
    std::string pattern;
    Names offered;
  };
  // Matching ignores case, so "s060101.dat" matches "S*.DAT", but the whole name must match, which
  // rules out ".bak" and the "XS" name. The offered names are in byte order, which puts uppercase
  // before lowercase.
  const Case cases[] = {
      {"Summary", "S*.DAT", {"S060102.DAT", "S060103.DAT", "S1.DAT", "s060101.dat"}},
      {"LowerCaseMask", "d*.dat", {"D060102.DAT"}},
      {"QuestionMarkIsOneCharacter", "S??????.DAT", {"S060102.DAT", "S060103.DAT", "s060101.dat"}},
      {"StarInTheMiddle", "*06*3.D?T", {"S060103.DAT"}},
      {"NoMatch", "Z*.DAT", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->picks.clear();
    ui_->answerPicks({{"S060103.DAT"}});
    // The mask is given as a full path, and the offered names drop the folder part.
    Names chosen = XPICKLISTNOSRC("File List " + dir_.path().string(), "Available", "Selected",
                                  dir_.file(c.pattern));
    EXPECT_EQ(chosen, (Names{"S060103.DAT"}));
    ASSERT_EQ(ui_->picks.size(), 1u);
    EXPECT_EQ(ui_->picks[0].title, "File List " + dir_.path().string());
    EXPECT_EQ(ui_->picks[0].leftCaption, "Available");
    EXPECT_EQ(ui_->picks[0].rightCaption, "Selected");
    EXPECT_EQ(ui_->picks[0].items, c.offered);
  }
}

TEST_F(PicklistTest, ChineseNamesMatchByCharacterNotByByte) {
  // "許" is 0xB3 0x5C in Big5: its second byte must not be taken for a separate character.
  const std::string chinese = "許a.TXT"_b5;
  touch(chinese);
  touch("A.TXT");
  // '?' takes the whole Big5 character and "a.TXT" matches "A.txt" regardless of case. "A.TXT" has
  // no character before its 'A', so it does not match.
  XPICKLISTNOSRC("t", "l", "r", dir_.file("?A.txt"));
  ASSERT_EQ(ui_->picks.size(), 1u);
  EXPECT_EQ(ui_->picks[0].items, (Names{chinese}));
}

TEST_F(PicklistTest, AMissingFolderOffersAnEmptyList) {
  // When the folder does not exist, the picker still opens, with an empty list.
  XPICKLISTNOSRC("t", "l", "r", dir_.file("nowhere/S*.DAT"));
  ASSERT_EQ(ui_->picks.size(), 1u);
  EXPECT_TRUE(ui_->picks[0].items.empty());
}

}  // namespace
}  // namespace common
