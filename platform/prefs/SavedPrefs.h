#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gf {

class Log;
class StoreFolder;

// The saved-preferences store: string keys to 32-bit integers or strings.
// Reads come from memory; every write is on disk (WAL, synchronous=FULL) before it returns, so a
// value survives a killed process and a power cut. Writes inside a batch (PrefsBatch) reach the
// disk together or not at all. Store failures are logged and never thrown: the value is kept for
// the rest of the run. One game at a time holds a data folder; a second one reads it and keeps
// its own changes in memory.
class SavedPrefs {
  public:
    // Opens (or creates, owner-only) `<dataDir>/prefs.db`. A damaged or unreadable file is set
    // aside and a fresh store is used. An empty dataDir keeps everything in memory.
    SavedPrefs(Log& log, const std::string& dataDir);
    ~SavedPrefs();
    SavedPrefs(const SavedPrefs&) = delete;
    SavedPrefs& operator=(const SavedPrefs&) = delete;

    int GetInt(std::string_view key) const { return GetInt(key, 0); }
    int GetInt(std::string_view key, int fallback) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;

    // The writes between the two calls are one transaction; nested batches join the outer one.
    // PrefsBatch calls them for a scope.
    void BeginBatch();
    void EndBatch();

    // Path of the database file, empty when in memory.
    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }

    // The default data folder: $XDG_DATA_HOME/galeforce, else ~/.local/share/galeforce.
    static std::string DefaultDataDir();

  private:
    using Value = std::variant<std::int32_t, std::string>;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    enum class OpenResult { Ok, Corrupt, ForeignTable, DiskFull, NoAccess };
    void OpenOrRecover();
    OpenResult Open();
    void OpenFresh();
    int LoadAll();  // an SQLite result code
    void LoadReadOnly();
    int LoadFrom(const std::string& uri);  // an SQLite result code
    void Close();
    void SetAside(const std::string& why);
    void Store(std::string_view key, Value value);
    int Write(std::string_view key, const Value& value);  // an SQLite result code
    void ReportWriteFailure(const std::vector<std::string>& keys, int rc,
                            const std::string& detail);

    Log& log_;
    std::unique_ptr<StoreFolder> folder_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> cache_;
    int batchDepth_ = 0;
    int batchFailure_ = 0;  // the first failed result code of the open batch
    std::string batchDetail_;
    std::vector<std::string> batchKeys_;
};

}  // namespace gf
