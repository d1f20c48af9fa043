#include "desktop/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace rockhaul {

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // Close-on-exec: a browser opened for a link must not keep the lock after the game is gone.
  const std::filesystem::path file = dataDir / kFileName;
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file already there locks as well read-only (a read-only mount).
  if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Result::kUnavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    close(fd);
    return taken ? Result::kTaken : Result::kUnavailable;
  }
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  return Result::kHeld;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace rockhaul
