#pragma once

#include <string>

#include "core/Component.h"

namespace gf::monetisation {

// The analytics logger: the game-start event when created, its own game-time clock, one event
// per reported moment of play, the quit event when the app closes, and local reminders.
class UAnalytical : public Component {
  public:
    float TotalGamePlayTime = 0.0f;

    void GameQuitLogEvent();
    void OpenGarageEventLog();
    void OpenShopEventLog();
    void MissionOrLevelStartedEventLog(int MissionNumber);
    void MissionResultEventLog(int LevelScore, bool IsMissionSuccessful);
    void ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice);
    void PauseEventLog();
    void BackToMenuFromPauseEventLog();
    void BackToMenuFromMissionResultEventLog();
    void NextFromMissionResultEventLog();
    void LogEvent(const std::string& Message);
    std::string ConvertToTime(float Seconds) const;
    // Schedules a local notification `TimeInterval` minutes from now on channel "Notification_1".
    void SendSimpleNotification(const std::string& Title, const std::string& Message,
                                double TimeInterval);

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnApplicationQuit() override { GameQuitLogEvent(); }

  private:
    std::string T() const { return ConvertToTime(TotalGamePlayTime); }
};

}  // namespace gf::monetisation
