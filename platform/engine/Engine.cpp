/*
 * Builds the services, drives one frame and passes application events to the active scene's
 * components. Step sets up input, time and load progress first, then runs the scene passes around
 * the fixed-step systems and the schedulers. The scene is swept and possibly replaced last, after
 * the passes that use it. Quit and pause share one delivery path, which copes with objects being
 * added or freed on the way.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "ads/AdNetworks.h"
#include "audio/AudioMixer.h"
#include "core/Scene.h"
#include "engine/EngineConfig.h"
#include "engine/FixedStepSystem.h"
#include "engine/SceneManager.h"
#include "input/Input.h"
#include "physics/PhysicsWorld.h"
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

namespace {
// The sink goes on before any service logs, so the store's opening lines reach the console.
std::unique_ptr<Log> MakeLog(const Log::Sink& sink) {
    auto log = std::make_unique<Log>();
    log->SetSink(sink);
    return log;
}
}  // namespace

Engine::Engine() : Engine(EngineConfig{}) {}

// Members are built in the order the header declares them, not the order written here, so log_,
// clock_ and settings_ must stay declared above the services that take them.
Engine::Engine(EngineConfig config)
    : log_(MakeLog(config.logSink)),
      clock_(std::make_unique<FrameClock>()),
      input_(std::make_unique<Input>()),
      settings_(std::make_unique<BuildSettings>(std::move(config.settings))),
      prefs_(std::make_unique<SavedPrefs>(*log_, config.dataDir)),
      application_(std::make_unique<Application>(*log_, *clock_, *settings_)),
      random_(std::make_unique<Random>(config.seed)),
      remote_(std::make_unique<RemoteSettings>()),
      audio_(std::make_unique<AudioMixer>()),
      tweens_(std::make_unique<TweenSystem>(*clock_)),
      sequences_(std::make_unique<SequenceScheduler>(*clock_, *log_)),
      repetitions_(std::make_unique<RepetitionScheduler>(*clock_)),
      physics_(std::make_unique<PhysicsWorld>(*log_)),
      vehicleSettings_(std::make_unique<VehicleSettings>()),
      quality_(std::make_unique<QualitySettings>()),
      adNetworks_(std::make_unique<AdNetworks>(*clock_)),
      analytics_(std::make_unique<Analytics>(*log_)),
      notifications_(std::make_unique<LocalNotifications>()),
      scenes_(std::make_unique<SceneManager>(*this)) {
    application_->SetPlatform(config.platform);
    AddFixedStepSystem(*physics_);
}

Engine::~Engine() {
    // Done in the body, while the services and the scene manager still exist, because components
    // run OnDisable and OnDestroy here.
    scenes_->TearDownActive();
}

Scene& Engine::scene() {
    return scenes_->active();
}

void Engine::RemoveFixedStepSystem(FixedStepSystem& system) {
    fixedSystems_.erase(std::remove(fixedSystems_.begin(), fixedSystems_.end(), &system),
                        fixedSystems_.end());
}

void Engine::Step(double realSeconds) {
    input_->Latch();
    clock_->BeginFrame(realSeconds);
    // Comes after the clock's BeginFrame, since it reads this frame's delta.
    scenes_->BeginFrame(clock_->unscaledDeltaTime());
    Scene& scene = scenes_->active();  // stable until the end of the frame

    scene.RunStarts();

    const int steps = clock_->TakeFixedSteps(kMaxFixedStepsPerFrame);
    clock_->SetInFixedStep(true);
    for (int i = 0; i < steps; ++i) {
        scene.RunFixedUpdate();
        // Copied for each step, so a system that adds another while stepping does not upset the
        // loop; the new one takes part from the next step.
        const auto systems = fixedSystems_;
        for (FixedStepSystem* system : systems) system->FixedStep(clock_->fixedDeltaTime());
    }
    clock_->SetInFixedStep(false);

    scene.RunUpdate();
    // Run between the two update passes, so LateUpdate sees what repetitions, sequences and tweens
    // did this frame.
    repetitions_->Tick();
    sequences_->Tick();
    tweens_->Tick();
    scene.RunLateUpdate();

    scene.SweepDestroyed();
    // May free the scene that the local reference names, so no scene pass may follow.
    scenes_->EndOfFrame();
    application_->ReapFinishedOpeners();
}

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& deliver) {
    // A snapshot: a component may create objects (growing the list) while it is told.
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> told;
    for (const auto& object : scenes_->active().objects()) {
        if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (const auto& component : object->components())
            if (!component->IsDestroyPending())
                told.emplace_back(component.get(), component->AliveToken());
    }
    // The token is tested first, as a freed component must not be touched. The other checks are
    // repeated because an earlier delivery may have destroyed or deactivated this one.
    for (auto& [component, alive] : told)
        if (!alive.expired() && !component->IsDestroyPending() &&
            component->gameObject().activeInHierarchy())
            deliver(*component);
}

void Engine::NotifyQuit() {
    ForEachActiveComponent([](Component& c) { Scene::DeliverQuit(c); });
}

void Engine::NotifyPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { Scene::DeliverPause(c, paused); });
}

}  // namespace gf
