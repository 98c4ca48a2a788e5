#include "monetisation/UAnalytical.h"

#include <chrono>

#include "engine/Engine.h"
#include "monetisation/TimeText.h"

namespace gf::monetisation {

void UAnalytical::Awake() {
    engine().analytics().StandardEvent("game_start");
}

void UAnalytical::LateUpdate() {
    TotalGamePlayTime += static_cast<float>(engine().time().deltaTime());
}

void UAnalytical::LogEvent(const std::string& Message) {
    engine().analytics().CustomEvent(Message);
}

std::string UAnalytical::ConvertToTime(float Seconds) const {
    return monetisation::ConvertToTime(Seconds);
}

void UAnalytical::GameQuitLogEvent() {
    LogEvent("GameQuit_GameplayTime: " + T());
}
void UAnalytical::OpenGarageEventLog() {
    LogEvent("GarageOpened_GamePlayTime:" + T());
}
void UAnalytical::OpenShopEventLog() {
    LogEvent("ShopOpened_GameTime:" + T());
}
void UAnalytical::MissionOrLevelStartedEventLog(int MissionNumber) {
    LogEvent("MissionStarted_MissionNumber:" + std::to_string(MissionNumber) + "_GameTime" + T());
}
void UAnalytical::MissionResultEventLog(int LevelScore, bool IsMissionSuccessful) {
    LogEvent("MissionComplete_Score:" + std::to_string(LevelScore) +
             "Mission Status:" + (IsMissionSuccessful ? " Successfull" : " Failed"));
}
void UAnalytical::ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice) {
    LogEvent("ItemPurchased_Name:" + ItemName + "_ItemPrice:" + std::to_string(ItemPrice));
}
void UAnalytical::PauseEventLog() {
    LogEvent("GamePaused_AtGameTime:" + T());
}
void UAnalytical::BackToMenuFromPauseEventLog() {
    LogEvent("BackToMenuFromPause_GameTime:" + T());
}
void UAnalytical::BackToMenuFromMissionResultEventLog() {
    LogEvent("BackToMenuFromMission_GameTime:" + T());
}
void UAnalytical::NextFromMissionResultEventLog() {
    LogEvent("NextMissionFromGameOver_GameTime" + T());
}

void UAnalytical::SendSimpleNotification(const std::string& Title, const std::string& Message,
                                         double TimeInterval) {
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    engine().notifications().Schedule(
        {"Notification_1", Title, Message, now + TimeInterval * 60.0});
}

}  // namespace gf::monetisation
