/*
 * Keeps analytics events and scheduled notifications in memory in call order, and logs the events.
 */
#include "services/Analytics.h"

#include "services/Log.h"

namespace gf {

void Analytics::CustomEvent(const std::string& name) {
    events_.push_back(name);
    log_.Info("analytics: " + name);
}

void Analytics::StandardEvent(const std::string& name) {
    events_.push_back(name);
    log_.Info("analytics: " + name);
}

int LocalNotifications::Schedule(LocalNotification notification) {
    scheduled_.push_back(std::move(notification));
    // The size is read after the push, so the first notification gets 1.
    return static_cast<int>(scheduled_.size());
}

}  // namespace gf
