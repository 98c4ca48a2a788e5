/*
 * Brings up the gameplay scene before each test and hands out its manager, ads loader, clock scale
 * and objects by name. A derived fixture adjusts the start through Prepare, not by changing things
 * after SetUp.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "gameplay/GameManager.h"
#include "input/Input.h"
#include "monetisation/AdsLoader.h"
#include "progress/LevelInfo.h"
#include "scenes/BuildScenes.h"
#include "services/FrameClock.h"
#include "support/TestEngine.h"

namespace gf::test {

// The build's scenes with the gameplay scene loaded and started (the vehicle spawned).
struct GamePlayFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // Level parameters are static and outlive the engine, so those of an earlier test would
        // otherwise carry over.
        progress::LevelInfo::Reset();
        engine = std::make_unique<Engine>();
        engine->scenes().SetBuildList(scenes::BuildScenes());
        engine->scenes().SetMinimumLoadFrames(3);
        // Placed after the reset, which would wipe its level values, and after the engine exists,
        // whose saved keys it may write.
        Prepare();
        ASSERT_TRUE(engine->scenes().SwitchNow("GamePlay"));
        engine->Step(kFrame);
    }
    // Runs before the scene loads (saved keys, level parameters).
    virtual void Prepare() {}

    gameplay::GameManager& gm() { return *gameplay::GameManager::Instance(); }
    monetisation::AdsLoader& ads() { return *monetisation::AdsLoader::instance(); }
    double timeScale() { return engine->time().timeScale(); }
    void Back() {
        engine->input().PressKey(Key::Escape);
        engine->Step(kFrame);
    }
    GameObject* Find(const std::string& name) { return engine->scene().Find(name, true); }
    bool Active(const std::string& name) { return Find(name) && Find(name)->activeInHierarchy(); }
};

}  // namespace gf::test
