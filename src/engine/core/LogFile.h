#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace rh {

// Keeps the log's lines in a file while it lives, each stamped with the wall-clock time. The
// file does not grow without end: once it passes `maxBytes` it becomes FILE.1, replacing the
// one before, and a new file starts.
class LogFile {
 public:
  // Opens `file` for appending, making its directory; empty, with the reason, when it cannot.
  static std::unique_ptr<LogFile> Open(const std::filesystem::path& file, uintmax_t maxBytes,
                                       std::string& error);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  void Write(std::string_view line);
  const std::filesystem::path& path() const { return path_; }

 private:
  LogFile(std::filesystem::path path, uintmax_t maxBytes);
  // Moves a full file aside and starts a new one; false with the reason when it cannot.
  bool Reopen(bool rotate, std::string& error);

  std::filesystem::path path_;
  uintmax_t maxBytes_;
  uintmax_t size_ = 0;
  std::FILE* out_ = nullptr;
  int sink_ = 0;
};

}  // namespace rh
