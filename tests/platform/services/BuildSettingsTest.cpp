#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "services/BuildSettings.h"

namespace gf::test {
namespace {

std::string ShippedText() {
    std::ifstream in(GALEFORCE_SOURCE_CONFIG);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BuildSettingsTest, TheShippedFileLoads) {
    BuildSettings s = BuildSettings::Load(GALEFORCE_SOURCE_CONFIG);
    EXPECT_EQ(s.applicationIdentifier, "com.galeforce.game");
    EXPECT_FALSE(s.adIds.PixaRewardedVideoId.empty());
    EXPECT_EQ(s.lumenSdkKey.Reveal().size(), 86u);
    EXPECT_EQ(s.lumenSdkKey.Redacted().find(s.lumenSdkKey.Reveal()), std::string::npos);
}

TEST(BuildSettingsTest, AnEmptyVireoIdOrLumenKeyLoadsWithAWarningNamingIt) {
    auto j = nlohmann::json::parse(ShippedText());
    j["adIds"]["VireoAdId"] = "";
    j["lumenSdkKey"] = "";
    BuildSettings s = BuildSettings::Parse(j.dump(2), "cfg.json");
    EXPECT_TRUE(s.adIds.VireoAdId.empty());
    EXPECT_TRUE(s.lumenSdkKey.empty());
    ASSERT_EQ(s.warnings.size(), 2u);
    EXPECT_NE(s.warnings[0].find("setting \"adIds.VireoAdId\" is empty; the Vireo network"),
              std::string::npos)
        << s.warnings[0];
    EXPECT_NE(s.warnings[1].find("setting \"lumenSdkKey\" is empty; the Lumen network"),
              std::string::npos)
        << s.warnings[1];
    EXPECT_TRUE(BuildSettings::Load(GALEFORCE_SOURCE_CONFIG).warnings.empty());
    j["adIds"]["FerriteAdId"] = "";  // the other identifiers stay required
    EXPECT_THROW(BuildSettings::Parse(j.dump(2), "cfg.json"), SettingsError);
}

struct BadCase {
    const char* name;
    std::string text;
    std::string expected;  // part of the message
};

TEST(BuildSettingsTest, ErrorsNameFileLineAndKeyAndNeverTheSecret) {
    const std::string good = ShippedText();
    auto without = [&](const std::string& key) {
        auto j = nlohmann::json::parse(good);
        j.erase(key);
        return j.dump(2);
    };
    auto nestedWrong = [&] {
        auto j = nlohmann::json::parse(good);
        j["adIds"]["VireoAdId"] = 42;
        return j.dump(2);
    };
    auto badKey = [&] {
        auto j = nlohmann::json::parse(good);
        j["lumenSdkKey"] = "short secret value";
        return j.dump(2);
    };
    const std::string secret = BuildSettings::Parse(good, "cfg.json").lumenSdkKey.Reveal();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<BadCase> cases = {
        {"malformed", "{\n  \"storePagePrefix\": \"x\",\n  oops\n}", "cfg.json:3: not valid JSON"},
        {"missing", without("privacyPage"), "cfg.json:1: setting \"privacyPage\" is missing"},
        {"wrong type nested", nestedWrong(), "setting \"adIds.VireoAdId\" must be a text value"},
        {"bad sdk key", badKey(), "setting \"lumenSdkKey\" must be 86"},
        {"not an object", "[1, 2]", "cfg.json:1: the settings must be one JSON object"},
        {"number too large", replaced("{", "{\n  \"extra\": [\"1e999\", 1e999],"),
         "cfg.json:2: a number is too large"},
        {"secret broken by a line end",
         replaced(secret, secret.substr(0, 43) + "\n" + secret.substr(43)),
         "not valid JSON (syntax error while parsing"},
        {"secret broken by a control character",
         replaced(secret, secret.substr(0, 60) + "\x01" + secret.substr(60)), "not valid JSON"},
        {"secret cut off", good.substr(0, good.find(secret) + 50), "not valid JSON"},
        {"spaces before a colon",
         replaced("\"privacyPage\":", "\"privacyPage\"" + std::string(26700, ' ') + ": 5, \"x\":"),
         "setting \"privacyPage\" must be a text value"},
    };
    for (const auto& c : cases) {
        try {
            BuildSettings::Parse(c.text, "cfg.json");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const SettingsError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.expected), std::string::npos) << c.name << ": " << what;
            EXPECT_EQ(what.find("short secret value"), std::string::npos) << c.name;
            for (std::size_t at = 0; at + 8 <= secret.size(); ++at)
                EXPECT_EQ(what.find(secret.substr(at, 8)), std::string::npos)
                    << c.name << ": " << what;
        }
    }
    // The nested error points at the key's own line.
    try {
        BuildSettings::Parse(nestedWrong(), "cfg.json");
    } catch (const SettingsError& e) {
        const std::string text = nestedWrong();
        int line = 1;
        for (std::size_t i = 0; i < text.find("\"VireoAdId\""); ++i) line += text[i] == '\n';
        EXPECT_NE(std::string(e.what()).find("cfg.json:" + std::to_string(line) + ":"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(BuildSettings::Load("/nonexistent/settings.json"), SettingsError);
}

std::string LoadError(const std::string& path) {
    try {
        BuildSettings::Load(path);
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "no error";
}

// Devices and pipes would block or fill memory; large files are not settings.
TEST(BuildSettingsTest, OnlyRegularFilesUpToOneMebibyteAreRead) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("galeforce-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    {
        std::ofstream big(dir / "big.json");
        big << ShippedText() << std::string(1024 * 1024, ' ');
    }
    EXPECT_NE(LoadError("/dev/zero")
                  .find("/dev/zero: the settings file can't be read (not a regular file)"),
              std::string::npos);
    EXPECT_NE(LoadError((dir / "pipe").string()).find("(not a regular file)"), std::string::npos);
    EXPECT_NE(LoadError(dir.string()).find("(not a regular file)"), std::string::npos);
    EXPECT_NE(LoadError((dir / "big.json").string()).find("(larger than 1 MiB)"),
              std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gf::test
