#include "engine/io/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/Application.h"

namespace engine {

const char* PlayerPrefs::kFileName = "prefs.sqlite";

namespace {
using Entry = std::variant<int, float, std::string>;

struct Store {
  bool open = false;
  sqlite3* db = nullptr;
  std::string path;
  // Set when this run cannot write the file: saves keep their changes in memory and say
  // so, naming the file and the reason.
  std::string noSaveReason;
  std::map<std::string, Entry, std::less<>> values;
  std::map<std::string, bool, std::less<>> dirty;  // key -> still present
  int flushes = 0;
};
Store& S() {
  static Store s;
  return s;
}

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error(std::string("PlayerPrefs: ") + (err ? err : "sqlite error"));
    sqlite3_free(err);
    return false;
  }
  return true;
}

// The primary result codes that mean the file is not a store we can use (as opposed to
// one that is busy, unreachable or on a failing disk, which must never be moved aside).
bool Unusable(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string ModeText(mode_t mode) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04o", static_cast<unsigned>(mode & 07777));
  return buf;
}

// A "file:" address of a path, for the open flags that only addresses carry.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    }
  }
  return uri + "?" + query;
}

// Reads every row of the open database into the store.
int ReadRows(Store& s) {
  sqlite3_stmt* st = nullptr;
  int rc =
      sqlite3_prepare_v2(s.db, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    int kind = sqlite3_column_int(st, 1);
    if (kind == 0) {
      s.values[key] = static_cast<int>(sqlite3_column_int64(st, 2));
    } else if (kind == 1) {
      s.values[key] = static_cast<float>(sqlite3_column_double(st, 3));
    } else {
      const unsigned char* v = sqlite3_column_text(st, 4);
      s.values[key] = v ? std::string(reinterpret_cast<const char*>(v),
                                      static_cast<size_t>(sqlite3_column_bytes(st, 4)))
                        : std::string();
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void CloseDb(Store& s) {
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
}

std::string LastError(const Store& s, int rc) {
  return s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
}

// Opens the file for writing, makes sure the table is there and reads every row. Returns
// an SQLite code: SQLITE_OK, or what went wrong first (the database stays open for the
// caller to read the message from).
int OpenAndRead(Store& s, const std::string& path) {
  int rc =
      sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_busy_timeout(s.db, 2000);
  rc = sqlite3_exec(s.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(
        s.db,
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
        "ival INTEGER, fval REAL, sval TEXT)",
        nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = ReadRows(s);
  if (rc != SQLITE_OK) return rc;
  // A damaged index reads fine but makes deletes and replaces miss their rows, so that a
  // deleted key comes back in the next run; the store is small enough to check whole.
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(s.db, "PRAGMA integrity_check(1)", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
  bool ok = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
  sqlite3_finalize(st);
  return ok ? SQLITE_OK : SQLITE_CORRUPT;
}

// Reads an intact file that this run cannot write (its folder or the file itself is not
// writable). Without write access to the folder SQLite cannot make the shared-memory file
// a journal needs; with no journal left over from an earlier run the file alone is the
// whole store, which the "immutable" flag reads as it is.
int OpenReadOnly(Store& s, const std::string& path) {
  int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) rc = ReadRows(s);
  if (rc != SQLITE_OK && !Exists(path + "-wal")) {
    CloseDb(s);
    s.values.clear();
    rc = sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &s.db,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = ReadRows(s);
  }
  return rc;
}

// Makes the file the user's alone (mode 0600), creating it when absent, and says so when
// that changed its mode: a file the player made read-only becomes writable again.
void PrepareFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    return;  // when it cannot be made, the open below says why
  }
  mode_t mode = st.st_mode & 07777;
  if (mode == 0600) return;
  if (::chmod(path.c_str(), 0600) != 0) return;  // not ours: the open below finds out
  if (!(mode & S_IWUSR))
    Log::Warning("PlayerPrefs: " + path + " was read-only (mode " + ModeText(mode) +
                 "); made writable by its owner only (mode 0600) so that progress is saved");
  else
    Log::Info("PlayerPrefs: " + path + " had mode " + ModeText(mode) +
              "; now readable by its owner only (mode 0600)");
}

// A name for a damaged file that no earlier kept file has: ".corrupt", then ".corrupt2"...
std::string FreeAsideName(const std::string& path) {
  std::string aside = path + ".corrupt";
  for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n)
    aside = path + ".corrupt" + std::to_string(n);
  return aside;
}

// What was read stays visible for the run; nothing is written.
void RunInMemory(Store& s, const std::string& reason) {
  CloseDb(s);
  s.noSaveReason = reason;
}

void EnsureOpen() {
  Store& s = S();
  if (s.open) return;
  s.open = true;
  const std::string& dir = Application::persistentDataPath();
  if (dir.empty()) {
    Log::Warning("PlayerPrefs: no persistent-data folder; values live in memory only");
    s.noSaveReason = "no persistent-data folder";
    return;
  }
  std::string path = dir + "/" + PlayerPrefs::kFileName;
  s.path = path;
  PrepareFile(path);
  int rc = OpenAndRead(s, path);
  if (rc == SQLITE_OK) return;
  std::string why = rc == SQLITE_CORRUPT && s.db && sqlite3_errcode(s.db) == SQLITE_OK
                        ? "it fails its integrity check"
                        : LastError(s, rc);
  CloseDb(s);

  if (Unusable(rc)) {
    // A damaged or foreign file: keep it for inspection and start an empty store, so
    // the game runs and saves again instead of failing every write.
    std::string aside = FreeAsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
      std::string err = std::strerror(errno);
      Log::Error("PlayerPrefs: " + path + " is not a readable store (" + why +
                 ") and cannot be moved aside (" + err +
                 "); running on a store in memory for this run: nothing will be saved");
      RunInMemory(s, "is damaged and could not be moved aside");
      return;
    }
    std::rename((path + "-wal").c_str(),
                (aside + "-wal").c_str());  // never replayed into the new file
    std::remove((path + "-shm").c_str());
    // What could be read before the damage showed goes into the new file.
    auto carried = std::move(s.values);
    s.values.clear();
    Log::Error("PlayerPrefs: " + path + " is not a readable store; kept as " + aside +
               (carried.empty() ? std::string(", starting empty (")
                                : ", starting with the " + std::to_string(carried.size()) +
                                      " values that could be read (") +
               why + ")");
    PrepareFile(path);
    rc = OpenAndRead(s, path);
    if (rc != SQLITE_OK) {
      Log::Error("PlayerPrefs: cannot open " + path + ": " + LastError(s, rc) +
                 "; running on a store in memory for this run: nothing will be saved");
      RunInMemory(s, "could not be opened");
    }
    for (auto& [key, value] : carried) {
      s.dirty[key] = true;
      s.values[key] = std::move(value);
    }
    if (s.db) PlayerPrefs::Save();
    return;
  }

  // Not damaged but not writable here (a read-only folder or file, a failing disk): show
  // what it holds and leave it as it is.
  s.values.clear();
  rc = OpenReadOnly(s, path);
  if (rc == SQLITE_OK) {
    Log::Warning("PlayerPrefs: " + path + " cannot be written (" + why +
                 "); opened read-only: stored progress is kept, changes in this run are "
                 "not saved");
    CloseDb(s);  // everything is read; nothing will be written through it
    s.noSaveReason = "is read-only in this run";
    return;
  }
  Log::Error("PlayerPrefs: cannot open " + path + ": " + why +
             "; running on a store in memory for this run: nothing will be saved");
  RunInMemory(s, "could not be opened");
}

void Set(std::string_view key, Entry e) {
  EnsureOpen();
  Store& s = S();
  std::string k(key);
  s.values[k] = std::move(e);
  s.dirty[k] = true;
}

template <class T>
const T* Find(std::string_view key) {
  EnsureOpen();
  auto& v = S().values;
  auto it = v.find(key);
  return it == v.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
  EnsureOpen();
  return S().values.find(key) != S().values.end();
}
PlayerPrefs::Kind PlayerPrefs::KindOf(std::string_view key) {
  EnsureOpen();
  auto it = S().values.find(key);
  if (it == S().values.end()) return Kind::None;
  // The order of the stored variant: int, float, text.
  constexpr Kind kinds[] = {Kind::Int, Kind::Float, Kind::String};
  return kinds[it->second.index()];
}
int PlayerPrefs::GetInt(std::string_view key, int d) {
  const int* v = Find<int>(key);
  return v ? *v : d;
}
float PlayerPrefs::GetFloat(std::string_view key, float d) {
  const float* v = Find<float>(key);
  return v ? *v : d;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(d);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  EnsureOpen();
  Store& s = S();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty[std::string(key)] = false;
}

void PlayerPrefs::DeleteAll() {
  EnsureOpen();
  Store& s = S();
  for (auto& [k, v] : s.values) s.dirty[k] = false;
  s.values.clear();
}

void PlayerPrefs::Save() {
  EnsureOpen();
  Store& s = S();
  if (s.dirty.empty()) return;
  if (!s.db) {
    if (!s.path.empty())
      Log::Error("PlayerPrefs: not saved: " + s.path + " " + s.noSaveReason +
                 "; the changes are kept in memory only");
    return;
  }
  if (!Exec(s.db, "BEGIN IMMEDIATE")) return;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_prepare_v2(
      s.db, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?, ?, ?, ?, ?)", -1,
      &put, nullptr);
  sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr);
  bool ok = put && del;
  for (auto& [key, present] : s.dirty) {
    if (!ok) break;
    sqlite3_stmt* st = present ? put : del;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (present) {
      const Entry& e = s.values[key];
      sqlite3_bind_int(st, 2, static_cast<int>(e.index()));
      if (auto* i = std::get_if<int>(&e)) sqlite3_bind_int64(st, 3, *i);
      if (auto* f = std::get_if<float>(&e)) sqlite3_bind_double(st, 4, *f);
      if (auto* t = std::get_if<std::string>(&e))
        sqlite3_bind_text(st, 5, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      Log::Error(std::string("PlayerPrefs: write failed: ") + sqlite3_errmsg(s.db));
      ok = false;
    }
  }
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (ok && Exec(s.db, "COMMIT")) {
    s.dirty.clear();
    ++s.flushes;
  } else {
    Exec(s.db, "ROLLBACK");
  }
}

void PlayerPrefs::Open() {
  Close();
  EnsureOpen();
}

void PlayerPrefs::Close() {
  Store& s = S();
  if (s.open) Save();
  if (s.db) sqlite3_close(s.db);
  int flushes = s.flushes;
  s = Store{};
  s.flushes = flushes;
}

int PlayerPrefs::flushCount() { return S().flushes; }

void PlayerPrefs::Reset() {
  Close();
  S().flushes = 0;
}

}  // namespace engine
