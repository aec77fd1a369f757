// The test-only xbtool command line: prefix seeks, CSV in and out, help, exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace xbase {
namespace {

using testing_support::runProgram;
using testing_support::TempDir;

// The path of the program under test comes from the TOLVO_XBTOOL macro.
const char* const kXbtool = TOLVO_XBTOOL;

// Runs a program with its standard error joined to its standard output (a perl one-liner does the
// redirection, so that no shell is involved).
int runWithStderr(std::vector<std::string> argv, std::string* out) {
  // Perl duplicates standard error onto standard output and then execs the program in its own
  // place, so the exit status returned is the program's own.
  argv.insert(argv.begin(), {"/usr/bin/perl", "-e",
                             "open(STDERR, '>&', \\*STDOUT) or die; exec {$ARGV[0]} @ARGV"});
  return runProgram(argv, out);
}

void writeFile(const std::string& path, const std::string& text) {
  // Binary mode writes "\r\n" unchanged.
  std::ofstream(path, std::ios::binary) << text;
}

class XbtoolTest : public ::testing::Test {
 protected:
  // WORDS.DBF (NAME C10, N N3) with the NAME index WORDS1.NTX; TOAST is deleted.
  void writeWords() {
    // The first column is the deleted flag: "*" marks TOAST. Records 1 to 6 are TWO, TODAY, TIGER,
    // TOAST, TOMATO and TO.
    writeFile(dir_.file("words.csv"), ",TWO,1\n,TODAY,2\n,TIGER,3\n*,TOAST,4\n,TOMATO,5\n,TO,6\n");
    ASSERT_EQ(runProgram({kXbtool, "create", words_, "--fields", "NAME:C:10,N:N:3", "--csv",
                          dir_.file("words.csv"), "--deleted-column"}),
              0);
    ASSERT_EQ(runProgram({kXbtool, "index", words_, "WORDS1", "NAME"}), 0);
  }

  TempDir dir_;
  // This is declared after dir_, so dir_ is already built when the path is formed.
  const std::string words_ = dir_.file("WORDS.DBF");
};

struct SeekCase {
  const char* name;
  std::vector<std::string> options;
  const char* rows;  // after the header line NAME,N
};

TEST_F(XbtoolTest, PrefixSeekInIndexOrder) {
  writeWords();
  // The index order is TIGER, TO, TOAST, TODAY, TOMATO, TWO, because blank-padded TO sorts first
  // among the TO keys. "TO " excludes longer keys because a blank sorts below letters. A soft seek
  // for "TOB" starts at TODAY and dumps to the end, and "Z" lies past TWO.
  const SeekCase cases[] = {
      {"whole_index", {}, "TIGER,3\nTO,6\nTOAST,4\nTODAY,2\nTOMATO,5\nTWO,1\n"},
      {"prefix_finds_longer_keys",
       {"--seek", "TO", "--only-matching"},
       "TO,6\nTOAST,4\nTODAY,2\nTOMATO,5\n"},
      {"deleted_rows_skipped",
       {"--seek", "TO", "--only-matching", "--skip-deleted"},
       "TO,6\nTODAY,2\nTOMATO,5\n"},
      {"longer_prefix", {"--seek", "TOD", "--only-matching"}, "TODAY,2\n"},
      {"blank_counts", {"--seek", "TO ", "--only-matching"}, "TO,6\n"},
      {"key_longer_than_the_index_key_is_cut",
       {"--seek", "TODAY     and more", "--only-matching"},
       "TODAY,2\n"},
      {"no_match", {"--seek", "TOB", "--only-matching"}, ""},
      {"soft_seek_goes_on_from_the_next_key", {"--seek", "TOB"}, "TODAY,2\nTOMATO,5\nTWO,1\n"},
      {"past_the_last_key", {"--seek", "Z"}, ""},
  };
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> argv = {kXbtool, "dump", words_, "--index", "WORDS1"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    std::string out;
    ASSERT_EQ(runProgram(argv, &out), 0);
    // The header line is printed even when no rows follow.
    EXPECT_EQ(out, std::string("NAME,N\n") + c.rows);
  }
}

TEST_F(XbtoolTest, CsvReadAndWrittenBackWithQuotesDatesAndDeletedFlags) {
  // CR LF and LF line ends, an empty line, quoted commas, quotes and line breaks, both date
  // forms, blank values.
  writeFile(dir_.file("in.csv"),
            ",\"A, B\",-1.5,05/01/2024,t,\"say \"\"hi\"\"\r\nbye\"\r\n"
            "*,plain,12,20231229,F,\n"
            "\n"
            ",,,,,\n");
  ASSERT_EQ(runProgram({kXbtool, "create", dir_.file("t"), "--fields",
                        "NAME:C:8,PRICE:N:8:2,DAY:D,OK:L,NOTES:M", "--csv", dir_.file("in.csv"),
                        "--deleted-column"}),
            0);
  ASSERT_TRUE(std::filesystem::exists(dir_.file("T.DBF")));
  // The NOTES memo field makes create write T.DBT next to the table.
  ASSERT_TRUE(std::filesystem::exists(dir_.file("T.DBT")));
  std::string out;
  ASSERT_EQ(runProgram({kXbtool, "dump", dir_.file("t"), "--deleted-column"}, &out), 0);
  EXPECT_EQ(out,
            "_DELETED,NAME,PRICE,DAY,OK,NOTES\n"
            ",\"A, B\",-1.50,20240105,T,\"say \"\"hi\"\"\r\nbye\"\n"
            "*,plain,12.00,20231229,F,\n"
            ",,,,,\n");
  // With --skip-deleted, both the "plain" row and the _DELETED column are left out.
  ASSERT_EQ(runProgram({kXbtool, "dump", dir_.file("t"), "--skip-deleted"}, &out), 0);
  EXPECT_EQ(out,
            "NAME,PRICE,DAY,OK,NOTES\n"
            "\"A, B\",-1.50,20240105,T,\"say \"\"hi\"\"\r\nbye\"\n"
            ",,,,\n");
}

TEST_F(XbtoolTest, DumpsATableThatAnotherOpenHoldsShared) {
  writeWords();
  auto held = WorkArea::open(words_, ShareMode::kShared);
  ASSERT_TRUE(held.ok()) << held.status().toString();
  // Another open holds the table shared with record 1 locked. The dump still reads every live row
  // in record order.
  ASSERT_TRUE((*held)->lockRecord(1).ok());
  std::string out;
  ASSERT_EQ(runProgram({kXbtool, "dump", words_, "--skip-deleted"}, &out), 0);
  EXPECT_EQ(out, "NAME,N\nTWO,1\nTODAY,2\nTIGER,3\nTOMATO,5\nTO,6\n");
}

TEST_F(XbtoolTest, HelpDescribesEveryCommand) {
  std::string out;
  ASSERT_EQ(runProgram({kXbtool, "--help"}, &out), 0);
  // The help output must mention each of these phrases.
  for (const char* text : {"create TABLE --fields", "index TABLE INDEX EXPRESSION", "dump TABLE",
                           "--seek KEY", "--only-matching", "--deleted-column", "--skip-deleted",
                           "--unique", "written by other programs", "Exit status"}) {
    EXPECT_NE(out.find(text), std::string::npos) << text;
  }
}

TEST_F(XbtoolTest, UsageErrorsExitWithTwoAndCreateNothing) {
  writeWords();
  // short.csv has one column for two fields, date.csv holds 31 February, quote.csv has an unclosed
  // quote, and missing.csv is never written.
  writeFile(dir_.file("short.csv"), "ONLY\n");
  writeFile(dir_.file("date.csv"), "A,31/02/2024\n");
  writeFile(dir_.file("quote.csv"), "\"A,20240101\n");
  const std::string fresh = dir_.file("FRESH.DBF");
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"dump"},
      {"dump", words_, "--bogus"},
      {"dump", words_, "--seek", "TO"},
      {"dump", words_, "--index", "WORDS1", "--only-matching"},
      {"dump", words_, "--deleted-column", "--skip-deleted"},
      {"dump", words_, "--index"},
      {"index", words_, "WORDS2"},
      {"create", fresh},
      {"create", fresh, "--fields", "A:X:3"},
      {"create", fresh, "--fields", "A:C"},
      {"create", fresh, "--fields", "A:N:30"},
      {"create", fresh, "--fields", "A:C:5,B:D", "--csv", dir_.file("short.csv")},
      {"create", fresh, "--fields", "A:C:5,B:D", "--csv", dir_.file("date.csv")},
      {"create", fresh, "--fields", "A:C:5,B:D", "--csv", dir_.file("quote.csv")},
      {"create", fresh, "--fields", "A:C:5,B:D", "--csv", dir_.file("missing.csv")},
  };
  for (const auto& args : cases) {
    std::vector<std::string> argv = {kXbtool};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string trace;
    for (const std::string& a : args) {
      trace += a + " ";
    }
    SCOPED_TRACE(trace);
    std::string out;
    EXPECT_EQ(runWithStderr(argv, &out), 2);
    // Each usage error points the reader to "xbtool --help".
    EXPECT_NE(out.find("xbtool --help"), std::string::npos) << out;
  }
  // No failed create left FRESH.DBF behind, and the refused index command wrote no WORDS2.NTX.
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("WORDS2.NTX")));
}

TEST_F(XbtoolTest, EngineErrorsExitWithOneNamingTheFile) {
  writeWords();
  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  // The expected names are a missing table, a missing index (the name gains .NTX), an unknown
  // field reported against the table, and the value 123, too wide for N(2), reported against the
  // new table.
  const Case cases[] = {
      {{"dump", dir_.file("NOSUCH.DBF")}, "NOSUCH.DBF"},
      {{"dump", words_, "--index", "NOSUCH"}, "NOSUCH.NTX"},
      {{"index", words_, "WORDS2", "NOFIELD"}, "WORDS.DBF"},
      {{"create", dir_.file("N.DBF"), "--fields", "A:N:2", "--csv", dir_.file("big.csv")}, "N.DBF"},
  };
  // The file is written before the loop; the cases hold only its path.
  writeFile(dir_.file("big.csv"), "123\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> argv = {kXbtool};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string out;
    EXPECT_EQ(runWithStderr(argv, &out), 1);
    // An rfind from position 0 checks that the output begins with "xbtool: ".
    EXPECT_EQ(out.rfind("xbtool: ", 0), 0u) << out;
    EXPECT_NE(out.find(c.file), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace xbase
