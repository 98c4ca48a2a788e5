/*
 * Turns the JSON settings text into a BuildSettings or throws a SettingsError that points at the
 * place to mend. Load reads the file and passes its text to Parse, which checks the settings one
 * after another through Reader and stops at the first bad one. The JSON library keeps no line
 * numbers for parsed values, so the helpers search the raw text again to find them; that search
 * affects messages only, never the values. Optional networks left empty add a warning instead of
 * failing.
 */
#include "services/BuildSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "services/InputFile.h"

namespace gf {

namespace {

using nlohmann::json;

int LineOf(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Line of `"key":` at or after `from`, or the line of `from` when the key is absent. A plain
// scan: no pattern matcher runs over the file.
int LineOfKey(const std::string& text, const std::string& key, std::size_t from) {
    const std::string quoted = "\"" + key + "\"";
    for (std::size_t at = text.find(quoted, std::min(from, text.size())); at != std::string::npos;
         at = text.find(quoted, at + 1)) {
        std::size_t next = at + quoted.size();
        while (next < text.size() && IsJsonSpace(text[next])) ++next;
        // Without a colon after it, the quoted text is a value that happens to equal the key, so
        // the search goes on.
        if (next < text.size() && text[next] == ':') return LineOf(text, at);
    }
    return LineOf(text, from);
}

// The JSON library's reason without its "last read" echo of the input, which may be part of
// a secret.
std::string ReasonOf(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    if (auto column = what.find(", column "); column != std::string::npos)
        if (auto colon = what.find(": ", column); colon != std::string::npos)
            what.erase(0, colon + 2);
    if (auto echo = what.find("; last read"); echo != std::string::npos) what.erase(echo);
    // The prefix is still there when no column was found, so a general reason replaces it.
    if (what.starts_with("[json.exception")) return "syntax error";
    return what;
}

// Line of the first number in the text too large for a double (the library names it only).
int LineOfOverflow(const std::string& text) {
    // Strings are tracked so that digits inside text values aren't taken for numbers.
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote doesn't end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t end = i;
            // Letters, signs and dots are taken along so that an exponent stays with its number,
            // as in "1e+999".
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                         text[end] == '-' || text[end] == '+' || text[end] == '.'))
                ++end;
            const std::string number = text.substr(i, end - i);
            char* stop = nullptr;
            const double value = std::strtod(number.c_str(), &stop);
            // On overflow strtod returns HUGE_VAL with the number's sign; the absolute value
            // covers both signs.
            if (std::abs(value) == HUGE_VAL) return LineOf(text, i);
            // The loop's own increment then moves on to the character just after the number.
            i = end - 1;
        }
    }
    return 1;
}

// Checks single settings and words their errors. It holds references, so the text and file name
// must outlive it. In its methods, key is what is looked up, path is the name shown to the user,
// and scope is the text offset where the search for a line number starts.
class Reader {
  public:
    Reader(const std::string& text, const std::string& file) : text_(text), file_(file) {}

    [[noreturn]] void Fail(int line, const std::string& key, const std::string& what) const {
        throw SettingsError(file_ + ":" + std::to_string(line) + ": setting \"" + key + "\" " +
                            what);
    }

    std::string String(const json& object, const std::string& key, std::size_t scope,
                       const std::string& path) const {
        // A missing key has no line of its own, so the line of the enclosing scope is reported.
        if (!object.contains(key)) Fail(LineOf(text_, scope), path, "is missing; add it.");
        const json& value = object.at(key);
        if (!value.is_string()) Fail(LineOfKey(text_, key, scope), path, "must be a text value.");
        std::string s = value.get<std::string>();
        if (s.empty()) Fail(LineOfKey(text_, key, scope), path, "must not be empty.");
        return s;
    }

    // A text that may be empty: that ad network then stays off, with a warning.
    std::string NetworkKey(const json& object, const std::string& key, std::size_t scope,
                           const std::string& path, const std::string& network,
                           std::vector<std::string>& warnings) const {
        // Only a present, empty text is let through here; a missing key or a value of another type
        // still fails in String.
        if (object.contains(key) && object.at(key) == "") {
            warnings.push_back(file_ + ":" + std::to_string(LineOfKey(text_, key, scope)) +
                               ": setting \"" + path + "\" is empty; the " + network +
                               " network shows no ads.");
            return "";
        }
        return String(object, key, scope, path);
    }

    std::size_t ScopeOf(const std::string& key) const {
        auto pos = text_.find("\"" + key + "\"");
        return pos == std::string::npos ? 0 : pos;
    }

  private:
    const std::string& text_;
    const std::string& file_;
};

bool IsSdkKey(const std::string& key) {
    // The unsigned char parameter matters: isalnum is undefined for negative char values, which
    // non-ASCII bytes can give.
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_' || c == '-';
           });
}

}  // namespace

BuildSettings BuildSettings::Parse(const std::string& text, const std::string& file) {
    json root;
    // The two specific exceptions must be caught before json::exception, their base class, or
    // their line numbers would be lost.
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library counts bytes from 1 and uses 0 for no position, so byte 1 becomes offset 0
        // and 0 stays as it is.
        throw SettingsError(file + ":" +
                            std::to_string(LineOf(text, e.byte == 0 ? 0 : e.byte - 1)) +
                            ": not valid JSON (" + ReasonOf(e) + ").");
    } catch (const json::out_of_range&) {
        throw SettingsError(file + ":" + std::to_string(LineOfOverflow(text)) +
                            ": a number is too large; no setting takes one that size.");
    } catch (const json::exception&) {
        throw SettingsError(file + ": not valid JSON.");
    }
    if (!root.is_object()) throw SettingsError(file + ":1: the settings must be one JSON object.");
    Reader r(text, file);
    BuildSettings s;
    s.storePagePrefix = r.String(root, "storePagePrefix", 0, "storePagePrefix");
    s.storeLinkPrefix = r.String(root, "storeLinkPrefix", 0, "storeLinkPrefix");
    s.developerPage = r.String(root, "developerPage", 0, "developerPage");
    s.privacyPage = r.String(root, "privacyPage", 0, "privacyPage");
    s.applicationIdentifier = r.String(root, "applicationIdentifier", 0, "applicationIdentifier");

    // Checked before at(), which would otherwise throw the library's own exception outside the try
    // block instead of a SettingsError.
    if (!root.contains("adIds")) r.Fail(1, "adIds", "is missing; add it.");
    const std::size_t adScope = r.ScopeOf("adIds");
    const json& ads = root.at("adIds");
    if (!ads.is_object()) r.Fail(LineOf(text, adScope), "adIds", "must be an object.");
    // The prefix only serves the message: "PixaAppId" is looked up inside adIds but reported as
    // "adIds.PixaAppId".
    auto adId = [&](const char* key) {
        return r.String(ads, key, adScope, std::string("adIds.") + key);
    };
    s.adIds.PixaAppId = adId("PixaAppId");
    s.adIds.PixaBannerId = adId("PixaBannerId");
    s.adIds.PixaInterstitialId = adId("PixaInterstitialId");
    s.adIds.PixaRewardedVideoId = adId("PixaRewardedVideoId");
    s.adIds.VireoAdId =
        r.NetworkKey(ads, "VireoAdId", adScope, "adIds.VireoAdId", "Vireo", s.warnings);
    s.adIds.FerriteAdId = adId("FerriteAdId");

    std::string key = r.NetworkKey(root, "lumenSdkKey", 0, "lumenSdkKey", "Lumen", s.warnings);
    // An empty key skips the format check, since NetworkKey has already accepted it with a
    // warning. The message leaves the value out, as it could end up in a log.
    if (!key.empty() && !IsSdkKey(key))
        r.Fail(LineOfKey(text, "lumenSdkKey", 0), "lumenSdkKey",
               "must be 86 letters, digits, '-' or '_' (value not shown).");
    s.lumenSdkKey = Secret(std::move(key));
    return s;
}

BuildSettings BuildSettings::Load(const std::string& path) {
    std::string why;
    const std::optional<std::string> text = InputFile::Read(path, why);
    // A read failure becomes a SettingsError too, so callers handle one type for unreadable and
    // invalid files alike.
    if (!text)
        throw SettingsError(path + ": the settings file can't be read (" + why +
                            "); pass --settings FILE.");
    return Parse(*text, path);
}

BuildSettings BuildSettings::Defaults() {
    BuildSettings s;
    s.storePagePrefix = "https://store.example.com/apps/details?id=";
    s.storeLinkPrefix = "market://details?id=";
    s.developerPage = "https://store.example.com/apps/developer?id=Galeforce";
    s.privacyPage = "https://galeforce.example.com/privacy.html";
    s.applicationIdentifier = "com.galeforce.game";
    // Filled by position: reordering the fields of AdIdentifiers would silently assign these ids
    // to the wrong members.
    s.adIds = {"pixa-app-test",      "pixa-banner-test", "pixa-interstitial-test",
               "pixa-rewarded-test", "vireo-game-test",  "ferrite-app-test"};
    // Defaults doesn't go through Parse, so nothing checks this value; its 86 letters match the
    // form IsSdkKey accepts.
    s.lumenSdkKey = Secret(std::string(86, 'k'));
    return s;
}

}  // namespace gf
