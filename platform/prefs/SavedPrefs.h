#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace gf {

class Log;

// The saved-preferences store: string keys to 32-bit integers or strings.
// Reads come from memory; every write goes through to an SQLite file (WAL) before it returns, so
// a value survives a killed process. Store failures are logged and never thrown: the value is
// kept for the rest of the run.
class SavedPrefs {
  public:
    // Opens (or creates, owner-only) `<dataDir>/prefs.db`. A corrupt or unreadable file is moved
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

    enum class OpenResult { Ok, Corrupt, NoAccess };
    OpenResult Open(const std::string& path);
    int LoadAll();  // an SQLite result code
    void LoadReadOnly();
    void Close();
    void MoveAside(const std::string& why);
    void Store(std::string_view key, Value value);
    void Write(std::string_view key, const Value& value);

    Log& log_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> cache_;
};

}  // namespace gf
