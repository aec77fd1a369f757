/*
 * Compresses a file into one gzip member and restores such a file, streaming 64 KiB chunks through
 * zlib. InFile reads the source and retries interrupted reads. OutFile writes a fresh temporary
 * file beside the target, and only commit() renames it over the target, so on every early return
 * the destructor deletes the temporary. Both workers open the source, the temporary and the zlib
 * stream in that order and commit only on success. MYZIP and MYUNZIP turn a failure into an error
 * box and false.
 */
#include "common/file_compression.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/app_state.h"
#include "common/language.h"
#include "common/low_level_files.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/status.h"

namespace common {
namespace {

using namespace kit::literals;

constexpr size_t kChunk = 64 * 1024;
// zlib window bits: 15 (32 KiB window) + 16 for the gzip wrapper. Reading accepts gzip only, so
// a file of any other form is an error rather than passed through.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kGzipOsUnix = 3;

// Reads errno when called, so it must directly follow the failing system call; e.g. "a.dat: cannot
// open: No such file or directory".
std::string osError(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

// A source file open for reading, closed on every path.
class InFile {
 public:
  ~InFile() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  xbase::Status open(const std::string& path) {
    path_ = path;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ < 0 ? xbase::Status::IoError(osError(path, "cannot open")) : xbase::Status::Ok();
  }
  // Bytes read into `buf` (0 at the end of the file).
  xbase::Result<size_t> read(unsigned char* buf, size_t n) {
    // A read stopped by a signal (EINTR) is tried again; any other error gives an IoError naming
    // the path. Getting fewer than n bytes is no sign of the end: only 0 is.
    for (;;) {
      ssize_t got = ::read(fd_, buf, n);
      if (got >= 0) {
        return static_cast<size_t>(got);
      }
      if (errno != EINTR) {
        return xbase::Status::IoError(osError(path_, "cannot read"));
      }
    }
  }

 private:
  int fd_ = -1;
  std::string path_;
};

// The target, written under a temporary name beside it and renamed over it by commit(). Until
// then the target is untouched; the temporary file is removed when the object goes away.
class OutFile {
 public:
  ~OutFile() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    if (!temp_.empty()) {
      ::unlink(temp_.c_str());
    }
  }
  xbase::Status open(const std::string& target) {
    // Shared by every OutFile of the process; together with the process id it keeps names apart
    // between copies and calls, e.g. target "a.gz", pid 4242, serial 0 gives "a.gz.~4242-0".
    // O_EXCL refuses a name already taken, and then the next serial is tried, up to 100 times; any
    // other error stops at once.
    static std::atomic<unsigned> serial{0};
    target_ = target;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string temp =
          target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
      fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        temp_ = temp;
        return xbase::Status::Ok();
      }
      if (errno != EEXIST) {
        break;
      }
    }
    return xbase::Status::IoError(osError(target, "cannot create"));
  }
  xbase::Status write(const unsigned char* data, size_t n) {
    if (FWRITE(fd_, std::string(reinterpret_cast<const char*>(data), n)) !=
        static_cast<int64_t>(n)) {
      return xbase::Status::IoError(target_ + ": cannot write: " + std::strerror(FERROR()));
    }
    return xbase::Status::Ok();
  }
  xbase::Status commit() {
    // A failed close fails the commit, as written data may not have reached the file. fd_ becomes
    // -1 so the destructor does not close it again, while temp_ stays set so the temporary is
    // still removed.
    int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0) {
      return xbase::Status::IoError(osError(target_, "cannot write"));
    }
    // Within one folder, rename replaces an existing target in one step; until here the target is
    // untouched.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
      return xbase::Status::IoError(osError(target_, "cannot replace"));
    }
    temp_.clear();
    return xbase::Status::Ok();
  }

 private:
  int fd_ = -1;
  std::string temp_;
  std::string target_;
};

xbase::Status compressFile(const std::string& source, const std::string& target) {
  InFile in;
  if (xbase::Status s = in.open(source); !s.ok()) {
    return s;
  }
  OutFile out;
  if (xbase::Status s = out.open(target); !s.ok()) {
    return s;
  }
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return xbase::Status::IoError(target + ": cannot start compression");
  }
  // No name and no time in the header, so that the same content gives the same file; the header
  // checksum makes a damaged header an error too.
  gz_header header{};
  header.os = kGzipOsUnix;
  header.hcrc = 1;
  // The header is written by the first deflate call, so it must outlive the loop, as this local
  // does.
  deflateSetHeader(&zs, &header);

  std::vector<unsigned char> inBuf(kChunk);
  std::vector<unsigned char> outBuf(kChunk);
  xbase::Status status;
  int flush = Z_NO_FLUSH;
  // A read of 0 bytes (end of file) sets Z_FINISH, which ends the outer loop after that pass.
  while (status.ok() && flush != Z_FINISH) {
    auto got = in.read(inBuf.data(), inBuf.size());
    if (!got.ok()) {
      status = got.status();
      break;
    }
    flush = *got == 0 ? Z_FINISH : Z_NO_FLUSH;
    zs.next_in = inBuf.data();
    zs.avail_in = static_cast<uInt>(*got);
    // A completely filled output buffer may leave output pending, so deflate is called again. E.g.
    // with Z_FINISH and 100 KiB still pending, the first pass writes 64 KiB with avail_out 0, and
    // the second writes 36 KiB and stops.
    do {
      zs.next_out = outBuf.data();
      zs.avail_out = static_cast<uInt>(outBuf.size());
      if (int rc = deflate(&zs, flush); rc == Z_STREAM_ERROR) {
        status = xbase::Status::IoError(target + ": compression failed");
        break;
      }
      status = out.write(outBuf.data(), outBuf.size() - zs.avail_out);
    } while (status.ok() && zs.avail_out == 0);
  }
  deflateEnd(&zs);
  // Without success the OutFile destructor deletes the temporary and the target stays as it was.
  return status.ok() ? out.commit() : status;
}

xbase::Status decompressFile(const std::string& source, const std::string& target) {
  InFile in;
  if (xbase::Status s = in.open(source); !s.ok()) {
    return s;
  }
  OutFile out;
  if (xbase::Status s = out.open(target); !s.ok()) {
    return s;
  }
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) {
    return xbase::Status::IoError(source + ": cannot start decompression");
  }
  std::vector<unsigned char> inBuf(kChunk);
  std::vector<unsigned char> outBuf(kChunk);
  xbase::Status status;
  bool ended = false;
  while (status.ok() && !ended) {
    auto got = in.read(inBuf.data(), inBuf.size());
    if (!got.ok()) {
      status = got.status();
      break;
    }
    if (*got == 0) {
      status = xbase::Status::Corruption(source + ": compressed data cut short");
      break;
    }
    zs.next_in = inBuf.data();
    zs.avail_in = static_cast<uInt>(*got);
    do {
      zs.next_out = outBuf.data();
      zs.avail_out = static_cast<uInt>(outBuf.size());
      int rc = inflate(&zs, Z_NO_FLUSH);
      // Z_BUF_ERROR only means no progress with this input, e.g. when the output buffer was filled
      // exactly on the last pass; more input is read then. Damaged data or a wrong checksum gives
      // zlib's message.
      if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
        status = xbase::Status::Corruption(source + ": " +
                                           (zs.msg ? zs.msg : "damaged compressed data"));
        break;
      }
      status = out.write(outBuf.data(), outBuf.size() - zs.avail_out);
      ended = rc == Z_STREAM_END;
    } while (status.ok() && !ended && zs.avail_out == 0);
  }
  // One member and nothing after it: trailing bytes mean a damaged or foreign file.
  if (status.ok()) {
    unsigned char extra;
    auto more = in.read(&extra, 1);
    if (!more.ok()) {
      status = more.status();
    } else if (zs.avail_in != 0 || *more != 0) {
      status = xbase::Status::Corruption(source + ": data after the end of the compressed data");
    }
  }
  inflateEnd(&zs);
  return status.ok() ? out.commit() : status;
}

}  // namespace

bool MYZIP(const std::string& source, const std::string& target) {
  if (compressFile(source, target).ok()) {
    return true;
  }
  kit::DBMSGERR(common::engChi("Error in compress file " + source, "壓縮檔案有錯誤 "_b5 + source));
  return false;
}

bool MYUNZIP(const std::string& source, const std::string& target) {
  if (!FILE(source)) {
    kit::DBMSGERR(common::engChi("Cannot find " + source, "找不到檔案 "_b5 + source));
    return false;
  }
  if (decompressFile(source, target).ok()) {
    return true;
  }
  kit::DBMSGERR(
      common::engChi("Error in decompress file " + source, "解壓檔案有錯誤 "_b5 + source));
  return false;
}

}  // namespace common
