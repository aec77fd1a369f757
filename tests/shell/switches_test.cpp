// The command-line switches: which first arguments run a job, the job's exit status, and the
// program run without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>

#include "platform/kit/kit_calls.h"
#include "platform/xbase/data_dictionary.h"
#include "shell/shell_fixture.h"
#include "shell/unattended_jobs.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SwitchOfTest, ComparesTheWholeArgumentWithoutRegardToCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"/STM303", "/STM303"},
      {"/stm303", "/STM303"},
      {"/Stm603Up2", "/STM603UP2"},
      {"/batch", "/BATCH"},
      {"/STM303X", ""},
      {"STM303", ""},
      {" /STM303", ""},
      {"/STM303 ", ""},
      {"/STM60", ""},
      {"/UPD", ""},
      {"", ""},
      {"a", ""},
  };
  for (const auto& [argument, expected] : cases) {
    EXPECT_EQ(switchOf(argument), expected) << "'" << argument << "'";
  }
  EXPECT_EQ(switchNames().size(), 26u);
}

TEST(CommandLineTest, RootIsTakenInEitherFormAndTheOtherArgumentsKeepTheirOrder) {
  struct Case {
    std::vector<std::string> argv;
    bool ok;
    std::string root;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {{"--root", "/srv/a", "/STM300", "5"}, true, "/srv/a", {"/STM300", "5"}},
      {{"/STM300", "--root=/srv/b", "5"}, true, "/srv/b", {"/STM300", "5"}},
      {{"--root=/srv/a", "x", "--root", "/srv/c"}, true, "/srv/c", {"x"}},
      {{"--root=rel/d"}, true, (fs::current_path() / "rel/d").string(), {}},
      {{"--rootx", "--root=/srv/e"}, true, "/srv/e", {"--rootx"}},
      {{"--root="}, false, "", {}},
      {{"x", "--root"}, false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.argv));
    CommandLine line = parseCommandLine(c.argv);
    EXPECT_EQ(line.ok, c.ok);
    if (!c.ok) {
      EXPECT_EQ(line.error, "--root needs a folder");
      continue;
    }
    EXPECT_EQ(line.root, fs::path(c.root).lexically_normal());
    EXPECT_EQ(line.args, c.args);
    EXPECT_EQ(programFolder(line.root), fs::path(c.root).lexically_normal().string() + "/app/");
  }
}

class SwitchesTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    job_ = std::make_unique<testing_support::JobSetAside>(
        "/STM300", [this](const std::string& count, const std::string& folder) {
          calls.push_back(count + "|" + folder);
          if (showError) {
            kit::DBMSGERR("STM300 No Parameter !");
          }
          return succeed;
        });
  }
  void TearDown() override {
    job_.reset();
    ShellFixture::TearDown();
  }

  std::vector<std::string> calls;
  bool succeed = true;
  std::unique_ptr<testing_support::JobSetAside> job_;
  bool showError = false;
};

TEST_F(SwitchesTest, JobRunsWithItsArgumentsInsteadOfTheMainWindow) {
  EXPECT_EQ(start({"/stm300", "5", "/some/folder", "x"}), 0);
  EXPECT_EQ(lastRunEnd(), RunEnd::kJobSucceeded);
  EXPECT_EQ(calls, std::vector<std::string>{"5|/some/folder"});
  EXPECT_TRUE(script().shownScreens.empty());
  // The start-up before the job was done: the tables and the daily data folder exist.
  EXPECT_TRUE(fs::exists(file("RUNONCE.DBF")));
  EXPECT_TRUE(fs::is_directory(root() + "/DLYDAT"));
  // The job's sink answered; the test's own sink is back in place afterwards.
  EXPECT_TRUE(ui_->boxes.empty());
}

TEST_F(SwitchesTest, ExitStatusTellsHowTheJobEnded) {
  struct Case {
    const char* name;
    bool succeed;
    bool showError;
    int status;
  };
  for (const Case& c : {Case{"done", true, false, 0}, Case{"returned false", false, false, 1},
                        Case{"error box", true, true, 1}}) {
    SCOPED_TRACE(c.name);
    succeed = c.succeed;
    showError = c.showError;
    EXPECT_EQ(start({"/STM300", "1"}), c.status);
  }
  // The reasons were written to the error log.
  std::string log = readFile(file("AllError.log"));
  EXPECT_NE(log.find("/STM300 did not finish its work."), std::string::npos) << log;
  EXPECT_NE(log.find("STM300 No Parameter !"), std::string::npos) << log;
}

TEST_F(SwitchesTest, SwitchWithoutItsJobFails) {
  const std::string noJob = "/STM603DN5";
  testing_support::JobSetAside aside(noJob);
  EXPECT_EQ(start({noJob, "3"}), 2);
  EXPECT_EQ(lastRunEnd(), RunEnd::kJobNotBuilt);
  EXPECT_NE(readFile(file("AllError.log")).find(noJob + " is not available"), std::string::npos);
  EXPECT_TRUE(calls.empty());
}

// A box's "//" line marks reach standard error and the error log as line breaks; each line of
// the log keeps its date and time. The rewrites of a message line stay off a standard error
// that is no terminal (here a file); the message line's own text does not.
TEST_F(SwitchesTest, JobMessagesBreakLinesAndLeaveProgressOffAFile) {
  testing_support::JobSetAside job("/STM301", [](const std::string&, const std::string&) {
    kit::DBMSGON("Import S250102.DAT");
    kit::DBMSGUPD("Import S250102.DAT 50%");
    kit::DBMSGOFF();
    kit::DBMSGERR("Both files must exist on the same date !//Check the files and try again !");
    return false;
  });
  ::testing::internal::CaptureStderr();
  const int status = start({"/STM301", "1"});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("Import S250102.DAT\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("50%"), std::string::npos) << err;
  EXPECT_NE(err.find("Both files must exist on the same date !\nCheck the files and try again !\n"),
            std::string::npos)
      << err;
  const std::string log = readFile(file("AllError.log"));
  const std::regex twoLines(
      "(^|\r\n)(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d )Both files must exist on the same date "
      "!\r\n\\2Check the files and try again !\r\n");
  EXPECT_TRUE(std::regex_search(log, twoLines)) << log;
}

// Before the main window opens, every argument that looks like a switch and is none here is
// named; "/UPD" and the arguments without "/" are not.
TEST_F(SwitchesTest, ArgumentsThatLookLikeSwitchesAreNamedBeforeTheMainWindow) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(start({"/X", "/STM300", "/upd", "a", "/no/such/folder"}), 0);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(script().shownScreens, std::vector<std::string>{"Tolvo Stock"});
  EXPECT_NE(err.find("/X is no switch of this program"), std::string::npos) << err;
  EXPECT_NE(err.find("/STM300 runs its job only as the first argument"), std::string::npos) << err;
  EXPECT_NE(err.find("/no/such/folder is no switch"), std::string::npos) << err;
  EXPECT_EQ(err.find("/upd"), std::string::npos) << err;
  EXPECT_TRUE(calls.empty());

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(start({"a", "/UPD"}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SwitchesTest, ArgumentThatIsNoSwitchOpensTheMainWindow) {
  struct Case {
    std::vector<std::string> args;
    std::string state;
  };
  const Case cases[] = {
      {{"/STM300X"}, "i"}, {{"STM300"}, "i"}, {{"a", "/STM300"}, "a"},
      {{"x"}, "i"},        {{"m"}, "m"},      {{}, "i"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    script().shownScreens.clear();
    EXPECT_EQ(start(c.args), 0);
    EXPECT_EQ(lastRunEnd(), RunEnd::kQuit);
    EXPECT_EQ(script().shownScreens, std::vector<std::string>{"Tolvo Stock"});
    EXPECT_EQ(menu().cState, c.state);
  }
  EXPECT_TRUE(calls.empty());
}

// The program itself, started where there is no display at all: a switch must not need one.
TEST(ProgramWithoutDisplayTest, SwitchRunsAndEndsWithItsStatus) {
  // A switch whose job ends unfinished on a new folder (no trading days yet).
  const std::string failing = "/STM603DN5";
  testing_support::TempDir root;
  auto runWithoutDisplay = [](const std::vector<std::string>& args, std::string* output) {
    return testing_support::runWithoutDisplay(TOLVO_PROGRAM, args, output);
  };
  std::string output;
  EXPECT_EQ(runWithoutDisplay({"--root", root.path().string(), failing}, &output), 1);
  EXPECT_NE(output.find(failing + " did not finish its work"), std::string::npos) << output;
  EXPECT_NE(readFile(root.file("app/AllError.log")).find(failing + " did not finish its work"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(root.file("app/STLANG.DBF")));

  EXPECT_EQ(runWithoutDisplay({failing, "--root"}, &output), 1);
  EXPECT_NE(output.find("--root needs a folder"), std::string::npos) << output;

  // The main window cannot open: the run says so and ends, before Qt is started.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"a", "/UPD"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    std::vector<std::string> withRoot = {"--root=" + root.path().string()};
    withRoot.insert(withRoot.end(), args.begin(), args.end());
    EXPECT_EQ(runWithoutDisplay(withRoot, &output), 1);
    EXPECT_NE(output.find("no display is available"), std::string::npos) << output;
  }
}

// A switch run whose standard error is a pipe (a job started by a scheduler) gets the messages
// but not the progress of the first start's table and index work; on a terminal it gets both.
TEST(ProgramProgressTest, ProgressOnlyOnATerminal) {
  // A switch whose job ends unfinished on a new folder (no trading days yet).
  const std::string failing = "/STM603DN5";
  testing_support::TempDir root;
  std::string output;
  EXPECT_EQ(testing_support::runProgram({"sh", "-c", "exec \"$0\" \"$@\" 2>&1", TOLVO_PROGRAM,
                                         "--root=" + root.file("pipe"), failing},
                                        &output),
            1);
  EXPECT_NE(output.find(failing + " did not finish its work"), std::string::npos) << output;
  EXPECT_EQ(output.find('%'), std::string::npos) << output;

  if (fs::exists("/usr/bin/script")) {  // a terminal of its own for the program
    const std::string command =
        std::string(TOLVO_PROGRAM) + " --root=" + root.file("tty") + " " + failing + " >/dev/null";
    EXPECT_EQ(
        testing_support::runProgram({"/usr/bin/script", "-qec", command, "/dev/null"}, &output), 1);
    EXPECT_NE(output.find(failing + " did not finish its work"), std::string::npos) << output;
    EXPECT_NE(output.find("100%"), std::string::npos) << output;
  }
}

// Copies of the program started together on one folder wait for each other: on a new folder
// (one installs, the others find it installed), with STLANG's index damaged (one rebuilds it)
// and on a sound folder, each copy starts and runs its switch, and the index is usable
// afterwards.
TEST(ProgramConcurrencyTest, CopiesStartedTogetherAllStart) {
  // A switch whose job ends unfinished on a new folder (no trading days yet).
  const std::string failing = "/STM603DN5";
  testing_support::TempDir root;
  std::string output;
  for (const char* round : {"new folder", "damaged index", "sound folder"}) {
    SCOPED_TRACE(round);
    if (std::string(round) == "damaged index") {
      std::ofstream(root.file("app/STLANG1.NTX"), std::ios::binary | std::ios::trunc) << "garbage";
    }
    const std::string copies = "for i in 1 2 3 4 5 6; do (\"$0\" --root=\"$1\" " + failing +
                               " 2>\"$1/err$i\"; echo \"rc=$?\") "
                               "& "
                               "done; wait";
    ASSERT_EQ(testing_support::runProgram({"sh", "-c", copies, TOLVO_PROGRAM, root.path().string()},
                                          &output),
              0);
    EXPECT_EQ(std::count(output.begin(), output.end(), '='), 6) << output;
    EXPECT_EQ(output.find("rc=2"), std::string::npos) << output;
    EXPECT_EQ(output.find("rc=0"), std::string::npos) << output;
    const std::string notAvailable = "Error: " + failing + " did not finish its work.\n";
    for (int i = 1; i <= 6; ++i) {
      const std::string err = readFile(root.file("err" + std::to_string(i)));
      EXPECT_TRUE(err.ends_with(notAvailable)) << "copy " << i << ": " << err;
      EXPECT_EQ(err.find("Error:"), err.size() - notAvailable.size())
          << "copy " << i << ": " << err;
    }
  }
  ASSERT_TRUE(registerAll().ok());
  const xbase::TableDecl* stlang = xbase::DataDictionary::global().find("STLANG");
  ASSERT_NE(stlang, nullptr);
  for (const xbase::IndexDecl& index : stlang->indexes) {
    EXPECT_TRUE(checkIndexFile(root.file("app/"), *stlang, index).ok()) << index.name;
  }
}

}  // namespace
}  // namespace shell
