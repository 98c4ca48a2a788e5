/*
 * Checks the settings dialog and the separate quality panel, from button press to saved pref to
 * the quality level and vehicle input flags in the engine. Both set the same quality level from
 * different prefs: the dialog uses Graphics, the panel uses quality. On the main menu the panel
 * applies its preset after the saved settings, so the level found there depends on that order.
 * Opening a scene applies the saved settings even while the dialog is hidden.
 */
#include <gtest/gtest.h>

#include "frontend/CashText.h"
#include "prefs/SavedPrefs.h"
#include "services/Log.h"
#include "services/QualitySettings.h"
#include "support/FrontEndFixture.h"
#include "vehicle/VehicleSettings.h"

namespace gf::test {
namespace {

struct SettingsTest : FrontEndFixture {
    // Opens the menu with the privacy and quality panels out of the way, then shows the dialog.
    // The caller's prepare runs last, so it can override the two seeded prefs.
    void OpenSettings(const std::function<void(SavedPrefs&)>& prepare = {}) {
        Open("MainMenu", [&](SavedPrefs& p) {
            p.SetInt("Privacy", 1);
            p.SetInt("settingpannel", 1);
            // An empty std::function throws when called, hence the test for the default argument.
            if (prepare) prepare(p);
        });
        Click("SettingFunc");
        Frames(2);  // woke when shown; starts in the next frame
    }
    int Pref(const char* k) { return engine->prefs().GetInt(k); }
};

TEST_F(SettingsTest, FreshInstallShowsLowSchemeZeroSoundAndMusicOn) {
    OpenSettings();
    EXPECT_EQ(TextOf("gfxText"), "Low");
    // Low is the first step, so there is nothing further left.
    EXPECT_FALSE(Interactable("SetGfxLeft"));
    EXPECT_TRUE(Interactable("SetGfxRight"));
    EXPECT_TRUE(Active("SetControls(0).Glow"));
    EXPECT_FALSE(Active("SetControls(1).Glow"));
    EXPECT_FALSE(engine->vehicleSettings().useSteeringWheel);
    EXPECT_FALSE(engine->vehicleSettings().useAccelerometer);
    // Index 0 means on for sound and music, so a player with nothing saved hears both.
    EXPECT_TRUE(Active("SetSound(0).Glow"));
    EXPECT_TRUE(Active("SetMusic(0).Glow"));
    EXPECT_TRUE(Active("SettingsSound"));
    // The settings applied level 0 when the menu started; its quality panel, starting after
    // them, then applied its low preset.
    EXPECT_EQ(engine->quality().level(), 2);
    EXPECT_TRUE(engine->log().Contains("Music :0"));
    EXPECT_TRUE(engine->log().Contains("Sound :0"));
}

TEST_F(SettingsTest, SavedHighOpensOnHighAndStepsDown) {
    OpenSettings([](SavedPrefs& p) { p.SetInt("Graphics", 2); });
    EXPECT_EQ(TextOf("gfxText"), "High");
    EXPECT_FALSE(Interactable("SetGfxRight"));
    Click("SetGfxLeft");
    Frames(1);
    EXPECT_EQ(TextOf("gfxText"), "Medium");
    // A step in the dialog sets the quality level to the Graphics number itself, here from 2 to 1,
    // replacing the preset the menu started with.
    EXPECT_EQ(engine->quality().level(), 1);
    EXPECT_EQ(Pref("Graphics"), 1);
    EXPECT_TRUE(Interactable("SetGfxRight"));
    EXPECT_TRUE(Interactable("SetGfxLeft"));
}

TEST_F(SettingsTest, SchemeTwoKeepsTheFlagsOfSchemeThree) {
    OpenSettings();
    Click("SetControls(3)");
    EXPECT_TRUE(engine->vehicleSettings().useAccelerometer);
    Click("SetControls(2)");
    // Scheme 2 writes neither flag, so the accelerometer flag set by scheme 3 remains. Schemes 1
    // and 3 do set the flags, which is why scheme 1 clears it below.
    EXPECT_TRUE(engine->vehicleSettings().useAccelerometer);
    EXPECT_FALSE(engine->vehicleSettings().useSteeringWheel);
    EXPECT_TRUE(Active("SetControls(2).Glow"));
    EXPECT_FALSE(Active("SetControls(3).Glow"));
    EXPECT_EQ(Pref("Controls"), 2);
    Click("SetControls(1)");
    EXPECT_TRUE(engine->vehicleSettings().useSteeringWheel);
    EXPECT_FALSE(engine->vehicleSettings().useAccelerometer);
}

TEST_F(SettingsTest, CancelRestoresTheSavedValuesButNotTheSources) {
    OpenSettings();
    Click("SetSound(1)");
    Click("SetMusic(1)");
    EXPECT_FALSE(Active("SettingsSound"));
    // The press saves at once, so cancelling has to write the earlier values back: Sound goes from
    // 1 to 0 again.
    EXPECT_EQ(Pref("Sound"), 1);
    Click("CancelSettings");
    EXPECT_EQ(Pref("Sound"), 0);
    EXPECT_EQ(Pref("Music"), 0);
    EXPECT_FALSE(Active("SettingDialoge"));
    EXPECT_FALSE(frontend::CashText::instance()->settingsOpen());
    Click("SettingFunc");
    // Cancel restores the prefs only. The sound object switched off by SetSound(1) stays off, even
    // when the dialog is opened again.
    EXPECT_FALSE(Active("SettingsSound"));  // until the screen starts again
}

// Every scene that carries the settings applies the saved ones when it starts, dialog hidden.
TEST_F(SettingsTest, SavedSettingsApplyWhenTheSceneStartsWithTheDialogHidden) {
    for (const char* scene : {"MainMenu", "Vehicle Selection", "Level Selection"}) {
        Open(scene, [](SavedPrefs& p) {
            p.SetInt("Privacy", 1);
            p.SetInt("settingpannel", 1);
            // Graphics 1 should read as Medium and Controls 3 should turn on the accelerometer,
            // with no press made in the dialog.
            p.SetInt("Graphics", 1);
            p.SetInt("Controls", 3);
        });
        Frames(1);
        EXPECT_FALSE(Active("SettingDialoge")) << scene;
        EXPECT_TRUE(engine->vehicleSettings().useAccelerometer) << scene;
        EXPECT_FALSE(engine->vehicleSettings().useSteeringWheel) << scene;
        EXPECT_EQ(TextOf("gfxText"), "Medium") << scene;
        if (std::string(scene) != "MainMenu") {  // there the quality panel's preset starts last
            EXPECT_EQ(engine->quality().level(), 1) << scene;
        }
    }
}

// The settings' Low, Medium and High are what the levels are played at (level selection applies
// them last), and each is its own step of detail.
TEST_F(SettingsTest, TheSettingsThreeGraphicsLevelsReachTheLevelsAsThreeStepsOfDetail) {
    for (int graphics = 0; graphics <= 2; ++graphics) {
        Open("Level Selection", [graphics](SavedPrefs& p) {
            p.SetInt("Privacy", 1);
            p.SetInt("settingpannel", 1);
            p.SetInt("Graphics", graphics);
        });
        Frames(1);
        EXPECT_EQ(engine->quality().detailTier(), graphics);
        // Only Graphics 0 counts as low detail; 1 and 2 give tiers 1 and 2 with lowDetail false.
        EXPECT_EQ(engine->quality().lowDetail(), graphics == 0);
    }
}

TEST_F(SettingsTest, QualityPanelOpensOnceAndAppliesItsLevels) {
    Open("MainMenu", [](SavedPrefs& p) { p.SetInt("Privacy", 1); });
    EXPECT_TRUE(Active("settingpannel"));
    // The panel records itself as seen when it opens, not when it is closed, so it will not open
    // by itself next time.
    EXPECT_EQ(Pref("settingpannel"), 1);
    EXPECT_TRUE(Active("lowimage"));
    EXPECT_EQ(engine->quality().level(), 2);
    Click("QualityHigh");
    // The panel's choices do not map to the level one to one: quality 0, 1 and 2 give levels 2, 3
    // and 6, whereas the dialog's Graphics 0 to 2 are used as they are.
    EXPECT_EQ(engine->quality().level(), 6);
    EXPECT_EQ(Pref("quality"), 2);
    EXPECT_TRUE(Active("highimage"));
    EXPECT_FALSE(Active("lowimage"));
    Click("settingcross");
    EXPECT_FALSE(Active("settingpannel"));
    Open("MainMenu", [](SavedPrefs& p) {
        p.SetInt("Privacy", 1);
        p.SetInt("settingpannel", 1);
        p.SetInt("quality", 1);
    });
    EXPECT_FALSE(Active("settingpannel"));
    // Reads the image's own flag, since an object inside a closed panel is not active in the scene
    // whatever its own state.
    EXPECT_TRUE(Find("mediumimage")->activeSelf());  // marked, inside the closed panel
    EXPECT_FALSE(Find("lowimage")->activeSelf());
    // The saved choice is applied at start although the panel stays closed: quality 1 gives level
    // 3.
    EXPECT_EQ(engine->quality().level(), 3);
}

}  // namespace
}  // namespace gf::test
