#pragma once

#include <string>

// The analytics event texts, in one place for the logger and the ad scheduler, which send the
// same events from their own clocks. `time` is a clock already written as text.
namespace gf::monetisation::event_texts {

std::string GameQuit(const std::string& time);
std::string GarageOpened(const std::string& time);
std::string ShopOpened(const std::string& time);
std::string MissionStarted(int missionNumber, const std::string& time);
// The scheduler's version: the mission number is not part of it.
std::string MissionStarted(const std::string& time);
std::string MissionResult(int levelScore, bool successful);
std::string ItemPurchased(const std::string& name, int price);
std::string GamePaused(const std::string& time);
std::string BackToMenuFromPause(const std::string& time);
std::string BackToMenuFromMission(const std::string& time);
std::string NextMission(const std::string& time);

}  // namespace gf::monetisation::event_texts
