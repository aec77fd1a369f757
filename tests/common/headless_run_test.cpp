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
  EXPECT_EQ(kit::DFALERT("File X in use, retry ?", {" Yes ", " NO "}), 2);
  EXPECT_FALSE(kit::DFYESNO("Confirm RECORD deletion !"));
  EXPECT_EQ(kit::DFINKEY(5), 0);  // returns at once

  std::ifstream in(app().pErrorLogFile, std::ios::binary);
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find(" Cannot find S191231.DAT\r\n"), std::string::npos);
  EXPECT_NE(log.str().find(" File X in use, retry ?\r\n"), std::string::npos);

  kit::setUi(nullptr);
  app().pErrorLogFile = previousLog;
}

}  // namespace
}  // namespace common
