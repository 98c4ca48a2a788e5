#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "prefs/SavedPrefs.h"
#include "services/Log.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

struct SavedPrefsTest : ::testing::Test {
    Log log;
    fs::path dir = fs::temp_directory_path() /
                   ("galeforce-prefs-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override {
        std::error_code ec;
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
            Log childLog;
            SavedPrefs child(childLog, dir.string());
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

}  // namespace
}  // namespace gf::test
