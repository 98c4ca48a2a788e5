#pragma once

namespace gf {

// Global settings of the vehicle package, shared by every vehicle in every scene.
struct VehicleSettings {
    bool useSteeringWheel = false;  // steer with the on-screen wheel ("SteeringWheel" axis)
    bool useAccelerometer = false;  // steer by tilting the device
};

}  // namespace gf
