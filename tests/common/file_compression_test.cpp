/*
 * Tests MYZIP and MYUNZIP. A round trip must give back the source bytes for empty, all-byte-value
 * and megabyte inputs. Any flipped byte, cut, trailing data or second member makes MYUNZIP fail
 * with one error box. A failure leaves an existing target untouched and leaves no extra file in
 * the folder, and a missing source gives a box whose text depends on the language. Each test works
 * in its own temporary folder, and folderFiles() lists that folder so a leftover temporary file is
 * caught.
 */
#include "common/file_compression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "scripted_session.h"
#include "test_support.h"

namespace common {
namespace {

using namespace kit::literals;

// Truncates, so a shorter write fully replaces any earlier, longer content.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes a folder the current one for its lifetime.
class CurrentFolder {
 public:
  // Saves the current folder before changing it, so the destructor can restore it even when the
  // test fails in between.
  explicit CurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

class FileCompressionTest : public ::testing::Test {
 protected:
  void SetUp() override { app().pSysLang = "ENG"; }

  // Names of the files in the folder, so that a test sees a temporary file left behind.
  std::vector<std::string> folderFiles() const {
    // The names are sorted so that comparing them with a fixed list does not depend on directory
    // order.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A compressed file of a few hundred bytes of text.
  std::string compressedSample() {
    // Forty lines of repetitive text compress to a few hundred bytes. The plain file is removed so
    // that later folder listings show only sample.gz.
    std::string plain;
    for (int i = 0; i < 40; ++i) {
      plain += "CHECKSUM " + std::to_string(i * 7919) + ",12.50,HK$\r\n";
    }
    writeFile(dir_.file("plain.txt"), plain);
    EXPECT_TRUE(MYZIP(dir_.file("plain.txt"), dir_.file("sample.gz")));
    std::filesystem::remove(dir_.file("plain.txt"));
    return readFile(dir_.file("sample.gz"));
  }

  testing_support::TempDir dir_;
  testing_support::ScriptedSession<> session_;
  kit::ScriptedUi* ui_ = session_.ui();
};

TEST_F(FileCompressionTest, RoundTripGivesBackTheBytes) {
  std::string binary;
  // Three passes over every byte value from 0 to 255.
  for (int i = 0; i < 3 * 256; ++i) {
    binary += static_cast<char>(i % 256);  // NULs, CR, LF, 0x1A, high bytes
  }
  std::mt19937 rng(20190307);
  std::string megabyte;
  megabyte.reserve(1 << 20);
  // Each pass adds one text line and one random byte, until the string holds 1 << 20 bytes.
  while (megabyte.size() < (1u << 20)) {
    // Half text that compresses well, half bytes that do not.
    megabyte += "00005 " + std::to_string(rng() % 100000) + " 長江實業\r\n";
    megabyte += static_cast<char>(rng());
  }
  const struct {
    const char* name;
    std::string content;
  } cases[] = {{"Empty", ""}, {"Binary", binary}, {"OneMegabyte", megabyte}};

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir_.file("src.txt"), c.content);
    // The target starts as 3 MiB of 'o', longer than any source, so leftover tail bytes would show
    // if the target were not replaced as a whole.
    writeFile(dir_.file("back.txt"), std::string(3 << 20, 'o'));  // longer target is replaced
    ASSERT_TRUE(MYZIP(dir_.file("src.txt"), dir_.file("DATA.ZIP")));
    ASSERT_TRUE(MYUNZIP(dir_.file("DATA.ZIP"), dir_.file("back.txt")));
    EXPECT_EQ(readFile(dir_.file("back.txt")), c.content);
    // Only the three named files may remain; neither call may leave a temporary file.
    EXPECT_EQ(folderFiles(), (std::vector<std::string>{"DATA.ZIP", "back.txt", "src.txt"}));
  }
  EXPECT_TRUE(ui_->boxes.empty());
}

TEST_F(FileCompressionTest, EveryFlippedByteIsAnError) {
  const std::string good = compressedSample();
  ASSERT_GT(good.size(), 20u);
  for (size_t at = 0; at < good.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at));
    std::string bad = good;
    // XOR with 0xFF changes every bit, so each position gets a value different from the good one.
    bad[at] = static_cast<char>(bad[at] ^ 0xFF);
    writeFile(dir_.file("bad.gz"), bad);
    ui_->boxes.clear();
    EXPECT_FALSE(MYUNZIP(dir_.file("bad.gz"), dir_.file("out.txt")));
    ASSERT_EQ(ui_->boxes.size(), 1u);
    EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kError);
    EXPECT_EQ(ui_->boxes[0].text, "Error in decompress file " + dir_.file("bad.gz"));
    // The failed call must create neither out.txt nor any temporary file.
    ASSERT_EQ(folderFiles(), (std::vector<std::string>{"bad.gz", "sample.gz"}));
  }
}

TEST_F(FileCompressionTest, EveryCutIsAnError) {
  const std::string good = compressedSample();
  // keep runs from the empty file up to one byte short of the whole file, so every proper prefix
  // must be rejected.
  for (size_t keep = 0; keep < good.size(); ++keep) {
    SCOPED_TRACE("kept " + std::to_string(keep));
    writeFile(dir_.file("cut.gz"), good.substr(0, keep));
    EXPECT_FALSE(MYUNZIP(dir_.file("cut.gz"), dir_.file("out.txt")));
    ASSERT_EQ(folderFiles(), (std::vector<std::string>{"cut.gz", "sample.gz"}));
  }
  // Each cut shows one box, so the total equals good.size().
  EXPECT_EQ(ui_->boxes.size(), good.size());
}

TEST_F(FileCompressionTest, FailureLeavesAnExistingTargetAsItWas) {
  const struct {
    const char* name;
    std::string source;
  } cases[] = {
      {"PlainText", "not compressed at all\r\n"},
      {"TrailingBytes", compressedSample() + "x"},
      {"TwoMembers", compressedSample() + compressedSample()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir_.file("in.gz"), c.source);
    writeFile(dir_.file("STM300.TXT"), "previous");
    EXPECT_FALSE(MYUNZIP(dir_.file("in.gz"), dir_.file("STM300.TXT")));
    // The target keeps its earlier content after every failed call.
    EXPECT_EQ(readFile(dir_.file("STM300.TXT")), "previous");
  }
}

TEST_F(FileCompressionTest, MissingSourceShowsItsBoxAndWritesNothing) {
  const struct {
    const char* lang;
    bool zip;
    std::string text;
  } cases[] = {
      {"ENG", false, "Cannot find nofile.zip"},
      {"CHI", false, "找不到檔案 "_b5 + "nofile.zip"},
      {"ENG", true, "Error in compress file nofile.zip"},
      {"CHI", true, "壓縮檔案有錯誤 "_b5 + "nofile.zip"},
  };
  // Relative names resolve against the temporary folder, so folderFiles() shows that no "target"
  // file was created.
  CurrentFolder inDir(dir_.path());  // the names are relative, as the callers give them
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + (c.zip ? " MYZIP" : " MYUNZIP"));
    app().pSysLang = c.lang;
    ui_->boxes.clear();
    // For MYZIP, a missing source is reported as a compression error rather than as a file not
    // found.
    EXPECT_FALSE(c.zip ? MYZIP("nofile.zip", "target") : MYUNZIP("nofile.zip", "target"));
    ASSERT_EQ(ui_->boxes.size(), 1u);
    EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kError);
    EXPECT_EQ(ui_->boxes[0].text, c.text);
    EXPECT_TRUE(folderFiles().empty());
  }
}

TEST_F(FileCompressionTest, DecompressErrorTextInChinese) {
  writeFile(dir_.file("bad.gz"), "garbage");
  app().pSysLang = "CHI";
  EXPECT_FALSE(MYUNZIP(dir_.file("bad.gz"), dir_.file("out.txt")));
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].text, "解壓檔案有錯誤 "_b5 + dir_.file("bad.gz"));
}

}  // namespace
}  // namespace common
