/*
 * Checks the low-level file calls against real files in a temporary folder: FREADLN splitting a
 * file into lines or buffer-sized pieces, FILESIZE keeping the position, FWRITELN writing text
 * plus delimiter, and the open, create, read, write, seek and erase calls with their FERROR codes.
 * The expected results are the bytes on disk, written and read back through the local helpers. The
 * table-driven tests reuse one path for every case, so each case starts from fresh content through
 * writeFile's truncation or FCREATE's emptying.
 */
#include "common/text_file_lines.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/low_level_files.h"
#include "test_support.h"

namespace common {
namespace {

// Binary and truncating, so the file holds exactly these bytes with no newline translation, even
// when a case reuses the path.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ReadCase {
  const char* name;
  std::string content;
  std::vector<std::string> calls;  // result of each call until "" (included)
  std::vector<bool> eofAfter;      // FEOF after each call
  // These three are passed to FREADLN unchanged; the first cases rely on the defaults of one line,
  // 80 bytes and CR LF.
  int lines = 1;
  int bufferLength = 80;
  std::string delimiter = "\r\n";
};

// In DelimiterSplitByTheBufferEnd, 79 's' plus the CR fill the 80-byte buffer, so the first call
// ends on the CR and the LF begins the second piece.
TEST(FreadlnTest, ReadsLinesAndPiecesAsTheCallersSeeThem) {
  const std::string hundred(100, 'h');
  const std::string seventyNine(79, 's');
  const std::string x120(120, 'x');
  // clang-format off
  const ReadCase cases[] = {
      {"CrLfThenLastLineWithoutEnd", "AB\r\nC", {"AB\r\n", "C", ""}, {false, true, true}},
      {"LineLongerThanTheBuffer", hundred + "\r\n",
       {hundred.substr(0, 80), hundred.substr(80) + "\r\n", ""}, {false, true, true}},
      {"DelimiterSplitByTheBufferEnd", seventyNine + "\r\nDE\r\n",
       {seventyNine + "\r", "\nDE\r\n", ""}, {false, true, true}},
      {"LfLinesWithTheLfDelimiter", "a,1\nb,2\n", {"a,1\n", "b,2\n", ""}, {false, true, true},
       1, 80, "\n"},
      {"EmptyFile", "", {""}, {true}},
      {"TwoLinesAtOnce", "L1\r\nL2\r\nL3\r\n", {"L1\r\nL2\r\n", "L3\r\n", ""},
       {false, true, true}, 2},
      {"TwoLinesAskedOneLeft", "A\r\nB", {"A\r\nB", ""}, {true, true}, 2},
      {"SecondLineOfTwoComesAsAPiece", "L1\r\n" + hundred,
       {"L1\r\n" + hundred.substr(0, 80), hundred.substr(80), ""}, {false, true, true}, 2},
      {"LineFillingTheBufferExactly", "abc\r\nd\r\n", {"abc\r\n", "d\r\n", ""},
       {false, true, true}, 1, 5},
      {"CallersBufferOf150", x120 + "\r\n", {x120 + "\r\n", ""}, {true, true}, 1, 150},
  };
  // clang-format on
  testing_support::TempDir dir;
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("lines.txt");
    writeFile(path, c.content);
    const int h = FOPEN(path);
    ASSERT_GE(h, 0);
    // FEOF is already true right after opening an empty file, before any read.
    EXPECT_EQ(FEOF(h), c.content.empty());
    // Sum of the lengths returned so far; FILEPOS must equal it after each call, so no byte is
    // skipped or read twice between calls.
    int64_t consumed = 0;
    for (size_t i = 0; i < c.calls.size(); ++i) {
      SCOPED_TRACE("call " + std::to_string(i + 1));
      const std::string got = FREADLN(h, c.lines, c.bufferLength, c.delimiter);
      EXPECT_EQ(got, c.calls[i]);
      consumed += static_cast<int64_t>(got.size());
      EXPECT_EQ(FILEPOS(h), consumed);
      // FEOF turns true on the call that returns the last bytes, not one call later: "AB\r\nC"
      // gives false after "AB\r\n", true after "C", and the next call returns empty.
      EXPECT_EQ(FEOF(h), c.eofAfter[i]);
    }
    FCLOSE(h);
  }
}

// A buffer length of 0 returns empty without moving the position, so the following default call
// still reads the whole first line.
TEST(FreadlnTest, BufferLengthZeroReadsNothing) {
  testing_support::TempDir dir;
  writeFile(dir.file("a.txt"), "AB\r\n");
  const int h = FOPEN(dir.file("a.txt"));
  ASSERT_GE(h, 0);
  EXPECT_EQ(FREADLN(h, 1, 0), "");
  EXPECT_EQ(FILEPOS(h), 0);
  EXPECT_EQ(FREADLN(h), "AB\r\n");
  FCLOSE(h);
}

TEST(FilesizeTest, LeavesThePositionWhereItWas) {
  testing_support::TempDir dir;
  writeFile(dir.file("a.txt"), "12345");
  const int h = FOPEN(dir.file("a.txt"));
  ASSERT_GE(h, 0);
  ASSERT_EQ(FSEEK(h, 2), 2);
  // FILESIZE must leave the handle at 2, not at the end, so FEOF stays false.
  EXPECT_EQ(FILESIZE(h), 5);
  EXPECT_EQ(FILEPOS(h), 2);
  EXPECT_FALSE(FEOF(h));
  FCLOSE(h);
}

struct WriteCase {
  const char* name;
  std::string text;
  // The delimiter counts toward a given length: "x" with 2 writes "x\r", and a length past text
  // plus delimiter writes all 3 bytes.
  std::optional<int64_t> length;
  std::string delimiter;
  int64_t written;
  std::string file;
};

TEST(FwritelnTest, WritesTheTextAndItsDelimiter) {
  const WriteCase cases[] = {
      {"DefaultCrLf", "x", std::nullopt, "\r\n", 3, "x\r\n"},
      {"LengthCountsTheDelimiter", "x", 2, "\r\n", 2, "x\r"},
      {"LengthBeyondTheTextWritesItAll", "x", 10, "\r\n", 3, "x\r\n"},
      {"OwnDelimiter", "a,b", std::nullopt, "\n", 4, "a,b\n"},
      {"EmptyLine", "", std::nullopt, "\r\n", 2, "\r\n"},
  };
  testing_support::TempDir dir;
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("out.txt");
    const int h = FCREATE(path);
    ASSERT_GE(h, 0);
    EXPECT_EQ(FWRITELN(h, c.text, c.length, c.delimiter), c.written);
    FCLOSE(h);
    EXPECT_EQ(readFile(path), c.file);
  }
}

TEST(FwritelnTest, LinesWrittenReadBackOneByOne) {
  testing_support::TempDir dir;
  const std::string path = dir.file("round.txt");
  // The 200-byte line exceeds FREADLN's default 80 but not the 300 used to read back, so each line
  // returns whole with its CR LF, and the empty line as a bare CR LF.
  const std::vector<std::string> lines = {"first", "", std::string(200, 'z'), "last"};
  int h = FCREATE(path);
  ASSERT_GE(h, 0);
  for (const auto& l : lines) {
    FWRITELN(h, l);
  }
  FCLOSE(h);
  h = FOPEN(path);
  std::vector<std::string> back;
  // Since FEOF turns true with the last line's call, this loop adds no trailing empty string.
  while (!FEOF(h)) {
    back.push_back(FREADLN(h, 1, 300));
  }
  FCLOSE(h);
  ASSERT_EQ(back.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(back[i], lines[i] + "\r\n");
  }
}

TEST(LowLevelFilesTest, OpenCreateEraseAndErrors) {
  testing_support::TempDir dir;
  const std::string path = dir.file("f.bin");

  // A missing file opens as -1 and leaves ENOENT in FERROR.
  EXPECT_EQ(FOPEN(path), -1);
  EXPECT_EQ(FERROR(), ENOENT);
  EXPECT_FALSE(FILE(path));

  writeFile(path, "old content");
  int h = FCREATE(path);  // empties an existing file
  ASSERT_GE(h, 0);
  // A successful call sets FERROR back to 0.
  EXPECT_EQ(FERROR(), 0);
  EXPECT_EQ(FWRITE(h, "abc"), 3);
  EXPECT_EQ(FSEEK(h, 0), 0);
  std::string buf;
  EXPECT_EQ(FREAD(h, buf, 10), 3);  // created read-write; short at the end
  EXPECT_EQ(buf, "abc");
  EXPECT_TRUE(FCLOSE(h));
  EXPECT_EQ(readFile(path), "abc");

  h = FOPEN(path, kFoRead);
  ASSERT_GE(h, 0);
  EXPECT_EQ(FWRITE(h, "zz"), 0);  // read-only handle
  EXPECT_NE(FERROR(), 0);
  // Seeking -1 from the end of the 3-byte file lands at 2, so a 5-byte read gets only "c".
  EXPECT_EQ(FSEEK(h, -1, kFsEnd), 2);
  EXPECT_EQ(FREAD(h, buf, 5), 1);
  EXPECT_EQ(buf, "c");
  FCLOSE(h);

  EXPECT_TRUE(FILE(path));
  EXPECT_FALSE(FILE(dir.path().string()));  // a folder is not a file
  EXPECT_EQ(FERASE(path), 0);
  EXPECT_FALSE(FILE(path));
  // Erasing a file that is already gone returns -1 with ENOENT.
  EXPECT_EQ(FERASE(path), -1);
  EXPECT_EQ(FERROR(), ENOENT);
}

}  // namespace
}  // namespace common
