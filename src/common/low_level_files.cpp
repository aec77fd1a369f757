/*
 * Wraps the POSIX open, read, write, lseek, close, unlink and stat calls in the handle functions
 * declared in the header. Each function leaves its outcome in the thread-local tLastError that
 * FERROR reads. settle records errno after a system call, argument checks store their own code,
 * and a success stores 0.
 */
#include "common/low_level_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace common {
namespace {

thread_local int tLastError = 0;

// Sets the thread's error code from errno when `failed`, else clears it; returns `result`.
template <typename T>
T settle(T result, bool failed) {
  tLastError = failed ? errno : 0;
  return result;
}

}  // namespace

int FOPEN(const std::string& name, int mode) {
  int flags = 0;
  switch (mode) {
    case kFoRead:
      flags = O_RDONLY;
      break;
    case kFoWrite:
      flags = O_WRONLY;
      break;
    case kFoReadWrite:
      flags = O_RDWR;
      break;
    default:
      tLastError = EINVAL;
      return -1;
  }
  // O_CLOEXEC keeps the descriptor from passing into programs that this process starts.
  int fd = ::open(name.c_str(), flags | O_CLOEXEC);
  return settle(fd, fd < 0);
}

int FCREATE(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return settle(fd, fd < 0);
}

bool FCLOSE(int handle) {
  if (handle < 0) {
    tLastError = EBADF;
    return false;
  }
  int rc = ::close(handle);
  return settle(rc == 0, rc != 0);
}

int64_t FREAD(int handle, std::string& buffer, int64_t bytes) {
  buffer.clear();
  if (bytes <= 0) {
    tLastError = 0;
    return 0;
  }
  buffer.resize(static_cast<size_t>(bytes));
  size_t done = 0;
  while (done < buffer.size()) {
    ssize_t n = ::read(handle, buffer.data() + done, buffer.size() - done);
    // A read interrupted by a signal is retried, so a signal neither ends the read early nor
    // counts as a failure.
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      buffer.clear();
      return settle<int64_t>(0, true);
    }
    // End of file: the loop stops and the buffer is shrunk to the bytes read. For example, asking
    // for 100 bytes with 40 left returns 40.
    if (n == 0) {
      break;
    }
    done += static_cast<size_t>(n);
  }
  buffer.resize(done);
  tLastError = 0;
  return static_cast<int64_t>(done);
}

int64_t FWRITE(int handle, const std::string& data, std::optional<int64_t> length) {
  size_t want = data.size();
  if (length) {
    // For data of 10 bytes: a length of 4 writes 4, a length of 20 writes 10, and a length of 0 or
    // less writes nothing and returns 0 as a success.
    want = *length <= 0 ? 0 : std::min(want, static_cast<size_t>(*length));
  }
  size_t done = 0;
  while (done < want) {
    ssize_t n = ::write(handle, data.data() + done, want - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // A write of zero bytes sets no errno, so ENOSPC is stored to give FERROR a non-zero code
      // along with the short count.
      if (n == 0) {
        errno = ENOSPC;
      }
      return settle(static_cast<int64_t>(done), true);
    }
    done += static_cast<size_t>(n);
  }
  tLastError = 0;
  return static_cast<int64_t>(done);
}

int64_t FSEEK(int handle, int64_t offset, int origin) {
  int whence = origin == kFsRelative ? SEEK_CUR : origin == kFsEnd ? SEEK_END : SEEK_SET;
  if (origin < kFsSet || origin > kFsEnd) {
    tLastError = EINVAL;
    return -1;
  }
  off_t pos = ::lseek(handle, static_cast<off_t>(offset), whence);
  return settle(static_cast<int64_t>(pos), pos < 0);
}

int FERROR() {
  return tLastError;
}

int FERASE(const std::string& name) {
  int rc = ::unlink(name.c_str());
  return settle(rc == 0 ? 0 : -1, rc != 0);
}

bool FILE(const std::string& name) {
  struct stat st {};
  int rc = ::stat(name.c_str(), &st);
  tLastError = rc == 0 ? 0 : errno;
  // A folder gives false with error code 0, since stat itself succeeded.
  return rc == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace common
