/*
 * Checks fetchToFile against a loopback HTTP server. Each case first writes "before" into the
 * target, fetches one path under the same limits, then checks three things: the status, the
 * target's bytes, and that the folder holds nothing but the target. A page is stored only when it
 * arrives whole, with a success answer, between minBytes and maxBytes, and after at most three
 * redirects. Any other fetch leaves the earlier file untouched.
 */
#include "platform/net/http_fetch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "download/loopback_server.h"
#include "test_support.h"

namespace net {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HttpFetchTest, OnlyAWholeSuccessfulPageWithinTheLimitsIsStored) {
  // 401 bytes is exactly limits.minBytes, so the one page meant to be stored sits on the lower
  // bound, while short.htm, one byte less, must be refused.
  const std::string page(401, 'p');
  testing_support::LoopbackServer server({{"/page.htm", page},
                                          {"/short.htm", std::string(400, 's')},
                                          {"/big.htm", std::string(5000, 'b')},
                                          {"/cut.htm", "!cut " + std::string(2000, 'c')}},
                                         {{"/moved.htm", "/page.htm"},
                                          {"/loop1.htm", "/loop2.htm"},
                                          {"/loop2.htm", "/loop3.htm"},
                                          {"/loop3.htm", "/loop4.htm"},
                                          {"/loop4.htm", "/page.htm"}});
  testing_support::TempDir dir;
  const std::string target = dir.file("out.htm");
  FetchLimits limits;
  // The limits bracket the pages: 400 bytes is below them and 5000 above. The cut page announces
  // 2005 bytes, which is within the limits, but sends only 1002, so its failure comes from the
  // short body alone.
  limits.minBytes = 401;
  limits.maxBytes = 4096;
  limits.timeoutSeconds = 20;
  struct Case {
    const char* path;
    bool stored;
    const char* error;
  } cases[] = {
      {"page.htm", true, ""},
      {"moved.htm", true, ""},
      {"missing.htm", false, "answered 404"},
      {"short.htm", false, "holds only 400 bytes"},
      {"big.htm", false, "larger than 4096 bytes"},
      {"cut.htm", false, ""},
      {"loop1.htm", false, ""},  // four redirects, three allowed
  };
  for (const Case& c : cases) {
    // A page stored before stays when a fetch fails.
    std::ofstream(target, std::ios::binary | std::ios::trunc) << "before";
    xbase::Status s = fetchToFile(server.base() + c.path, target, limits);
    EXPECT_EQ(s.ok(), c.stored) << c.path << ": " << s.message();
    EXPECT_EQ(readBytes(target), c.stored ? page : "before") << c.path;
    // An empty expected error is found in any message, so the cut and loop cases check only the
    // failure and the file, not the wording.
    EXPECT_NE(s.message().find(c.error), std::string::npos) << c.path << ": " << s.message();
    size_t files = 0;
    // Exactly one entry, the target itself, must remain, so no other file written during a fetch
    // may be left behind after success or failure.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) {
      ++files;
    }
    EXPECT_EQ(files, 1u) << c.path << ": no temporary file is left";
  }
  // Other schemes are refused.
  EXPECT_FALSE(fetchToFile("file:///etc/hostname", target, limits).ok());
}

}  // namespace
}  // namespace net
