#pragma once
#include <filesystem>

namespace rockhaul {

// One desktop run per data directory: an exclusive flock on a file there, held for the life of
// the run. The kernel lets go when the process ends, however it ends, so a killed run leaves no
// stale lock behind.
class InstanceLock {
 public:
  enum class Result { kHeld, kTaken, kUnavailable };

  // kTaken when another process holds the lock. kUnavailable when no lock file can be had (a
  // read-only directory): that is no reason to refuse to play, and nothing would be saved there
  // for two runs to fight over anyway.
  Result Acquire(const std::filesystem::path& dataDir);
  ~InstanceLock();
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  static constexpr const char* kFileName = "rockhaul.lock";

 private:
  int fd_ = -1;
};

}  // namespace rockhaul
