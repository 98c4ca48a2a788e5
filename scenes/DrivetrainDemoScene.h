#pragma once

namespace gf {
class Scene;
}  // namespace gf

namespace gf::scenes {

// "Drivetrain Demo": the drivetrain kit's own demo — a truck with a turbocharger and a trailer
// and a coupe on open ground, the orbit camera, click-to-switch vehicles and the panel.
void BuildDrivetrainDemoScene(Scene& scene);

}  // namespace gf::scenes
