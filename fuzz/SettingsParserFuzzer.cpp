// Any bytes as the settings file: a settings value or a SettingsError, never a crash, and the
// error never repeats the SDK key (any 12 key characters in a row taken from its value).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/BuildSettings.h"

namespace {

bool IsKeyChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// Messages may name the settings; a piece of the secret that is also a setting's name proves
// nothing.
bool IsSettingName(const std::string& piece) {
    static const std::string names =
        "storePagePrefix storeLinkPrefix developerPage privacyPage applicationIdentifier adIds "
        "PixaAppId PixaBannerId PixaInterstitialId PixaRewardedVideoId VireoAdId FerriteAdId "
        "lumenSdkKey fuzz.json";
    return names.find(piece) != std::string::npos;
}

// Every 12 key characters in a row of the text after `"lumenSdkKey": "`, where its value is.
std::vector<std::string> SecretPieces(const std::string& text) {
    std::vector<std::string> pieces;
    const std::string name = "\"lumenSdkKey\"";
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        std::size_t p = at + name.size();
        while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
        if (p >= text.size() || text[p++] != ':') continue;
        while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
        if (p >= text.size() || text[p++] != '"') continue;
        std::string run;
        for (; p <= text.size() && run.size() < 200; ++p) {
            if (p < text.size() && IsKeyChar(text[p])) {
                run += text[p];
                continue;
            }
            for (std::size_t i = 0; i + 12 <= run.size(); ++i)
                if (!IsSettingName(run.substr(i, 12))) pieces.push_back(run.substr(i, 12));
            run.clear();
            if (p == text.size() || text[p] == '"') break;
        }
    }
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const gf::BuildSettings settings = gf::BuildSettings::Parse(text, "fuzz.json");
        if (settings.lumenSdkKey.Reveal().size() != 86) std::abort();
    } catch (const gf::SettingsError& e) {
        const std::string what = e.what();
        for (const std::string& piece : SecretPieces(text))
            if (what.find(piece) != std::string::npos) std::abort();
    }
    return 0;
}
