#include <gtest/gtest.h>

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
