#pragma once

#include <string>
#include <vector>

namespace gf {

class Log;

// The analytics service: custom events named by their whole text, and standard events. Locally
// the events are kept (and logged) so tests and tools can read them.
class Analytics {
  public:
    explicit Analytics(Log& log) : log_(log) {}
    void CustomEvent(const std::string& name);
    void StandardEvent(const std::string& name);
    const std::vector<std::string>& events() const { return events_; }

  private:
    Log& log_;
    std::vector<std::string> events_;
};

// A scheduled local notification.
struct LocalNotification {
    std::string channel;
    std::string title;
    std::string text;
    double fireAtUnixSeconds = 0.0;
};

// The device's local notifications; locally a list of what was scheduled.
class LocalNotifications {
  public:
    int Schedule(LocalNotification notification);
    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }

  private:
    std::vector<LocalNotification> scheduled_;
};

}  // namespace gf
