/*
 * Filters addresses by scheme and hands the accepted ones to an external opener program, and keeps
 * the timed notice and the quit flag. An address goes from OpenURL through IsAllowedAddress to
 * Spawn, which records the child's process id; ReapFinishedOpeners later drops that id once the
 * child has ended. Notices run on unscaled time, so a paused game doesn't hold them on screen.
 */
#include "services/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "services/BuildSettings.h"
#include "services/FrameClock.h"
#include "services/Log.h"

// POSIX leaves this declaration to the program; Spawn passes it on so the opener inherits the
// environment.
extern char** environ;

namespace gf {

namespace {

// The one store the game ships for: its links are "market://details?id=...". Fixed here, not
// read from the settings, so a settings file can't make the opener reach other schemes.
constexpr const char* kStoreScheme = "market";

std::string SchemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }))
        return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

std::optional<RuntimePlatform> PlatformFromName(const std::string& name) {
    if (name == "android") return RuntimePlatform::Android;
    if (name == "iphone") return RuntimePlatform::IPhonePlayer;
    if (name == "desktop") return RuntimePlatform::Desktop;
    return std::nullopt;
}

const char* PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "android";
        case RuntimePlatform::IPhonePlayer:
            return "iphone";
        case RuntimePlatform::Desktop:
            return "desktop";
    }
    return "?";
}

Application::Application(Log& log, const FrameClock& clock, const BuildSettings& settings)
    : log_(log), clock_(clock), identifier_(settings.applicationIdentifier) {}

// Doesn't wait: an opener still running here is left to run on.
Application::~Application() {
    ReapFinishedOpeners();
}

void Application::Quit() {
    quitRequested_ = true;
    log_.Info("Application quit requested.");
}

bool Application::IsAllowedAddress(const std::string& url) const {
    if (std::any_of(url.begin(), url.end(),
                    [](unsigned char c) { return std::iscntrl(c) || std::isspace(c); }))
        return false;
    const std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https")
        return url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3;
    return scheme == kStoreScheme && url.size() > scheme.size() + 1;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsAllowedAddress(url)) {
        log_.Error("Refused to open the address '" + url +
                   "': only http, https and the store's own links can be opened.");
        return false;
    }
    // Recorded before the opener starts, so the list also holds addresses that were only logged or
    // whose opener failed to start.
    opened_.push_back(url);
    if (!openerEnabled_) {
        log_.Info("Open address: " + url);
        return true;
    }
    return Spawn(url);
}

bool Application::Spawn(const std::string& url) {
    // The address is one argument and, its scheme being one of the three above, starts with a
    // letter: the opener can't take it for an option. (xdg-open refuses a "--" before it.)
    char* argv[] = {openerProgram_.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The call returns an error number instead of setting errno; on failure there is no child to
    // record.
    if (posix_spawnp(&pid, openerProgram_.c_str(), nullptr, nullptr, argv, environ) != 0) {
        log_.Error("Couldn't start " + openerProgram_ + " to open " + url + "; install xdg-utils.");
        return false;
    }
    openers_.push_back(pid);
    ReapFinishedOpeners();
    return true;
}

void Application::ReapFinishedOpeners() {
    if (openers_.empty()) return;
    // With WNOHANG the result is 0 while the child runs, its id once collected, and -1 on error.
    // Dropping everything but 0 also forgets ids that can no longer be waited for.
    std::erase_if(openers_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

void Application::ShowNotice(const std::string& text, double seconds) {
    notices_.push_back(text);
    // A new notice replaces the one on screen and restarts the time; only notices_ keeps the
    // earlier ones.
    noticeText_ = text;
    noticeUntil_ = clock_.unscaledTime() + seconds;
    log_.Info("Notice: " + text);
}

std::optional<std::string> Application::currentNotice() const {
    // The initial deadline of -1 lies before any clock value, so nothing shows until the first
    // ShowNotice.
    if (clock_.unscaledTime() < noticeUntil_) return noticeText_;
    return std::nullopt;
}

}  // namespace gf
