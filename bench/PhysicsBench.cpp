/*
 * Times a physics step of 0.02 s for a gameplay-sized world twice, once through the engine and
 * once in bare Bullet, so the two can be compared. Both take the same terrain arguments, tornado
 * place and rock starts, and both throw the rocks up again every 100 steps with the timer paused.
 * Each world takes one untimed step before its loop.
 */
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "vehicle/CarBuilder.h"

namespace {

// A gameplay-sized world: terrain, one car, a tornado trigger, 20 rocks in flight near it.
constexpr int kRocks = 20;
// Centre of the trigger sphere and of the rocks' columns. The car starts 10 units away along z.
const glm::vec3 kTornado{0.0f, 0.0f, 40.0f};

// Gives the engine a receiver for trigger and collision events on the car, the tornado and the
// rocks, so that delivering them is part of the measured step.
class Counter : public gf::Component {
  public:
    int events = 0;

  protected:
    void OnTriggerStay(gf::Collider&) override { ++events; }
    void OnCollisionEnter(const gf::Collision&) override { ++events; }
};

// Lays the rocks out in rows of five, 3 units apart in x and 2 in y. Rock 7 is column 2, row 1, so
// it starts at (0, 12, 40).
glm::vec3 RockStart(int i) {
    const int column = i % 5, row = i / 5;
    return kTornado + glm::vec3(static_cast<float>(column) * 3.0f - 6.0f,
                                10.0f + static_cast<float>(row) * 2.0f, 0.0f);
}

void BM_GameplayWorldStep(benchmark::State& state) {
    gf::Engine engine;
    auto terrain = gf::TerrainData::Generate(3, 257, 1024.0f, 14.0f);
    // The lambda holds the terrain by reference, which works because the scene is built by
    // SwitchNow below, while this function is still running.
    engine.scenes().SetBuildList(
        {{"Bench", [&](gf::Scene& s) {
              auto& ground = s.CreateObject("ground");
              ground.AddComponent<gf::TerrainCollider>().terrain = terrain;
              gf::CarLayout layout;
              layout.colliderTag = "Player";
              // The car starts 0.3 above the ground's height at its own place, since the terrain
              // there need not be at zero.
              auto& car =
                  s.Instantiate({"car", [&](gf::GameObject& r) { gf::BuildCar(r, layout); }},
                                {0, terrain->HeightAt(0, 30) + 0.3f, 30});
              car.AddComponent<Counter>();
              auto& tornado = s.CreateObject("tornado");
              tornado.transform().localPosition = kTornado;
              auto& zone = tornado.AddComponent<gf::SphereCollider>();
              zone.isTrigger = true;
              zone.radius = 60.0f;
              tornado.AddComponent<Counter>();
              for (int i = 0; i < kRocks; ++i) {
                  auto& rock = s.CreateObject("rock");
                  rock.transform().localPosition = RockStart(i);
                  rock.AddComponent<gf::Rigidbody>().mass = 40.0f;
                  rock.AddComponent<gf::BoxCollider>().size = glm::vec3(1.2f);
                  rock.AddComponent<Counter>();
              }
          }}});
    engine.scenes().SwitchNow(0);
    engine.physics().FixedStep(0.02);
    auto rocks = engine.scene().FindObjectsOfType<gf::Rigidbody>();
    int step = 0;
    for (auto _ : state) {
        if (++step % 100 == 0) {  // keep the rocks in flight
            state.PauseTiming();
            int i = 0;
            // The search returns bodies of other objects too, so the name picks out the rocks.
            // Which rock gets which start doesn't matter, as they are all alike.
            for (gf::Rigidbody* rb : rocks)
                if (rb->gameObject().name() == "rock") {
                    rb->transform().SetPosition(RockStart(i++));
                    rb->SetVelocity({0, 5, -4});
                }
            state.ResumeTiming();
        }
        engine.physics().FixedStep(0.02);
    }
}
BENCHMARK(BM_GameplayWorldStep);

// The same world in bare Bullet: heightfield, a box car on four ray-cast wheels, a sensor
// sphere, 20 boxes.
void BM_RawBulletWorldStep(benchmark::State& state) {
    auto terrain = gf::TerrainData::Generate(3, 257, 1024.0f, 14.0f);
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to these four objects. They are declared before it and so are
    // destroyed after it.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    // The shape reads the terrain's height array in place, so the terrain must outlive it. The 1
    // makes y the up axis.
    btHeightfieldTerrainShape field(terrain->samples(), terrain->samples(),
                                    terrain->heights().data(), terrain->minHeight(),
                                    terrain->maxHeight(), 1, false);
    // Bullet puts heightfield samples one unit apart, so x and z are stretched to the terrain's
    // spacing while heights stay as they are.
    field.setLocalScaling(btVector3(terrain->spacing(), 1, terrain->spacing()));
    btCollisionObject ground;
    ground.setCollisionShape(&field);
    // Bullet centres a heightfield on the middle of its height range, and this shift undoes that.
    // With heights from 2 to 10 the shift is 6: the lowest point, at -4 in the shape, comes back
    // to 2.
    ground.setWorldTransform(
        btTransform(btQuaternion::getIdentity(),
                    btVector3(0, 0.5f * (terrain->minHeight() + terrain->maxHeight()), 0)));
    // The ground is tested against everything except other static objects.
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

    // Bullet takes half extents, so the box is 1.9 wide, 1 high and 4.2 long.
    btBoxShape carBox(btVector3(0.95f, 0.5f, 2.1f));
    btCompoundShape carShape;
    // A body's origin is its centre of mass. Raising the box by 0.6 leaves the mass low in the
    // car, below the box itself.
    carShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.6f, 0)),
                           &carBox);
    btVector3 inertia;
    carShape.calculateLocalInertia(1200, inertia);
    btRigidBody car(btRigidBody::btRigidBodyConstructionInfo(1200, nullptr, &carShape, inertia));
    // The place is set before the body is added, because the broadphase takes its first bounds
    // from it.
    car.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                      btVector3(0, terrain->HeightAt(0, 30) + 0.6f, 30)));
    // A car at rest would otherwise fall asleep and drop out of the measured work.
    car.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&car);
    btDefaultVehicleRaycaster raycaster(&world);
    btRaycastVehicle::btVehicleTuning tuning;
    btRaycastVehicle vehicle(tuning, &car, &raycaster);
    // Axis numbers for right, up and forward: x, y and z.
    vehicle.setCoordinateSystem(0, 1, 2);
    // As an action, the vehicle has its wheels and suspension updated inside each world step.
    world.addAction(&vehicle);
    for (int i = 0; i < 4; ++i)
        vehicle.addWheel(btVector3(i % 2 ? 0.8f : -0.8f, 0.7f, i < 2 ? 1.3f : -1.3f),
                         btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.38f, tuning, i < 2);

    btSphereShape zoneShape(60.0f);
    btCollisionObject zone;
    zone.setCollisionShape(&zoneShape);
    // The zone reports overlaps but pushes nothing away. Its filter below lets it meet the car and
    // the rocks, which are in the default group, and not the static ground.
    zone.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    zone.setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(kTornado.x, kTornado.y, kTornado.z)));
    world.addCollisionObject(&zone, btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::DefaultFilter);

    // Half extents again: 0.6 matches the 1.2 box of the engine's rocks. All the rocks share this
    // one shape.
    btBoxShape rockShape(btVector3(0.6f, 0.6f, 0.6f));
    btVector3 rockInertia;
    rockShape.calculateLocalInertia(40, rockInertia);
    std::vector<std::unique_ptr<btRigidBody>> rocks;
    for (int i = 0; i < kRocks; ++i) {
        auto rb = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(40, nullptr, &rockShape, rockInertia));
        const glm::vec3 p = RockStart(i);
        rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        rb->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(rb.get());
        rocks.push_back(std::move(rb));
    }
    // At most one substep of exactly 0.02 s, so a call is one fixed step with nothing carried
    // over.
    world.stepSimulation(0.02f, 1, 0.02f);
    int step = 0;
    for (auto _ : state) {
        // 100 steps are 2 s. Thrown up at 5 from height 10, a rock of the lowest row needs about
        // 2.03 s to fall to zero, so it is reset at about the time it would land.
        if (++step % 100 == 0) {
            state.PauseTiming();
            for (int i = 0; i < kRocks; ++i) {
                const glm::vec3 p = RockStart(i);
                rocks[static_cast<size_t>(i)]->setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
                rocks[static_cast<size_t>(i)]->setLinearVelocity(btVector3(0, 5, -4));
            }
            state.ResumeTiming();
        }
        world.stepSimulation(0.02f, 1, 0.02f);
        // Read the contacts, as a game would.
        int touching = 0;
        // A manifold can exist for a pair whose bounds overlap without touching, so only those
        // with contacts count.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
            touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
        benchmark::DoNotOptimize(touching);
    }
    // The rocks are destroyed before the world, which was declared earlier, so it must let go of
    // them first.
    for (auto& rb : rocks) world.removeRigidBody(rb.get());
    world.removeAction(&vehicle);
    world.removeRigidBody(&car);
    world.removeCollisionObject(&zone);
    world.removeCollisionObject(&ground);
}
BENCHMARK(BM_RawBulletWorldStep);

}  // namespace
