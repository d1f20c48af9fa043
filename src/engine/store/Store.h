#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rh {

// Saved progress: per case-sensitive key either a 32-bit integer or a string, in one SQLite
// database (prefs.db) in the data directory.
//
// Type rule: a key holds exactly one kind. Reading it with the other kind's getter gives the
// absent value (0 or ""); writing it with the other kind's setter replaces value and kind.
// Every write is its own committed transaction (WAL, synchronous=FULL): a write that returned
// survives a kill or a power cut. Flush checkpoints the log into the main file.
// A database that cannot be opened or read is renamed aside (prefs.db.damaged-N), reported in
// one log line, and the store starts empty. A single unreadable row costs only its own key: it
// is skipped with a log line (an integer beyond 32 bits is clamped instead). A file that can be
// read but not written is read, and this run's writes are kept in memory only.
class Store {
 public:
  // Called after every committed write with the key and the value as text (the trace prints
  // "pref KEY = VALUE"; strings are quoted there).
  using WriteObserver = std::function<void(const std::string& key, const std::string& shown)>;
  // Called once a run, the first time the store knows that progress is not all being kept (a
  // file that cannot be written, a write that failed), with the reason; at once when that is
  // known already. The front ends tell the player.
  using UnsavedObserver = std::function<void(const std::string& reason)>;

  // Opens (creating the directory and file when needed). Never throws for bad contents.
  explicit Store(const std::filesystem::path& dataDir);
  // In-memory store, for tests that do not care about files.
  Store();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int32_t GetInt(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  void Flush();

  // Every key with its current value as shown in the trace, sorted by key.
  std::vector<std::pair<std::string, std::string>> Dump() const;

  void SetWriteObserver(WriteObserver observer);
  void SetUnsavedObserver(UnsavedObserver observer);
  const std::filesystem::path& path() const;

  // The default data directory of a program: its data directory (paths::DataDir).
  static std::filesystem::path DefaultDataDir(std::string_view program);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rh
