// The command-line switches: which first arguments run a job, the job's exit status, and the
// program run without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/kit/kit_calls.h"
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

class SwitchesTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    JobRegistry::global().add("/STM300",
                              [this](const std::string& count, const std::string& folder) {
                                calls.push_back(count + "|" + folder);
                                if (showError) {
                                  kit::DBMSGERR("STM300 No Parameter !");
                                }
                                return succeed;
                              });
  }
  void TearDown() override {
    JobRegistry::global().add("/STM300", {});
    ShellFixture::TearDown();
  }

  std::vector<std::string> calls;
  bool succeed = true;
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
  EXPECT_EQ(start({"/STM909", "3"}), 2);
  EXPECT_EQ(lastRunEnd(), RunEnd::kJobNotBuilt);
  EXPECT_NE(readFile(file("AllError.log")).find("/STM909 is not available"), std::string::npos);
  EXPECT_TRUE(calls.empty());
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
  testing_support::TempDir root;
  auto runWithoutDisplay = [&root](std::vector<std::string> args, std::string* output) {
    std::vector<std::string> argv = {"env",
                                     "-u",
                                     "DISPLAY",
                                     "-u",
                                     "WAYLAND_DISPLAY",
                                     "-u",
                                     "QT_QPA_PLATFORM",
                                     "sh",
                                     "-c",
                                     "exec \"$0\" \"$@\" 2>&1",
                                     TOLVO_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_support::runProgram(argv, output);
  };
  std::string output;
  EXPECT_EQ(runWithoutDisplay({"--root", root.path().string(), "/STM303"}, &output), 2);
  EXPECT_NE(output.find("/STM303 is not available"), std::string::npos) << output;
  EXPECT_NE(readFile(root.file("app/AllError.log")).find("/STM303 is not available"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(root.file("app/STLANG.DBF")));

  EXPECT_EQ(runWithoutDisplay({"/STM303", "--root"}, &output), 1);
  EXPECT_NE(output.find("--root needs a folder"), std::string::npos) << output;
}

}  // namespace
}  // namespace shell
