#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace gf {

class AdNetworks;
class Analytics;
class Application;
class AudioMixer;
class Component;
class FixedStepSystem;
class FrameClock;
class Input;
class LocalNotifications;
class Log;
class PhysicsWorld;
class QualitySettings;
class Random;
class RemoteSettings;
class RepetitionScheduler;
class SavedPrefs;
class Scene;
class SceneManager;
class SequenceScheduler;
class TweenSystem;
struct BuildSettings;
struct EngineConfig;
struct VehicleSettings;

// The one engine object: owns every service and runs frames in the documented order.
// Components reach it through Component::engine(). The services sit behind pointers so that this
// header names no service header: a file includes the headers of the services it uses.
class Engine {
  public:
    Engine();
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return *log_; }
    FrameClock& time() { return *clock_; }
    Input& input() { return *input_; }
    SavedPrefs& prefs() { return *prefs_; }
    Application& application() { return *application_; }
    Random& random() { return *random_; }
    const BuildSettings& settings() const { return *settings_; }
    RemoteSettings& remote() { return *remote_; }
    AudioMixer& audio() { return *audio_; }
    TweenSystem& tweens() { return *tweens_; }
    SequenceScheduler& sequences() { return *sequences_; }
    RepetitionScheduler& repetitions() { return *repetitions_; }
    SceneManager& scenes() { return *scenes_; }
    PhysicsWorld& physics() { return *physics_; }
    VehicleSettings& vehicleSettings() { return *vehicleSettings_; }
    QualitySettings& quality() { return *quality_; }
    AdNetworks& adNetworks() { return *adNetworks_; }
    Analytics& analytics() { return *analytics_; }
    LocalNotifications& notifications() { return *notifications_; }
    // The application is closing: every component of the scene hears OnApplicationQuit.
    void NotifyQuit();
    // The application went to the background or came back: every component hears
    // OnApplicationPause. The frame loop itself goes on; the runner decides whether to step.
    void NotifyPause(bool paused);
    Scene& scene();

    void AddFixedStepSystem(FixedStepSystem& system) { fixedSystems_.push_back(&system); }
    void RemoveFixedStepSystem(FixedStepSystem& system);

    // One frame of `realSeconds`: input, time, starts, fixed steps, updates, repetitions,
    // sequences, tweens, late updates, destroys and scene replacement.
    void Step(double realSeconds);

    static constexpr int kMaxFixedStepsPerFrame = 17;  // covers the 0.333 s frame cap

  private:
    void ForEachActiveComponent(const std::function<void(Component&)>& deliver);
    std::unique_ptr<Log> log_;
    std::unique_ptr<FrameClock> clock_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<BuildSettings> settings_;
    std::unique_ptr<SavedPrefs> prefs_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<RemoteSettings> remote_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<SequenceScheduler> sequences_;
    std::unique_ptr<RepetitionScheduler> repetitions_;
    std::vector<FixedStepSystem*> fixedSystems_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<VehicleSettings> vehicleSettings_;
    std::unique_ptr<QualitySettings> quality_;
    std::unique_ptr<AdNetworks> adNetworks_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<SceneManager> scenes_;  // last: its scene's components use every service above
};

}  // namespace gf
