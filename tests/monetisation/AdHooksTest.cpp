/*
 * Runs each menu's operations through the script's published face and checks that the ad placement
 * is requested and the right scene load follows. One table drives it all: the scene to open, the
 * object, the operation, and the two expected results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ScriptFace.h"
#include "engine/SceneManager.h"
#include "monetisation/AdsLoader.h"
#include "scenes/BuildScenes.h"
#include "services/Log.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

// Each hook asks for its placement, then loads its scene by name ("Pause" and "Main Menu" are
// not in the build: an error line, nothing changes).
TEST(AdHooksTest, EachOperationAsksItsPlacementThenLoadsItsScene) {
    const struct {
        const char* scene;
        const char* object;
        const char* operation;
        const char* placement;
        // Three forms: nullptr means no load at all, a name in single quotes is a scene missing
        // from the build, and a bare name is one that can be loaded.
        const char* loads;
    } cases[] = {
        {"MainMenu", "MainMenuScripts", "MainMenuPlay", "MainMenu_Ads", "'Pause'"},
        {"GamePlay", "PauseMenuScript", "PauseMenuPlay", "PauseMenuAds", nullptr},
        {"GamePlay", "PauseMenuScript", "PauseMenu_HomePlay", "Pause_HomeAds", "'Main Menu'"},
        {"GamePlay", "PauseMenuScript", "PauseMenu_RestartPlay", "Pause_RestartAds", "'Pause'"},
        {"GamePlay", "PauseMenuScript", "Next_Scene", "Pause_RestartAds", "Game Over"},
        {"Game Over", "GameOverScript", "GOHome", "GameOver_HomeAds", "'Main Menu'"},
        {"Game Over", "GameOverScript", "GO_NextPlay", "GameOver_NextAds", "'Main Menu'"},
        {"Game Over", "GameOverScript", "GO_RestartPlay", "GameOver_RestartAds", "Game Over"},
    };
    for (const auto& c : cases) {
        // A new engine for each row, so that requests, log lines and a pending load from one
        // operation cannot satisfy the next.
        auto engine = std::make_unique<Engine>();
        engine->scenes().SetBuildList(scenes::BuildScenes());
        ASSERT_TRUE(engine->scenes().SwitchNow(c.scene));
        // One frame lets the scene's scripts start before an operation is run.
        engine->Step(kFrame);
        ScriptFace face;
        // The script under test has to be the first component on its object, since only that one
        // publishes here.
        engine->scene().Find(c.object)->components().front()->Publish(face);
        const ScriptFace::Operation* operation = face.FindOperation(c.operation);
        // Stops the test if the name is not published, because the pointer is used on the next
        // line.
        ASSERT_NE(operation, nullptr) << c.operation;
        operation->run(0.0);
        // Only asks that the placement is among the requests, so others made while the scene
        // started do no harm.
        EXPECT_THAT(monetisation::AdsLoader::instance()->requests(),
                    ::testing::Contains(c.placement))
            << c.operation;
        if (!c.loads) {
            EXPECT_FALSE(engine->scenes().LoadPending());
        } else if (c.loads[0] == '\'') {  // not in the build
            EXPECT_TRUE(
                engine->log().Contains(std::string("Scene ") + c.loads + " couldn't be loaded"))
                << c.operation;
        } else {
            EXPECT_TRUE(engine->scenes().LoadPending()) << c.operation;
        }
    }
}

}  // namespace
}  // namespace gf::test
