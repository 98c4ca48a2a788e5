/*
 * Checks that saved values outlast the process and that the game keeps running when the disk won't
 * take them. Tests write through one SavedPrefs, close it at the end of a block and open another
 * on the same folder to see what reached the file. Cases that need a killed process, dropped
 * rights or a size limit run in a forked child. A full disk is played by PowerCutVfs, and SQL run
 * straight on the file plants contents for the store to find.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "prefs/PrefsBatch.h"
#include "prefs/SavedPrefs.h"
#include "services/Log.h"
#include "support/PowerCutVfs.h"
#include "support/SqlFile.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

struct SavedPrefsTest : ::testing::Test {
    Log log;
    fs::path dir = fs::temp_directory_path() /
                   ("galeforce-prefs-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removed and not created again: the store must make the folder itself, and tests that plant a
    // file first create it.
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override {
        std::error_code ec;
        // Some tests take away write permission, without which the folder can't be emptied. Errors
        // are ignored, since a test may leave no folder at all.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
};

TEST_F(SavedPrefsTest, DefaultsTypesAndPersistence) {
    {
        SavedPrefs prefs(log, dir.string());
        ASSERT_TRUE(prefs.persistent());
        EXPECT_EQ(prefs.GetInt("Earning"), 0);
        EXPECT_EQ(prefs.GetInt("Earning", 7), 7);
        EXPECT_EQ(prefs.GetString("GameOver"), "");
        EXPECT_FALSE(prefs.HasKey("Earning"));
        // The smallest int, written as a difference because 2147483648 alone doesn't fit an int.
        prefs.SetInt("Earning", -2147483647 - 1);
        prefs.SetInt("Level", 3);
        prefs.SetInt("Level", 4);
        prefs.SetString("GameOver", "LevelCompleted");
        // Keys and values are data, never SQL.
        prefs.SetString("x'); DROP TABLE prefs; --", "a'b\"c");
    }
    SavedPrefs again(log, dir.string());
    EXPECT_EQ(again.GetInt("Earning"), -2147483647 - 1);
    EXPECT_EQ(again.GetInt("Level", 0), 4);
    EXPECT_TRUE(again.HasKey("Level"));
    EXPECT_EQ(again.GetString("GameOver"), "LevelCompleted");
    EXPECT_EQ(again.GetString("x'); DROP TABLE prefs; --"), "a'b\"c");
    EXPECT_EQ(again.GetInt("GameOver"), 0);  // a string key read as an int gives the default
    EXPECT_EQ(again.GetString("Level"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SavedPrefsTest, FileIsOwnerOnly) {
    SavedPrefs prefs(log, dir.string());
    prefs.SetInt("Sound", 1);
    struct stat st {};
    ASSERT_EQ(::stat(prefs.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SavedPrefsTest, WriteSurvivesKillNine) {
    // The pipe tells the parent when both writes have returned, so the kill can't come before
    // them.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log childLog;
        SavedPrefs prefs(childLog, dir.string());
        prefs.SetInt("Earning", 1234);
        prefs.SetString("GameOver", "Crash");
        char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        for (;;) ::pause();  // killed here, without any clean-up
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Ended by the signal and not by an exit, so no destructor could have flushed anything.
    // Waiting also means the child's hold on the folder is gone before the store opens below.
    ASSERT_TRUE(WIFSIGNALED(status));
    SavedPrefs prefs(log, dir.string());
    EXPECT_EQ(prefs.GetInt("Earning"), 1234);
    EXPECT_EQ(prefs.GetString("GameOver"), "Crash");
}

TEST_F(SavedPrefsTest, CorruptFileIsMovedAsideAndAFreshStoreUsed) {
    fs::create_directories(dir);
    { std::ofstream(dir / "prefs.db") << "this is not a database, just some words on a line\n"; }
    SavedPrefs prefs(log, dir.string());
    ASSERT_TRUE(prefs.persistent());
    EXPECT_FALSE(prefs.HasKey("Earning"));
    prefs.SetInt("Earning", 5);
    const LogLevel error = LogLevel::Error;
    EXPECT_TRUE(log.Contains("kept it as", &error));
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.db.broken-")) {
            ++kept;
            std::ifstream in(entry.path());
            std::string line;
            std::getline(in, line);
            EXPECT_EQ(line, "this is not a database, just some words on a line");
        }
    EXPECT_EQ(kept, 1);
    SavedPrefs again(log, dir.string());
    EXPECT_EQ(again.GetInt("Earning"), 5);
}

// Permission checks do not apply to root, so the restricted cases run in a child process that
// drops its rights first (a user namespace where it owns nothing).
int RunInChild(const std::function<bool()>& body, bool dropRights) {
    pid_t child = ::fork();
    if (child == 0) {
        // A user who isn't root is held by permissions already and needs no namespace. 3 tells the
        // caller that rights couldn't be dropped.
        if (dropRights && ::geteuid() == 0 && ::unshare(CLONE_NEWUSER) != 0) ::_exit(3);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 4;
}

TEST_F(SavedPrefsTest, ReadOnlyFolderKeepsValuesForTheRunAndLogs) {
    {
        SavedPrefs prefs(log, dir.string());
        prefs.SetInt("Level", 2);
    }
    // No new file can be made beside the database and the database can't be written, but it can
    // still be read.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(dir / "prefs.db", fs::perms::owner_read);
    int code = RunInChild(
        [&] {
            Log childLog;
            SavedPrefs prefs(childLog, dir.string());
            prefs.SetInt("Earning", 50);  // must not crash
            const LogLevel error = LogLevel::Error;
            return prefs.GetInt("Level") == 2 && prefs.GetInt("Earning") == 50 &&
                   childLog.Contains("kept for this run only", &error);
        },
        true);
    if (code == 3) GTEST_SKIP() << "no user namespaces here to drop root's rights";
    EXPECT_EQ(code, 0);
}

TEST_F(SavedPrefsTest, FailedWriteIsLoggedAndValueKept) {
    {
        SavedPrefs prefs(log, dir.string());
        prefs.SetInt("Level", 1);
    }
    // A file-size limit: the kernel's SIGXFSZ would end the game unless the store ignores it.
    int code = RunInChild(
        [&] {
            ::signal(SIGXFSZ, SIG_DFL);
            // SIGXFSZ was just put back to its default, which ends the process, so surviving the
            // write below shows that the store deals with the signal.
            Log childLog;
            SavedPrefs child(childLog, dir.string());
            // Set after the store is open. 64 KiB is 65536 bytes, less than the 100000 written
            // below; the limit holds for root too, so no rights need dropping.
            struct rlimit limit {
                64 * 1024, RLIM_INFINITY
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::string big(100000, 'x');
            child.SetString("Big", big);
            const LogLevel error = LogLevel::Error;
            return child.GetString("Big") == big && child.GetInt("Level") == 1 &&
                   childLog.Contains("couldn't write \"Big\"", &error);
        },
        false);
    EXPECT_EQ(code, 0);
}

TEST_F(SavedPrefsTest, InMemoryStoreWhenNoFolder) {
    SavedPrefs prefs(log, "");
    EXPECT_FALSE(prefs.persistent());
    prefs.SetInt("Car0", 1);
    EXPECT_EQ(prefs.GetInt("Car0"), 1);
}

unsigned ModeOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST_F(SavedPrefsTest, ABatchLandsWholeOrNotAtAll) {
    // Made before the store and outliving it, so the store's file access can go through it from
    // opening to closing.
    PowerCutVfs disk;
    {
        SavedPrefs prefs(log, dir.string());
        {
            PrefsBatch batch(prefs);
            prefs.SetInt("UnlockedLevel", 4);
            prefs.SetInt("Earning", 1200);
        }
        EXPECT_TRUE(log.Lines().empty());
        disk.FailWritesAsFull(true);
        {
            PrefsBatch batch(prefs);
            prefs.SetInt("UnlockedLevel", 5);
            {
                // Its end writes nothing by itself: one log line below names both keys, so the two
                // values went out together when the outer batch closed.
                PrefsBatch inner(prefs);  // joins the outer one
                prefs.SetInt("Earning", 1400);
            }
        }
        EXPECT_EQ(prefs.GetInt("UnlockedLevel"), 5);  // kept for the run
        EXPECT_EQ(prefs.GetInt("Earning"), 1400);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(
                      "couldn't write \"UnlockedLevel\", \"Earning\" to " + prefs.path() +
                      ": the disk is full; the values are kept for this run only."),
                  std::string::npos)
            << log.Lines()[0].text;
        disk.FailWritesAsFull(false);
        prefs.SetInt("Sound", 1);  // the store goes on after a failed batch
    }
    SavedPrefs again(log, dir.string());
    // The failed batch left the earlier pair whole on disk, and the later write of Sound didn't
    // carry the run-only values along.
    EXPECT_EQ(again.GetInt("UnlockedLevel"), 4);
    EXPECT_EQ(again.GetInt("Earning"), 1200);
    EXPECT_EQ(again.GetInt("Sound"), 1);
}

TEST_F(SavedPrefsTest, AFullDiskAtTheStartHasItsOwnMessage) {
    PowerCutVfs disk;
    disk.FailWritesAsFull(true);
    SavedPrefs prefs(log, dir.string());
    EXPECT_FALSE(prefs.persistent());
    prefs.SetInt("Earning", 5);
    EXPECT_EQ(prefs.GetInt("Earning"), 5);
    const LogLevel error = LogLevel::Error;
    EXPECT_TRUE(
        log.Contains("is full; changes are kept for this run only. Free some space.", &error));
}

TEST_F(SavedPrefsTest, ValuesBeyondThirtyTwoBitsReadAsTheNearestInt) {
    fs::create_directories(dir);
    // This is a table shape the store accepts and doesn't put aside. The values are 2^40, -2^40,
    // 2^32 + 1, whose low 32 bits are 1, and the largest int, which must pass unchanged.
    RunSql(dir / "prefs.db",
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
           "INSERT INTO prefs VALUES ('Earning', 1099511627776), ('Level', -1099511627776),"
           "('Car1', 4294967297), ('Sound', 2147483647)");
    SavedPrefs prefs(log, dir.string());
    EXPECT_EQ(prefs.GetInt("Earning"), 2147483647);
    EXPECT_EQ(prefs.GetInt("Level"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetInt("Car1"), 2147483647);  // not the wrapped 1
    EXPECT_EQ(prefs.GetInt("Sound"), 2147483647);
}

TEST_F(SavedPrefsTest, WiderModesOfTheStoreAndItsCompanionsAreNarrowed) {
    fs::create_directories(dir);
    sqlite3* other = nullptr;  // leaves -wal and -shm behind while it is open
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
    sqlite3_exec(other,
                 "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                 "value) WITHOUT ROWID; INSERT INTO prefs VALUES ('Level', 2)",
                 nullptr, nullptr, nullptr);
    // The files are there with wider modes before the store opens, so creating new ones with a
    // narrow mode would not be enough.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        ::chmod((dir / name).c_str(), 0644);
    }
    {
        SavedPrefs prefs(log, dir.string());
        EXPECT_EQ(prefs.GetInt("Level"), 2);
        for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
            EXPECT_EQ(ModeOf(dir / name), 0600u) << name;
        EXPECT_EQ(ModeOf(dir / "prefs.lock"), 0600u);
    }
    // Closed last: SQLite deletes -wal and -shm when the last connection to a database closes, and
    // the checks above need them.
    sqlite3_close(other);
}

TEST_F(SavedPrefsTest, ASecondGameOnTheFolderSaysSoAndLosesNoUpdateOfTheFirst) {
    {
        SavedPrefs prefs(log, dir.string());
        prefs.SetInt("Earning", 150);
    }
    Log secondLog;
    {
        SavedPrefs first(log, dir.string());
        // The first store holds the folder by now. Both live in one process, so the lock has to
        // tell two opens apart there too, which a classic fcntl lock would not.
        SavedPrefs second(secondLog, dir.string());
        EXPECT_TRUE(first.persistent());
        EXPECT_FALSE(second.persistent());
        EXPECT_EQ(second.GetInt("Earning"), 150);  // it still shows the progress
        // The second's 350 stays in its own memory. The first goes from 150 to 350 to 550, and 550
        // is what must be on disk: the second neither overwrites it nor adds to it.
        second.SetInt("Earning", second.GetInt("Earning") + 200);
        first.SetInt("Earning", first.GetInt("Earning") + 200);
        first.SetInt("Earning", first.GetInt("Earning") + 200);
    }
    const LogLevel error = LogLevel::Error;
    EXPECT_TRUE(secondLog.Contains("is in use by another running galeforce", &error));
    SavedPrefs after(log, dir.string());
    EXPECT_TRUE(after.persistent());  // the lock went with the first game
    EXPECT_EQ(after.GetInt("Earning"), 550);
}

// Folder names with URI characters, and a last write that lives only in the WAL (the writer was
// killed), read back through the read-only fallback.
TEST_F(SavedPrefsTest, ReadOnlyFallbackReadsTheWalUnderAnyFolderName) {
    // In an SQLite file URI, ? starts the options, # the fragment, and %41 means A. Left
    // unescaped, the path would end at "saves" and the rest would be read as options.
    dir /= "saves?mode=memory%41#x";
    {
        SavedPrefs prefs(log, dir.string());
        prefs.SetInt("Earning", 1234);
    }
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));
    int code = RunInChild(
        [&] {
            Log childLog;
            SavedPrefs prefs(childLog, dir.string());
            prefs.SetInt("Earning", 5555);
            ::_exit(prefs.persistent() ? 0 : 1);  // no clean-up: the WAL stays
            // Not reached, but it gives the lambda the bool result RunInChild asks for.
            return false;
        },
        false);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(fs::exists(dir / "prefs.db-wal"));
    for (const auto& entry : fs::directory_iterator(dir))
        fs::permissions(entry.path(), fs::perms::owner_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    code = RunInChild(
        [&] {
            Log childLog;
            SavedPrefs prefs(childLog, dir.string());
            // 5555 was left in the WAL, while the store before it was closed normally with 1234,
            // so reading 5555 shows that the WAL was taken into account.
            return !prefs.persistent() && prefs.GetInt("Earning") == 5555;
        },
        true);
    if (code == 3) GTEST_SKIP() << "no user namespaces here to drop root's rights";
    EXPECT_EQ(code, 0);
    fs::permissions(dir, fs::perms::owner_all);
}

TEST_F(SavedPrefsTest, TheEnginesSinkHearsTheStoreFromItsFirstLine) {
    fs::create_directories(dir);
    { std::ofstream(dir / "prefs.db") << "not a database\n"; }
    std::vector<std::string> printed;
    EngineConfig config;
    config.dataDir = dir.string();
    config.logSink = [&](const LogLine& line) { printed.push_back(line.text); };
    // The store is opened while the engine is constructed, so the sink has to come in with the
    // config; set afterwards, it would miss this line.
    Engine engine(config);
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(printed[0].find("can't be used (it is corrupt); kept it as"), std::string::npos);
}

}  // namespace
}  // namespace gf::test
