/*
 * Builds the analytics event texts by joining fixed labels with the caller's values. Times arrive
 * already formatted, and AdsLoader passes the finished text to its logger.
 */
#include "monetisation/EventTexts.h"

namespace gf::monetisation::event_texts {

std::string GameQuit(const std::string& time) {
    return "GameQuit_GameplayTime: " + time;
}
std::string GarageOpened(const std::string& time) {
    return "GarageOpened_GamePlayTime:" + time;
}
std::string ShopOpened(const std::string& time) {
    return "ShopOpened_GameTime:" + time;
}
std::string MissionStarted(int missionNumber, const std::string& time) {
    // Mission 3 at "00:01:05" gives "MissionStarted_MissionNumber:3_GameTime00:01:05".
    return "MissionStarted_MissionNumber:" + std::to_string(missionNumber) + "_GameTime" + time;
}
std::string MissionStarted(const std::string& time) {
    return "MissionStarted_GameTime" + time;
}
std::string MissionResult(int levelScore, bool successful) {
    // The prefix is the same for both outcomes and only the ending tells them apart: a failed
    // mission with score 250 gives "MissionComplete_Score:250Mission Status: Failed".
    return "MissionComplete_Score:" + std::to_string(levelScore) +
           "Mission Status:" + (successful ? " Successfull" : " Failed");
}
std::string ItemPurchased(const std::string& name, int price) {
    // The name goes in unchanged, so "Van" at 500 gives "ItemPurchased_Name:Van_ItemPrice:500".
    return "ItemPurchased_Name:" + name + "_ItemPrice:" + std::to_string(price);
}
std::string GamePaused(const std::string& time) {
    return "GamePaused_AtGameTime:" + time;
}
std::string BackToMenuFromPause(const std::string& time) {
    return "BackToMenuFromPause_GameTime:" + time;
}
std::string BackToMenuFromMission(const std::string& time) {
    return "BackToMenuFromMission_GameTime:" + time;
}
std::string NextMission(const std::string& time) {
    return "NextMissionFromGameOver_GameTime" + time;
}

}  // namespace gf::monetisation::event_texts
