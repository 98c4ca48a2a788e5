/*
 * Plays through the vehicle selection and level selection screens with button presses, the back
 * key and stepped frames, then compares the widgets on show with the saved prefs and the screen's
 * own flags. A test opens a scene by name, and a callback can seed the prefs before the scene
 * reads them. Prefs and flags are often checked straight after a press, whereas scene changes,
 * slides and typed text are checked only after Frames has run. The vehicle tests follow cash,
 * ownership and the offer dialogs; the level tests follow unlocking, picking and paging.
 */
#include <gtest/gtest.h>

#include "frontend/LevelSelection.h"
#include "frontend/VehicleSelectionScript.h"
#include "prefs/SavedPrefs.h"
#include "progress/LevelInfo.h"
#include "services/Log.h"
#include "support/FrontEndFixture.h"
#include "ui/Image.h"
#include "uieffects/BubbleFast.h"

namespace gf::test {
namespace {

using frontend::LevelSelection;
using frontend::VehicleSelectionScript;
using progress::LevelInfo;

struct GarageTest : FrontEndFixture {
    // Dereferences the instance unchecked, so call it only after Open has brought up the vehicle
    // screen.
    VehicleSelectionScript& garage() { return *VehicleSelectionScript::instance(); }
};

TEST_F(GarageTest, FirstVisitOwnsVehicleZeroAndOffersTheRest) {
    Open("Vehicle Selection");
    EXPECT_EQ(engine->prefs().GetInt("Car0"), 1);
    EXPECT_TRUE(Active("Car0"));
    EXPECT_EQ(TextOf("SelectLabel"), "Select");
    // Four presses walk from vehicle 0 to vehicle 4, the last one; each vehicle on the way is
    // locked.
    for (int i = 1; i < 5; ++i) {
        Click("RightBtnFun");
        EXPECT_EQ(TextOf("SelectLabel"), "  Buy");
        EXPECT_EQ(Find("SelectLabel")->GetComponent<Text>()->fontSize, 80);
    }
    EXPECT_TRUE(Active("Car4"));
    EXPECT_FALSE(Active("Car3"));
    EXPECT_FALSE(Active("RightBtnFun"));
    EXPECT_TRUE(Active("LeftBtnFun"));
    Click("RightBtnFun");  // at the end: nothing moves
    // carindex counts from zero, so 4 is the fifth vehicle.
    EXPECT_EQ(garage().carindex, 4);
}

TEST_F(GarageTest, TheOfferChargesItsOwnVehicleAndNeverBelowZero) {
    Open("Vehicle Selection", [](SavedPrefs& p) { p.SetInt("Earning", 1500); });
    // Vehicle 1 costs 1500, exactly the seeded cash, so the unlock dialog opens rather than the
    // one for too little cash.
    Click("CarSelect(1)");
    Click("SelectBtn");  // the offer for vehicle 1 at 1500
    ASSERT_TRUE(Active("UnLockDialoge"));
    Click("RightBtnFun");  // vehicle 2, 3000, behind the offer
    Click("UnlockYes");
    // The confirm charges the vehicle the offer was opened for: 1500 - 1500 = 0 and Car1 is owned.
    // Charging the vehicle on show would need 3000.
    EXPECT_EQ(engine->prefs().GetInt("Car1"), 1);
    EXPECT_EQ(engine->prefs().GetInt("Car2"), 0);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 0);
    EXPECT_EQ(TextOf("SelectLabel"), "  Buy");  // vehicle 2 is still shown, and locked

    // Cash spent while the offer is open: confirming buys nothing and says so.
    engine->prefs().SetInt("Earning", 3000);
    Click("SelectBtn");
    ASSERT_TRUE(Active("UnLockDialoge"));
    // The offer opened with 3000 in hand, but the balance is compared again on confirm: 100 is
    // below 3000, so nothing is deducted and the dialogs swap.
    engine->prefs().SetInt("Earning", 100);
    Click("UnlockYes");
    EXPECT_EQ(engine->prefs().GetInt("Car2"), 0);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 100);
    EXPECT_FALSE(Active("UnLockDialoge"));
    EXPECT_TRUE(Active("InsufficientCashDialoge"));
    EXPECT_TRUE(garage().IsInsufficeint);
    EXPECT_FALSE(garage().IsUnlock);
    // A confirm with no offer open (a second press) charges nothing.
    Click("InsufficeintNo");
    // The offer is closed by now, so the call goes straight to the script; the balance must stay
    // at 100.
    garage().UnlockYes();
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 100);
}

TEST_F(GarageTest, ArrowsOfDirectPicks) {
    Open("Vehicle Selection");
    // Each case is the vehicle, then whether the left and the right arrow show: an arrow is hidden
    // only where no vehicle lies that way.
    const std::tuple<int, bool, bool> cases[] = {
        {4, true, false}, {0, false, true}, {2, true, true}};
    for (const auto& [car, left, right] : cases) {
        Click("CarSelect(" + std::to_string(car) + ")");
        EXPECT_EQ(Active("LeftBtnFun"), left) << car;
        EXPECT_EQ(Active("RightBtnFun"), right) << car;
        EXPECT_TRUE(Active("Car" + std::to_string(car)));
    }
    Click("CarSelect(0)");
    Click("LeftBtnFun");  // at the start: nothing moves, arrows as at the start
    EXPECT_EQ(garage().carindex, 0);
    EXPECT_FALSE(Active("LeftBtnFun"));
    // The number tile of the vehicle on show is lit, whichever way it was reached.
    Click("RightBtnFun");
    Click("RightBtnFun");
    Frames(1);
    // The colour of tile 2 is the reference. The loop demands that tile 2 alone has it, so it also
    // fails if the tiles all look alike.
    const glm::vec4 lit = Find("CarSelect(2)")->GetComponent<Image>()->color;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Find("CarSelect(" + std::to_string(i) + ")")->GetComponent<Image>()->color == lit,
                  i == 2)
            << i;
}

TEST_F(GarageTest, ExactCashUnlocksAndLeavesNothingWithoutChoosing) {
    Open("Vehicle Selection", [](SavedPrefs& p) { p.SetInt("Earning", 1500); });
    Click("CarSelect(1)");
    Click("SelectBtn");
    EXPECT_TRUE(Active("UnLockDialoge"));
    EXPECT_TRUE(garage().IsUnlock);
    Click("UnlockYes");
    EXPECT_FALSE(Active("UnLockDialoge"));
    // The price may equal the whole balance: 1500 - 1500 leaves 0, and the unlock still goes
    // through.
    EXPECT_EQ(engine->prefs().GetInt("Earning"), 0);
    EXPECT_EQ(engine->prefs().GetInt("Car1"), 1);
    EXPECT_EQ(TextOf("SelectLabel"), "Select");
    // The dollar sign follows the number on this screen; the main menu puts it in front.
    EXPECT_EQ(TextOf("EarningText"), "0$");
    // Unlocking does not choose the vehicle. HasKey is asked because a stored choice of vehicle 0
    // is also a valid value; the second press of SelectBtn is what writes the key.
    EXPECT_FALSE(engine->prefs().HasKey("Vehicle"));
    Click("SelectBtn");
    EXPECT_EQ(engine->prefs().GetInt("Vehicle"), 1);
    Frames(5);
    EXPECT_EQ(engine->scene().name(), "Level Selection");
}

TEST_F(GarageTest, TheSeparateBuyControlOpensADialogTheBackKeyDoesNotSee) {
    Open("Vehicle Selection", [](SavedPrefs& p) { p.SetInt("Earning", 100); });
    Click("CarSelect(2)");
    // BuyBtn opens the same two dialogs as SelectBtn, depending on cash, but leaves IsInsufficeint
    // and IsUnlock false. An open dialog therefore does not imply a set flag.
    Click("BuyBtn");
    EXPECT_TRUE(Active("InsufficientCashDialoge"));
    EXPECT_FALSE(garage().IsInsufficeint);
    Click("InsufficeintNo");
    engine->prefs().SetInt("Earning", 99999);
    Click("BuyBtn");
    EXPECT_TRUE(Active("UnLockDialoge"));
    EXPECT_FALSE(garage().IsUnlock);
}

TEST_F(GarageTest, BackKeyClosesTheUnlockDialogThenLeavesForTheMenu) {
    Open("Vehicle Selection", [](SavedPrefs& p) { p.SetInt("Earning", 99999); });
    Click("CarSelect(3)");
    Click("SelectBtn");
    // The first press only closes the dialog and clears its flag. The second finds nothing open,
    // saves "NotGame" at once and changes the scene some frames later.
    Back();
    EXPECT_FALSE(Active("UnLockDialoge"));
    EXPECT_FALSE(garage().IsUnlock);
    EXPECT_EQ(engine->scene().name(), "Vehicle Selection");
    Back();
    EXPECT_EQ(engine->prefs().GetString("GamePlay"), "NotGame");
    Frames(5);
    EXPECT_EQ(engine->scene().name(), "MainMenu");
}

TEST_F(GarageTest, BackKeyWithSettingsAndOfferBothOpenDoesNothing) {
    Open("Vehicle Selection");
    Click("SettingFunc");
    Click("WatchVideoFuncShow");
    Back();
    // Gives a scene change time to happen, so that the unchanged scene name below means something.
    Frames(5);
    EXPECT_TRUE(Active("SettingDialoge"));
    EXPECT_TRUE(Active("WatchVideo"));
    EXPECT_EQ(engine->scene().name(), "Vehicle Selection");
}

struct LevelsTest : FrontEndFixture {
    LevelSelection& screen() { return *LevelSelection::instance(); }
    // Tells whether the pulse runs on a widget. The component is dereferenced unchecked, so the
    // named object must carry a BubbleFast.
    bool Pulsing(const std::string& n) {
        return Find(n)->GetComponent<uieffects::BubbleFast>()->enabled();
    }
};

TEST_F(LevelsTest, FirstStartUnlocksLevelOneOnly) {
    // The level values are static and outlive a scene, so a leftover 7 shows that opening the
    // screen resets them.
    LevelInfo::radius = 7;
    Open("Level Selection");
    EXPECT_EQ(engine->prefs().GetInt("UnlockedLevel"), 1);
    EXPECT_EQ(LevelInfo::radius, 0);
    EXPECT_TRUE(Active("LevelNo(1).Number"));
    EXPECT_FALSE(Active("LevelNo(1).Lock"));
    EXPECT_TRUE(Active("LevelNo(1).Marker"));
    EXPECT_TRUE(Pulsing("LevelNo(1)"));
    EXPECT_FALSE(Active("LevelNo(2).Number"));
    // Play stays disabled until a level is picked, even though level 1 is already marked.
    EXPECT_FALSE(Interactable("Playbtn"));
    EXPECT_FALSE(Interactable("LeftFun"));
}

TEST_F(LevelsTest, ASavedLevelBelowOneReadsAsOne) {
    Open("Level Selection", [](SavedPrefs& p) { p.SetInt("UnlockedLevel", -4); });
    // The corrected value is written back to the prefs, not just used for display.
    EXPECT_EQ(engine->prefs().GetInt("UnlockedLevel"), 1);
    EXPECT_TRUE(Active("LevelNo(1).Number"));
    EXPECT_FALSE(Active("LevelNo(1).Lock"));
}

TEST_F(LevelsTest, ALockedLevelOpensTheDialogAndChangesNothing) {
    LevelInfo::UseBuiltIn(1);
    Open("Level Selection", [](SavedPrefs& p) { p.SetInt("Level", 1); });
    // With no saved progress only level 1 is open, so level 4 is locked. The press must leave the
    // saved level and the marker on 1.
    Click("LevelNo(4)");
    EXPECT_TRUE(Active("LockDialoge"));
    EXPECT_TRUE(screen().IsLocked);
    EXPECT_EQ(engine->prefs().GetInt("Level"), 1);
    EXPECT_FALSE(Interactable("Playbtn"));
    EXPECT_TRUE(Active("LevelNo(1).Marker"));
    Back();  // closes the lock dialog first
    EXPECT_FALSE(Active("LockDialoge"));
    EXPECT_FALSE(screen().IsLocked);
}

TEST_F(LevelsTest, PickingMovesTheMarkerSetsTheLevelAndTypesTheMission) {
    Open("Level Selection", [](SavedPrefs& p) { p.SetInt("UnlockedLevel", 5); });
    // The marker starts on the highest unlocked level.
    EXPECT_TRUE(Active("LevelNo(5).Marker"));
    Click("LevelNo(3)");
    EXPECT_FALSE(Active("LevelNo(5).Marker"));
    EXPECT_FALSE(Pulsing("LevelNo(5)"));
    EXPECT_TRUE(Active("LevelNo(3).Marker"));
    EXPECT_TRUE(Interactable("Playbtn"));
    EXPECT_TRUE(Pulsing("Playbtn"));
    // A pick loads the level's values into the static fields and saves its number in the same
    // press.
    EXPECT_EQ(LevelInfo::currentlevel, 3);
    EXPECT_EQ(LevelInfo::radius, 5);
    EXPECT_FLOAT_EQ(LevelInfo::dangerZoneTime, 3.0f);
    EXPECT_EQ(LevelInfo::tornadoSpeed, 8);
    EXPECT_EQ(engine->prefs().GetInt("Level"), 3);
    EXPECT_TRUE(engine->log().Contains("Level Loaded"));
    Frames(20);  // 0.33 s: not started yet
    EXPECT_EQ(TextOf("MissionDescription"), "PICK A LEVEL");
    Frames(10);
    // Thirty frames, half a second, after the pick the text is still being typed.
    EXPECT_LT(TextOf("MissionDescription").size(), 20u);
    Click("LevelNo(5)");  // a second pick while the first still types
    Frames(200);
    // The second pick must replace the typing in progress; two writers at once would mix the
    // texts.
    EXPECT_EQ(TextOf("MissionDescription"), "HUNT DOWN TORNADO AND STAY FOR 12 SECS IN DANGERZONE");
}

TEST_F(LevelsTest, ChapterButtonsAtTheEnds) {
    Open("Level Selection");
    EXPECT_EQ(screen().page(), 0);
    Click("RightFun");
    EXPECT_TRUE(Interactable("LeftFun"));
    Click("RightFun");
    // page() counts from 0 while the chapter objects count from 1, so page 2 shows Chapter3. It
    // changes with the press, before the slide ends.
    EXPECT_EQ(screen().page(), 2);
    EXPECT_FALSE(Interactable("RightFun"));
    Frames(40);
    EXPECT_NEAR(Find("Chapter3")->transform().localPosition.x, 0.0f, 1.0f);
    // Two pages on, Chapter1 lies 2000 units to the left, or 1000 for each page.
    EXPECT_NEAR(Find("Chapter1")->transform().localPosition.x, -2000.0f, 1.0f);
    Click("LeftFun");
    Click("LeftFun");
    EXPECT_EQ(screen().page(), 0);
    EXPECT_FALSE(Interactable("LeftFun"));
    EXPECT_TRUE(Interactable("RightFun"));
}

TEST_F(LevelsTest, BackKeyClosesTheOfferThenTheLockThenGoesToTheGarage) {
    Open("Level Selection");
    Click("LevelNo(9)");
    Click("WatchVideoFuncShow");
    Back();
    EXPECT_FALSE(Active("WatchVideo"));
    EXPECT_TRUE(Active("LockDialoge"));
    Back();
    EXPECT_FALSE(Active("LockDialoge"));
    Back();
    EXPECT_EQ(engine->prefs().GetString("GamePlay"), "NotGame");
    EXPECT_TRUE(Active("Loading"));
    Frames(5);
    EXPECT_EQ(engine->scene().name(), "Vehicle Selection");
}

TEST_F(LevelsTest, AllUnlockedAfterTheLastLevel) {
    // 26 is one past the last level, so the marker has to stop at 25 instead of looking for a
    // level 26.
    Open("Level Selection", [](SavedPrefs& p) { p.SetInt("UnlockedLevel", 26); });
    EXPECT_TRUE(Active("LevelNo(25).Number"));
    EXPECT_TRUE(Active("LevelNo(25).Marker"));
}

}  // namespace
}  // namespace gf::test
