#pragma once

#include <optional>

namespace gf {
class Engine;
class GameObject;
}  // namespace gf

namespace gf::app {

// Drives the player's vehicle around the tornado at a chosen distance from its centre, for
// scenario scripts and the autoplay mode. Call Drive() before every frame.
class TornadoAutopilot {
  public:
    explicit TornadoAutopilot(Engine& engine) : engine_(engine) {}

    // Keep about `distance` units from the tornado; without one, the middle of the ring between
    // the core and the edge of the danger zone.
    void Follow(std::optional<float> distance);
    void Stop();
    bool active() const { return active_; }
    // The distance aimed at now (the default ring middle when none was given).
    float TargetDistance() const;
    void Drive();

  private:
    Engine& engine_;
    bool active_ = false;
    std::optional<float> distance_;
    double stuckSince_ = -1.0;
    double reverseUntil_ = -1.0;
};

// Distance between the tornado's centre and the player's vehicle on the ground plane, or -1.
float GroundDistanceToTornado(Engine& engine);

}  // namespace gf::app
