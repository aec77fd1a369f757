/*
 * Tests useHeadlessSink. With no interactive user, message boxes are written to the error log,
 * alert and yes/no questions get the answer that stops, and DFINKEY returns 0 at once. When the
 * log cannot be written, the box text reaches standard error once, followed only by the log's
 * reason. Each test restores the UI and the log path afterwards.
 */
#include "common/headless_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/app_state.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/ui.h"
#include "test_support.h"

namespace common {
namespace {

TEST(HeadlessRunTest, BoxesGoToTheErrorLogAndQuestionsGetTheStoppingAnswer) {
  testing_support::TempDir dir;
  std::string previousLog = app().pErrorLogFile;
  app().pErrorLogFile = dir.file("AllError.log");
  useHeadlessSink();

  EXPECT_FALSE(kit::ui().interactive());
  kit::DBMSGERR("Cannot find S191231.DAT");
  // 2 selects the second button, " NO ".
  EXPECT_EQ(kit::DFALERT("File X in use, retry ?", {" Yes ", " NO "}), 2);
  EXPECT_FALSE(kit::DFYESNO("Confirm RECORD deletion !"));
  EXPECT_EQ(kit::DFINKEY(5), 0);  // returns at once

  std::ifstream in(app().pErrorLogFile, std::ios::binary);
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find(" Cannot find S191231.DAT\r\n"), std::string::npos);
  EXPECT_NE(log.str().find(" File X in use, retry ?\r\n"), std::string::npos);

  // Removes the sink installed by useHeadlessSink, so later tests do not inherit it.
  kit::setUi(nullptr);
  app().pErrorLogFile = previousLog;
}

// The box is on standard error already: a log that cannot be written adds only its reason there.
TEST(HeadlessRunTest, ALogThatCannotBeWrittenAddsItsReasonToStandardError) {
  std::string previousLog = app().pErrorLogFile;
  app().pErrorLogFile = "/dev/full";
  useHeadlessSink();
  ::testing::internal::CaptureStderr();
  kit::DBMSGERR("Import failed: DLYSUMY.DBF: write: No space left on device");
  const std::string err = ::testing::internal::GetCapturedStderr();
  kit::setUi(nullptr);
  app().pErrorLogFile = previousLog;

  const std::string box = "Import failed: DLYSUMY.DBF: write: No space left on device\n";
  const size_t at = err.find(box);
  ASSERT_NE(at, std::string::npos) << err;
  EXPECT_EQ(err.find(box, at + 1), std::string::npos) << err;  // once
  // Only the reason may follow the box text; the box is not repeated as a dated log line.
  EXPECT_EQ(err.substr(at + box.size()),
            "Cannot write to the error log /dev/full: No space left on device\n");
}

}  // namespace
}  // namespace common
