/*
 * Times reading and writing one integer preference through SavedPrefs, and the same write straight
 * through SQLite, which shows what the class adds. Each benchmark works in its own temporary
 * folder and deletes it at the end.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "prefs/SavedPrefs.h"
#include "services/Log.h"

namespace {

namespace fs = std::filesystem;

// Clears what an earlier run may have left, but does not create the folder. The process id keeps
// runs at the same time apart.
fs::path FreshDir(const char* name) {
    fs::path dir =
        fs::temp_directory_path() / ("galeforce-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

void BM_PrefsGetInt(benchmark::State& state) {
    gf::Log log;
    const fs::path dir = FreshDir("get");
    {
        // The inner block ends the life of prefs before its folder is deleted.
        gf::SavedPrefs prefs(log, dir.string());
        // Other keys are stored first, so the lookup is not made in a table of one.
        for (int i = 0; i < 30; ++i) prefs.SetInt("Car" + std::to_string(i), i);
        prefs.SetInt("UnlockedLevel", 7);
        for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("UnlockedLevel"));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSetInt(benchmark::State& state) {
    gf::Log log;
    const fs::path dir = FreshDir("set");
    {
        gf::SavedPrefs prefs(log, dir.string());
        int value = 0;
        // The value changes every time, so no write repeats the stored one.
        for (auto _ : state) prefs.SetInt("Earning", ++value);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSetInt);

// The same upsert on a bare connection with the same pragmas, for comparison.
void BM_RawSqliteUpsert(benchmark::State& state) {
    const fs::path dir = FreshDir("raw");
    fs::create_directories(dir);
    sqlite3* db = nullptr;
    sqlite3_open((dir / "raw.db").c_str(), &db);
    // In WAL mode, FULL syncs the log at every commit, so each upsert includes the wait for the
    // disk.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(
        db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        // 7 is the key's length in bytes. SQLITE_STATIC lets SQLite use the literal without
        // copying it.
        sqlite3_bind_text(upsert, 1, "Earning", 7, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
        // A statement that has been stepped must be reset before it can be bound again.
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    // The connection can't close while a statement is still open on it.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    fs::remove_all(dir);
}
BENCHMARK(BM_RawSqliteUpsert);

}  // namespace
