/*
 * Opens a front-end scene on demand and lets tests drive it by object name: click a button, read a
 * text, go back, run frames. Open comes first, since the other helpers use the engine it makes; a
 * second call replaces that engine and its state.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/SceneManager.h"
#include "input/Input.h"
#include "prefs/SavedPrefs.h"
#include "scenes/BuildScenes.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace gf::test {

// The build's scenes with one front-end scene opened after `prepare` wrote the saved keys.
struct FrontEndFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;

    void Open(const std::string& scene, const std::function<void(SavedPrefs&)>& prepare = {}) {
        engine = std::make_unique<Engine>();
        engine->scenes().SetBuildList(scenes::BuildScenes());
        engine->scenes().SetMinimumLoadFrames(2);
        // Runs before the switch, so the scene already finds the saved keys when it loads.
        if (prepare) prepare(engine->prefs());
        ASSERT_TRUE(engine->scenes().SwitchNow(scene));
        engine->Step(kFrame);
    }
    GameObject* Find(const std::string& n) { return engine->scene().Find(n, true); }
    bool Active(const std::string& n) {
        GameObject* o = Find(n);
        return o && o->activeInHierarchy();
    }
    void Click(const std::string& n) {
        // Calls the button directly, with no pointer position involved, and runs no frame
        // afterwards.
        GameObject* o = Find(n);
        ASSERT_NE(o, nullptr) << n;
        o->GetComponent<Button>()->Click();
    }
    bool Interactable(const std::string& n) {
        // The named object must exist and have a Button.
        return Find(n)->GetComponent<Button>()->interactable;
    }
    std::string TextOf(const std::string& n) { return Find(n)->GetComponent<Text>()->text; }
    void Back() {
        engine->input().PressKey(Key::Escape);
        engine->Step(kFrame);
    }
    void Frames(int n) { StepFrames(*engine, n); }
};

}  // namespace gf::test
