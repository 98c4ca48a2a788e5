/*
 * Sends analytics events stamped with the play time this component has added up. LateUpdate
 * advances the total, T() turns it into text, event_texts builds the message and LogEvent passes
 * it to the analytics service. Reminders take a separate path to the notification service and use
 * the system clock instead.
 */
#include "monetisation/UAnalytical.h"

#include <chrono>

#include "engine/Engine.h"
#include "monetisation/EventTexts.h"
#include "monetisation/TimeText.h"
#include "services/Analytics.h"
#include "services/FrameClock.h"

namespace gf::monetisation {

void UAnalytical::Awake() {
    engine().analytics().StandardEvent("game_start");
}

void UAnalytical::LateUpdate() {
    // Adds up frame times, so the stamps show time counted by this component, not the time of day.
    TotalGamePlayTime += static_cast<float>(engine().time().deltaTime());
}

void UAnalytical::LogEvent(const std::string& Message) {
    engine().analytics().CustomEvent(Message);
}

std::string UAnalytical::ConvertToTime(float Seconds) const {
    // The namespace must be spelled out: the plain name would find this member first and call
    // itself without end.
    return monetisation::ConvertToTime(Seconds);
}

void UAnalytical::GameQuitLogEvent() {
    LogEvent(event_texts::GameQuit(T()));
}
void UAnalytical::OpenGarageEventLog() {
    LogEvent(event_texts::GarageOpened(T()));
}
void UAnalytical::OpenShopEventLog() {
    LogEvent(event_texts::ShopOpened(T()));
}
void UAnalytical::MissionOrLevelStartedEventLog(int MissionNumber) {
    LogEvent(event_texts::MissionStarted(MissionNumber, T()));
}
// The result and purchase events carry no clock, unlike the other event methods here.
void UAnalytical::MissionResultEventLog(int LevelScore, bool IsMissionSuccessful) {
    LogEvent(event_texts::MissionResult(LevelScore, IsMissionSuccessful));
}
void UAnalytical::ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice) {
    LogEvent(event_texts::ItemPurchased(ItemName, ItemPrice));
}
void UAnalytical::PauseEventLog() {
    LogEvent(event_texts::GamePaused(T()));
}
void UAnalytical::BackToMenuFromPauseEventLog() {
    LogEvent(event_texts::BackToMenuFromPause(T()));
}
void UAnalytical::BackToMenuFromMissionResultEventLog() {
    LogEvent(event_texts::BackToMenuFromMission(T()));
}
void UAnalytical::NextFromMissionResultEventLog() {
    LogEvent(event_texts::NextMission(T()));
}

void UAnalytical::SendSimpleNotification(const std::string& Title, const std::string& Message,
                                         double TimeInterval) {
    // The due time is in seconds since the system clock's epoch, while the interval is in minutes:
    // 2.5 adds 150 seconds.
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    engine().notifications().Schedule(
        {"Notification_1", Title, Message, now + TimeInterval * 60.0});
}

}  // namespace gf::monetisation
