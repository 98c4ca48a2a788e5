#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworks.h"
#include "audio/AudioMixer.h"
#include "engine/FixedStepSystem.h"
#include "engine/SceneManager.h"
#include "input/Input.h"
#include "prefs/SavedPrefs.h"
#include "sequences/RepetitionScheduler.h"
#include "sequences/SequenceScheduler.h"
#include "services/Analytics.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "services/QualitySettings.h"
#include "services/Random.h"
#include "services/RemoteSettings.h"
#include "tween/TweenSystem.h"
#include "vehicle/VehicleSettings.h"

namespace gf {

class Scene;
class PhysicsWorld;

struct EngineConfig {
    std::string dataDir;  // empty: saved preferences in memory only
    BuildSettings settings = BuildSettings::Defaults();
    std::uint64_t seed = 1;
    RuntimePlatform platform = RuntimePlatform::Android;
    // Where log lines go from the first one on (the store's opening messages included).
    Log::Sink logSink;
};

// The one engine object: owns every service and runs frames in the documented order.
// Components reach it through Component::engine().
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    FrameClock& time() { return clock_; }
    Input& input() { return input_; }
    SavedPrefs& prefs() { return *prefs_; }
    Application& application() { return application_; }
    Random& random() { return random_; }
    const BuildSettings& settings() const { return settings_; }
    RemoteSettings& remote() { return remote_; }
    AudioMixer& audio() { return audio_; }
    TweenSystem& tweens() { return tweens_; }
    SequenceScheduler& sequences() { return sequences_; }
    RepetitionScheduler& repetitions() { return repetitions_; }
    SceneManager& scenes() { return scenes_; }
    PhysicsWorld& physics() { return *physics_; }
    VehicleSettings& vehicleSettings() { return vehicleSettings_; }
    QualitySettings& quality() { return quality_; }
    AdNetworks& adNetworks() { return adNetworks_; }
    Analytics& analytics() { return analytics_; }
    LocalNotifications& notifications() { return notifications_; }
    // The application is closing: every component of the scene hears OnApplicationQuit.
    void NotifyQuit();
    // The application went to the background or came back: every component hears
    // OnApplicationPause. The frame loop itself goes on; the runner decides whether to step.
    void NotifyPause(bool paused);
    Scene& scene() { return scenes_.active(); }

    void AddFixedStepSystem(FixedStepSystem& system) { fixedSystems_.push_back(&system); }
    void RemoveFixedStepSystem(FixedStepSystem& system);

    // One frame of `realSeconds`: input, time, starts, fixed steps, updates, repetitions,
    // sequences, tweens, late updates, destroys and scene replacement.
    void Step(double realSeconds);

    static constexpr int kMaxFixedStepsPerFrame = 17;  // covers the 0.333 s frame cap

  private:
    void ForEachActiveComponent(const std::function<void(Component&)>& deliver);
    EngineConfig config_;
    Log log_;
    FrameClock clock_;
    Input input_;
    BuildSettings settings_;
    std::unique_ptr<SavedPrefs> prefs_;
    Application application_;
    Random random_;
    RemoteSettings remote_;
    AudioMixer audio_;
    TweenSystem tweens_;
    SequenceScheduler sequences_;
    RepetitionScheduler repetitions_;
    std::vector<FixedStepSystem*> fixedSystems_;
    std::unique_ptr<PhysicsWorld> physics_;
    VehicleSettings vehicleSettings_;
    QualitySettings quality_;
    AdNetworks adNetworks_;
    Analytics analytics_{log_};
    LocalNotifications notifications_;
    SceneManager scenes_;  // last: its scene's components use every service above
};

}  // namespace gf
