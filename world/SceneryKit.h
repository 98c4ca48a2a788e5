#pragma once

#include <glm/glm.hpp>
#include <string>

#include "view/MeshRenderer.h"
#include "world/ChapterLook.h"

namespace gf {
class Scene;
class SceneryBatch;
class TerrainData;
}  // namespace gf

namespace gf::world {

// Puts scenery pieces into a batch, standing on the ground: each landmark is a few low-poly
// shapes with a soft shadow, and the solid ones get a collider object of their own.
class SceneryKit {
  public:
    SceneryKit(Scene& scene, SceneryBatch& batch, const TerrainData* ground,
               const ChapterLook& look);

    void Pine(glm::vec2 at, float height);
    void RoundTree(glm::vec2 at, float height);
    void Cactus(glm::vec2 at, float height, float yaw);
    void DeadTree(glm::vec2 at, float height, float yaw);
    void Rock(glm::vec2 at, float size, float yaw);
    void Barn(glm::vec2 at, float yaw);
    void Bale(glm::vec2 at, float yaw);
    // Posts and two rails from `from` to `to`.
    void Fence(glm::vec2 from, glm::vec2 to);
    // Poles every `spacing` units from `from` to `to`, wires between them.
    void PowerLine(glm::vec2 from, glm::vec2 to, float spacing);
    // A small lump on the ground (snow clod, grass tuft or pebble, by chapter) that shows speed.
    void Tuft(glm::vec2 at, float size, float yaw);
    // A lump of the map's edge (snow bank, hedge or rock wall, by chapter), no collider.
    void Bank(glm::vec2 at, float length, float yaw);

    float GroundAt(glm::vec2 at) const;

  private:
    void Piece(Primitive shape, glm::vec3 centre, glm::vec3 size, float yaw, glm::vec4 colour,
               float tilt = 0.0f);
    void Solid(const std::string& name, glm::vec3 centre, glm::vec3 size, float yaw);
    void Shadow(glm::vec2 at, float radius);

    Scene& scene_;
    SceneryBatch& batch_;
    const TerrainData* ground_;
    ChapterLook look_;
};

}  // namespace gf::world
