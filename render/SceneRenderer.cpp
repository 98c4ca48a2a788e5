#include "render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "physics/Terrain.h"
#include "render/FrustumCull.h"
#include "services/QualitySettings.h"
#include "view/Camera.h"
#include "view/Environment.h"
#include "view/Light.h"
#include "view/MeshData.h"
#include "view/MeshRenderer.h"
#include "view/ParticleEmitter.h"
#include "view/ParticleField.h"
#include "view/SceneryBatch.h"

namespace gf::render {

namespace {

// Lighting and fog per vertex: cheap fragments keep software renderers fast, and the
// flat-shaded look suits the low-poly world.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform vec3 uLight;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uBounce;
uniform vec3 uEye;
uniform vec3 uFog;
uniform float uFogDensity;
uniform int uUnlit;
#ifdef FACETED
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormal * aNormal);
    float facing = max(dot(n, -uLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 light = uAmbient * sky + uBounce * (1.0 - sky) + uSun * 0.75 * facing;
    vec3 lit = uUnlit == 1 ? uColor.rgb : uColor.rgb * light;
    float d = length(world.xyz - uEye) * uFogDensity;
    float fog = clamp(1.0 - exp(-d * d), 0.0, 1.0);
    vColor = vec4(mix(lit, uFog, fog), uColor.a);
    gl_Position = uViewProj * world;
})";

const char* kLitFragment = R"(#version 330 core
#ifdef FACETED
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
out vec4 fragColor;
void main() { fragColor = vColor; })";

const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec4 aPoint;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uPixels;
uniform float uMaxPixels;
void main() {
    gl_Position = uViewProj * vec4(aPoint.xyz, 1.0);
    gl_PointSize = clamp(aPoint.w * uPixels / max(0.5, length(aPoint.xyz - uEye)), 1.0, uMaxPixels);
})";

const char* kPointFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec2 c = gl_PointCoord - vec2(0.5);
    if (dot(c, c) > 0.25) discard;
    fragColor = uColor;
})";

std::unique_ptr<GlMesh> Make(std::vector<Vertex> (*shape)(std::vector<unsigned>&)) {
    std::vector<unsigned> idx;
    auto v = shape(idx);
    return std::make_unique<GlMesh>(v, idx);
}

std::vector<Vertex> Box(std::vector<unsigned>& i) {
    return BoxVertices(i);
}
std::vector<Vertex> Ball(std::vector<unsigned>& i) {
    return SphereVertices(i, 12, 8);  // rocks and lamps: small on screen, rough suits them
}
std::vector<Vertex> Tube(std::vector<unsigned>& i) {
    return CylinderVertices(i);
}
std::vector<Vertex> Spike(std::vector<unsigned>& i) {
    // The direction arrow's flattened heads: six facets draw the outline eighteen did, without
    // the long slivers whose edges a software renderer shades twice.
    return ConeVertices(i, 6);
}

float Hash01(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

int WindowDepthBits() {
    GLint bits = 24;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return bits;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(kLitVertex, kLitFragment),
      points_(kPointVertex, kPointFragment),
      ground_(ColouredMesh::kOpaqueVertexShader, ColouredMesh::kOpaqueFragmentShader),
      depthBands_(WindowDepthBits()),
      box_(Make(Box)),
      sphere_(Make(Ball)),
      cylinder_(Make(Tube)),
      cone_(Make(Spike)) {
    glGenVertexArrays(1, &pointVao_);
    glGenBuffers(1, &pointVbo_);
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &pointVbo_);
    glDeleteVertexArrays(1, &pointVao_);
}

const TerrainMesh& SceneRenderer::Terrain(const TerrainData& t, const WorldLook& look) {
    auto& slot = terrains_[&t];
    if (!slot || !slot->look().SameGround(look)) slot = std::make_unique<TerrainMesh>(t, look);
    return *slot;
}

SceneRenderer::Detail SceneRenderer::DetailFor(int tier) {
    // Rasterising many small triangles is what a software renderer pays most for: the low
    // tier draws even the nearest ground from 16-unit cells (the colours are averaged, so it
    // looks the same), 32-unit ones from 60 units and 64-unit ones from 120; and it shades each
    // triangle in one colour: the low-poly world's faceted look, a tenth cheaper a ground pixel.
    static constexpr Detail kTiers[] = {{{-1.0f, -1.0f, 60.0f, 120.0f},
                                         {320.0f, 55.0f, 40.0f, 140.0f},
                                         0.0f,
                                         1.5f,
                                         16.0f,
                                         {1.0f, 1, 80.0f},
                                         true},
                                        {{25.0f, 70.0f, 160.0f, 320.0f},
                                         {340.0f, 150.0f, 100.0f, 220.0f},
                                         120.0f,
                                         1.2f,
                                         48.0f,
                                         {2.0f, 2, 150.0f},
                                         false},
                                        {{60.0f, 150.0f, 320.0f, 600.0f},
                                         {600.0f, 300.0f, 200.0f, 400.0f},
                                         300.0f,
                                         1.0f,
                                         48.0f,
                                         {2.0f, 2, 250.0f},
                                         false}};
    return kTiers[std::clamp(tier, 0, 2)];
}

void SceneRenderer::DrawGround(Scene& scene, const std::vector<MeshRenderer*>& meshes,
                               const glm::mat4& viewProj, const glm::vec3& eye,
                               const WorldLook& look, const Detail& detail, double seconds) {
    const TerrainData* ground = nullptr;
    if (const auto* t = scene.FindObjectOfType<gf::Terrain>(); t && t->data) ground = t->data.get();
    // Faceted, the coarsest level's cells would show steps in the fog, which changes fastest
    // that far out; it covers few pixels, near the horizon, and stays smooth.
    auto programFor = [&](std::size_t level) -> const GlProgram& {
        return ground_.Get(detail.faceted && level + 1 < TerrainMesh::kSteps.size());
    };
    // The ground programs this tier draws with: the smooth one, and at the faceted tier that too.
    auto forEachProgram = [&](auto&& set) {
        for (bool faceted : {false, true})
            if (!faceted || detail.faceted) {
                const GlProgram& program = ground_.Get(faceted);
                glUseProgram(program.id());
                set(program);
            }
    };
    forEachProgram([&](const GlProgram& program) {
        glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(eye));
        glUniform3fv(program.Uniform("uFog"), 1, glm::value_ptr(look.sky));
        glUniform1f(program.Uniform("uFogDensity"), look.fogDensity);
    });
    DrawnGround drawn;
    for (MeshRenderer* m : meshes) {
        if (!m->enabled() || m->primitive != Primitive::Heightfield || !m->terrain) continue;
        if (!ground) ground = m->terrain.get();
        // The ground mesh is built in world units, so only the object's place moves it.
        const glm::mat4 model = m->transform().localToWorld();
        forEachProgram([&](const GlProgram& program) {
            glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE,
                               glm::value_ptr(viewProj * model));
        });
        // The software renderer pays for every triangle it rasterises, hidden or not: the back
        // slopes of hills and the inner skirts are culled.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        const TerrainMesh& mesh = Terrain(*m->terrain, look);
        // Marks follow the levels this ground is drawn with (the one under the origin only).
        if (m->terrain.get() == ground && model == glm::mat4(1.0f)) drawn.mesh = &mesh;
        if (Drawn(FramePart::Ground))
            mesh.Draw(viewProj, model, eye, detail.terrainLevels, look.fogEnd(),
                      [&](std::size_t level) { glUseProgram(programFor(level).id()); });
        glDisable(GL_CULL_FACE);
    }
    drawn.data = ground;
    // The software renderer starts on the ground (most of the frame's pixels) while the
    // scenery is sent.
    glFlush();
    std::vector<SceneryBatch*> batches;
    if (Drawn(FramePart::Scenery)) batches = scene.FindObjectsOfType<SceneryBatch>();
    for (const SceneryBatch* batch : batches)
        if (batch->enabled())
            scenery_.Draw(*batch, ground_.Get(detail.faceted), viewProj, eye, look,
                          {std::min(detail.scenery.draw, look.fogEnd()), detail.scenery.small,
                           detail.scenery.coarse, detail.scenery.far});
    if (ground && detail.shadowDistance > 0.0f)
        for (const SceneryBatch* batch : batches)
            if (batch->enabled())
                decals_.DrawSceneryShadows(*batch, *ground, viewProj, eye, look,
                                           detail.shadowDistance);
    if (Drawn(FramePart::Marks))
        decals_.DrawMarks(scene, drawn, viewProj, eye, look, seconds, detail.marks);
}

void SceneRenderer::Draw(Scene& scene, int width, int height, double seconds) {
    const Detail detail = DetailFor(scene.engine().quality().detailTier());
    WorldLook look = WorldLook::From(scene.FindObjectOfType<Environment>());
    look.fogDensity *= detail.fogScale;
    glViewport(0, 0, width, height);
    glClearColor(look.sky.x, look.sky.y, look.sky.z, 1.0f);
    const DepthBands::Band band = depthBands_.Next(width, height);
    glDepthRange(band.nearValue, band.farValue);
    glClear(GL_COLOR_BUFFER_BIT | (band.clear ? GL_DEPTH_BUFFER_BIT : 0));

    const View view = ViewOf(scene, look, width, height);
    const std::vector<MeshRenderer*> meshes = scene.FindObjectsOfType<MeshRenderer>();
    std::vector<Item> opaque, translucent;
    CollectItems(meshes, view, opaque, translucent);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The ground first: a software renderer rasterises it, most of the frame's pixels, while the
    // objects are sent.
    DrawGround(scene, meshes, view.viewProj, view.eye, look, detail, seconds);
    const LitUniforms lit = UseLit(detail, look, view);
    DrawOpaque(scene, lit, opaque);
    // The solid world is complete: a software renderer rasterises it while the rest is sent.
    glFlush();
    DrawTranslucent(lit, translucent);
    if (Drawn(FramePart::Particles))
        DrawParticles(scene, view.viewProj, view.eye, height, detail.pointPixels, view.fovY,
                      seconds);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

SceneRenderer::View SceneRenderer::ViewOf(Scene& scene, const WorldLook& look, int width,
                                          int height) {
    const Camera* camera = scene.FindObjectOfType<Camera>();
    glm::vec3 eye(0, 20, -60), forward(0, 0, 1), up(0, 1, 0);
    float fov = 60.0f, nearClip = 0.3f, farClip = 1500.0f;
    if (camera) {
        eye = camera->transform().position();
        forward = camera->transform().forward();
        up = camera->transform().up();
        fov = camera->fieldOfView;
        nearClip = camera->nearClip;
        farClip = camera->farClip;
    }
    farClip = std::min(farClip, look.fogEnd() * 1.05f);
    // Left-handed, like the world: +x to the right of a view along +z.
    const glm::mat4 view = glm::lookAtLH(eye, eye + forward, up);
    const glm::mat4 proj = glm::perspectiveLH_NO(
        glm::radians(fov), static_cast<float>(width) / std::max(1, height), nearClip, farClip);
    return {eye, proj * view, fov};
}

void SceneRenderer::CollectItems(const std::vector<MeshRenderer*>& meshes, const View& view,
                                 std::vector<Item>& opaque, std::vector<Item>& translucent) const {
    for (MeshRenderer* m : meshes) {
        if (!m->enabled() || m->primitive == Primitive::Heightfield) continue;
        const bool seeThrough = m->color.w < 0.999f;
        if (!Drawn(seeThrough ? FramePart::Translucent : FramePart::Objects)) continue;
        const glm::mat4 model = m->transform().localToWorld() *
                                glm::translate(glm::mat4(1), m->offset) *
                                glm::mat4_cast(m->rotation) * glm::scale(glm::mat4(1), m->size);
        // Out of view, a software renderer still shades every vertex and clips every triangle.
        // Every shape fills the unit cube about its origin; a built mesh has its own bounds.
        const bool built = m->primitive == Primitive::Mesh && m->mesh;
        const glm::vec3 lo = built ? m->mesh->boundsMin : glm::vec3(-0.5f);
        const glm::vec3 hi = built ? m->mesh->boundsMax : glm::vec3(0.5f);
        if (BoxOutsideView(view.viewProj * model, lo, hi)) continue;
        const float d = glm::distance(view.eye, glm::vec3(model[3]));
        (seeThrough ? translucent : opaque).push_back({m, model, d});
    }
    // Near opaque things first, so the depth test rejects what they hide; far translucent first.
    std::sort(opaque.begin(), opaque.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::sort(translucent.begin(), translucent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

SceneRenderer::LitUniforms SceneRenderer::UseLit(const Detail& detail, const WorldLook& look,
                                                 const View& view) const {
    const GlProgram& lit = lit_.Get(detail.faceted);
    glUseProgram(lit.id());
    glUniformMatrix4fv(lit.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(lit.Uniform("uLight"), 1, glm::value_ptr(look.lightDirection));
    glUniform3fv(lit.Uniform("uSun"), 1, glm::value_ptr(look.sun));
    glUniform3fv(lit.Uniform("uAmbient"), 1, glm::value_ptr(look.ambient));
    const glm::vec3 bounce = look.bounce();
    glUniform3fv(lit.Uniform("uBounce"), 1, glm::value_ptr(bounce));
    glUniform3fv(lit.Uniform("uEye"), 1, glm::value_ptr(view.eye));
    glUniform3fv(lit.Uniform("uFog"), 1, glm::value_ptr(look.sky));
    // The fog's density is set with each item, scaled by its haze.
    return {lit.Uniform("uModel"), lit.Uniform("uNormal"),     lit.Uniform("uColor"),
            lit.Uniform("uUnlit"), lit.Uniform("uFogDensity"), look.fogDensity};
}

void SceneRenderer::DrawItem(const LitUniforms& lit, const Item& item) {
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(item.model));
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(lit.normal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(lit.color, 1, glm::value_ptr(item.mesh->color));
    glUniform1i(lit.unlit, item.mesh->unlit ? 1 : 0);
    glUniform1f(lit.fogDensity, lit.density * item.mesh->haze);
    switch (item.mesh->primitive) {
        case Primitive::Box:
            box_->Draw();
            break;
        case Primitive::Sphere:
            sphere_->Draw();
            break;
        case Primitive::Cylinder:
            cylinder_->Draw();
            break;
        case Primitive::Cone:
            cone_->Draw();
            break;
        case Primitive::Mesh:
            if (item.mesh->mesh) meshes_.Get(item.mesh->mesh).Draw();
            break;
        case Primitive::Heightfield:  // drawn with the ground
            break;
    }
}

void SceneRenderer::DrawOpaque(Scene& scene, const LitUniforms& lit,
                               const std::vector<Item>& opaque) {
    // Every shape and built mesh winds its faces outward, which the left-handed view shows as
    // clockwise (a mirroring transform turns that round): the back faces need not be rasterised.
    glEnable(GL_CULL_FACE);
    for (const Item& item : opaque) {
        glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
        DrawItem(lit, item);
    }
    glDisable(GL_CULL_FACE);
    if (!Drawn(FramePart::Objects)) return;
    // Lights show as glowing spots that grow with their intensity.
    MeshRenderer spot;
    spot.primitive = Primitive::Sphere;
    spot.unlit = true;
    for (Light* light : scene.FindObjectsOfType<Light>()) {
        if (!light->enabled()) continue;
        spot.color = light->color;
        const float d = 0.05f * light->intensity;
        DrawItem(lit, {&spot,
                       glm::translate(glm::mat4(1), light->transform().position()) *
                           glm::scale(glm::mat4(1), glm::vec3(d)),
                       0});
    }
}

void SceneRenderer::DrawTranslucent(const LitUniforms& lit, const std::vector<Item>& translucent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The big translucent layers (storm cloud, dust, funnel) cover much of the view: their back
    // faces would double the blended fill.
    glFrontFace(GL_CCW);
    for (const Item& item : translucent) {
        if (item.mesh->primitive == Primitive::Mesh) glEnable(GL_CULL_FACE);
        DrawItem(lit, item);
        glDisable(GL_CULL_FACE);
    }
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawParticles(Scene& scene, const glm::mat4& viewProj, const glm::vec3& eye,
                                  int height, float maxPixels, float fovY, double seconds) {
    auto fields = scene.FindObjectsOfType<ParticleField>();
    if (fields.empty()) return;
    glUseProgram(points_.id());
    glEnable(GL_PROGRAM_POINT_SIZE);
    glUniformMatrix4fv(points_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(points_.Uniform("uEye"), 1, glm::value_ptr(eye));
    // Big near flakes cost the most fill: the low setting keeps them smaller.
    glUniform1f(points_.Uniform("uMaxPixels"), maxPixels);
    glUniform1f(points_.Uniform("uPixels"),
                static_cast<float>(height) / (2.0f * std::tan(glm::radians(fovY) * 0.5f)));
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
    const float t = static_cast<float>(seconds);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const ParticleField& field = *fields[f];
        if (!field.enabled()) continue;
        const glm::vec3 centre = field.transform().position();
        // A field out of view (the tornado's dust behind the camera) is not worked out at all;
        // the swirl turns its box about the upright axis, within this reach.
        const float reach = 0.5f * glm::length(glm::vec2(field.extent.x, field.extent.z));
        const glm::vec3 half(reach, field.extent.y * 0.5f, reach);
        if (BoxOutsideView(viewProj, centre - half, centre + half)) continue;
        pointScratch_.clear();
        const int count = static_cast<int>(static_cast<float>(field.count) *
                                           scene.engine().quality().particleShare());
        for (int i = 0; i < count; ++i) {
            const auto seed = static_cast<std::uint32_t>(i * 3 + static_cast<int>(f) * 7919);
            glm::vec3 p(Hash01(seed), Hash01(seed + 1), Hash01(seed + 2));
            p = (p - 0.5f) * field.extent + field.drift * t;
            // Wrap into the box so the field never runs dry.
            for (int a = 0; a < 3; ++a)
                if (field.extent[a] > 0)
                    p[a] = std::fmod(std::fmod(p[a] + field.extent[a] * 0.5f, field.extent[a]) +
                                         field.extent[a],
                                     field.extent[a]) -
                           field.extent[a] * 0.5f;
            if (field.swirl != 0.0f) {
                const float angle =
                    glm::radians(field.swirl * t * (0.6f + 0.8f * Hash01(seed + 3)));
                const float c = std::cos(angle), s = std::sin(angle);
                p = {p.x * c - p.z * s, p.y, p.x * s + p.z * c};
            }
            pointScratch_.emplace_back(centre + p, field.particleSize);
        }
        if (pointScratch_.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(pointScratch_.size() * sizeof(glm::vec4)),
                     pointScratch_.data(), GL_STREAM_DRAW);
        glUniform4fv(points_.Uniform("uColor"), 1, glm::value_ptr(field.color));
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(pointScratch_.size()));
    }
}

}  // namespace gf::render
