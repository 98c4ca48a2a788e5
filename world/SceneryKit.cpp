/*
 * Turns a spot on the map and a size into coloured shapes, soft shadows and box colliders. The
 * landmark methods sample the ground height, then go through Piece and Shadow, which append to the
 * shared batch, and Solid, which creates an object in the scene. Fence rails and wires are
 * appended directly because they need a pitch that Piece does not offer. Colours come mostly from
 * the chapter's look, whose type also picks the shapes in Tuft and Bank. A yaw turns local x to
 * (cos, -sin) and local z to (sin, cos) in map x and z, which the side offsets rely on.
 */
#include "world/SceneryKit.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "core/Scene.h"
#include "physics/Collider.h"
#include "physics/Terrain.h"
#include "view/SceneryBatch.h"

namespace gf::world {

namespace {

// Scales the colour and leaves alpha alone. Factors above 1 brighten, and the result is not
// clamped.
glm::vec4 Shade(glm::vec4 c, float k) {
    return {glm::vec3(c) * k, c.w};
}

}  // namespace

// Scene, batch and ground are held by reference or pointer and must outlive the kit; the look is
// copied, so later changes to the caller's have no effect.
SceneryKit::SceneryKit(Scene& scene, SceneryBatch& batch, const TerrainData* ground,
                       const ChapterLook& look)
    : scene_(scene), batch_(batch), ground_(ground), look_(look) {}

// Without terrain the ground is flat at height 0.
float SceneryKit::GroundAt(glm::vec2 at) const {
    return ground_ ? ground_->HeightAt(at.x, at.y) : 0.0f;
}

void SceneryKit::Piece(Primitive shape, glm::vec3 centre, glm::vec3 size, float yaw,
                       glm::vec4 colour, float tilt) {
    // The matrices apply in reverse: size first, along the shape's own axes, then tilt about local
    // z, then yaw, then the move. Scaling any later would skew a tilted piece.
    glm::mat4 m = glm::translate(glm::mat4(1), centre);
    m = glm::rotate(m, yaw, glm::vec3(0, 1, 0));
    if (tilt != 0.0f) m = glm::rotate(m, tilt, glm::vec3(0, 0, 1));
    m = glm::scale(m, size);
    batch_.pieces.push_back({shape, m, colour});
}

// The box takes the yaw but no tilt, so it stays upright under a leaning shape.
void SceneryKit::Solid(const std::string& name, glm::vec3 centre, glm::vec3 size, float yaw) {
    // Prefixed: the gameplay scene's pooled rocks are "Rock" already.
    GameObject& o = scene_.CreateObject("Scenery." + name);
    o.transform().localPosition = centre;
    o.transform().localRotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    o.AddComponent<BoxCollider>().size = size;
}

void SceneryKit::Shadow(glm::vec2 at, float radius) {
    batch_.shadows.push_back({at, radius});
}

// Proportions are fractions of the height. For 10 units the trunk reaches 3, the lower cone spans
// 1.75 to 7.25 and the upper 5.25 to 9.75, overlapping so no gap shows.
void SceneryKit::Pine(glm::vec2 at, float h) {
    const float y = GroundAt(at);
    Piece(Primitive::Cylinder, {at.x, y + h * 0.15f, at.y}, {h * 0.08f, h * 0.3f, h * 0.08f}, 0,
          look_.trunk);
    Piece(Primitive::Cone, {at.x, y + h * 0.45f, at.y}, {h * 0.5f, h * 0.55f, h * 0.5f}, 0,
          look_.foliage);
    Piece(Primitive::Cone, {at.x, y + h * 0.75f, at.y}, {h * 0.34f, h * 0.45f, h * 0.34f}, 0,
          look_.foliageTip);
    // Little wider than the trunk, so the branches do not block anything.
    Solid("Tree", {at.x, y + h * 0.3f, at.y}, {h * 0.1f, h * 0.6f, h * 0.1f}, 0);
    // Shadows of upright landmarks are mostly shifted towards +x and -z, as if from one light;
    // keep new ones consistent.
    Shadow(at + glm::vec2(h * 0.12f, -h * 0.12f), h * 0.32f);
}

void SceneryKit::RoundTree(glm::vec2 at, float h) {
    const float y = GroundAt(at);
    Piece(Primitive::Cylinder, {at.x, y + h * 0.25f, at.y}, {h * 0.1f, h * 0.5f, h * 0.1f}, 0,
          look_.trunk);
    Piece(Primitive::Sphere, {at.x, y + h * 0.68f, at.y}, {h * 0.62f, h * 0.55f, h * 0.62f}, 0,
          look_.foliage);
    // A smaller, off-centre sphere breaks up the round crown and brings the top to the full
    // height.
    Piece(Primitive::Sphere, {at.x + h * 0.12f, y + h * 0.85f, at.y - h * 0.08f},
          {h * 0.36f, h * 0.3f, h * 0.36f}, 0, look_.foliageTip);
    Solid("Tree", {at.x, y + h * 0.3f, at.y}, {h * 0.12f, h * 0.6f, h * 0.12f}, 0);
    Shadow(at + glm::vec2(h * 0.15f, -h * 0.15f), h * 0.38f);
}

void SceneryKit::Cactus(glm::vec2 at, float h, float yaw) {
    const float y = GroundAt(at);
    const float w = h * 0.16f;
    Piece(Primitive::Cylinder, {at.x, y + h * 0.5f, at.y}, {w, h, w}, yaw, look_.foliage);
    // Local x after the yaw, so the arms stay in line with their turned joints.
    const glm::vec2 side(std::cos(yaw), -std::sin(yaw));
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec2 arm = at + side * (s * h * 0.2f);
        // The two arms leave the column at different heights, 0.45 and 0.6 of the total.
        const float armY = y + h * (s > 0 ? 0.45f : 0.6f);
        Piece(Primitive::Cylinder, {arm.x, armY + h * 0.15f, arm.y},
              {w * 0.75f, h * 0.35f, w * 0.75f}, yaw, look_.foliageTip);
        // Centred halfway out and 0.22 of the height long, so it bridges the column's axis and the
        // arm at 0.2.
        const glm::vec2 joint = at + side * (s * h * 0.1f);
        Piece(Primitive::Box, {joint.x, armY, joint.y}, {h * 0.22f, w * 0.6f, w * 0.6f}, yaw,
              look_.foliage);
    }
    // Covers the column alone; the arms are not solid.
    Solid("Cactus", {at.x, y + h * 0.5f, at.y}, {w, h, w}, yaw);
    Shadow(at + glm::vec2(h * 0.1f, -h * 0.1f), h * 0.25f);
}

// No collider is made, so this tree does not stop a vehicle.
void SceneryKit::DeadTree(glm::vec2 at, float h, float yaw) {
    const float y = GroundAt(at);
    Piece(Primitive::Cylinder, {at.x, y + h * 0.4f, at.y}, {h * 0.07f, h * 0.8f, h * 0.07f}, yaw,
          look_.trunk);
    // Both boughs share a centre and tilt about 34 degrees either way, crossing near the trunk's
    // top.
    for (float s : {-1.0f, 1.0f})
        Piece(Primitive::Cylinder, {at.x, y + h * 0.75f, at.y}, {h * 0.04f, h * 0.45f, h * 0.04f},
              yaw, Shade(look_.trunk, 0.9f), s * 0.6f);
    Shadow(at, h * 0.2f);
}

void SceneryKit::Rock(glm::vec2 at, float size, float yaw) {
    const float y = GroundAt(at);
    // Leaning, so the coarse facets' upright band and peak never stand like a hut's walls and
    // roof; the lean follows the turn, which the seed already gave.
    const float lean = 0.3f + 0.12f * std::sin(yaw * 3.0f);
    Piece(Primitive::Sphere, {at.x, y + size * 0.2f, at.y}, {size * 1.3f, size * 0.85f, size}, yaw,
          look_.rock, lean);
    // The second lump leans the other way and 1.4 times as far. Its offset is along the map's axes
    // and does not turn with the yaw.
    Piece(Primitive::Sphere, {at.x + size * 0.3f, y + size * 0.45f, at.y + size * 0.1f},
          {size * 0.7f, size * 0.5f, size * 0.6f}, yaw + 0.7f, Shade(look_.rock, 1.12f),
          -lean * 1.4f);
    // Somewhat smaller than the main lump in each dimension, so the box's corners stick out less
    // past the rounded shape.
    Solid("Rock", {at.x, y + size * 0.25f, at.y}, {size * 1.1f, size * 0.7f, size * 0.8f}, yaw);
    Shadow(at + glm::vec2(size * 0.2f, -size * 0.2f), size * 0.9f);
}

void SceneryKit::Barn(glm::vec2 at, float yaw) {
    // The height is sampled at the centre alone; sinking the barn half a unit hides small gaps
    // where the ground falls away.
    const float y = GroundAt(at) - 0.5f;
    const glm::vec3 size{12.0f, 7.0f, 18.0f};
    Piece(Primitive::Box, {at.x, y + size.y * 0.5f, at.y}, size, yaw, look_.barnWalls);
    // A ridged roof: two slabs leaning on each other.
    const glm::vec2 across(std::cos(yaw), -std::sin(yaw));
    // The minus sign on the tilt lowers each slab's outer edge. That edge ends about 5.9 out and
    // 6.9 up, close to the wall's top corner at 6 and 7, and the inner edges just overlap at the
    // ridge.
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec2 p = at + across * (s * size.x * 0.24f);
        Piece(Primitive::Box, {p.x, y + size.y + 1.6f, p.y}, {size.x * 0.58f, 0.5f, size.z + 1.0f},
              yaw, look_.barnRoof, -s * 0.5f);
    }
    const glm::vec2 along(std::sin(yaw), std::cos(yaw));
    // Set 0.05 beyond the end wall so the door's face stands proud of it and does not flicker
    // against it.
    const glm::vec2 door = at + along * (size.z * 0.5f + 0.05f);
    Piece(Primitive::Box, {door.x, y + 2.6f, door.y}, {4.5f, 5.0f, 0.2f}, yaw,
          Shade(look_.wood, 0.8f));
    Solid("Barn", {at.x, y + size.y * 0.5f, at.y}, size, yaw);
    Shadow(at + glm::vec2(2.5f, -2.5f), 13.0f);
}

void SceneryKit::Bale(glm::vec2 at, float yaw) {
    const float y = GroundAt(at);
    // A quarter turn of tilt lays the cylinder on its side, and a centre at 0.8, half its 1.6
    // width, rests it on the ground.
    Piece(Primitive::Cylinder, {at.x, y + 0.8f, at.y}, {1.6f, 1.5f, 1.6f}, yaw,
          {0.82f, 0.7f, 0.36f, 1}, 1.5708f);
    Shadow(at, 1.4f);
}

void SceneryKit::Fence(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    if (length < 1.0f) return;
    const float yaw = std::atan2(d.x, d.y);
    // Counts the gaps, not the posts: 30 units give 8 gaps of 3.75 and 9 posts. It is at least 1,
    // so the divisions below hold.
    const int posts = static_cast<int>(length / 4.0f) + 1;
    for (int i = 0; i <= posts; ++i) {
        const glm::vec2 p = from + d * (static_cast<float>(i) / static_cast<float>(posts));
        Piece(Primitive::Box, {p.x, GroundAt(p) + 0.7f, p.y}, {0.2f, 1.5f, 0.2f}, yaw, look_.wood);
    }
    for (int i = 0; i < posts; ++i) {
        const glm::vec2 a = from + d * (static_cast<float>(i) / static_cast<float>(posts));
        const glm::vec2 b = from + d * (static_cast<float>(i + 1) / static_cast<float>(posts));
        const glm::vec2 m = (a + b) * 0.5f;
        const float ya = GroundAt(a), yb = GroundAt(b);
        // Each gap gets its own slope, so the rails follow the terrain from post to post.
        const float pitch = std::atan2(yb - ya, glm::length(b - a));
        for (float h : {0.55f, 1.15f}) {
            glm::mat4 rail = glm::translate(glm::mat4(1), {m.x, (ya + yb) * 0.5f + h, m.y});
            rail = glm::rotate(rail, yaw, glm::vec3(0, 1, 0));
            // Negative because a positive turn about x would lower the +z end, which is the one at
            // `b`.
            rail = glm::rotate(rail, -pitch, glm::vec3(1, 0, 0));
            // The extra 0.2 makes neighbouring rails overlap at the posts.
            rail = glm::scale(rail, {0.08f, 0.14f, glm::length(b - a) + 0.2f});
            batch_.pieces.push_back({Primitive::Box, rail, Shade(look_.wood, 1.1f)});
        }
    }
}

void SceneryKit::PowerLine(glm::vec2 from, glm::vec2 to, float spacing) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    // Rounded down, so gaps are not shorter than `spacing` unless the whole line is: 100 units at
    // 42 give 2 gaps of 50. The minimum of 1 keeps a short line from dividing by zero.
    const int poles = std::max(1, static_cast<int>(length / spacing));
    const float yaw = std::atan2(d.x, d.y);
    const glm::vec2 across(std::cos(yaw), -std::sin(yaw));
    constexpr float kHeight = 10.0f;
    // The previous pole's two wire ends, read from the second pole on.
    glm::vec3 lastTop[2];
    for (int i = 0; i <= poles; ++i) {
        const glm::vec2 p = from + d * (static_cast<float>(i) / static_cast<float>(poles));
        const float y = GroundAt(p);
        Piece(Primitive::Cylinder, {p.x, y + kHeight * 0.5f, p.y}, {0.35f, kHeight, 0.35f}, 0,
              look_.wood);
        Piece(Primitive::Box, {p.x, y + kHeight - 0.8f, p.y}, {3.2f, 0.25f, 0.25f}, yaw,
              Shade(look_.wood, 0.85f));
        Solid("PowerPole", {p.x, y + kHeight * 0.5f, p.y}, {0.4f, kHeight, 0.4f}, 0);
        Shadow(p + glm::vec2(1.5f, -1.5f), 1.6f);
        for (int w = 0; w < 2; ++w) {
            const glm::vec2 end = p + across * (w == 0 ? -1.4f : 1.4f);
            const glm::vec3 top{end.x, y + kHeight - 0.65f, end.y};
            if (i > 0) {
                // A wire is one straight box, hung 0.6 below the line between the arm ends.
                const glm::vec3 mid = (top + lastTop[w]) * 0.5f - glm::vec3(0, 0.6f, 0);
                const glm::vec3 span = top - lastTop[w];
                glm::mat4 wire = glm::translate(glm::mat4(1), mid);
                wire = glm::rotate(wire, std::atan2(span.x, span.z), glm::vec3(0, 1, 0));
                wire =
                    glm::rotate(wire, -std::atan2(span.y, glm::length(glm::vec2(span.x, span.z))),
                                glm::vec3(1, 0, 0));
                // Uses the full sloped length, so a wire still spans poles at different heights.
                wire = glm::scale(wire, {0.06f, 0.06f, glm::length(span)});
                batch_.pieces.push_back({Primitive::Box, wire, {0.12f, 0.12f, 0.14f, 1}});
            }
            lastTop[w] = top;
        }
    }
}

void SceneryKit::Tuft(glm::vec2 at, float size, float yaw) {
    const float y = GroundAt(at);
    switch (look_.type) {
        case ChapterLook::Type::Snow:
            Piece(Primitive::Cone, {at.x, y + size * 0.1f, at.y}, {size * 1.6f, size * 0.4f, size},
                  yaw, Shade(look_.bank, 0.9f));
            break;
        case ChapterLook::Type::Green:
            Piece(Primitive::Cone, {at.x, y + size * 0.3f, at.y}, {size, size * 0.8f, size}, yaw,
                  Shade(look_.foliage, 0.85f));
            break;
        case ChapterLook::Type::Desert:
            Piece(Primitive::Sphere, {at.x, y + size * 0.1f, at.y},
                  {size, size * 0.6f, size * 0.8f}, yaw, Shade(look_.rock, 0.9f));
            break;
    }
    // Marks the piece just added, so each case above has to add one; otherwise an earlier
    // landmark's piece would be marked, or an empty batch read.
    batch_.pieces.back().detail = true;
}

void SceneryKit::Bank(glm::vec2 at, float length, float yaw) {
    const float y = GroundAt(at);
    switch (look_.type) {
        case ChapterLook::Type::Snow:
            Piece(Primitive::Sphere, {at.x, y + 0.5f, at.y}, {length * 1.3f, 7.0f, 11.0f}, yaw,
                  look_.bank);
            break;
        case ChapterLook::Type::Green:
            Piece(Primitive::Box, {at.x, y + 1.6f, at.y}, {length * 1.05f, 3.6f, 3.0f}, yaw,
                  look_.bank);
            // A rounded, lighter top, centred on the hedge box's upper face at 3.4.
            Piece(Primitive::Sphere, {at.x, y + 3.4f, at.y}, {length * 1.1f, 1.8f, 3.2f}, yaw,
                  glm::vec4(glm::vec3(look_.bank) * 1.15f, 1));
            break;
        case ChapterLook::Type::Desert:
            Piece(Primitive::Sphere, {at.x, y + 1.0f, at.y}, {length * 1.25f, 11.0f, 9.0f}, yaw,
                  look_.bank);
            // A shorter block turned by a further 0.3 radians breaks up the smooth outline.
            Piece(Primitive::Box, {at.x, y + 5.0f, at.y}, {length * 0.6f, 5.0f, 5.0f}, yaw + 0.3f,
                  Shade(look_.bank, 0.85f));
            break;
    }
}

}  // namespace gf::world
