#include "prefs/SavedPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "services/Log.h"

namespace gf {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool MakeDirs(const std::string& dir, Log& log) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        log.Error("Saved preferences: can't create the data folder " + dir + " (" + ec.message() +
                  "); progress is kept for this run only.");
        return false;
    }
    return true;
}

// Creates the file owner-only before SQLite sees it; SQLite gives its -wal file the same mode.
bool CreateOwnerOnly(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

std::string SavedPrefs::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "galeforce").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "galeforce").string();
}

SavedPrefs::SavedPrefs(Log& log, const std::string& dataDir) : log_(log) {
    if (dataDir.empty()) return;
    if (!MakeDirs(dataDir, log_)) return;
    path_ = (fs::path(dataDir) / "prefs.db").string();
    OpenResult result = Open(path_);
    if (result == OpenResult::Ok) return;
    const bool unreadable = fs::exists(path_) && ::access(path_.c_str(), R_OK) != 0;
    if (result == OpenResult::NoAccess && !unreadable) {
        // A file we may read but not write (read-only folder or file): keep its values.
        LoadReadOnly();
        log_.Error("Saved preferences: " + path_ +
                   " can't be written; changes are kept for this run only. "
                   "Check the permissions of the data folder or pass --data-dir.");
        return;
    }
    MoveAside(unreadable ? "it is unreadable" : "it is corrupt");
    if (Open(path_) != OpenResult::Ok) {
        Close();
        cache_.clear();
        log_.Error("Saved preferences: can't open a fresh store at " + path_ +
                   "; progress is kept for this run only. Check the folder's permissions.");
    }
}

SavedPrefs::~SavedPrefs() {
    Close();
}

SavedPrefs::OpenResult SavedPrefs::Open(const std::string& path) {
    Close();
    cache_.clear();
    if (!fs::exists(path) && !CreateOwnerOnly(path)) return OpenResult::NoAccess;
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 2000);
        // WAL with NORMAL sync: a committed write survives a killed process.
        rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                          nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = LoadAll();
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) return OpenResult::Ok;
    const int primary = rc & 0xff;
    Close();
    cache_.clear();
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Corrupt
                                                                 : OpenResult::NoAccess;
}

void SavedPrefs::LoadReadOnly() {
    const std::string uri = "file:" + path_ + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK)
        LoadAll();
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SavedPrefs::LoadAll() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
            cache_[key] = static_cast<std::int32_t>(sqlite3_column_int(select, 1));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            cache_[key] = std::string(text ? text : "",
                                      static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SavedPrefs::Close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SavedPrefs::MoveAside(const std::string& why) {
    Close();
    cache_.clear();
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string aside = path_ + ".broken-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ignored);
    }
    if (ec) {
        log_.Error("Saved preferences: " + path_ + " can't be used (" + why +
                   ") and couldn't be moved aside (" + ec.message() + ").");
    } else {
        log_.Error("Saved preferences: " + path_ + " can't be used (" + why + "); kept it as " +
                   aside + " and started a fresh store.");
    }
}

int SavedPrefs::GetInt(std::string_view key, int fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

std::string SavedPrefs::GetString(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return {};
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

bool SavedPrefs::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

void SavedPrefs::SetInt(std::string_view key, int value) {
    Store(key, Value{static_cast<std::int32_t>(value)});
}

void SavedPrefs::SetString(std::string_view key, std::string_view value) {
    Store(key, Value{std::string(value)});
}

void SavedPrefs::Store(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), Value{}).first;
    it->second = std::move(value);
    Write(key, it->second);
}

void SavedPrefs::Write(std::string_view key, const Value& value) {
    if (!upsert_) return;  // in memory: the value lives for this run
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *i);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE)
        log_.Error("Saved preferences: couldn't write \"" + std::string(key) + "\" to " + path_ +
                   " (" + sqlite3_errmsg(db_) + "); the value is kept for this run only.");
}

}  // namespace gf
