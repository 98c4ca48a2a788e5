#include "scenes/TornadoVisual.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "engine/Engine.h"
#include "hazards/TornadoFunnel.h"
#include "hazards/TornadoHolder.h"
#include "services/QualitySettings.h"
#include "view/MeshBuilder.h"
#include "view/MeshRenderer.h"
#include "view/ParticleField.h"

namespace gf::scenes {

namespace {

constexpr float kHeight = 115.0f;  // ground to the storm cloud

// Radius of the funnel at a height: a narrow foot flaring out under the cloud.
float FunnelRadius(float y) {
    return 4.5f + 40.0f * std::pow(std::clamp(y / kHeight, 0.0f, 1.0f), 1.5f);
}

struct TornadoMeshes {
    std::vector<std::shared_ptr<const MeshData>> bands;  // from the ground up
    std::shared_ptr<const MeshData> core;
    std::shared_ptr<const MeshData> dust;   // thrown up around the foot: a skirt and puffs
    std::shared_ptr<const MeshData> cloud;  // the storm cloud: a deck and puffs around it
};

// Lumps on a ring around the axis, a little uneven in size and height.
void PuffRing(MeshBuilder& b, int count, float radius, float y, glm::vec3 size, int facets) {
    for (int i = 0; i < count; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        const float wobble = 0.8f + 0.4f * static_cast<float>((i * 7) % 5) / 4.0f;
        b.Ellipsoid({std::cos(a) * radius, y + wobble, std::sin(a) * radius}, size * wobble, facets,
                    facets / 2);
    }
}

// One band of the funnel between two heights: twisted ribbons whose gaps show the spin. (A solid
// wall inside them doubled the cost of a frame's drawing near the tornado.)
std::shared_ptr<const MeshData> Band(float y0, float y1, int slices) {
    MeshBuilder b;
    std::vector<glm::vec2> ribbons;
    constexpr int kRings = 3;
    for (int k = 0; k <= kRings; ++k) {
        const float y = y0 + (y1 - y0) * static_cast<float>(k) / kRings;
        ribbons.push_back({FunnelRadius(y), y});
    }
    b.Lathe(ribbons, slices, 0.35f, 2);
    return b.Build();
}

TornadoMeshes BuildMeshes(bool full) {
    TornadoMeshes m;
    const int bands = full ? 6 : 4, slices = full ? 20 : 12;
    for (int i = 0; i < bands; ++i) {
        // Bands get taller toward the top, where the funnel turns slower and wider.
        const float t0 = static_cast<float>(i) / bands, t1 = static_cast<float>(i + 1) / bands;
        m.bands.push_back(Band(kHeight * t0 * t0 * 0.4f + kHeight * t0 * 0.6f,
                               kHeight * t1 * t1 * 0.4f + kHeight * t1 * 0.6f, slices));
    }
    MeshBuilder core;
    std::vector<glm::vec2> rings;
    for (int k = 0; k <= 8; ++k) {
        const float y = kHeight * static_cast<float>(k) / 8.0f;
        rings.push_back({FunnelRadius(y) * 0.45f, y});
    }
    core.Lathe(rings, full ? 10 : 6, 0.5f, 2);
    m.core = core.Build();
    const int facets = full ? 10 : 8;
    MeshBuilder dust;
    dust.Lathe({{24.0f, 0.0f}, {17.0f, 6.0f}, {9.0f, 12.0f}, {4.0f, 15.0f}}, slices, 0.6f, 2);
    PuffRing(dust, full ? 7 : 5, 15.0f, 3.0f, {16, 8, 16}, facets);
    m.dust = dust.Build();
    MeshBuilder cloud;
    cloud.Ellipsoid({0, 4, 0}, {130, 20, 130}, facets + 2, facets / 2 + 1);
    PuffRing(cloud, full ? 7 : 4, 56.0f, 0.0f, {54, 18, 54}, facets);
    m.cloud = cloud.Build();
    return m;
}

const TornadoMeshes& Meshes(bool full) {
    static std::map<bool, TornadoMeshes> built;
    auto [it, fresh] = built.try_emplace(full);
    if (fresh) it->second = BuildMeshes(full);
    return it->second;
}

GameObject& Child(Scene& scene, GameObject& parent, const std::string& name, glm::vec3 at) {
    GameObject& child = scene.CreateObject(name, &parent);
    child.transform().localPosition = at;
    return child;
}

// Dust and cloud are drawn unlit: a lit lump's dark underside reads as solid, not as vapour.
// Every layer takes half the fog, so the storm stands out from the sky long before the
// landmarks at its distance do.
MeshRenderer& Draw(GameObject& object, std::shared_ptr<const MeshData> mesh, glm::vec4 colour,
                   bool unlit = false) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.primitive = Primitive::Mesh;
    renderer.mesh = std::move(mesh);
    renderer.color = colour;
    renderer.unlit = unlit;
    renderer.haze = 0.5f;
    return renderer;
}

GameObject& BuildFunnel(Scene& scene, GameObject& holder, const TornadoMeshes& meshes,
                        float shade) {
    GameObject& funnel = Child(scene, holder, "Funnel", glm::vec3(0.0f));
    auto& spin = funnel.AddComponent<hazards::TornadoFunnel>();
    spin.groundSpeed = -320.0f;
    spin.topSpeed = -10.0f;
    // The dust at the foot turns with the lowest, fastest part.
    GameObject& dust = Child(scene, funnel, "Dust", glm::vec3(0.0f));
    Draw(dust, meshes.dust, {0.6f, 0.55f, 0.5f, 0.42f}, true);
    auto& spray = Child(scene, dust, "DustSpray", {0, 5, 0}).AddComponent<ParticleField>();
    spray.count = 120;
    spray.extent = {46, 10, 46};
    spray.drift = {0, 2.5f, 0};
    spray.particleSize = 1.1f;
    spray.color = {0.5f, 0.44f, 0.38f, 0.85f};
    spray.swirl = 300.0f;
    spin.bands.emplace_back(&dust);
    for (std::size_t i = 0; i < meshes.bands.size(); ++i) {
        // Dusty brown at the ground, storm grey toward the cloud.
        const float t = static_cast<float>(i) / static_cast<float>(meshes.bands.size() - 1);
        const glm::vec4 colour(
            glm::vec3(0.5f - 0.08f * t, 0.47f - 0.03f * t, 0.44f + 0.03f * t) * shade, 0.55f);
        GameObject& band = Child(scene, funnel, "Band" + std::to_string(i + 1), glm::vec3(0.0f));
        Draw(band, meshes.bands[i], colour);
        spin.bands.emplace_back(&band);
    }
    return funnel;
}

GameObject& BuildCloud(Scene& scene, GameObject& holder, const TornadoMeshes& meshes) {
    GameObject& cloud = Child(scene, holder, "Cloud", {0, kHeight, 0});
    Draw(cloud, meshes.cloud, {0.3f, 0.31f, 0.35f, 0.82f}, true);
    return cloud;
}

GameObject& BuildShards(Scene& scene, GameObject& holder) {
    GameObject& shards = Child(scene, holder, "Shards", {0, 25, 0});
    auto& debris = shards.AddComponent<ParticleField>();
    debris.count = 160;
    debris.extent = {40, 50, 40};
    debris.drift = {0, 3, 0};
    debris.particleSize = 0.8f;
    debris.color = {0.35f, 0.27f, 0.2f, 1};
    debris.swirl = 160.0f;
    for (int i = 0; i < 6; ++i) {  // a few big pieces circling off the centre
        const float a = static_cast<float>(i) * 1.047f;
        auto& piece =
            Child(scene, shards, "Shard" + std::to_string(i + 1),
                  {std::cos(a) * 14.0f, static_cast<float>(i) * 6.0f - 15.0f, std::sin(a) * 14.0f})
                .AddComponent<MeshRenderer>();
        piece.size = {1.5f, 1.0f, 2.0f};
        piece.color = {0.4f, 0.3f, 0.2f, 1};
    }
    return shards;
}

}  // namespace

void BuildTornadoVisual(Scene& scene, GameObject& tornado, float funnelShade) {
    const bool full = !scene.engine().quality().lowDetail();
    const TornadoMeshes& meshes = Meshes(full);
    GameObject& holder = Child(scene, tornado, "TornadoVisual", glm::vec3(0.0f));
    auto& spin = holder.AddComponent<hazards::TornadoHolder>();
    GameObject& funnel = BuildFunnel(scene, holder, meshes, funnelShade);
    GameObject& cloud = BuildCloud(scene, holder, meshes);
    GameObject& cone = Child(scene, holder, "Cone", glm::vec3(0.0f));
    Draw(cone, meshes.core, {0.3f, 0.3f, 0.33f, 0.7f});
    GameObject& shards = BuildShards(scene, holder);
    spin.rotationObjects = {&funnel, &cloud, &cone, &shards};
    // The particles' swirl turns the other way round from a positive layer speed.
    spin.speeds = {-60.0f, -15.0f, -220.0f, -160.0f};
}

}  // namespace gf::scenes
