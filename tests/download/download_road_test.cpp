// The whole road of an unattended download through the built program: pages served over HTTP
// on the loopback, the clock of the run set from outside, data files, backups and the error log.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "download/data_files.h"
#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace download {
namespace {

namespace fs = std::filesystem;
using xbase::Date;

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string fixture(const std::string& name) {
  return readBytes(std::string(TOLVO_TEST_FIXTURES) + "/download/" + name);
}

// A small HTTP server on 127.0.0.1 in a thread of the test: each path answers with its body
// and 200; any other path gets 404.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::map<std::string, std::string> pages) : pages_(std::move(pages)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 16);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::vector<std::string> asked() const { return asked_; }

 private:
  void serve() {
    while (!stop_) {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) {
        return;
      }
      std::string request;
      char buf[2048];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) {
          break;
        }
        request.append(buf, static_cast<size_t>(n));
      }
      const size_t start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      asked_.push_back(path);
      const auto it = pages_.find(path);
      const std::string body = it != pages_.end() ? it->second : "<html>not found</html>";
      const std::string head =
          std::string(it != pages_.end() ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
          "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
      const std::string answer = head + body;
      size_t sent = 0;
      while (sent < answer.size()) {
        const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
          break;
        }
        sent += static_cast<size_t>(n);
      }
      ::close(client);
    }
  }

  std::map<std::string, std::string> pages_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<std::string> asked_;
};

int runProgram(const std::string& root, const std::vector<std::string>& args, std::string* output,
               const std::string& clock = {}) {
  std::vector<std::string> argv = {
      "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
  if (!clock.empty()) {
    argv.insert(argv.end(), {"faketime", "-f", clock});
  }
  argv.insert(argv.end(), {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", TOLVO_PROGRAM, "--root", root});
  argv.insert(argv.end(), args.begin(), args.end());
  return testing_support::runProgram(argv, output);
}

void setField(const std::string& table, const std::string& field, const std::string& value) {
  auto area = xbase::WorkArea::open(table, xbase::ShareMode::kExclusive);
  ASSERT_TRUE(area.ok()) << area.status().message();
  ASSERT_TRUE((*area)->goTop().ok());
  ASSERT_FALSE((*area)->eof()) << table;
  ASSERT_TRUE((*area)->replace(field, xbase::Value(value)).ok()) << table << " " << field;
  ASSERT_TRUE((*area)->commit().ok());
}

TEST(DownloadRoadTest, SwitchDownloadsParsesAndBacksUpEveryDayItCan) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  std::string output;
  // A first start makes the tables.
  runProgram(root.path().string(), {"/STM603DN5"}, &output);
  ASSERT_TRUE(fs::exists(app + "HKEXURL.DBF")) << output;

  const std::string short_page = "<html><body><pre>too short</pre></body></html>";
  LoopbackServer server({
      {"/d240304c.htm", fixture("d240304c.htm")},
      {"/g240304.htm", fixture("g240304.htm")},
      {"/d240305c.htm", fixture("d240305c.htm")},
      {"/g240305.htm", fixture("g240305.htm")},
      {"/d240306c.htm", fixture("d240306c.htm")},  // a holiday not in the calendar
      {"/g240306.htm", fixture("g240306.htm")},
      {"/g240307.htm", fixture("g240304.htm")},  // its main page is missing (404)
      {"/d240301c.htm", short_page},             // a short body
      {"/g240301.htm", fixture("g240304.htm")},
      {"/d240229c.htm", fixture("d240304c.htm")},  // pages of another day
      {"/g240229.htm", fixture("g240304.htm")},
  });
  setField(app + "HKEXURL", "MUrlLeft", server.base() + "d");
  setField(app + "HKEXURL", "MUrlFmt", "YYMMDD");
  setField(app + "HKEXURL", "MUrlRight", "c.htm");
  setField(app + "HKEXURL", "GUrlLeft", server.base() + "g");
  setField(app + "HKEXURL", "GUrlFmt", "YYMMDD");
  setField(app + "HKEXURL", "GUrlRight", ".htm");
  setField(app + "STPARAM", "NeedDetlDa", "Y");
  setField(app + "FTPSRV", "DlTime", "18:00:00");
  {
    // The index table holds the older trading days of the recent calendar.
    auto hsindex = xbase::WorkArea::open(app + "HSINDEX", xbase::ShareMode::kExclusive);
    ASSERT_TRUE(hsindex.ok());
    for (Date d = Date::fromYmd(2024, 2, 9); d <= Date::fromYmd(2024, 2, 28); d = d.addDays(1)) {
      if (d.dayOfWeek() != 1 && d.dayOfWeek() != 7) {
        ASSERT_TRUE((*hsindex)->append().ok());
        ASSERT_TRUE((*hsindex)->replace("TxDate", xbase::Value(d)).ok());
        ASSERT_TRUE((*hsindex)->replace("DlyHsi", xbase::Value(16000.0)).ok());
      }
    }
    ASSERT_TRUE((*hsindex)->commit().ok());
  }

  // Thursday 7 March 2024 in the evening: 29 February and 1, 4, 5, 6 and 7 March are missing.
  const int status = runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-07 20:00:00");
  EXPECT_EQ(status, 1) << output;

  const std::string dat = root.file("DLYDAT") + "/";
  for (const char* name : {"S240304.DAT", "D240304.DAT", "S240305.DAT", "D240305.DAT"}) {
    EXPECT_TRUE(fs::exists(dat + name)) << name << "\n" << output;
  }
  for (const char* name :
       {"S240229.DAT", "S240301.DAT", "S240306.DAT", "S240307.DAT", "S240304.TXT", "D240304.TXT"}) {
    EXPECT_FALSE(fs::exists(dat + name)) << name;
  }
  auto summary = readSummaryFile(dat + "S240304.DAT");
  ASSERT_TRUE(summary.ok()) << summary.status().message();
  EXPECT_EQ(summary->stocks.size(), 10u);
  auto deals = readDetailFile(dat + "D240305.DAT");
  ASSERT_TRUE(deals.ok()) << deals.status().message();
  EXPECT_EQ(deals->deals.size(), 1u);

  // The pages of the processed days went to the backup folder under our own names; the work
  // texts are gone; the work table is empty.
  for (const char* name : {"M20240304.htm", "G20240304.htm", "M20240305.htm", "G20240305.htm",
                           "M20240306.htm", "M20240229.htm"}) {
    EXPECT_TRUE(fs::exists(app + "syshtmbk/" + name)) << name;
  }
  const std::string raw = app + "RAWHTM/";
  EXPECT_FALSE(fs::exists(raw + "tmp866221.txt"));
  EXPECT_FALSE(fs::exists(raw + "tmp846651.txt"));
  EXPECT_FALSE(fs::exists(raw + "M20240304.htm"));
  EXPECT_FALSE(fs::exists(raw + "M20240301.htm"));  // the short page was never stored
  auto stm900 = xbase::WorkArea::open(app + "STM900", xbase::ShareMode::kShared);
  ASSERT_TRUE(stm900.ok());
  EXPECT_EQ(*(*stm900)->recCount(), 0u);

  const std::string log = readBytes(app + "AllError.log");
  EXPECT_NE(log.find("Cannot download " + server.base() + "d240307c.htm"), std::string::npos)
      << log;
  EXPECT_NE(log.find("d240301c.htm: the page holds only"), std::string::npos) << log;
  EXPECT_NE(log.find("is not of 29/02/2024"), std::string::npos) << log;
  EXPECT_EQ(log.find("240306"), std::string::npos) << log;  // a holiday is no failure
  EXPECT_NE(log.find("/STM303 did not finish its work."), std::string::npos) << log;
}

}  // namespace
}  // namespace download
