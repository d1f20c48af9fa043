/*
 * Reads a file into a string with POSIX calls, judging it by the open descriptor rather than by
 * its path. ReadRegularFile opens first and then checks type and size with fstat, so the file
 * checked is the one read even if the path is replaced in between. `out` is touched only once
 * those checks pass.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rh {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Whole megabytes are shown as such, anything else exactly: 2097152 gives "2 MB", 1500000 gives
// "1500000 bytes".
std::string Size(uint64_t bytes) {
  constexpr uint64_t kMb = 1024 * 1024;
  return bytes >= kMb && bytes % kMb == 0 ? std::to_string(bytes / kMb) + " MB"
                                          : std::to_string(bytes) + " bytes";
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, uint64_t maxBytes, std::string& out,
                     std::string& error) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    error = "larger than " + Size(maxBytes);
    return false;
  }
  out.clear();
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  // A read may return less than asked, so each call continues at `done`: of 10 bytes, a first read
  // of 6 leaves 4 to ask for at offset 6.
  while (done < out.size()) {
    ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) break;  // the file shrank meanwhile: keep what was there
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return true;
}

}  // namespace rh
