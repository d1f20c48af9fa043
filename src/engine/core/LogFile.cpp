/*
 * Keeps the log in a file by registering a sink, and moves the file aside once it reaches its size
 * limit. Open prepares the directory and the stream before adding the sink, so no line arrives
 * before there is a stream to take it. From then on Write appends, counts bytes and calls Reopen
 * at the limit.
 */
#include "engine/core/LogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace rh {

namespace fs = std::filesystem;

LogFile::LogFile(fs::path path, uintmax_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

std::unique_ptr<LogFile> LogFile::Open(const fs::path& file, uintmax_t maxBytes,
                                       std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make " + file.parent_path().string() + ": " + ec.message();
    return nullptr;
  }
  std::unique_ptr<LogFile> log(new LogFile(file, maxBytes));
  uintmax_t size = fs::file_size(file, ec);
  // With no file there yet, file_size sets `ec` and nothing is rotated.
  if (!log->Reopen(!ec && size >= maxBytes, error)) return nullptr;
  LogFile* self = log.get();
  log->sink_ = Log::AddSink([self](std::string_view line) { self->Write(line); });
  return log;
}

LogFile::~LogFile() {
  // The sink holds a raw pointer to this object, so it is removed first.
  Log::RemoveSink(sink_);
  if (out_) std::fclose(out_);
}

bool LogFile::Reopen(bool rotate, std::string& error) {
  if (out_) std::fclose(out_);
  out_ = nullptr;
  std::error_code ec;
  // Replaces an earlier ".1", so at most one old file is kept.
  if (rotate) fs::rename(path_, path_.string() + ".1", ec);
  out_ = std::fopen(path_.c_str(), "a");
  if (!out_) {
    error = "cannot write " + path_.string() + ": " + std::strerror(errno);
    return false;
  }
  // A line at a time, so that a crash keeps every line before it.
  std::setvbuf(out_, nullptr, _IOLBF, 0);
  size_ = fs::file_size(path_, ec);
  if (ec) size_ = 0;
  return true;
}

void LogFile::Write(std::string_view line) {
  if (!out_) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
  int written = std::fprintf(out_, "%.*s%.*s\n", static_cast<int>(n), stamp,
                             static_cast<int>(line.size()), line.data());
  // Stamp and newline count too: a 9-character line adds 20 + 9 + 1 = 30. At 990 of 1000 it is
  // still written whole, and the file rotates at 1020.
  if (written > 0) size_ += static_cast<uintmax_t>(written);
  std::string error;
  // A log that cannot go on stops quietly: the game must not fail for it.
  if (size_ >= maxBytes_ && !Reopen(true, error)) out_ = nullptr;
}

}  // namespace rh
