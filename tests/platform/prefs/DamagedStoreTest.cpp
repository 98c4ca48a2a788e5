/*
 * Opens the store of saved values on folders damaged in different ways and checks that the game
 * can go on. Each row of the table plants its damage and states the outcome to expect, some with a
 * closer look at the folder. One parameterised test takes a row through damage, opening, a write
 * and a read, then the error line, the count of copies put aside and, where the store should last,
 * a second opening.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "prefs/SavedPrefs.h"
#include "services/Log.h"
#include "support/PowerCutVfs.h"
#include "support/SqlFile.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int SetAsides(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Counted by name alone, so a link to nowhere that was moved aside counts too. SQLite's
        // -wal and -shm companions belong to a copy and would make it count more than once.
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.broken-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            ++n;
    }
    return n;
}

long Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct DamagedStore {
    const char* name;
    std::function<void(const fs::path& dir)> damage;
    bool persistent;      // a fresh store on disk afterwards
    const char* message;  // in the error line the player is shown
    int setAsides;        // prefs.db.broken-* copies afterwards
    std::function<void(const fs::path& dir)> check = {};
};

// Where persistent is true, the bad entry is put aside and a new store takes its place. The folder
// is the exception: it stays where it is and the values live for the run only.
const DamagedStore kCases[] = {
    {"not a database",
     [](const fs::path& d) { std::ofstream(d / "prefs.db") << "just some words\n"; }, true,
     "(it is corrupt); kept it as", 1},
    {"a prefs table of another shape",
     [](const fs::path& d) { RunSql(d / "prefs.db", "CREATE TABLE prefs (a, b, c)"); }, true,
     "(its prefs table is not the game's); kept it as", 1},
    {"a prefs table without a key",
     [](const fs::path& d) {
         // The column names are right, but without a primary key one name can hold two values, so
         // the table can't be used as it is.
         RunSql(d / "prefs.db",
                "CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES "
                "('Earning', 5), ('Earning', 6)");
     },
     true, "(its prefs table is not the game's)", 1},
    {"a prefs view",
     [](const fs::path& d) {
         // A view answers SELECT like a table does, so the store has to look at more than the
         // column names.
         RunSql(d / "prefs.db",
                "CREATE TABLE t (key, value); CREATE VIEW prefs AS SELECT * FROM t");
     },
     true, "(its prefs table is not the game's)", 1},
    {"a folder named prefs.db", [](const fs::path& d) { fs::create_directory(d / "prefs.db"); },
     false, "is a folder or a special file, not a store", 0,
     [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "prefs.db")); }},
    {"a link to a missing file",
     [](const fs::path& d) { fs::create_symlink(d / "elsewhere.db", d / "prefs.db"); }, true,
     "(it is a link to a missing file)", 1,
     [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "elsewhere.db")); }},
    {"set-asides of this very second already there",
     [](const fs::path& d) {
         // Takes the plain names for this second and the next two, so a clock tick before the
         // store opens doesn't free the name.
         for (long t = Now(); t < Now() + 3; ++t)
             std::ofstream(d / ("prefs.db.broken-" + std::to_string(t))) << "earlier copy\n";
         // / binds tighter than +=, so the suffix is glued to the file name and not added as a
         // folder level.
         std::ofstream(d / "prefs.db.broken-" += std::to_string(Now()) + "-2") << "earlier copy\n";
         std::ofstream(d / "prefs.db") << "the newest damage\n";
     },
     true, "(it is corrupt)", 5,
     [](const fs::path& d) {
         int earlier = 0, newest = 0;
         for (const auto& entry : fs::directory_iterator(d)) {
             if (!entry.path().filename().string().starts_with("prefs.db.broken-")) continue;
             const std::string text = Contents(entry.path());
             earlier += text == "earlier copy\n";
             newest += text == "the newest damage\n";
         }
         EXPECT_EQ(earlier, 4);
         EXPECT_EQ(newest, 1);
     }},
};

struct DamagedStoreTest : ::testing::TestWithParam<DamagedStore> {
    // The process id keeps parallel runs apart. Cases in one process share the folder, so SetUp
    // empties it before each.
    fs::path dir = fs::temp_directory_path() /
                   ("galeforce-damaged-" + std::to_string(::getpid()) + "-" +
                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(DamagedStoreTest, IsReportedAndNeverStopsTheGame) {
    const DamagedStore& c = GetParam();
    c.damage(dir);
    Log log;
    {
        // The block closes this store before the folder is looked at; while it is open, a second
        // store on the folder would not be persistent.
        SavedPrefs prefs(log, dir.string());
        EXPECT_EQ(prefs.persistent(), c.persistent);
        prefs.SetInt("Earning", 75);
        EXPECT_EQ(prefs.GetInt("Earning"), 75);
    }
    const LogLevel error = LogLevel::Error;
    EXPECT_TRUE(log.Contains(c.message, &error))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(SetAsides(dir), c.setAsides);
    if (c.check) c.check(dir);
    if (c.persistent) {
        Log again;
        EXPECT_EQ(SavedPrefs(again, dir.string()).GetInt("Earning"), 75);
        EXPECT_TRUE(again.Lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in these names, so
                             // the rest is dropped: "a prefs view" becomes aprefsview. Two rows
                             // that differ in spaces or punctuation alone would clash.
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
}  // namespace gf::test
