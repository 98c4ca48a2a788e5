#include "drivetrain/Inputs.h"

#include <algorithm>

#include "drivetrain/CarController.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "services/Application.h"

namespace gf::drivetrain {

void Inputs::Main(CarController& c) {
    gf::Engine& engine = c.engine_();
    Input& in = engine.input();
    if (engine.application().platform() == RuntimePlatform::Android) {
        xAxis = in.tilt().x;
        yAxis = in.tilt().y;
    } else {
        xAxis = in.GetAxis("Horizontal");
        yAxis = in.GetAxis("Vertical");
    }
    xAxis = std::clamp(xAxis, -1.0f, 1.0f);
    yAxis = std::clamp(yAxis, -1.0f, 1.0f);
    direction = yAxis > 0.0f ? 1 : yAxis < 0.0f ? -1 : 0;
    if (in.GetKey(Key::Q)) c.awd = !c.awd;
    if (in.GetKey(Key::E)) c.abs = !c.abs;
    if (in.GetKey(Key::Space)) {
        c.brake = true;
        c.brakeTorque = c.maxBrakeTorque;
    } else {
        c.brake = false;
        c.brakeTorque = 0.0f;
    }
}

}  // namespace gf::drivetrain
