/*
 * Plays through the "Single Screen Menu" scene by clicking named buttons or calling the menu and
 * showroom singletons directly, then reads the outcome from label texts, active flags, LevelInfo
 * and the saved preferences. Values that the scene must see at start are written in the callback
 * given to Open; values changed later are written straight to the store while the scene runs.
 * LevelInfo is static and outlives an engine, so the tests that start a level from scratch reset
 * it before the scene opens.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/SceneManager.h"
#include "frontend/MainMenu.h"
#include "frontend/TorqCarChange.h"
#include "prefs/SavedPrefs.h"
#include "progress/LevelInfo.h"
#include "services/QualitySettings.h"
#include "support/FrontEndFixture.h"
#include "ui/CanvasBox.h"

namespace gf::test {
namespace {

using frontend::MainMenu;
using frontend::TorqCarChange;
using progress::LevelInfo;

struct SingleScreenMenuTest : FrontEndFixture {
    // The singleton is looked up on every call instead of being kept, so a test that replaces its
    // engine does not hold a pointer into the old scene.
    MainMenu& menu() { return *MainMenu::Instance(); }
    TorqCarChange& showroom() { return *TorqCarChange::Instance(); }
};

TEST_F(SingleScreenMenuTest, PlayNeedsALevelThenLoadsBuildIndexTwo) {
    LevelInfo::Reset();
    Open("Single Screen Menu");
    EXPECT_EQ(LevelInfo::radius, 0);
    // With no level chosen, Play changes the mission text and loads nothing, so the same scene can
    // go on to the level panel.
    Click("Play");
    EXPECT_EQ(TextOf("MissionText"), "Please Selec A Level");
    Click("LetsStart");
    EXPECT_TRUE(Active("LevelSelectionPanel"));
    EXPECT_TRUE(Interactable("SelectLevel(0)"));
    EXPECT_FALSE(Interactable("SelectLevel(1)"));
    Click("SelectLevel(4)");  // locked: nothing happens
    EXPECT_EQ(LevelInfo::currentlevel, 0);
    Click("SelectLevel(0)");
    // Button indexes count from 0 and currentlevel from 1, so SelectLevel(0) stores 1, and 0 still
    // means that no level was picked.
    EXPECT_EQ(LevelInfo::currentlevel, 1);
    EXPECT_EQ(TextOf("MissionText"), "Hunt Down Tornado And Stay for 2 Secs in DangerZone");
    Click("SelectMode(1)");
    EXPECT_EQ(LevelInfo::tornadoSpeed, 1);
    // The cover disappears from the chosen mode and stays on the other one.
    EXPECT_FALSE(Active("Cover(1)"));
    EXPECT_TRUE(Active("Cover(0)"));
    Click("Play");
    EXPECT_TRUE(Active("Loading"));
    EXPECT_FALSE(TextOf("hint").empty());
    Frames(5);
    EXPECT_EQ(engine->scene().buildIndex(), 2);
    EXPECT_EQ(engine->scene().name(), "GamePlay");
}

TEST_F(SingleScreenMenuTest, PlayLoadsTheGamePlaySceneByNameWhereverTheListHoldsIt) {
    LevelInfo::Reset();
    // This test builds its own engine because the altered list must be in place before the first
    // scene opens.
    std::vector<SceneEntry> list = scenes::BuildScenes();
    std::swap(list[2], list[3]);  // "Game Over" at build index 2
    engine = std::make_unique<Engine>();
    engine->scenes().SetBuildList(list);
    // The load lasts at least two frames, which fits within the five stepped after Play.
    engine->scenes().SetMinimumLoadFrames(2);
    ASSERT_TRUE(engine->scenes().SwitchNow("Single Screen Menu"));
    engine->Step(kFrame);
    Click("LetsStart");
    Click("SelectLevel(0)");
    Click("Play");
    Frames(5);
    EXPECT_EQ(engine->scene().name(), "GamePlay");
    // The swap moved "GamePlay" from index 2 to 3. A load by the fixed index 2 would have opened
    // "Game Over" instead.
    EXPECT_EQ(engine->scene().buildIndex(), 3);
}

TEST_F(SingleScreenMenuTest, LevelsBeyondTheTableKeepTheParametersAndSkipsStopAt25) {
    Open("Single Screen Menu", [](SavedPrefs& p) { p.SetInt("Level", 25); });
    menu().SelectLevel(2);
    // Index 30 has no entry in the table, so currentlevel becomes 31 while the radius of 5 and the
    // danger zone time of 3 stay as SelectLevel(2) left them.
    menu().SelectLevel(30);
    EXPECT_EQ(LevelInfo::currentlevel, 31);
    EXPECT_EQ(LevelInfo::radius, 5);
    EXPECT_FLOAT_EQ(LevelInfo::dangerZoneTime, 3.0f);
    // At a saved Level of 25 this call leaves the value alone, while YesSkipThisLevel below still
    // moves it to 26 and records the skip.
    menu().UnlockSkipLevel();
    EXPECT_EQ(engine->prefs().GetInt("Level"), 25);
    menu().YesSkipThisLevel();
    EXPECT_EQ(engine->prefs().GetInt("Level"), 26);
    EXPECT_EQ(engine->prefs().GetInt("SkipLevel"), 1);
}

TEST_F(SingleScreenMenuTest, ShowroomOwnershipInStrictOrder) {
    Open("Single Screen Menu", [](SavedPrefs& p) { p.SetInt("Car", 2); });
    Click("VehicleSelect");
    EXPECT_EQ(TextOf("SpecImage").substr(0, 6), "PICKUP");  // the first vehicle's card
    // A saved Car of 2 means vehicles 0, 1 and 2 are owned, since ownership runs in order up to
    // that index. The three passes show them in turn and leave vehicle 3 on display.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextOf("priceText"), "Owned") << i;
        EXPECT_TRUE(Interactable("StartBtn"));
        EXPECT_FALSE(Active("lockImage"));
        showroom().Right();
    }
    // The card names the shown vehicle and rates it; the lock says the vehicle is not owned.
    EXPECT_EQ(TextOf("SpecImage"), "JEEP    SPEED 50   ACCEL 55   HANDLING 70   GRIP 90");
    EXPECT_TRUE(Active("lockImage"));
    EXPECT_EQ(TextOf("priceText"), "5000");
    // Vehicle 3 is Car + 1, the next in line, so it can be bought. Vehicle 4 shows its price too,
    // but stays closed until 3 is owned.
    EXPECT_TRUE(Interactable("Buy"));
    EXPECT_FALSE(Interactable("StartBtn"));
    showroom().Right();
    EXPECT_EQ(TextOf("priceText"), "8000");
    EXPECT_FALSE(Interactable("Buy"));  // not the next in line
    EXPECT_FALSE(Interactable("StartBtn"));
    showroom().Right();  // wraps to the first
    EXPECT_EQ(showroom().activeObjectIdx, 0);
    EXPECT_EQ(TextOf("SpecImage").substr(0, 6), "PICKUP");
    showroom().Left();  // and back to the last
    EXPECT_EQ(showroom().activeObjectIdx, 4);
    EXPECT_EQ(TextOf("SpecImage").substr(0, 7), "MONSTER");
}

TEST_F(SingleScreenMenuTest, BuyingTheNextVehicle) {
    Open("Single Screen Menu", [](SavedPrefs& p) { p.SetInt("Earning", 1000); });
    showroom().Right();
    showroom().Buy();  // 1000 < 1500: the not-enough face, dismiss only
    EXPECT_TRUE(Active("buyDialog"));
    EXPECT_TRUE(Active("CloseBuyDialog"));
    EXPECT_FALSE(Active("YesBuyThisCar"));
    showroom().CloseBuyDialog();
    // The store changes while the showroom is open, so Buy has to read the cash at the moment of
    // the press.
    engine->prefs().SetInt("Earning", 2000);
    showroom().Buy();
    EXPECT_TRUE(Active("YesBuyThisCar"));
    showroom().YesBuyThisCar();
    // 2000 less the price of 1500 leaves 500, and Car moves from 0 to 1.
    EXPECT_EQ(engine->prefs().GetInt("Car"), 1);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 500);
    EXPECT_EQ(TextOf("earningText"), "500");
    EXPECT_EQ(TextOf("priceText"), "Owned");
    EXPECT_FALSE(Active("buyDialog"));
    Frames(60);  // the rig glides to the vehicle
    // The camera approaches its target gradually, hence the tolerance around x = 6 after 60
    // frames.
    EXPECT_NEAR(Find("CameraRig")->transform().position().x, 6.0f, 0.1f);
}

TEST_F(SingleScreenMenuTest, TheDialogChargesItsOwnVehicleAndNeverBelowZero) {
    Open("Single Screen Menu", [](SavedPrefs& p) { p.SetInt("Earning", 1500); });
    showroom().Right();
    showroom().Buy();   // vehicle 1 at 1500
    showroom().Left();  // vehicle 0, price 0, behind the dialog
    // The dialog keeps the vehicle it was opened for. Charging the one on display would take 0 and
    // leave 1500, whereas vehicle 1 takes the full 1500.
    showroom().YesBuyThisCar();
    EXPECT_EQ(engine->prefs().GetInt("Car"), 1);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 0);
    EXPECT_FALSE(Active("buyDialog"));

    engine->prefs().SetInt("Earning", 3000);
    showroom().Right();
    showroom().Right();
    showroom().Buy();  // vehicle 2 at 3000
    ASSERT_TRUE(Active("YesBuyThisCar"));
    // The cash drops to one below the price after the dialog opened, so the confirmation must
    // compare again before it charges.
    engine->prefs().SetInt("Earning", 2999);
    showroom().YesBuyThisCar();  // too little now: the not-enough face, nothing stored
    EXPECT_EQ(engine->prefs().GetInt("Car"), 1);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 2999);
    EXPECT_TRUE(Active("buyDialog"));
    EXPECT_FALSE(Active("YesBuyThisCar"));
    showroom().CloseBuyDialog();
    showroom().YesBuyThisCar();  // no dialog open: nothing
    EXPECT_EQ(engine->prefs().GetInt("Car"), 1);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 2999);
}

TEST_F(SingleScreenMenuTest, PurchaseFacesSayItInWordsAndTheQualityPanelStepsGraphics) {
    Open("Single Screen Menu", [](SavedPrefs& p) {
        p.SetInt("Earning", 1000);
        p.SetInt("Graphics", 1);
    });
    showroom().Right();
    // The object is searched again on each call, so the result reflects the layout of the dialog
    // face now showing.
    auto centreX = [&](const char* name) { return CanvasBox::Of(*Find(name)).centre.x; };
    showroom().Buy();
    EXPECT_EQ(TextOf("buyDialog"), "Not enough cash");
    EXPECT_FLOAT_EQ(centreX("CloseBuyDialog"), centreX("buyDialog"));  // alone, in the middle
    showroom().CloseBuyDialog();
    engine->prefs().SetInt("Earning", 2000);
    showroom().Buy();
    EXPECT_EQ(TextOf("buyDialog"), "Buy this vehicle for 1500?");
    // Two centres that add up to twice the dialog's centre lie at equal distances on either side
    // of it.
    EXPECT_FLOAT_EQ(centreX("CloseBuyDialog") + centreX("YesBuyThisCar"),
                    2.0f * centreX("buyDialog"));
    EXPECT_LT(centreX("CloseBuyDialog"), centreX("YesBuyThisCar"));
    // The saved graphics level applied at start; the panel's stepper changes it.
    EXPECT_EQ(engine->quality().level(), 1);
    EXPECT_EQ(TextOf("gfxText"), "Medium");
    EXPECT_EQ(Find("SetGfxLeft")->transform().parent()->gameObject().name(), "qualityPanel");
    Click("StartQuality");
    Click("SetGfxRight");
    EXPECT_EQ(TextOf("gfxText"), "High");
    EXPECT_EQ(engine->quality().level(), 2);
    // The stepper writes the new level to the store at once, with no separate confirmation.
    EXPECT_EQ(engine->prefs().GetInt("Graphics"), 2);
}

}  // namespace
}  // namespace gf::test
