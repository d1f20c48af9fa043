#include "engine/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace rh {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.db";
constexpr const char* kMemory = ":memory:";
// Another process (a backup, a second copy of the game) may hold the file for a while; waiting
// a few seconds beats running a whole session without saving.
constexpr int kBusyTimeoutMs = 5000;

// Stored in the kind column; the numbers are part of the file format.
enum Kind : int { kIntKind = 0, kStringKind = 1 };

using Value = std::variant<int32_t, std::string>;
using Values = std::map<std::string, Value>;
// What was read, with a line for each row that could not be taken as it was. The lines are
// logged only for the read that is kept, so a file read twice names a bad row once.
struct Loaded {
  Values values;
  std::vector<std::string> notes;
};

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// An open database with everything it held.
struct Connection {
  DbPtr db;
  StmtPtr upsert;  // declared after db, so it is finalized first
  Loaded loaded;
};

// Why opening failed. Only damaged contents justify moving the file aside; a locked file or a
// full disk is no reason to throw the player's progress out of the way.
struct Failure {
  bool damaged;
  std::string what;
};

bool IsEnvironmentError(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

Failure FailureOf(sqlite3* db, int rc, std::string_view step) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return {!IsEnvironmentError(rc), std::string(step) + ": " + message};
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Shown(const Value& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
  return Quoted(std::get<std::string>(value));
}

std::optional<Failure> Prepare(sqlite3* db, const char* sql, std::string_view step, StmtPtr& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  out.reset(raw);
  if (rc != SQLITE_OK) return FailureOf(db, rc, step);
  return std::nullopt;
}

std::optional<Failure> Exec(sqlite3* db, const char* sql, std::string_view step) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailureOf(db, rc, step);
  return std::nullopt;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

// quick_check reads every page, so a torn or overwritten file is caught here rather than at the
// first unlucky read during play.
std::optional<Failure> QuickCheck(sqlite3* db) {
  StmtPtr stmt;
  if (auto failure = Prepare(db, "PRAGMA quick_check", "quick_check", stmt)) return failure;
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return FailureOf(db, rc, "quick_check");
  const std::string verdict = ColumnText(stmt.get(), 0);
  if (verdict != "ok") return Failure{true, "quick_check: " + verdict};
  return std::nullopt;
}

// A table of that name written by something else must not be taken for ours. No columns means
// there is no table yet.
std::optional<Failure> CheckShape(sqlite3* db, bool& exists) {
  StmtPtr stmt;
  if (auto failure = Prepare(db, "PRAGMA table_info(prefs)", "table_info", stmt)) return failure;
  std::vector<std::pair<std::string, int>> columns;  // name, position in the primary key
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    columns.emplace_back(ColumnText(stmt.get(), 1), sqlite3_column_int(stmt.get(), 5));
  }
  if (rc != SQLITE_DONE) return FailureOf(db, rc, "table_info");
  const std::vector<std::pair<std::string, int>> expected = {
      {"key", 1}, {"kind", 0}, {"ivalue", 0}, {"svalue", 0}};
  exists = !columns.empty();
  if (exists && columns != expected) return Failure{true, "table prefs has unexpected columns"};
  return std::nullopt;
}

// A key as it can be named in a log line, whatever the row stored there.
std::string RowKey(sqlite3_stmt* stmt) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
  const std::string key = bytes ? std::string(bytes, sqlite3_column_bytes(stmt, 0)) : "";
  return sqlite3_column_type(stmt, 0) == SQLITE_TEXT ? Quoted(key) : "blob " + Quoted(key);
}

// One row's value, or why the row cannot be used. A number beyond 32 bits is clamped rather
// than dropped: the nearest value keeps more of the player's progress than zero would.
std::variant<Value, std::string> RowValue(sqlite3_stmt* stmt, std::string& note) {
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return std::string("its key is not text");
  const int kind = sqlite3_column_int(stmt, 1);
  if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER || (kind != kIntKind && kind != kStringKind)) {
    return "its kind " + ColumnText(stmt, 1) + " is unknown";
  }
  if (kind == kStringKind) {
    if (sqlite3_column_type(stmt, 3) != SQLITE_TEXT)
      return std::string("its text value is not text");
    return Value(ColumnText(stmt, 3));
  }
  if (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER) {
    return "its integer value " + ColumnText(stmt, 2) + " is not an integer";
  }
  const sqlite3_int64 number = sqlite3_column_int64(stmt, 2);
  const sqlite3_int64 clamped = std::clamp<sqlite3_int64>(number, INT32_MIN, INT32_MAX);
  if (clamped != number) {
    note = "its value " + std::to_string(number) + " is out of range, read as " +
           std::to_string(clamped);
  }
  return Value(static_cast<int32_t>(clamped));
}

// A bad row costs only its own key: it is skipped with one line, and the file stays in place.
std::optional<Failure> LoadValues(sqlite3* db, const std::string& file, Loaded& out) {
  StmtPtr stmt;
  if (auto failure =
          Prepare(db, "SELECT key, kind, ivalue, svalue FROM prefs", "reading prefs", stmt)) {
    return failure;
  }
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    std::string note;
    auto value = RowValue(stmt.get(), note);
    if (const auto* why = std::get_if<std::string>(&value)) {
      out.notes.push_back("prefs: " + file + ": skipped key " + RowKey(stmt.get()) + ": " + *why);
      continue;
    }
    if (!note.empty()) {
      out.notes.push_back("prefs: " + file + ": key " + RowKey(stmt.get()) + ": " + note);
    }
    out.values[ColumnText(stmt.get(), 0)] = std::move(std::get<Value>(value));
  }
  if (rc != SQLITE_DONE) return FailureOf(db, rc, "reading prefs");
  return std::nullopt;
}

// Reads everything before changing anything, so that a file found damaged is kept as it was.
std::optional<Failure> Connect(const std::string& file, Connection& out) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return FailureOf(db.get(), rc, "open");
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  Connection result;
  bool hasTable = false;
  if (auto f = QuickCheck(db.get())) return f;
  if (auto f = CheckShape(db.get(), hasTable)) return f;
  if (hasTable) {
    if (auto f = LoadValues(db.get(), file, result.loaded)) return f;
  }

  // FULL syncs the log on every commit: a write that returned survives a power cut.
  if (auto f = Exec(db.get(), "PRAGMA journal_mode=WAL", "journal_mode")) return f;
  if (auto f = Exec(db.get(), "PRAGMA synchronous=FULL", "synchronous")) return f;
  if (auto f = Exec(db.get(),
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                    "kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)",
                    "creating prefs")) {
    return f;
  }
  if (auto f = Prepare(db.get(),
                       "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) "
                       "VALUES(?1, ?2, ?3, ?4)",
                       "preparing writes", result.upsert)) {
    return f;
  }
  result.db = std::move(db);
  out = std::move(result);
  return std::nullopt;
}

// A file URI for PATH, escaped so that no character of the path reads as URI syntax.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/._-~", c)) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?" + query;
}

// Reads FILE without writing anything. A database in WAL mode needs its index file, which a
// read-only directory cannot hold; opened as immutable it needs none, and at start nobody else
// writes it in a way this run must follow.
std::optional<Failure> ReadValues(const std::string& file, Loaded& out) {
  std::optional<Failure> failure;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
      failure = FailureOf(db.get(), rc, "open read-only");
      continue;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    bool hasTable = false;
    Loaded loaded;
    failure = QuickCheck(db.get());
    if (!failure) failure = CheckShape(db.get(), hasTable);
    if (!failure && hasTable) failure = LoadValues(db.get(), file, loaded);
    if (!failure) {
      out = std::move(loaded);
      return std::nullopt;
    }
    if (failure->damaged) return failure;
  }
  return failure;
}

// The write-ahead log and its index belong to the main file and always move with it.
constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

bool AnyExists(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : kCompanions) {
    if (fs::exists(fs::path(file.string() + suffix), ec)) return true;
  }
  return false;
}

// Renames the database and its companions to FILE.damaged-N, N the first number not taken.
std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& ec) {
  fs::path kept;
  for (int n = 1;; ++n) {
    kept = file.string() + ".damaged-" + std::to_string(n);
    if (!AnyExists(kept)) break;
  }
  for (const char* suffix : kCompanions) {
    const fs::path from = file.string() + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, kept.string() + suffix, ec);
    if (ec) return std::nullopt;
  }
  return kept;
}

// Opens FILE, moving a damaged one aside. Returns what went wrong, empty when nothing did;
// OUT stays closed when no usable file could be had.
std::string OpenFile(const fs::path& dir, const fs::path& file, Connection& out) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot create " + dir.string() + ": " + ec.message();

  auto failure = Connect(file.string(), out);
  if (!failure) return "";
  if (!AnyExists(file)) return "cannot open " + file.string() + ": " + failure->what;
  if (!failure->damaged) {
    // Unwritable is not unreadable: the player still sees the progress the file holds.
    const std::string problem = "cannot write " + file.string() + " (" + failure->what + ")";
    if (auto unread = ReadValues(file.string(), out.loaded)) {
      return problem + " nor read it (" + unread->what + ")";
    }
    return problem + "; its progress is read";
  }
  std::string report = file.string() + " is damaged (" + failure->what + ")";
  auto kept = MoveAside(file, ec);
  if (!kept) return report + " and could not be moved aside: " + ec.message();
  report += "; kept as " + kept->string();
  if (auto again = Connect(file.string(), out)) {
    return report + "; a fresh one cannot be created either: " + again->what;
  }
  return report;
}

}  // namespace

struct Store::Impl {
  fs::path path;
  Connection connection;
  WriteObserver observer;
  bool saveFailed = false;
  std::string unsaved;  // why progress is not all kept; empty while it is
  UnsavedObserver unsavedObserver;
  bool unsavedTold = false;

  void Unsaved(const std::string& reason) {
    if (unsaved.empty()) unsaved = reason;
    TellUnsaved();
  }
  void TellUnsaved() {
    if (unsaved.empty() || unsavedTold || !unsavedObserver) return;
    unsavedTold = true;
    unsavedObserver(unsaved);
  }

  // A run without a writable file still plays; progress just is not kept afterwards. What was
  // read from the file stays.
  void UseMemory() {
    Values read = std::move(connection.loaded.values);
    path = kMemory;
    Connect(kMemory, connection);
    connection.loaded.values.merge(read);
  }

  void Write(const std::string& key, Value value);
  bool Save(const std::string& key, const Value& value);
};

bool Store::Impl::Save(const std::string& key, const Value& value) {
  sqlite3_stmt* stmt = connection.upsert.get();
  if (!stmt) return true;  // not even memory could be opened: the cache is all there is
  const auto* text = std::get_if<std::string>(&value);
  sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(stmt, 2, text ? kStringKind : kIntKind);
  if (text) {
    sqlite3_bind_null(stmt, 3);
    sqlite3_bind_text64(stmt, 4, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  } else {
    sqlite3_bind_int(stmt, 3, std::get<int32_t>(value));
    sqlite3_bind_null(stmt, 4);
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) return true;
  // A full disk fails every write after the first; one line says it all.
  if (!saveFailed) {
    const std::string reason =
        "cannot save " + key + " to " + path.string() + ": " + sqlite3_errmsg(connection.db.get());
    Log::Error("prefs: " + reason + "; writes that fail are kept for this run only");
    Unsaved(reason);
  }
  saveFailed = true;
  return false;
}

void Store::Impl::Write(const std::string& key, Value value) {
  const std::string shown = Shown(value);
  // The cache takes the write even if the disk refuses it, so this run carries on consistently.
  connection.loaded.values[key] = value;
  if (Save(key, value) && observer) observer(key, shown);
}

Store::Store(const fs::path& dataDir) : impl_(std::make_unique<Impl>()) {
  impl_->path = dataDir / kFileName;
  const std::string problem = OpenFile(dataDir, impl_->path, impl_->connection);
  for (const std::string& note : std::exchange(impl_->connection.loaded.notes, {})) {
    Log::Error(note);
  }
  if (problem.empty()) return;
  if (impl_->connection.db) {
    Log::Error("prefs: " + problem + "; starting with empty progress");
    return;
  }
  Log::Error("prefs: " + problem + "; progress is kept in memory for this run only");
  impl_->UseMemory();
  impl_->Unsaved(problem);
}

Store::Store() : impl_(std::make_unique<Impl>()) {
  impl_->UseMemory();
}

Store::~Store() = default;

int32_t Store::GetInt(const std::string& key) const {
  auto it = impl_->connection.loaded.values.find(key);
  if (it == impl_->connection.loaded.values.end()) return 0;
  const auto* number = std::get_if<int32_t>(&it->second);
  return number ? *number : 0;
}

std::string Store::GetString(const std::string& key) const {
  auto it = impl_->connection.loaded.values.find(key);
  if (it == impl_->connection.loaded.values.end()) return "";
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : "";
}

bool Store::HasKey(const std::string& key) const {
  return impl_->connection.loaded.values.count(key) > 0;
}

void Store::SetInt(const std::string& key, int32_t value) {
  impl_->Write(key, value);
}

void Store::SetString(const std::string& key, const std::string& value) {
  impl_->Write(key, value);
}

void Store::Flush() {
  sqlite3* db = impl_->connection.db.get();
  if (!db) return;
  const int rc =
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("prefs: cannot checkpoint " + impl_->path.string() + ": " + sqlite3_errmsg(db));
  }
}

std::vector<std::pair<std::string, std::string>> Store::Dump() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [key, value] : impl_->connection.loaded.values)
    out.emplace_back(key, Shown(value));
  return out;
}

void Store::SetWriteObserver(WriteObserver observer) {
  impl_->observer = std::move(observer);
}

void Store::SetUnsavedObserver(UnsavedObserver observer) {
  impl_->unsavedObserver = std::move(observer);
  impl_->TellUnsaved();
}

const fs::path& Store::path() const {
  return impl_->path;
}

fs::path Store::DefaultDataDir(std::string_view program) {
  return paths::DataDir(program);
}

}  // namespace rh
