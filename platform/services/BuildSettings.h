#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace gf {

// A value that must never reach the log or the screen; only Reveal() hands it out.
class Secret {
  public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}
    const std::string& Reveal() const { return value_; }
    bool empty() const { return value_.empty(); }
    std::string Redacted() const { return "(hidden, " + std::to_string(value_.size()) + " chars)"; }

  private:
    std::string value_;
};

// Identifiers the four ad networks issued to the game.
struct AdIdentifiers {
    std::string PixaAppId;
    std::string PixaBannerId;
    std::string PixaInterstitialId;
    std::string PixaRewardedVideoId;
    std::string VireoAdId;
    std::string FerriteAdId;
};

class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Settings of the build, read from a JSON file (config/settings.json unless --settings says
// otherwise). Every key is required; errors name the file, the line and the key. Only the Vireo
// game id and the Lumen key may be empty, with a warning.
struct BuildSettings {
    std::string storePagePrefix;  // + application identifier = the game's store page
    std::string storeLinkPrefix;  // the store's own link scheme, same use
    std::string developerPage;
    std::string privacyPage;
    std::string applicationIdentifier;
    AdIdentifiers adIds;
    Secret lumenSdkKey;
    // Settings that load but leave a part of the game off (an empty Vireo game id or Lumen key:
    // that network shows no ads), one line each, naming file, line and key.
    std::vector<std::string> warnings;

    static BuildSettings Load(const std::string& path);
    static BuildSettings Parse(const std::string& text, const std::string& fileName);
    // Values for tests and tools that need no file.
    static BuildSettings Defaults();
};

}  // namespace gf
