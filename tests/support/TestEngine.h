#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace gf::test {

constexpr double kFrame = 1.0 / 60.0;

// An engine with in-memory preferences and the given scenes; the first one is loaded.
inline std::unique_ptr<Engine> MakeEngine(std::vector<SceneEntry> scenes = {{"Empty", nullptr}}) {
    auto engine = std::make_unique<Engine>();
    engine->scenes().SetBuildList(std::move(scenes));
    engine->scenes().SwitchNow(0);
    return engine;
}

inline void StepFrames(Engine& engine, int frames, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) engine.Step(seconds);
}

}  // namespace gf::test
