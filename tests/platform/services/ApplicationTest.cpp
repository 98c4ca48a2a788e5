#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/FrameClock.h"
#include "services/Log.h"

namespace gf::test {
namespace {

TEST(ApplicationTest, OpensOnlyWebAndStoreAddresses) {
    Log log;
    FrameClock clock;
    BuildSettings settings = BuildSettings::Defaults();
    Application app(log, clock, settings);
    const std::pair<std::string, bool> cases[] = {
        {"https://galeforce.example.com/privacy.html", true},
        {"http://example.com", true},
        {settings.storeLinkPrefix + app.identifier(), true},
        {settings.storePagePrefix + app.identifier(), true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"--version", false},
        {"https:", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(app.OpenURL(url), allowed) << url;
    EXPECT_EQ(app.openedUrls().size(), 4u);
    EXPECT_TRUE(log.Contains("Open address: https://galeforce.example.com/privacy.html"));
    EXPECT_TRUE(log.Contains("Refused to open the address 'file:///etc/passwd'"));
}

// The store's scheme is the game's own, whatever the settings say.
TEST(ApplicationTest, TheStoreSchemeIsFixedInTheCode) {
    Log log;
    FrameClock clock;
    for (const char* prefix : {"file:///etc/", "-x:", "javascript:", "market2://"}) {
        BuildSettings settings = BuildSettings::Defaults();
        settings.storeLinkPrefix = prefix;
        Application app(log, clock, settings);
        EXPECT_FALSE(app.OpenURL(settings.storeLinkPrefix + "shadow")) << prefix;
        EXPECT_TRUE(app.OpenURL("market://details?id=com.galeforce.game")) << prefix;
    }
    Application app(log, clock, BuildSettings::Defaults());
    EXPECT_FALSE(app.OpenURL("market:"));
    EXPECT_TRUE(app.OpenURL("MARKET://details?id=x"));
}

// The opener gets the address as its one argument, and finished openers are collected.
TEST(ApplicationTest, TheOpenerGetsOneArgumentAndIsReaped) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("galeforce-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path opener = dir / "opener.sh";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << (dir / "args").string() << "'\n";
    }
    ::chmod(opener.c_str(), 0700);
    Log log;
    FrameClock clock;
    Application app(log, clock, BuildSettings::Defaults());
    app.SetOpenerEnabled(true);
    app.SetOpenerProgram(opener.string());
    ASSERT_TRUE(app.OpenURL("https://example.com/?a=1&b=$(id)"));
    ASSERT_TRUE(app.OpenURL("market://details?id=com.galeforce.game"));
    // Waits for the two scripts to end; nothing here depends on how long they take.
    for (int i = 0; i < 1000 && !app.runningOpeners().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        app.ReapFinishedOpeners();
    }
    EXPECT_TRUE(app.runningOpeners().empty());
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);  // no child left, not even a zombie
    EXPECT_EQ(errno, ECHILD);
    std::ifstream in(dir / "args");
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    std::sort(args.begin(), args.end());  // the two ran side by side
    EXPECT_EQ(args, (std::vector<std::string>{"https://example.com/?a=1&b=$(id)",
                                              "market://details?id=com.galeforce.game"}));
    fs::remove_all(dir);
}

TEST(ApplicationTest, NoticeLastsItsRealTime) {
    Log log;
    FrameClock clock;
    Application app(log, clock, BuildSettings::Defaults());
    clock.SetTimeScale(0.0);
    app.ShowNotice("No Internet");
    EXPECT_EQ(app.currentNotice().value_or(""), "No Internet");
    for (int i = 0; i < 121; ++i) clock.BeginFrame(1.0 / 60.0);
    EXPECT_FALSE(app.currentNotice());
    EXPECT_EQ(app.notices().size(), 1u);
}

TEST(ApplicationTest, PlatformNames) {
    EXPECT_EQ(PlatformFromName("android"), RuntimePlatform::Android);
    EXPECT_EQ(PlatformFromName("iphone"), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(PlatformFromName("desktop"), RuntimePlatform::Desktop);
    EXPECT_FALSE(PlatformFromName("Android"));
}

}  // namespace
}  // namespace gf::test
