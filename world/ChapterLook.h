#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "gameplay/GameManager.h"
#include "view/OutdoorLook.h"

namespace gf::world {

// What sets one chapter of levels apart: the environment type, the ground's shape and colours,
// the sky, the falling particles and the scenery's colours. Levels 1-10 are snow, 11-20 green
// farmland, 21-25 desert.
struct ChapterLook {
    using Type = gameplay::GameManager::EnviormentType;
    Type type = Type::Snow;
    std::uint32_t terrainSeed = 2024;
    float hillHeight = 14.0f;
    // Sky, fog, light and the ground's colours (snow's here).
    OutdoorLook outdoor{.sky = {0.7f, 0.77f, 0.86f},
                        .fogDensity = 1.0f / 520.0f,
                        .sun = {1.0f, 0.96f, 0.88f},
                        .ambient = {0.30f, 0.33f, 0.40f},
                        .groundLow = {0.86f, 0.89f, 0.95f},
                        .groundHigh = {0.96f, 0.97f, 1.0f},
                        .groundSlope = {0.6f, 0.65f, 0.75f},
                        .groundPatch = {0.76f, 0.8f, 0.88f}};
    // Falling particles that trail the vehicle.
    glm::vec4 fallColour{1, 1, 1, 0.9f};
    glm::vec3 fallDrift{0.4f, -2.0f, 0.2f};
    float fallSize = 0.12f;
    int fallCount = 400;
    // Scenery colours.
    glm::vec4 foliage{0.16f, 0.32f, 0.22f, 1};
    glm::vec4 foliageTip{0.92f, 0.95f, 1.0f, 1};  // snow on the trees, blossom, ...
    glm::vec4 trunk{0.33f, 0.23f, 0.16f, 1};
    glm::vec4 rock{0.45f, 0.46f, 0.5f, 1};
    glm::vec4 wood{0.45f, 0.33f, 0.22f, 1};
    glm::vec4 barnWalls{0.62f, 0.16f, 0.12f, 1};
    glm::vec4 barnRoof{0.85f, 0.88f, 0.94f, 1};
    glm::vec4 bank{0.93f, 0.95f, 1.0f, 1};  // the map's edge
    glm::vec4 dust{0.42f, 0.36f, 0.32f, 0.8f};
    glm::vec4 track{0.55f, 0.6f, 0.74f, 0.32f};  // tyre tracks
    // The tornado's bands are darkened by this where the sky is as pale as they are.
    float funnelShade = 1.0f;

    // Chapter of a level number (1-based; out-of-range numbers take the nearest chapter).
    static ChapterLook ForLevel(int level);
};

}  // namespace gf::world
