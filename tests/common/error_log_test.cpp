#include "common/error_log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/date.h"
#include "scripted_session.h"
#include "test_support.h"

namespace common {
namespace {

using namespace kit::literals;

// The scripted sink, also keeping the title of each text file shown.
class ViewerUi : public kit::ScriptedUi {
 public:
  std::vector<std::string> viewedTitles;
  void showTextFile(const std::string& path, const std::string& title) override {
    viewedTitles.push_back(title);
    ScriptedUi::showTextFile(path, title);
  }
};

// The start of a line: the day, a blank, the 24-hour time, a blank.
const std::regex kStamp(R"(\d\d/\d\d/\d{4} ([01]\d|2[0-3]):[0-5]\d:[0-5]\d )");
constexpr size_t kStampLength = 20;

// The message of one line of the log without its LF, or nullopt when the line is malformed.
std::optional<std::string> messageOf(const std::string& line) {
  if (line.size() < kStampLength + 1 || line.back() != '\r' ||
      !std::regex_match(line.substr(0, kStampLength), kStamp)) {
    return std::nullopt;
  }
  return line.substr(kStampLength, line.size() - kStampLength - 1);
}

class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = app();
    app().pExePath = dir_.path().string() + "/";
    app().pErrorLogFile = app().pExePath + "AllError.log";
    app().pSysLang = "ENG";
  }
  void TearDown() override { app() = saved_; }

  std::string log() const {
    std::ifstream in(app().pErrorLogFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The messages of the log's lines in order; a malformed line fails the test.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    const std::string text = log();
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      EXPECT_NE(end, std::string::npos) << "last line without LF";
      auto m = messageOf(text.substr(start, end - start));
      EXPECT_TRUE(m.has_value()) << text.substr(start, 60);
      out.push_back(m.value_or("?"));
      start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
  }

  testing_support::TempDir dir_;
  testing_support::ScriptedSession<ViewerUi> session_;
  ViewerUi* ui_ = session_.ui();
  AppState saved_;
};

TEST_F(ErrorLogTest, FirstCallCreatesTheLogWithOneDatedLine) {
  const std::string before = xbase::Date::today().toText();
  SAYANDKEEPERROR(0, "Download failed 07/03/2019");
  const std::string after = xbase::Date::today().toText();

  EXPECT_EQ(messages(), std::vector<std::string>{"Download failed 07/03/2019"});
  const std::string day = log().substr(0, 10);
  EXPECT_TRUE(day == before || day == after) << day;
  // 0 seconds: nothing shown, no wait.
  EXPECT_TRUE(ui_->messages.empty());
  EXPECT_TRUE(ui_->waits.empty());
  EXPECT_TRUE(ui_->boxes.empty());
}

TEST_F(ErrorLogTest, ShowsTheMessageForTheSecondsThenAppends) {
  const std::string chinese = "下載失敗"_b5;
  SAYANDKEEPERROR(5, "first");
  SAYANDKEEPERROR(8, chinese);
  EXPECT_EQ(ui_->messages, (std::vector<std::string>{"first", chinese}));
  EXPECT_EQ(ui_->waits, (std::vector<double>{5, 8}));
  EXPECT_EQ(ui_->openMessages, 0);

  EXPECT_EQ(messages(), (std::vector<std::string>{"first", chinese}));  // Big5 bytes unchanged
}

// A log that cannot be written (its folder is gone, the disk is full) does not lose the line:
// standard error gets the log's name and reason, then the dated line; the window shows the
// message as always.
TEST_F(ErrorLogTest, ALogThatCannotBeWrittenGivesItsLineToStandardError) {
  struct Case {
    std::string log;
    const char* reason;
  };
  const Case cases[] = {
      {dir_.file("no such folder/AllError.log"), "No such file or directory"},
      {"/dev/full", "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    app().pErrorLogFile = c.log;
    ::testing::internal::CaptureStderr();
    SAYANDKEEPERROR(5, "Import failed: S240305.DAT: no room");
    const bool written = appendErrorLog("second");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_EQ(ui_->messages.back(), "Import failed: S240305.DAT: no room");  // shown in any case
    EXPECT_TRUE(ui_->boxes.empty());
    const std::string why = "Cannot write to the error log " + c.log + ": " + c.reason + "\n";
    ASSERT_EQ(err.find(why), 0u) << err;
    const std::string first = err.substr(why.size(), err.find('\n', why.size()) - why.size());
    EXPECT_EQ(messageOf(first + "\r"), "Import failed: S240305.DAT: no room") << err;
    EXPECT_NE(err.find(why, why.size()), std::string::npos) << err;
    EXPECT_NE(err.find(" second\n"), std::string::npos) << err;
  }
}

TEST_F(ErrorLogTest, LinesOfCopiesWritingAtOnceStayWhole) {
  constexpr int kCopies = 4;
  constexpr int kLines = 200;
  std::vector<pid_t> children;
  for (int c = 0; c < kCopies; ++c) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A long message, so that a line is written in more than one piece if anything splits it.
      const std::string body(5000, static_cast<char>('a' + c));
      bool ok = true;
      for (int i = 0; i < kLines; ++i) {
        ok = appendErrorLog("copy" + std::to_string(c) + " " + body) && ok;
      }
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  std::map<int, int> perCopy;
  for (const std::string& message : messages()) {
    const int c = message.size() > 4 ? message[4] - '0' : 0;
    ASSERT_EQ(message,
              "copy" + std::to_string(c) + " " + std::string(5000, static_cast<char>('a' + c)));
    ++perCopy[c];
  }
  for (int c = 0; c < kCopies; ++c) {
    EXPECT_EQ(perCopy[c], kLines) << "copy " << c;
  }
}

TEST_F(ErrorLogTest, SeeErrorLogShowsTheLogUnderItsName) {
  SAYANDKEEPERROR(0, "x");
  SEEERRORLOG();
  EXPECT_EQ(ui_->viewedFiles, std::vector<std::string>{app().pErrorLogFile});
  EXPECT_EQ(ui_->viewedTitles, std::vector<std::string>{app().pErrorLogFile});
  EXPECT_TRUE(ui_->boxes.empty());
}

TEST_F(ErrorLogTest, SeeErrorLogWithoutALogWarns) {
  const struct {
    const char* lang;
    std::string text;
  } cases[] = {
      {"ENG", "No error log in " + app().pExePath + "AllError.log"},
      {"CHI", "無錯誤日誌檔案 "_b5 + app().pExePath + "AllError.log"},
      {"eng", "無錯誤日誌檔案 "_b5 + app().pExePath + "AllError.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    app().pSysLang = c.lang;
    ui_->boxes.clear();
    SEEERRORLOG();
    ASSERT_EQ(ui_->boxes.size(), 1u);
    EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kWarning);
    EXPECT_EQ(ui_->boxes[0].text, c.text);
    EXPECT_TRUE(ui_->viewedFiles.empty());
  }
}

}  // namespace
}  // namespace common
