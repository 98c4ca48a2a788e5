/*
 * Keeps preferences in an in-memory cache backed by an SQLite table. Construction prepares and
 * locks the data folder, then opens the store and loads its rows into the cache, setting an
 * unusable file aside or falling back to memory where it must. Reads are answered from the cache;
 * a write changes the cache first and then goes through one prepared statement. That statement,
 * upsert_, is null whenever the store can't be written, and Store then stops at the cache. A batch
 * puts its writes in one transaction, and if that fails the disk is rolled back while the cache
 * keeps the new values.
 */
#include "prefs/SavedPrefs.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "core/Saturating.h"
#include "prefs/StoreFolder.h"
#include "services/Log.h"

namespace gf {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps integers and text as they were bound and
// LoadAll can tell them apart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// FULL: a commit is in the WAL on disk (fsync) before it returns, so it survives a power cut.
constexpr const char* kPragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";

// An SQLite file address with every byte outside the unreserved set %-escaped, so that a '?',
// '#' or '%' in a folder name stays part of the name.
std::string FileUri(const std::string& path) {
    // Each escaped byte becomes two hex digits: '?' is 0x3F, so c >> 4 picks '3' and c & 15 picks
    // 'F', giving %3F.
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    for (unsigned char c : (ec ? fs::path(path) : absolute).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// Past a file-size limit the kernel would end the game with SIGXFSZ; ignored, the write fails
// with EFBIG instead and is reported like any failed write.
void IgnoreFileSizeSignal() {
    struct sigaction current {};
    // Only the default action is replaced; a handler installed elsewhere in the process stays.
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

// Joins the keys for a log message: a and b become "a", "b".
std::string Quoted(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "\"" : ", \"") + key + "\"";
    return text;
}

}  // namespace

std::string SavedPrefs::DefaultDataDir() {
    // An empty variable counts as unset, here and for HOME below, where the current folder is the
    // last resort.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "galeforce").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "galeforce").string();
}

SavedPrefs::SavedPrefs(Log& log, const std::string& dataDir) : log_(log) {
    // Without a folder nothing is opened: db_ and upsert_ stay null and the values live in the
    // cache alone.
    if (dataDir.empty()) return;
    folder_ = std::make_unique<StoreFolder>(dataDir);
    if (const std::string error = folder_->Create(); !error.empty()) {
        log_.Error("Saved preferences: can't create the data folder " + dataDir + " (" + error +
                   "); progress is kept for this run only.");
        return;
    }
    path_ = folder_->storePath();
    IgnoreFileSizeSignal();
    // The lock comes before OpenOrRecover because recovery may move the store file aside, which
    // must not happen while another game is using it.
    if (folder_->Lock() == StoreFolder::LockResult::InUse) {
        LoadReadOnly();
        log_.Error("Saved preferences: " + dataDir +
                   " is in use by another running galeforce; this one keeps its changes for "
                   "this run only. Close the other game or pass --data-dir.");
        return;
    }
    OpenOrRecover();
}

SavedPrefs::~SavedPrefs() {
    Close();
}

void SavedPrefs::OpenOrRecover() {
    // The kind of entry is checked before SQLite touches the path. A missing store goes on to
    // Open, which creates the file.
    switch (folder_->Inspect()) {
        case StoreFolder::Entry::Folder:
        case StoreFolder::Entry::Other:
            log_.Error("Saved preferences: " + path_ +
                       " is a folder or a special file, not a store; progress is kept for this "
                       "run only. Move it away or pass --data-dir.");
            return;
        case StoreFolder::Entry::DanglingLink:
            SetAside("it is a link to a missing file");
            return OpenFresh();
        case StoreFolder::Entry::Missing:
        case StoreFolder::Entry::File:
            break;
    }
    folder_->MakeOwnerOnly();
    switch (Open()) {
        case OpenResult::Ok:
            return;
        case OpenResult::Corrupt:
            SetAside("it is corrupt");
            return OpenFresh();
        case OpenResult::ForeignTable:
            SetAside("its prefs table is not the game's");
            return OpenFresh();
        case OpenResult::DiskFull:
            LoadReadOnly();
            log_.Error("Saved preferences: the disk holding " + path_ +
                       " is full; changes are kept for this run only. Free some space.");
            return;
        case OpenResult::NoAccess:
            break;
    }
    std::error_code ec;
    // A file that exists but can't be read has no values to offer, so it makes way for a fresh
    // store. One that can be read falls through and is loaded without writing.
    if (fs::exists(path_, ec) && ::access(path_.c_str(), R_OK) != 0) {
        SetAside("it is unreadable");
        return OpenFresh();
    }
    // A file we may read but not write (read-only folder or file): keep its values.
    LoadReadOnly();
    log_.Error("Saved preferences: " + path_ +
               " can't be written; changes are kept for this run only. "
               "Check the permissions of the data folder or pass --data-dir.");
}

SavedPrefs::OpenResult SavedPrefs::Open() {
    // Starts from nothing, since OpenFresh may call this after an earlier attempt has left rows in
    // the cache.
    Close();
    cache_.clear();
    if (folder_->Inspect() == StoreFolder::Entry::Missing && !folder_->CreateStoreFile())
        return errno == ENOSPC ? OpenResult::DiskFull : OpenResult::NoAccess;
    // SQLITE_OPEN_CREATE is left out, so SQLite won't make a missing file itself; CreateStoreFile
    // has done that by now.
    int rc = sqlite3_open_v2(FileUri(path_).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI,
                             nullptr);
    if (rc == SQLITE_OK) {
        // Waits up to two seconds for another connection's lock before giving up with a busy
        // error.
        sqlite3_busy_timeout(db_, 2000);
        rc = sqlite3_exec(db_, kPragmas, nullptr, nullptr, nullptr);
    }
    // IF NOT EXISTS leaves a prefs table of another shape as it is. The mismatch then shows when
    // the upsert or the select is prepared, as SQLITE_ERROR.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = LoadAll();
    // SQLite may open a file read-only although writing was asked for. Treating that as an error
    // leads to NoAccess, and so to the read-only load with its message.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) return OpenResult::Ok;
    Close();
    cache_.clear();
    // The low byte of an extended result code is its primary code, so variants of one error share
    // a case.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::Corrupt;
        case SQLITE_ERROR:  // a prefs table or view of another shape
            return OpenResult::ForeignTable;
        case SQLITE_FULL:
            return OpenResult::DiskFull;
        default:
            return OpenResult::NoAccess;
    }
}

void SavedPrefs::OpenFresh() {
    // Tried once only: a second failure leaves the game on memory instead of setting files aside
    // again and again.
    if (Open() == OpenResult::Ok) return;
    Close();
    cache_.clear();
    log_.Error("Saved preferences: can't open a fresh store at " + path_ +
               "; progress is kept for this run only. Check the folder's permissions.");
}

void SavedPrefs::LoadReadOnly() {
    // The normal read-only open reads a last write still in the WAL too. It needs a -shm file it
    // can use; without one in a read-only folder, and with no WAL to miss, the file alone is
    // complete and may be read as it is.
    const std::string uri = FileUri(path_);
    if (LoadFrom(uri + "?mode=ro") == SQLITE_OK) return;
    // A load that failed midway may have cached some rows; they are dropped so that a partial set
    // is never used.
    cache_.clear();
    std::error_code ec;
    if (!fs::exists(path_ + "-wal", ec) && LoadFrom(uri + "?immutable=1") != SQLITE_OK)
        cache_.clear();
}

int SavedPrefs::LoadFrom(const std::string& uri) {
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 2000);
        rc = LoadAll();
    }
    // Closed on failure too, as SQLite can hand back a connection even when opening fails. Only
    // the cache outlives this call, so later writes stay in memory.
    Close();
    return rc;
}

int SavedPrefs::LoadAll() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!keyText) continue;
        // The length comes from SQLite, not from a terminator, so a key with an embedded zero byte
        // stays whole.
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        // The type is asked for before sqlite3_column_text, which can convert the value. Anything
        // but an integer is kept as text, and NULL as an empty string.
        if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
            // Beyond 32 bits: the nearest int, never the wrapped low bits.
            cache_[key] = static_cast<std::int32_t>(SaturateToInt(sqlite3_column_int64(select, 1)));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            cache_[key] =
                text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 1)))
                     : std::string();
        }
    }
    sqlite3_finalize(select);
    // SQLITE_DONE is the normal end of the rows; any other code means the cache may be incomplete,
    // and the caller clears it.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The statement is finalized before its connection. Both pointers become null, so calling this
// twice is harmless and Store sees that there is nothing to write to.
void SavedPrefs::Close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SavedPrefs::SetAside(const std::string& why) {
    // The connection must let go of the file before the file is moved.
    Close();
    cache_.clear();
    std::string error;
    const std::string aside = folder_->SetAside(error);
    if (aside.empty()) {
        log_.Error("Saved preferences: " + path_ + " can't be used (" + why +
                   ") and couldn't be moved aside (" + error + ").");
    } else {
        log_.Error("Saved preferences: " + path_ + " can't be used (" + why + "); kept it as " +
                   aside + " and started a fresh store.");
    }
}

int SavedPrefs::GetInt(std::string_view key, int fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    // A key that holds a string yields the fallback; nothing is converted. GetString likewise
    // returns an empty string for an integer.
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

void SavedPrefs::BeginBatch() {
    // Batches nest: only the outermost opens a transaction. The depth is counted even without a
    // database, so that EndBatch stays in step.
    if (batchDepth_++ > 0 || !db_) return;
    batchFailure_ = 0;
    batchDetail_.clear();
    batchKeys_.clear();
    // IMMEDIATE takes the write lock now, so a locked database fails here and not halfway through
    // the writes. The failure is kept for EndBatch to report.
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        batchFailure_ = rc;
        batchDetail_ = sqlite3_errmsg(db_);
    }
}

void SavedPrefs::EndBatch() {
    // Only the end of the outermost batch goes further. With two nested batches, the inner end
    // lowers the depth from 2 to 1 and returns.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !db_) return;
    // Nothing was stored, but the open transaction still has to be ended to release its lock.
    if (batchKeys_.empty() && batchFailure_ == 0) {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        return;
    }
    if (batchFailure_ == 0) {
        const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        batchFailure_ = rc;
        batchDetail_ = sqlite3_errmsg(db_);
    }
    // None of the batch's writes may land without the others.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // When BEGIN failed but the batch stored nothing, no value was lost and there is nothing to
    // report.
    if (!batchKeys_.empty()) ReportWriteFailure(batchKeys_, batchFailure_, batchDetail_);
}

void SavedPrefs::Store(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), Value{}).first;
    // The cache changes before the disk is tried, so the game reads the new value even if the
    // write fails.
    it->second = std::move(value);
    if (!upsert_) return;  // in memory: the value lives for this run
    if (batchDepth_ > 0) {
        // Each key is listed once, however often the batch sets it, because the list becomes the
        // text of the failure message.
        if (std::find(batchKeys_.begin(), batchKeys_.end(), key) == batchKeys_.end())
            batchKeys_.emplace_back(key);
        // After a failure the batch will be rolled back, so further writes are skipped, though
        // their keys are still collected for the report.
        if (batchFailure_ != 0) return;
        batchFailure_ = Write(key, it->second);
        if (batchFailure_ != 0) batchDetail_ = sqlite3_errmsg(db_);
        return;
    }
    if (const int rc = Write(key, it->second); rc != 0)
        ReportWriteFailure({std::string(key)}, rc, sqlite3_errmsg(db_));
}

int SavedPrefs::Write(std::string_view key, const Value& value) {
    // SQLITE_STATIC means SQLite does not copy the bytes: the key and the value must stay
    // unchanged until the step below is done.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *i);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    // The statement is reused, so it is reset for the next write, and its bindings are cleared
    // because they point into the caller's memory.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE ? 0 : rc;
}

void SavedPrefs::ReportWriteFailure(const std::vector<std::string>& keys, int rc,
                                    const std::string& detail) {
    const bool one = keys.size() == 1;
    const std::string kept =
        one ? "the value is kept for this run only." : "the values are kept for this run only.";
    if ((rc & 0xff) == SQLITE_FULL) {
        log_.Error("Saved preferences: couldn't write " + Quoted(keys) + " to " + path_ +
                   ": the disk is full; " + kept + " Free some space.");
    } else {
        log_.Error("Saved preferences: couldn't write " + Quoted(keys) + " to " + path_ + " (" +
                   detail + "); " + kept);
    }
}

}  // namespace gf
