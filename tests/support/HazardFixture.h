/*
 * Builds a small hazard scene in code and gives tests handles to its parts. A test edits the
 * setup, calls Load, then moves the vehicle and steps the engine. Load copies the level values
 * into static state and registers Build as the only scene; Build reads the rest of the setup while
 * the scene loads. The accessors look objects up in the running scene, so they need Load first.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "gameplay/GameManager.h"
#include "hazards/PlayerHealth.h"
#include "hazards/TornadoAI.h"
#include "monetisation/AdsLoader.h"
#include "navigation/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "progress/LevelInfo.h"
#include "scenes/TornadoObjects.h"
#include "support/TestEngine.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace gf::test {

// A compact gameplay scene on flat ground: a box "vehicle" spawned `spawnDistance` units from
// the tornado (which starts on its only waypoint at the origin unless told otherwise), a trigger
// zone of 60 minus the level's reduction, and the controller's HUD references.
struct HazardSetup {
    // Distance along -Z from the origin, not from the first waypoint.
    float spawnDistance = 40.0f;
    float health = 100.0f;
    int rocks = 0;
    std::vector<glm::vec3> waypoints{{0, 0, 0}};
    // These and the danger zone time reach the scene through LevelInfo's statics, not through
    // Build.
    int level = 1, radius = 5, tornadoSpeed = 0;
    float dangerZoneTime = 2.0f;
};

struct HazardFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    HazardSetup setup;

    void Load() {
        // The reset comes first, or it would wipe the values set next.
        progress::LevelInfo::Reset();
        progress::LevelInfo::currentlevel = setup.level;
        progress::LevelInfo::radius = setup.radius;
        progress::LevelInfo::tornadoSpeed = setup.tornadoSpeed;
        progress::LevelInfo::dangerZoneTime = setup.dangerZoneTime;
        engine = std::make_unique<Engine>();
        // The builder captures the fixture and reads the setup when the scene loads, so changes
        // made before the switch count.
        engine->scenes().SetBuildList({{"Hazards", [this](Scene& s) { Build(s); }}});
        engine->scenes().SwitchNow(0);
        engine->Step(kFrame);  // spawn
        engine->Step(kFrame);  // the vehicle's start step
    }

    void Build(Scene& s) {
        s.CreateObject("AdsLoader").AddComponent<monetisation::AdsLoader>();
        auto ground = std::make_shared<TerrainData>(65, 1024.0f);
        GameObject& terrain = s.CreateObject("Terrain");
        terrain.AddComponent<Terrain>().data = ground;
        terrain.AddComponent<TerrainCollider>().terrain = ground;
        auto& gm = s.CreateObject("GameManager").AddComponent<gameplay::GameManager>();
        // Copied, so the vehicle recipe keeps this value without referring back to the fixture.
        const float health = setup.health;
        // A recipe with one entry: it is run on a fresh root when the manager spawns the vehicle,
        // not here.
        gm.Players = {{"box", [health](GameObject& root) {
                           root.SetTag("Player");
                           root.AddComponent<Rigidbody>().mass = 1000.0f;
                           root.AddComponent<BoxCollider>().size = {2, 1, 4};
                           root.AddComponent<hazards::PlayerHealth>().startingHealth = health;
                       }}};
        GameObject& spawn = s.CreateObject("SpawnPoint");
        // Half the box's height of 1, so the vehicle starts standing on the ground at height 0.
        spawn.transform().localPosition = {0, 0.5f, -setup.spawnDistance};
        gm.spawnPoints = {&spawn};
        gm.Arrow = &s.CreateObject("Arrow");
        gm.Snowfall = &s.CreateObject("Snowfall");
        auto& bar = s.CreateObject("healthSLider").AddComponent<Slider>();
        bar.maxValue = 200.0f;
        gm.healthSLider = &bar;
        GameObject& holder = s.CreateObject("WayPoints");
        // Children of the holder in the order of the setup, numbered from 1.
        for (std::size_t i = 0; i < setup.waypoints.size(); ++i)
            s.CreateObject("WayPoint" + std::to_string(i + 1), &holder).transform().localPosition =
                setup.waypoints[i];
        GameObject& tornado = s.CreateObject("tornado");
        auto& zone = tornado.AddComponent<SphereCollider>();
        zone.isTrigger = true;
        zone.radius = 60.0f;
        tornado.AddComponent<NavMeshAgent>().acceleration = 100.0f;
        auto& ai = tornado.AddComponent<hazards::TornadoAI>();
        ai.WayPointHolder = &holder;
        ai.Rock = scenes::RockTemplate();
        ai.poolRockAmount = setup.rocks;
        ai.dangerZoneTimerText = &s.CreateObject("dangerZoneTimerText").AddComponent<Text>();
        GameObject& image = s.CreateObject("dangerImage");
        // Starts hidden, so a test that later finds it active knows it was switched on.
        image.SetActive(false);
        ai.dangerImage = &image;
    }

    gameplay::GameManager& gm() { return *gameplay::GameManager::Instance(); }
    hazards::TornadoAI& tornado() {
        return *engine->scene().FindObjectOfType<hazards::TornadoAI>();
    }
    // Valid once the vehicle has spawned, which Load's first frame sees to.
    GameObject& vehicle() { return *gm().player(); }
    hazards::PlayerHealth& health() { return *vehicle().GetComponent<hazards::PlayerHealth>(); }
    // Puts the vehicle at a ground distance from the tornado, at rest.
    void PlaceVehicle(float distance) {
        // Measured from where the tornado is now, on its -Z side: with the tornado at x 10, z 5, a
        // distance of 40 puts the vehicle at x 10, z -35.
        const glm::vec3 c = tornado().transform().position();
        vehicle().transform().SetPosition({c.x, 0.5f, c.z - distance});
        // Speed gained before the move would otherwise carry the vehicle off its new place.
        vehicle().GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    }
    std::string counterText() {
        return engine->scene().Find("dangerZoneTimerText")->GetComponent<Text>()->text;
    }
};

}  // namespace gf::test
