#pragma once

namespace gf {

class ScenarioRunner;

// The expect-conditions that read the log, the ad networks, object scales and the fields
// components publish: log-count, no-log, banner, ads-shown, scale, field.
class ScenarioExpectations {
  public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace gf
