/*
 * Checks the vehicle models as they are drawn. One group of helpers projects body meshes onto a
 * side-view grid, so that shapes can be compared as sets of cells and meshes by address. The wheel
 * tests step the engine and recover steer and roll angles from the wheel transforms, then compare
 * them with the wheel colliders or with the showroom component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "physics/Collider.h"
#include "physics/Terrain.h"
#include "physics/WheelCollider.h"
#include "scenes/VehicleTemplates.h"
#include "services/QualitySettings.h"
#include "support/TestEngine.h"
#include "uieffects/ShowroomWheels.h"
#include "vehicle/VehicleController.h"
#include "view/MeshData.h"
#include "view/MeshRenderer.h"

namespace gf::test {
namespace {

constexpr double kStep = 0.02;  // one physics step a frame, so every frame turns the wheels

// Cells of 10 cm in the side view (z, y) that a vehicle's drawn body covers.
using Silhouette = std::set<std::pair<int, int>>;

// Applies size first, then the renderer's own rotation and offset, and the object's world
// transform last; another order would scale or turn the offset too.
glm::mat4 DrawnPlacement(const MeshRenderer& m) {
    return m.transform().localToWorld() * glm::translate(glm::mat4(1), m.offset) *
           glm::mat4_cast(m.rotation) * glm::scale(glm::mat4(1), m.size);
}

// Adds the cells whose centre lies in the triangle. The three edge values divided by the whole
// area are the point's barycentric weights, and as the sign of the area cancels out, either
// winding works. A sliver that passes between centres adds nothing.
void Cover(Silhouette& cells, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const float area = edge(a, b, c);
    // A triangle seen edge-on covers no area and would divide by zero below.
    if (std::abs(area) < 1e-9f) return;
    // Ten cells to the unit: a z of 0.25 scales to 2.5 and falls in cell 2, whose centre is 0.25
    // again. The loops may visit a cell too many at the border, which the weights then reject.
    const glm::vec2 lo = glm::min(a, glm::min(b, c)) * 10.0f,
                    hi = glm::max(a, glm::max(b, c)) * 10.0f;
    for (int z = static_cast<int>(std::floor(lo.x)); z <= static_cast<int>(std::ceil(hi.x)); ++z)
        for (int y = static_cast<int>(std::floor(lo.y)); y <= static_cast<int>(std::ceil(hi.y));
             ++y) {
            const glm::vec2 p((static_cast<float>(z) + 0.5f) / 10.0f,
                              (static_cast<float>(y) + 0.5f) / 10.0f);
            const float u = edge(b, c, p) / area, v = edge(c, a, p) / area,
                        w = edge(a, b, p) / area;
            if (u >= 0 && v >= 0 && w >= 0) cells.insert({z, y});
        }
}

// What one vehicle's body draws. The mesh addresses tell whether two copies share their data, and
// the set counts a mesh used twice once, while the vertex total counts it twice.
struct Drawn {
    Silhouette side;
    std::size_t vertices = 0;
    std::set<const MeshData*> meshes;
};

Drawn DrawnBody(GameObject& root) {
    Drawn out;
    Transform* body = root.transform().FindChild("Body");
    // Some models keep the body directly under the root, others one level down under "Model".
    if (!body) body = root.transform().FindChild("Model")->FindChild("Body");
    for (MeshRenderer* m : body->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (m->primitive != Primitive::Mesh || !m->mesh) continue;
        out.meshes.insert(m->mesh.get());
        out.vertices += m->mesh->vertices.size();
        const glm::mat4 place = DrawnPlacement(*m);
        const auto& v = m->mesh->vertices;
        auto side = [&](unsigned i) {
            // Dropping x looks at the vehicle from its side, with z running along the picture and
            // y up.
            const glm::vec3 p = glm::vec3(place * glm::vec4(v[i].position, 1.0f));
            return glm::vec2(p.z, p.y);
        };
        for (std::size_t i = 0; i + 2 < m->mesh->indices.size(); i += 3)
            Cover(out.side, side(m->mesh->indices[i]), side(m->mesh->indices[i + 1]),
                  side(m->mesh->indices[i + 2]));
    }
    return out;
}

struct VehicleModelsTest : ::testing::Test {
    std::unique_ptr<Engine> engine = MakeEngine();
    Scene& scene = engine->scene();

    void Ground() {
        GameObject& ground = scene.CreateObject("ground");
        auto data = std::make_shared<TerrainData>(65, 1024.0f);  // flat, at height 0
        ground.AddComponent<Terrain>().data = data;
        ground.AddComponent<TerrainCollider>().terrain = data;
    }
};

TEST_F(VehicleModelsTest, TheFiveBodiesHaveTheirOwnSilhouettes) {
    std::vector<Drawn> drawn;  // all at the origin: the silhouettes compare in one frame
    for (const Template& t : scenes::VehicleTemplates())
        drawn.push_back(DrawnBody(scene.Instantiate(t, {0.0f, 0.0f, 0.0f})));
    // Checked before the pairs are compared, since a short list would leave some of them untested.
    ASSERT_EQ(drawn.size(), 5u);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_GT(drawn[i].side.size(), 250u) << "vehicle " << i << " is drawn";
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            std::size_t both = 0;
            for (const auto& cell : drawn[i].side) both += drawn[j].side.count(cell);
            const std::size_t either = drawn[i].side.size() + drawn[j].side.size() - both;
            // The share of cells that only one of the two covers. With 300 cells each and 250 in
            // common, 350 are covered by either, so they differ by 1 - 250 / 350 = 0.29 and pass.
            const double differ = 1.0 - static_cast<double>(both) / static_cast<double>(either);
            EXPECT_GT(differ, 0.25) << "vehicles " << i << " and " << j << " look alike";
        }
    }
}

TEST_F(VehicleModelsTest, CopiesShareTheirMeshesAndLowQualityDrawsFewerFacets) {
    const Template pickup = scenes::VehicleTemplates()[0];
    const Drawn first = DrawnBody(scene.Instantiate(pickup, {0, 0, 0}));
    const Drawn second = DrawnBody(scene.Instantiate(pickup, {10, 0, 0}));
    EXPECT_EQ(first.meshes, second.meshes);
    // The level is changed before the third copy is made, so that copy's meshes are chosen under
    // the new setting while the first two keep theirs.
    engine->quality().SetQualityLevel(0);  // the settings' "Low"
    const Drawn low = DrawnBody(scene.Instantiate(pickup, {20, 0, 0}));
    EXPECT_LT(low.vertices, first.vertices);
    EXPECT_TRUE(first.meshes != low.meshes);
}

TEST_F(VehicleModelsTest, WheelsRestOnTheGroundAndFollowSpinAndSteer) {
    Ground();
    for (const Template& t : scenes::VehicleTemplates()) {
        // Placed a little above the ground so that it drops onto its wheels, for which the 90
        // steps allow 1.8 s.
        GameObject& car = scene.Instantiate(t, {0, 0.3f, 0});
        auto* controller = car.GetComponent<VehicleController>();
        StepFrames(*engine, 90, kStep);  // settle on the suspension
        for (const char* name : {"WheelFL", "WheelRR"}) {
            const auto* collider =
                car.transform().FindChild(name)->gameObject().GetComponent<WheelCollider>();
            const Transform* wheel = car.transform().FindChild(std::string(name) + "Mesh");
            ASSERT_NE(wheel, nullptr) << t.name;
            // The wheel's centre less its radius is its lowest point, and the ground is at height
            // 0.
            EXPECT_NEAR(wheel->position().y - collider->radius, 0.0f, 0.04f)
                << t.name << " " << name << " touches the ground";
        }
        // The input stays set over the next 40 steps, 0.8 s, so that the wheels are both turned
        // and rolling when measured.
        controller->SetExternalInput(DriveInput{1.0f, 1.0f, false});
        StepFrames(*engine, 40, kStep);
        for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
            const auto* collider =
                car.transform().FindChild(name)->gameObject().GetComponent<WheelCollider>();
            const Transform& wheel = *car.transform().FindChild(std::string(name) + "Mesh");
            // The sixth letter tells the axle: 'F' in "WheelFL", 'R' in "WheelRR".
            const bool front = name[5] == 'F';
            // Steer: the drawn wheel's heading against the car's is the collider's angle.
            const glm::quat body = car.transform().rotation();
            // Rolling turns a wheel about its axle and leaves the axle's direction alone, so this
            // reads steer without spin. Turning by s about Y takes +X to (cos s, 0, -sin s), hence
            // the minus sign in the next line.
            const glm::vec3 axle = glm::inverse(body) * (wheel.rotation() * glm::vec3(1, 0, 0));
            const float steer = glm::degrees(std::atan2(-axle.z, axle.x));
            EXPECT_NEAR(steer, collider->steerAngle, 0.5f) << t.name << " " << name;
            if (front)
                EXPECT_GT(std::abs(collider->steerAngle), 5.0f) << t.name;
            else
                EXPECT_NEAR(collider->steerAngle, 0.0f, 1e-4f) << t.name;
            // Spin: over one step the drawn wheel rolls by the collider's rpm.
            auto roll = [&] {
                // Car heading and steer are taken off first, leaving only the roll about X. A roll
                // of r takes +Y to (0, cos r, sin r), so atan2(z, y) gives r back.
                const glm::quat steered =
                    car.transform().rotation() *
                    glm::angleAxis(glm::radians(collider->steerAngle), glm::vec3(0, 1, 0));
                const glm::vec3 up =
                    glm::inverse(steered) * (wheel.rotation() * glm::vec3(0, 1, 0));
                return glm::degrees(std::atan2(up.z, up.y));
            };
            const float before = roll();
            StepFrames(*engine, 1, kStep);
            float turned = roll() - before;
            // The angle wraps at 180: going from 170 to -170 reads as -340, and adding 360 gives
            // the true 20. This holds while a wheel turns less than half a circle a step, which at
            // 0.02 s means under 1500 rpm.
            if (turned < -180.0f) turned += 360.0f;
            if (turned > 180.0f) turned -= 360.0f;
            // One turn a minute is 6 degrees a second, so 100 rpm makes 12 degrees in a step.
            const float expected = collider->rpm() * 6.0f * static_cast<float>(kStep);
            // The tolerance below is a tenth of this value, so a wheel at rest would prove
            // nothing.
            EXPECT_GT(std::abs(expected), 3.0f) << t.name << " " << name << " is rolling";
            EXPECT_NEAR(turned, expected, std::abs(expected) * 0.1f) << t.name << " " << name;
        }
        // The next vehicle is placed on the same spot, so this one is removed and a frame run
        // before the loop goes on.
        scene.Destroy(car);
        StepFrames(*engine, 1, kStep);
    }
}

TEST_F(VehicleModelsTest, ShowroomWheelsRollAndTheFrontOnesSteer) {
    GameObject& car = scene.Instantiate(scenes::VehicleDisplayModels()[3], {0, 0, 0});
    auto* show = car.GetComponent<uieffects::ShowroomWheels>();
    ASSERT_NE(show, nullptr);
    ASSERT_EQ(show->frontWheels.size(), 2u);
    ASSERT_EQ(show->rearWheels.size(), 2u);
    StepFrames(*engine, 45);
    // Both angles must have left zero, or wheels that do not move at all would pass the
    // comparisons below.
    EXPECT_GT(std::abs(show->steerAngle()), 5.0f);
    EXPECT_GT(show->spinDegrees(), 1.0f);
    auto heading = [](const GameObject& w) {
        // The local rotation is used here, so a turn of the whole display does not enter the
        // angle.
        const glm::vec3 axle = w.transform().localRotation * glm::vec3(1, 0, 0);
        return glm::degrees(std::atan2(-axle.z, axle.x));
    };
    auto roll = [](const GameObject& w, float steer) {
        // The steer angle is undone before the roll is read; rear wheels pass 0.
        const glm::vec3 up = glm::inverse(glm::angleAxis(glm::radians(steer), glm::vec3(0, 1, 0))) *
                             (w.transform().localRotation * glm::vec3(0, 1, 0));
        return glm::degrees(std::atan2(up.z, up.y));
    };
    for (const Ref<GameObject>& w : show->frontWheels) {
        EXPECT_NEAR(heading(*w.Get()), show->steerAngle(), 0.01f);
        // The measured roll lies within half a circle either way, so the run must be short enough
        // for the spin to stay below 180 degrees.
        EXPECT_NEAR(roll(*w.Get(), show->steerAngle()), show->spinDegrees(), 0.01f);
    }
    for (const Ref<GameObject>& w : show->rearWheels) {
        EXPECT_NEAR(heading(*w.Get()), 0.0f, 0.01f);
        EXPECT_NEAR(roll(*w.Get(), 0.0f), show->spinDegrees(), 0.01f);
    }
    // The wheels stand on the floor the display stands on.
    const Transform* wheel = car.transform().FindChild("Model")->FindChild("WheelRRMesh");
    // The display stands at height 0, so a wheel resting on the floor has its centre one radius
    // up.
    EXPECT_NEAR(wheel->position().y, 0.45f, 1e-4f);  // the jeep's wheel radius
}

}  // namespace
}  // namespace gf::test
