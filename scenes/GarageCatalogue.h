#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gf::scenes {

// The garage's five vehicles in garage order (the order of VehicleTemplates): the price and the
// ratings out of 100 that both showrooms show.
struct GarageEntry {
    std::string_view name;
    int price, speed, acceleration, handling, grip;
};

inline constexpr std::array<GarageEntry, 5> kGarage = {{
    {"PICKUP", 0, 55, 50, 55, 55},
    {"RALLY", 1500, 65, 60, 80, 75},
    {"MUSCLE", 3000, 85, 80, 50, 50},
    {"JEEP", 5000, 50, 55, 70, 90},
    {"MONSTER", 8000, 70, 85, 60, 80},
}};

// One line for a vehicle's card: its name and its ratings.
inline std::string CardWords(const GarageEntry& e) {
    return std::string(e.name) + "    SPEED " + std::to_string(e.speed) + "   ACCEL " +
           std::to_string(e.acceleration) + "   HANDLING " + std::to_string(e.handling) +
           "   GRIP " + std::to_string(e.grip);
}

}  // namespace gf::scenes
