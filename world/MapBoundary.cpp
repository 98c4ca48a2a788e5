/*
 * Rings the square with box colliders and lines them with overlapping bank pieces from the kit.
 * The walls sit at fixed heights, while each bank piece stands on the ground at its own spot.
 */
#include "world/MapBoundary.h"

#include "core/Scene.h"
#include "physics/Collider.h"
#include "world/SceneryKit.h"

namespace gf::world {

void MapBoundary::Build(Scene& scene, SceneryKit& kit, float half) {
    // Half a thickness out, so the inner face lies exactly at `half`: for 200 the centre is at
    // 206.
    const float outer = half + kWallThickness * 0.5f;
    // Long enough to close the corners: for 200 it is 424, reaching the outer faces at 212.
    const float span = 2.0f * half + 2.0f * kWallThickness;
    struct Side {
        glm::vec2 centre;
        glm::vec2 size;  // x, z
    };
    const Side sides[] = {{{0, outer}, {span, kWallThickness}},
                          {{0, -outer}, {span, kWallThickness}},
                          {{outer, 0}, {kWallThickness, span}},
                          {{-outer, 0}, {kWallThickness, span}}};
    for (const Side& s : sides) {
        GameObject& wall = scene.CreateObject("MapEdge");
        // Spans heights -30 to 90, so low ground leaves no gap beneath.
        wall.transform().localPosition = {s.centre.x, kWallHeight * 0.5f - 30.0f, s.centre.y};
        wall.AddComponent<BoxCollider>().size = {s.size.x, kWallHeight, s.size.y};
    }
    // The bank stands just inside the walls, so the vehicle meets what it sees.
    constexpr float kStep = 14.0f;
    const float line = half + 3.0f;
    for (float t = -half; t <= half; t += kStep) {
        kit.Bank({t, line}, kStep, 0.0f);
        kit.Bank({t, -line}, kStep, 0.0f);
        // A quarter turn lays the piece's length along z for these two sides.
        kit.Bank({line, t}, kStep, 1.5708f);
        kit.Bank({-line, t}, kStep, 1.5708f);
    }
}

}  // namespace gf::world
