/*
 * Pins the build's scene list: first its exact names and order, then which name constants resolve
 * in an engine given that list. Order is checked because a scene's position is its build index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "progress/SceneNames.h"
#include "scenes/BuildScenes.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

namespace names = progress::scenenames;

TEST(BuildScenesTest, TheSceneListHoldsTheNamedScenesInBuildIndexOrder) {
    std::vector<std::string> listed;
    // Collecting the names into one vector lets a single comparison catch a missing, extra or
    // moved scene.
    for (const SceneEntry& entry : scenes::BuildScenes()) listed.push_back(entry.name);
    const std::vector<std::string> expected = {
        "Splash",          "MainMenu",           "GamePlay", "Game Over", "Vehicle Selection",
        "Level Selection", "Single Screen Menu",
    };
    EXPECT_EQ(listed, expected);
}

TEST(BuildScenesTest, EveryLoadedNameIsListedAndTheAdHookNamesAreNot) {
    auto engine = MakeEngine(scenes::BuildScenes());
    const struct {
        const char* name;
        bool listed;
    } cases[] = {
        {names::kSplash, true},           {names::kMainMenu, true},
        {names::kGamePlay, true},         {names::kGameOver, true},
        {names::kVehicleSelection, true}, {names::kLevelSelection, true},
        {names::kSingleScreenMenu, true}, {names::kModeSelection, false},
        {names::kAdHookMainMenu, false},  {names::kAdHookPause, false},
    };
    // Index 0 is a listed scene, the first one, so the test is for a negative result and not for
    // zero.
    for (const auto& c : cases)
        EXPECT_EQ(engine->scenes().BuildIndexOf(c.name) >= 0, c.listed) << c.name;
}

}  // namespace
}  // namespace gf::test
