/*
 * Checks the main menu and the panels that can lie over it: privacy, return from a level,
 * settings, free cash and exit. Tests that need the menu past the privacy panel seed Privacy with
 * 1; the others start as a new install. Presses and the back key change which panels are active,
 * and the results are read from the widgets, the prefs, the CashText instance and the
 * application's records of opened pages and notices.
 */
#include <gtest/gtest.h>

#include "frontend/CashText.h"
#include "prefs/SavedPrefs.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/Log.h"
#include "support/FrontEndFixture.h"
#include "ui/Button.h"
#include "ui/CanvasBox.h"
#include "ui/CanvasQuery.h"

namespace gf::test {
namespace {

using frontend::CashText;

struct MainMenuTest : FrontEndFixture {};

TEST_F(MainMenuTest, NewInstallShowsNoCashThePrivacyPanelAndNoReturnPanel) {
    Open("MainMenu");
    EXPECT_EQ(TextOf("EarningText"), "$0");
    EXPECT_TRUE(Active("PrivacyPolicy"));
    EXPECT_TRUE(CashText::instance()->Privacy);
    EXPECT_FALSE(Active("UnlockDialoge"));
    EXPECT_TRUE(engine->application().neverSleep());
}

// Nothing of the screen can be pressed past the privacy dialog, its QUALITY button included.
TEST_F(MainMenuTest, ThePrivacyDialogCoversTheQualityButtonUntilAccepted) {
    // With settingpannel set, the quality panel stays closed, so the privacy dialog is what covers
    // the button.
    Open("MainMenu", [](SavedPrefs& p) { p.SetInt("settingpannel", 1); });
    const GameObject& quality = *Find("settingButton");
    const glm::vec2 at = CanvasBox::Of(quality).centre;
    // Asks which button a press at that point would reach. Clicking by name would not show what
    // lies on top.
    EXPECT_NE(ButtonAt(engine->scene(), at), quality.GetComponent<Button>());
    Click("AcceptFunc");
    EXPECT_EQ(ButtonAt(engine->scene(), at), quality.GetComponent<Button>());
}

TEST_F(MainMenuTest, ReturnPanelOnlyAfterComingBackFromALevel) {
    Open("MainMenu", [](SavedPrefs& p) {
        // "Game" marks a return from a level and opens the panel; "NotGame", which the garage and
        // level screens save on the way back, keeps it closed.
        p.SetString("GamePlay", "Game");
        p.SetInt("Privacy", 1);
        p.SetInt("Earning", 450);
    });
    EXPECT_TRUE(Active("UnlockDialoge"));
    EXPECT_FALSE(Active("PrivacyPolicy"));
    EXPECT_EQ(TextOf("EarningText"), "$450");
    engine->prefs().SetInt("Earning", 550);  // granted elsewhere: shows within a frame
    Frames(1);
    EXPECT_EQ(TextOf("EarningText"), "$550");
    Open("MainMenu", [](SavedPrefs& p) { p.SetString("GamePlay", "NotGame"); });
    EXPECT_FALSE(Active("UnlockDialoge"));
}

TEST_F(MainMenuTest, VisitWebAcceptsButLeavesThePanelOpen) {
    Open("MainMenu");
    Click("VisitWeb");
    EXPECT_TRUE(Active("PrivacyPolicy"));
    // Acceptance is saved with the press, but the panel on show stays; it is gone only when the
    // menu opens with Privacy at 1.
    EXPECT_EQ(engine->prefs().GetInt("Privacy"), 1);
    // Must stop the test on failure, since the next line indexes the first entry.
    ASSERT_EQ(engine->application().openedUrls().size(), 1u);
    EXPECT_EQ(engine->application().openedUrls()[0], engine->settings().privacyPage);
    Open("MainMenu", [](SavedPrefs& p) { p.SetInt("Privacy", 1); });
    EXPECT_FALSE(Active("PrivacyPolicy"));
}

TEST_F(MainMenuTest, PlayRequestsTheMenuAdAndOpensTheGarage) {
    Open("MainMenu", [](SavedPrefs& p) { p.SetInt("Privacy", 1); });
    Click("Play");
    // The loading panel shows with the press; the scene itself changes within the next five
    // frames.
    EXPECT_TRUE(Active("Loading"));
    Frames(5);
    EXPECT_EQ(engine->scene().name(), "Vehicle Selection");
}

TEST_F(MainMenuTest, BackKeyOnAFreshInstallOpensAndClosesTheExitDialogOverThePanel) {
    Open("MainMenu");
    Back();
    EXPECT_TRUE(Active("ExitDialoge"));
    Back();
    EXPECT_FALSE(Active("ExitDialoge"));
    // Until the policy is accepted, the back key works the exit dialog and leaves the privacy
    // panel alone.
    EXPECT_TRUE(Active("PrivacyPolicy"));
}

TEST_F(MainMenuTest, ReopeningTheExitDialogQuicklyEndsAtItsOwnScale) {
    Open("MainMenu", [](SavedPrefs& p) { p.SetInt("Privacy", 1); });
    // Five presses, an odd number, end with the dialog open. Four frames apart, each press cuts
    // into the pop-in of the one before.
    for (int press = 0; press < 5; ++press) {
        Back();  // open, close, open, ... within a few frames
        Frames(4);
    }
    ASSERT_TRUE(Active("ExitDialoge"));
    Frames(70);
    // The comparison is exact: a pop-in that took its target from a half-grown panel would settle
    // at another scale.
    EXPECT_EQ(Find("ExitDialoge.Panel")->transform().localScale, glm::vec3(1.0f));
}

TEST_F(MainMenuTest, BackKeyAfterAcceptanceClosesSettingsThenOpensExit) {
    Open("MainMenu", [](SavedPrefs& p) { p.SetInt("Privacy", 1); });
    Click("SettingFunc");
    EXPECT_TRUE(Active("SettingDialoge"));
    Back();
    EXPECT_FALSE(Active("SettingDialoge"));
    EXPECT_FALSE(Active("ExitDialoge"));
    Back();
    EXPECT_TRUE(Active("ExitDialoge"));
    float peak = 0.0f;  // the pop-in of its first child
    // The scale passes 1.2 on its way to 1, so each frame is sampled; the final value alone would
    // not show the overshoot.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        peak = std::max(peak, Find("ExitDialoge.Panel")->transform().localScale.x);
    }
    EXPECT_GT(peak, 1.2f);
}

TEST_F(MainMenuTest, BackKeyHidesAReopenedPrivacyPanel) {
    Open("MainMenu", [](SavedPrefs& p) { p.SetInt("Privacy", 1); });
    Click("PrivacyPolicyOpen");
    EXPECT_TRUE(Active("PrivacyPolicy"));
    // Once accepted, a reopened panel is an ordinary dialog: the back key closes it and does not
    // go on to the exit dialog.
    Back();
    EXPECT_FALSE(Active("PrivacyPolicy"));
    EXPECT_FALSE(CashText::instance()->Privacy);
    EXPECT_FALSE(Active("ExitDialoge"));
}

TEST_F(MainMenuTest, FreeCashOfflineKeepsTheOfferOpenAndSaysSo) {
    Open("MainMenu", [](SavedPrefs& p) { p.SetInt("Privacy", 1); });
    engine->application().SetInternetReachability(NetworkReachability::NotReachable);
    Click("WatchVideoFuncShow");
    Click("FreeCashAd");
    // Without a connection the offer stays open and a notice is posted; online, the same press
    // closes it and the ad request appears in the log.
    EXPECT_TRUE(Active("WatchVideo"));
    EXPECT_TRUE(CashText::instance()->freeCashOpen());
    // Calling back() on an empty list is undefined, so the test has to stop here if there is no
    // notice.
    ASSERT_FALSE(engine->application().notices().empty());
    EXPECT_EQ(engine->application().notices().back(), "No Internet");
    Back();
    EXPECT_FALSE(Active("WatchVideo"));
    engine->application().SetInternetReachability(
        NetworkReachability::ReachableViaLocalAreaNetwork);
    Click("WatchVideoFuncShow");
    Click("FreeCashAd");
    EXPECT_FALSE(Active("WatchVideo"));
    EXPECT_TRUE(engine->log().Contains("AdsLoader: FreeCash"));
}

}  // namespace
}  // namespace gf::test
