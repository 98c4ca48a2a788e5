#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gf {

class FrameClock;
class Log;
struct BuildSettings;

enum class RuntimePlatform { Android, IPhonePlayer, Desktop };
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// "android", "iphone", "desktop"
std::optional<RuntimePlatform> PlatformFromName(const std::string& name);
const char* PlatformName(RuntimePlatform platform);

// Application services: quit, opening addresses, identity, platform, network, notices, sleep.
class Application {
  public:
    Application(Log& log, const FrameClock& clock, const BuildSettings& settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Opens a web or store address with the desktop's opener (no shell; the address is one
    // argument). Only http, https and the store's own "market" scheme are accepted. When the
    // opener is off (headless runs), the address is only logged. Returns false for a refused
    // address.
    bool OpenURL(const std::string& url);
    void SetOpenerEnabled(bool enabled) { openerEnabled_ = enabled; }
    void SetOpenerProgram(std::string program) { openerProgram_ = std::move(program); }
    // Collects openers that have finished (the engine calls it every frame), so none stays a
    // zombie. The ones still running:
    void ReapFinishedOpeners();
    const std::vector<int>& runningOpeners() const { return openers_; }
    const std::vector<std::string>& openedUrls() const { return opened_; }

    const std::string& identifier() const { return identifier_; }

    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
    bool IsPhone() const { return platform_ != RuntimePlatform::Desktop; }

    NetworkReachability internetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

    // A short on-screen notice (about 2 s of real time).
    void ShowNotice(const std::string& text, double seconds = 2.0);
    // The notice to show now, if any.
    std::optional<std::string> currentNotice() const;
    const std::vector<std::string>& notices() const { return notices_; }

    void SetNeverSleep(bool neverSleep) { neverSleep_ = neverSleep; }
    bool neverSleep() const { return neverSleep_; }

  private:
    bool IsAllowedAddress(const std::string& url) const;
    bool Spawn(const std::string& url);

    Log& log_;
    const FrameClock& clock_;
    std::string identifier_;
    bool quitRequested_ = false;
    bool openerEnabled_ = false;
    std::vector<std::string> opened_;
    std::string openerProgram_ = "xdg-open";
    std::vector<int> openers_;
    RuntimePlatform platform_ = RuntimePlatform::Android;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> notices_;
    std::string noticeText_;
    double noticeUntil_ = -1.0;
    bool neverSleep_ = false;
};

}  // namespace gf
