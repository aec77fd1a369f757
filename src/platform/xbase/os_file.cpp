#include "platform/xbase/os_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/xbase/test_faults.h"

namespace xbase {
namespace {

std::string errnoText(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

Status setLock(int fd, const std::string& path, uint64_t start, uint64_t length, short type,
               bool wait) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(start);
  fl.l_len = static_cast<off_t>(length);
  fl.l_pid = 0;  // required for open-file-description locks
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) {
      return Status::Ok();
    }
    if (errno == EINTR) {
      continue;
    }
    if (errno == EAGAIN || errno == EACCES) {
      return Status::Locked(path + ": locked by another user");
    }
    return Status::IoError(errnoText(path, "lock"));
  }
}

Status writeFully(int fd, const std::string& path, uint64_t offset, const char* data, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::pwrite(fd, data + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Status::IoError(errnoText(path, "write"));
    }
    done += static_cast<size_t>(r);
  }
  return Status::Ok();
}

}  // namespace

OsFile::~OsFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

OsFile::OsFile(OsFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), unnamed_(other.unnamed_) {
  other.fd_ = -1;
}

OsFile& OsFile::operator=(OsFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    unnamed_ = other.unnamed_;
    other.fd_ = -1;
  }
  return *this;
}

Result<OsFile> OsFile::openWith(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ENOENT) {
      return Status::NotFound(path + ": no such file");
    }
    return Status::IoError(errnoText(path, (flags & O_CREAT) != 0 ? "create" : "open"));
  }
  OsFile f;
  f.fd_ = fd;
  f.path_ = path;
  return f;
}

Result<OsFile> OsFile::open(const std::string& path, bool writable) {
  return openWith(path, writable ? O_RDWR : O_RDONLY);
}

Result<OsFile> OsFile::create(const std::string& path) {
  return openWith(path, O_RDWR | O_CREAT | O_TRUNC);
}

Result<OsFile> OsFile::openOrCreate(const std::string& path) {
  return openWith(path, O_RDWR | O_CREAT);
}

Result<OsFile> OsFile::createUnnamed(const std::string& path) {
  const size_t cut = path.find_last_of('/');
  const std::string folder = cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1);
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
  if (fd < 0) {
    return create(path);  // no such files here
  }
  OsFile f;
  f.fd_ = fd;
  f.path_ = path;
  f.unnamed_ = true;
  return f;
}

Status OsFile::giveName() {
  if (!unnamed_) {
    return Status::Ok();
  }
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
    return Status::IoError(errnoText(path_, "remove"));
  }
  int r = ::linkat(fd_, "", AT_FDCWD, path_.c_str(), AT_EMPTY_PATH);
  if (r != 0 && (errno == ENOENT || errno == EPERM)) {
    // Without the right to link a descriptor: through its name under /proc.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    r = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW);
  }
  if (r != 0) {
    return Status::IoError(errnoText(path_, "name"));
  }
  unnamed_ = false;
  return Status::Ok();
}

Status OsFile::readAt(uint64_t offset, size_t n, char* out) const {
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Status::IoError(errnoText(path_, "read"));
    }
    if (r == 0) {
      return Status::Corruption(path_ + ": read past end of file at " +
                                std::to_string(offset + done));
    }
    done += static_cast<size_t>(r);
  }
  return Status::Ok();
}

Status OsFile::writeAt(uint64_t offset, const char* data, size_t n) {
  if (faultsArmed()) [[unlikely]] {
    if (!injectedFault(path_, FaultOp::kWrite).ok()) {
      // A disk that fills up in the middle of the write: part of it lands, the rest is refused.
      if (Status s = writeFully(fd_, path_, offset, data, n / 2); !s.ok()) {
        return s;
      }
      errno = ENOSPC;
      return Status::IoError(errnoText(path_, "write"));
    }
  }
  return writeFully(fd_, path_, offset, data, n);
}

Result<uint64_t> OsFile::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    return Status::IoError(errnoText(path_, "stat"));
  }
  return static_cast<uint64_t>(st.st_size);
}

Status OsFile::truncate(uint64_t size) {
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    return Status::IoError(errnoText(path_, "truncate"));
  }
  return Status::Ok();
}

Status OsFile::sync() {
  if (::fdatasync(fd_) != 0) {
    return Status::IoError(errnoText(path_, "sync"));
  }
  return Status::Ok();
}

Status OsFile::tryLock(uint64_t start, uint64_t length, LockMode mode) {
  return setLock(fd_, path_, start, length, mode == LockMode::kShared ? F_RDLCK : F_WRLCK, false);
}

Status OsFile::lockWait(uint64_t start, uint64_t length, LockMode mode) {
  return setLock(fd_, path_, start, length, mode == LockMode::kShared ? F_RDLCK : F_WRLCK, true);
}

void OsFile::unlock(uint64_t start, uint64_t length) {
  // Releasing a range fails only on a closed descriptor, where no lock is left to release.
  (void)setLock(fd_, path_, start, length, F_UNLCK, false);
}

Status syncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return Status::IoError(errnoText(folder, "open folder"));
  }
  int r = ::fsync(fd);
  Status s = r == 0 ? Status::Ok() : Status::IoError(errnoText(folder, "sync folder"));
  ::close(fd);
  return s;
}

namespace {

// The process's read mappings of files, shared by the views of one file and kept a while after
// the last view goes. A mapping is found again by the file's device and inode, so a file
// replaced under its name gets a mapping of its own; one that has grown past a mapping gets a
// longer one. Idle mappings of files that no longer stand under their name are let go whenever a
// new mapping is made, so that the space of a deleted file is not held for long.
class MappingCache {
 public:
  static MappingCache& instance() {
    static auto* cache = new MappingCache();  // outlives every view, even static ones
    return *cache;
  }

  Result<char*> acquire(const OsFile& file, const struct stat& st) {
    const auto size = static_cast<uint64_t>(st.st_size);
    std::lock_guard<std::mutex> lock(mu_);
    for (Kept& k : kept_) {
      if (k.keepable && k.dev == st.st_dev && k.ino == st.st_ino && k.length >= size) {
        k.users += 1;
        k.lastUse = ++clock_;
        return k.data;
      }
    }
    // A mapping holds on to the open file it was made from, and with it the locks taken through
    // that open: a mapping that outlives its view is made from an open of its own, which never
    // locks. Without one the mapping goes with the last view.
    const std::string own = "/proc/self/fd/" + std::to_string(file.fd());
    const int ownFd = ::open(own.c_str(), O_RDONLY | O_CLOEXEC);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, ownFd >= 0 ? ownFd : file.fd(), 0);
    const int mapErrno = errno;
    if (ownFd >= 0) {
      ::close(ownFd);
    }
    if (p == MAP_FAILED) {
      errno = mapErrno;
      return Status::IoError(errnoText(file.path(), "map"));
    }
    pruneLocked(st);
    kept_.push_back(Kept{st.st_dev, st.st_ino, file.path(), static_cast<char*>(p), size, 1,
                         ++clock_, ownFd >= 0});
    return static_cast<char*>(p);
  }

  void release(const char* data) {
    std::lock_guard<std::mutex> lock(mu_);
    for (size_t i = 0; i < kept_.size(); ++i) {
      if (kept_[i].data == data) {
        kept_[i].users -= 1;
        if (kept_[i].users == 0 && !kept_[i].keepable) {
          unmapAt(i);
        }
        break;
      }
    }
    trimLocked();
  }

  size_t count() {
    std::lock_guard<std::mutex> lock(mu_);
    return kept_.size();
  }

 private:
  struct Kept {
    dev_t dev;
    ino_t ino;
    std::string path;
    char* data;
    uint64_t length;
    int users;
    uint64_t lastUse;
    bool keepable;  // made from an open of its own
  };

  // Lets go of idle mappings that a new one of the same file outgrows, and of those whose file
  // no longer stands under the name it was opened by.
  void pruneLocked(const struct stat& fresh) {
    for (size_t i = 0; i < kept_.size();) {
      Kept& k = kept_[i];
      bool drop = false;
      if (k.users == 0) {
        struct stat now {};
        drop = (k.dev == fresh.st_dev && k.ino == fresh.st_ino) ||
               ::stat(k.path.c_str(), &now) != 0 || now.st_dev != k.dev || now.st_ino != k.ino;
      }
      if (drop) {
        unmapAt(i);
      } else {
        ++i;
      }
    }
    trimLocked();
  }

  // Keeps at most kKeptIdleMappings idle mappings, the most recently used.
  void trimLocked() {
    for (;;) {
      size_t idle = 0;
      size_t oldest = kept_.size();
      for (size_t i = 0; i < kept_.size(); ++i) {
        if (kept_[i].users == 0) {
          ++idle;
          if (oldest == kept_.size() || kept_[i].lastUse < kept_[oldest].lastUse) {
            oldest = i;
          }
        }
      }
      if (idle <= kKeptIdleMappings) {
        return;
      }
      unmapAt(oldest);
    }
  }

  void unmapAt(size_t i) {
    ::munmap(kept_[i].data, kept_[i].length);
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  std::mutex mu_;
  std::vector<Kept> kept_;
  uint64_t clock_ = 0;
};

}  // namespace

size_t keptMappingCount() {
  return MappingCache::instance().count();
}

MappedView::~MappedView() {
  reset();
}

void MappedView::reset() {
  if (data_ != nullptr) {
    MappingCache::instance().release(data_);
  }
  data_ = nullptr;
  size_ = 0;
}

Status MappedView::remap(const OsFile& file) {
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0) {
    return Status::IoError(errnoText(file.path(), "stat"));
  }
  reset();
  if (st.st_size == 0) {
    return Status::Ok();
  }
  auto mapped = MappingCache::instance().acquire(file, st);
  if (!mapped.ok()) {
    return mapped.status();
  }
  data_ = *mapped;
  size_ = static_cast<uint64_t>(st.st_size);
  return Status::Ok();
}

}  // namespace xbase
