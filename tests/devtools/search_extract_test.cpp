#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "devtools/stm018.h"
#include "platform/kit/test_driver.h"
#include "table_folder_fixture.h"

namespace devtools {
namespace {

std::string pad(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SearchExtractMatchTest, LatinCapitalsOnlyAndWholeCharacters) {
  // "\xA4\x61": a Chinese character whose second byte is the code of 'a'.
  EXPECT_EQ(big5Upper("abc \xA4\x61z"), "ABC \xA4\x61Z");
  EXPECT_FALSE(
      containsChars("\xA4\x41"
                    "B",
                    "AB"));  // 'A' is the second byte of a character
  EXPECT_TRUE(
      containsChars("X\xA4\x41"
                    "AB",
                    "AB"));
  struct Case {
    const char* a;
    const char* b;
    const char* line;
    bool found;
  };
  const Case cases[] = {
      {"", "X", "X\r\n", false},
      {"HSBC", "", "1 HSBC 2\r\n", true},
      {"HSBC", "BUY", "BUY HSBC\r\n", true},
      {"HSBC", "SELL", "BUY HSBC\r\n", false},
      {"A B", "", "AB\r\n", false},
      {"\r\n", "", "X\r\n", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KEYWORDFIND(c.a, c.b, c.line), c.found) << c.a << "|" << c.b;
  }
}

class SearchExtractTest : public testing_support::TableFolderFixture {
 protected:
  void TearDown() override {
    STM018F().oWin.reset();
    TableFolderFixture::TearDown();
  }
};

TEST_F(SearchExtractTest, RowsGetTheirLinesInCapitalsAndALongLineComesInPieces) {
  // Names relative to the test's folder fit the fields wherever that folder lies.
  testing_support::CurrentFolder here(folder());
  const std::string input = "in.txt";
  const std::string longLine = "hsbc " + std::string(2495, 'x');
  std::ofstream(input, std::ios::binary) << "buy hsbc\r\nsell cheung\r\n"
                                         << longLine << "\r\nsell hsbc\r\n";
  const std::string out = "out";
  std::filesystem::create_directories(out);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sInFile", input);
  s.type("sOutDir", out + "/");  // refused: the folder is typed without its closing '/'
  s.type("sOutDir", out);
  s.type("sOutF1", "a.txt");
  s.type("sFilter1", " hsbc ");
  s.type("sOutF2", "b.txt");
  s.type("sFilter2", "SELL");
  s.type("sFilterB2", "hsbc");
  s.type("sOutF3", "c.txt");  // keyword A empty: never matches
  s.act("wri");
  XSTM018();
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Do not add \"/\" in the path !"}));
  const std::string upperLong = "HSBC " + std::string(2495, 'X');
  // The 2,500-byte line is a piece of 1900 bytes and a piece of 602 with its line end; only the
  // first holds the keyword.
  EXPECT_EQ(readFile(out + "/a.txt"),
            "BUY HSBC\r\n" + upperLong.substr(0, kLinePiece) + "SELL HSBC\r\n");
  EXPECT_EQ(readFile(out + "/b.txt"), "SELL HSBC\r\n");
  EXPECT_EQ(readFile(out + "/c.txt"), "");
  // The next use shows the inputs of this one; its existing output files are refused.
  s.act("wri");
  s.act("esc");
  XSTM018();
  EXPECT_EQ(boxTexts().back(), "File already exist !");
  EXPECT_EQ(xbase::allTrim(s.last().control("sFilter1")), "hsbc");
}

// An output name is a name only; two rows naming one file write into it in turn, a line that
// both rows take standing in it twice.
TEST_F(SearchExtractTest, OutputNamesAreNamesAndRowsMayShareAFile) {
  // Names relative to the test's folder fit the fields wherever that folder lies.
  testing_support::CurrentFolder here(folder());
  const std::string input = "in.txt";
  std::ofstream(input, std::ios::binary) << "buy hsbc\r\nsell hsbc\r\nsell cheung\r\n";
  const std::string out = "out";
  std::filesystem::create_directories(out + "/sub");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sInFile", input);
  s.type("sOutDir", out);
  // Typed to the fields' widths: the next use of the tool offers them again as they stand.
  s.type("sOutF1", pad("sub/a.txt", 12));  // refused: a folder part
  s.type("sOutF1", pad("a.txt", 12));
  s.type("sFilter1", pad("hsbc", 24));
  s.type("sOutF2", pad("a.txt", 12));
  s.type("sFilter2", pad("sell", 24));
  s.type("sFilterB2", "");  // the kept inputs of an earlier use may hold one
  s.act("wri");
  XSTM018();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"File name only, no folder !"});
  EXPECT_EQ(readFile(out + "/a.txt"), "BUY HSBC\r\nSELL HSBC\r\nSELL HSBC\r\nSELL CHEUNG\r\n");
  EXPECT_FALSE(std::filesystem::exists(out + "/sub/a.txt"));
}

}  // namespace
}  // namespace devtools
