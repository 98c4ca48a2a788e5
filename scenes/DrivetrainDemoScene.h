#pragma once

#include <memory>

namespace gf {
class Engine;
class Scene;
}  // namespace gf

namespace gf::scenes {

// "Drivetrain Demo": the drivetrain kit's own demo — a truck with a turbocharger and a trailer
// and a coupe on open ground, the orbit camera, click-to-switch vehicles and the panel.
void BuildDrivetrainDemoScene(Scene& scene);

// An engine of its own (default settings, seed 1, desktop) with the demo scene loaded: for
// measuring the drivetrain and testing the demo.
std::unique_ptr<Engine> MakeDrivetrainDemoEngine();

}  // namespace gf::scenes
