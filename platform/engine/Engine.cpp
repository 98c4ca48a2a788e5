#include "engine/Engine.h"

#include <algorithm>

#include "core/Scene.h"
#include "physics/PhysicsWorld.h"

namespace gf {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      settings_(config_.settings),
      application_(log_, clock_, settings_),
      random_(config_.seed),
      tweens_(clock_),
      sequences_(clock_, log_),
      repetitions_(clock_),
      physics_(std::make_unique<PhysicsWorld>(log_)),
      adNetworks_(clock_),
      scenes_(*this) {
    log_.SetSink(config_.logSink);
    prefs_ = std::make_unique<SavedPrefs>(log_, config_.dataDir);
    application_.SetPlatform(config_.platform);
    AddFixedStepSystem(*physics_);
}

Engine::~Engine() {
    scenes_.TearDownActive();
}

void Engine::RemoveFixedStepSystem(FixedStepSystem& system) {
    fixedSystems_.erase(std::remove(fixedSystems_.begin(), fixedSystems_.end(), &system),
                        fixedSystems_.end());
}

void Engine::Step(double realSeconds) {
    input_.Latch();
    clock_.BeginFrame(realSeconds);
    scenes_.BeginFrame(clock_.unscaledDeltaTime());
    Scene& scene = scenes_.active();  // stable until the end of the frame

    scene.RunStarts();

    const int steps = clock_.TakeFixedSteps(kMaxFixedStepsPerFrame);
    clock_.SetInFixedStep(true);
    for (int i = 0; i < steps; ++i) {
        scene.RunFixedUpdate();
        const auto systems = fixedSystems_;
        for (FixedStepSystem* system : systems) system->FixedStep(clock_.fixedDeltaTime());
    }
    clock_.SetInFixedStep(false);

    scene.RunUpdate();
    repetitions_.Tick();
    sequences_.Tick();
    tweens_.Tick();
    scene.RunLateUpdate();

    scene.SweepDestroyed();
    scenes_.EndOfFrame();
    application_.ReapFinishedOpeners();
}

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& deliver) {
    // A snapshot: a component may create objects (growing the list) while it is told.
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> told;
    for (const auto& object : scenes_.active().objects()) {
        if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (const auto& component : object->components())
            if (!component->IsDestroyPending())
                told.emplace_back(component.get(), component->AliveToken());
    }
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
