#include "common/error_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "common/app_state.h"
#include "common/language.h"
#include "common/low_level_files.h"
#include "common/text_file_lines.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/date.h"

namespace common {
namespace {

using namespace kit::literals;

// Another copy holds the log's lock only for one write; after this many tries a millisecond
// apart the line is written without the lock (one append write, which the system places at the
// end as a whole).
constexpr int kLockTries = 200;

// "dd/mm/yyyy HH:MM:SS " of the local time now, from one reading of the clock.
std::string stampNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string day =
      xbase::Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).toText();
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return day + " " + time + " ";
}

// A write lock on the whole file for this open; released by close.
bool lockWhole(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  for (int i = 0; i < kLockTries; ++i) {
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
      return true;
    }
    if (errno != EAGAIN && errno != EACCES) {
      return false;  // locks not supported here: the append write alone keeps lines whole
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace

bool appendErrorLog(const std::string& message, bool alreadyOnStderr) {
  const std::string& name = app().pErrorLogFile;
  if (name.empty()) {
    return false;
  }
  // A message of several lines gives one log line each, all with the same date and time, so
  // that every line of the log has the form "date time text".
  const std::string stamp = stampNow();
  std::string lines;
  for (size_t start = 0;;) {
    const size_t end = message.find('\n', start);
    std::string part = message.substr(start, end == std::string::npos ? end : end - start);
    if (!part.empty() && part.back() == '\r') {
      part.pop_back();
    }
    lines += stamp + part;
    if (end == std::string::npos) {
      break;
    }
    lines += kCrLf;
    start = end + 1;
  }
  // Created with ordinary permissions when missing; every write goes to the end of the file.
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  bool written = false;
  int reason = errno;
  if (fd >= 0) {
    lockWhole(fd);
    written = FWRITELN(fd, lines) == static_cast<int64_t>(lines.size() + std::string(kCrLf).size());
    reason = FERROR();
    if (!FCLOSE(fd) && written) {
      written = false;
      reason = FERROR();
    }
  }
  if (!written) {
    // The line is not lost: whoever runs the program sees it on standard error instead.
    std::string text = "Cannot write to the error log " + name + ": " +
                       (reason != 0 ? std::strerror(reason) : "write refused");
    if (!alreadyOnStderr) {
      for (size_t start = 0; start < lines.size();) {
        const size_t end = std::min(lines.find(kCrLf, start), lines.size());
        text += "\n" + kit::big5ToUtf8(lines.substr(start, end - start));
        start = end + std::string(kCrLf).size();
      }
    }
    std::fputs((text + "\n").c_str(), stderr);
  }
  return written;
}

void SAYANDKEEPERROR(double seconds, const std::string& message) {
  if (seconds != 0) {
    kit::DBMSGON(message);
    kit::DFINKEY(seconds);
    kit::DBMSGOFF();
  }
  appendErrorLog(message);
}

void SEEERRORLOG() {
  const std::string& name = app().pErrorLogFile;
  if (FILE(name)) {
    kit::DFTVIEW(name, name);
  } else {
    kit::DBMSGW(common::engChi("No error log in " + name, "無錯誤日誌檔案 "_b5 + name));
  }
}

}  // namespace common
