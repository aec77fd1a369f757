/*
 * Tests the font-size form Stm508f. It shows the sizes read from the kit's font settings file,
 * refuses a size outside 4 to 16 or a badly formed chart offset, rewrites the file through a
 * ".new" copy, and stores the chart offset in STPARAM. Each test writes the settings file, scripts
 * the form with kit::TestDriver and runs XSTM508. It then compares the file's bytes, the stored
 * offset and the box texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit/font_settings.h"
#include "platform/kit/test_driver.h"
#include "utilities/stm508.h"
#include "utilities/utilities_fixture.h"

namespace utilities {
namespace {

// Reads the whole file in binary mode, so CR LF endings and a last lone LF compare byte for byte.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Remarks, sections, a leading key in other case with blanks around "=", a remark that repeats a
// key after the real line, a key of the application group with its own size, other keys.
const char* const kSettings =
    "; fonts of the kit\r\n"
    "[Fonts]\r\n"
    "  appfont =  9.Noto Sans Mono  \r\n"
    ";AppFont=3.Remarked\r\n"
    "ComboFont=14.Other\r\n"
    "[Controls]\r\n"
    "GetFont=10.Monospace\r\n"
    "BrowseFont=12.Monospace\r\n"
    "ButtonFont=8.Sans\r\n"
    "RadioFont=7.Sans\r\n"
    "CheckFont=6.Sans\r\n"
    "SpinFont=5.Sans\r\n"
    "Colour=Blue\r\n"
    "[Other]\r\n"
    "Printer=lp0\n";

// The settings with the radio button, check box and spin button sizes made 9.
std::string withSizes9() {
  std::string settings = kSettings;
  for (const char* key : {"RadioFont=", "CheckFont=", "SpinFont="}) {
    // Replaces the one character after each key. This works because those three sizes are single
    // digits (7, 6 and 5) in kSettings.
    settings.replace(settings.find(key) + std::string(key).size(), 1, "9");
  }
  return settings;
}

class FontSizeTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    // SetUp writes kSettings afresh, so every test starts from the same file. Tests that need
    // other content overwrite it with trunc.
    path = folder() + "/" + kit::kFontSettingsFile;
    std::ofstream(path, std::ios::binary) << kSettings;
  }
  void TearDown() override {
    STM508F().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
  std::string chartFont() {
    auto a = open("STPARAM");
    // Raw field bytes, so a sign such as "+2" is compared as stored.
    return std::string(a->fieldBytes(a->fieldIndex("ChartFont")));
  }
  std::string path;
};

TEST_F(FontSizeTest, FormShowsTheFileAndRefusesASizeOutOfRange) {
  std::string settings = kSettings;
  // 11 is the length of "RadioFont=7", so only that size changes, to 3.
  settings.replace(settings.find("RadioFont=7"), 11, "RadioFont=3");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << settings;
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // The first OK is refused because 3 is below 4, and the form stays open for the corrected size.
  s.act("wri");  // refused: the radio button size is 3
  s.type("sRadFontV", "4");
  s.act("wri");
  XSTM508();
  const kit::WindowSnapshot& shown = s.snapshots.at(1);
  // The AppFont size is found even though the key is in other case with blanks around "=", and the
  // remarked line with 3 comes after it.
  EXPECT_EQ(xbase::allTrim(shown.control("sAppFontV")), "9");
  EXPECT_EQ(xbase::allTrim(shown.control("sGetFontV")), "10");
  EXPECT_EQ(xbase::allTrim(shown.control("sSpnFontV")), "5");
  EXPECT_EQ(xbase::allTrim(shown.control("sChartFont")), "0");
  EXPECT_EQ(xbase::allTrim(shown.control("sRadFontV")), "3");
  // Only the first OK is recorded as refused.
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"confirm"}));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                            "Range error !", "Please restart the system for the new effect !"}));
  // The rewrite keeps CR LF and the font name after the new size.
  EXPECT_NE(readFile(path).find("\r\nRadioFont=4.Sans\r\n"), std::string::npos);
}

TEST_F(FontSizeTest, RewriteKeepsEveryOtherLineAndStoresTheChartOffset) {
  const std::string settings = withSizes9();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << settings;
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sBtnFontV", "11");
  s.type("sChartFont", "+2");
  s.act("wri");
  XSTM508();
  // AppFont is rewritten in its own spelling with blanks trimmed. ComboFont takes the AppFont size
  // and name, as a key of the application group. ButtonFont becomes 11. Every remark, section and
  // other key stays as it was, including the last line's lone LF.
  const std::string expected =
      "; fonts of the kit\r\n"
      "[Fonts]\r\n"
      "AppFont=9.Noto Sans Mono\r\n"
      ";AppFont=3.Remarked\r\n"
      "ComboFont=9.Noto Sans Mono\r\n"
      "[Controls]\r\n"
      "GetFont=10.Monospace\r\n"
      "BrowseFont=12.Monospace\r\n"
      "ButtonFont=11.Sans\r\n"
      "RadioFont=9.Sans\r\n"
      "CheckFont=9.Sans\r\n"
      "SpinFont=9.Sans\r\n"
      "Colour=Blue\r\n"
      "[Other]\r\n"
      "Printer=lp0\n";  // the keys the file lacks (AlertFont ...) are not added
  EXPECT_EQ(readFile(path), expected);
  EXPECT_EQ(chartFont(), "+2");
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Please restart the system for the new effect !"}));
  // The temporary copy is gone once it has replaced the file.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(FontSizeTest, FileThatCannotBeReplacedStaysAsItWasWithoutTheRestartNotice) {
  const std::string settings = withSizes9();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << settings;
  // The new copy cannot be made: a folder stands where it would go.
  std::filesystem::create_directories(path + ".new/x");
  kit::TestDriver driver;
  driver.script.type("sChartFont", "-1");
  driver.script.act("wri");
  XSTM508();
  // The file is unchanged and only the write error shows, without the restart notice. The chart
  // offset is still stored.
  EXPECT_EQ(readFile(path), settings);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"INI write error:" + path}));
  EXPECT_EQ(chartFont(), "-1");
}

TEST_F(FontSizeTest, SizeAndOffsetChecks) {
  for (const auto& [size, ok] : std::vector<std::pair<double, bool>>{
           {3, false}, {4, true}, {16, true}, {17, false}, {0, false}, {999, false}}) {
    // At moment 2 only sizes 4 through 16 pass; moment 1 passes any size.
    EXPECT_EQ(Stm508f::sizeInRange(size, 2), ok) << size;
    EXPECT_TRUE(Stm508f::sizeInRange(size, 1));
  }
  Stm508f& f = STM508F();
  // At moment 3 the offset passes only as 0 or as a signed 1 to 4, so "4", "+0", "+5" and blank
  // are refused. In every case the field keeps its text trimmed.
  for (const auto& [typed, ok, kept] :
       std::vector<std::tuple<std::string, bool, std::string>>{{"+4", true, "+4"},
                                                               {" 0", true, "0"},
                                                               {"0 ", true, "0"},
                                                               {"-4", true, "-4"},
                                                               {"4", false, "4"},
                                                               {"+0", false, "+0"},
                                                               {"+5", false, "+5"},
                                                               {"  ", false, ""}}) {
    f.sChartFont = typed;
    EXPECT_EQ(f.SCHARTFONT(3), ok) << typed;
    EXPECT_EQ(f.sChartFont.text(), kept);
  }
}

}  // namespace
}  // namespace utilities
