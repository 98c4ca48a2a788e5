/*
 * Adds the commands and the check that tie scenario scripts to the tornado level. A handler
 * returns nothing when it succeeds and a failed CheckResult when the scene lacks an object it
 * needs, while a wrongly written line throws a ScenarioError carrying its line number. Following
 * works across frames: the command only hands the autopilot its target, and a hook drives before
 * each frame. The handlers hold the autopilot by reference, so it must stay alive while the runner
 * runs.
 */
#include "app/GameScenarioCommands.h"

#include <cmath>
#include <cstdio>

#include "app/TornadoAutopilot.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "progress/LevelInfo.h"
#include "scenario/ScenarioRunner.h"
#include "view/MeshRenderer.h"

namespace gf::app {

namespace {
using Result = std::optional<CheckResult>;

// Moves the player along its present bearing from the tornado to the given distance: 50 m north of
// it with a distance of 20 ends 20 m north.
Result PlacePlayer(ScenarioRunner& r, float distance, bool facing) {
    Scene& scene = r.engine().scene();
    GameObject* player = scene.Find("player");
    GameObject* tornado = scene.Find("tornado");
    if (!player || !tornado)
        return CheckResult{false, "a player and a tornado in the scene",
                           player ? "no tornado" : "no player"};
    const glm::vec3 centre = tornado->transform().position();
    glm::vec3 away = player->transform().position() - centre;
    // Height is dropped so that the distance is measured on the level.
    away.y = 0.0f;
    // A player almost at the centre has no usable direction, and normalizing a zero vector would
    // give NaN, so +x is taken.
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(1, 0, 0);
    glm::vec3 at = centre + away * distance;
    const Terrain* ground = scene.FindObjectOfType<Terrain>();
    // Sets the player 0.6 above the ground at the new spot, not the old one. Without a Terrain the
    // tornado's own height serves as ground.
    at.y = (ground ? ground->HeightAt(at.x, at.z) : centre.y) + 0.6f;
    player->transform().SetPosition(at);
    // Facing along the circle, so a follow can go straight on; or facing the tornado.
    const float yaw = facing ? std::atan2(-away.x, -away.z) : std::atan2(-away.z, away.x);
    player->transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    // The speed from the old place would otherwise carry the player away from the spot at once.
    if (auto* body = player->GetComponent<Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    return std::nullopt;
}
// Turns the player to a compass heading (0 faces +z, 90 faces +x) where it stands, at rest.
Result FacePlayer(ScenarioRunner& r, float degrees) {
    GameObject* player = r.engine().scene().Find("player");
    if (!player) return CheckResult{false, "a player in the scene", "no player"};
    player->transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
    // A turn alone would leave the body moving in its old direction, sideways to the new heading.
    if (auto* body = player->GetComponent<Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    return std::nullopt;
}

// Looks for a Terrain with data first, then for a mesh drawn as a heightfield, and returns null
// when there is neither. The pointer is borrowed from the component, so it must not be kept.
const TerrainData* Ground(const Scene& scene) {
    if (const Terrain* t = scene.FindObjectOfType<Terrain>(); t && t->data) return t->data.get();
    for (const MeshRenderer* m : scene.FindObjectsOfType<MeshRenderer>())
        if (m->primitive == Primitive::Heightfield && m->terrain) return m->terrain.get();
    return nullptr;
}

// Inside the square of half-side `half`, not under the ground and tilted at most 60 degrees.
CheckResult OnMap(ScenarioRunner& r, const std::string& name, float half) {
    const Scene& scene = r.engine().scene();
    GameObject* o = scene.Find(name);
    if (!o) return CheckResult{false, "an object \"" + name + "\"", "none"};
    const glm::vec3 p = o->transform().position();
    const TerrainData* ground = Ground(scene);
    // Without ground data the object's own height is used, so the height test passes and only
    // position and tilt decide.
    const float floor = ground ? ground->HeightAt(p.x, p.z) : p.y;
    // The y part of the up vector is the cosine of the tilt: 1 is upright, and 0.5 is the
    // 60-degree limit.
    const float upright = o->transform().up().y;
    char found[160];
    std::snprintf(found, sizeof found, "at (%.1f, %.1f, %.1f), ground %.1f, up %.2f", p.x, p.y, p.z,
                  floor, upright);
    // One unit below the ground is tolerated: over ground at 12, a height of 11.2 passes and 10.9
    // fails. A NaN position fails too, since comparisons with it are false.
    const bool held =
        std::abs(p.x) <= half && std::abs(p.z) <= half && p.y >= floor - 1.0f && upright >= 0.5f;
    return CheckResult{
        held,
        name + " on the map within " + std::to_string(static_cast<int>(half)) + " and upright",
        found};
}
}  // namespace

void RegisterGameCommands(ScenarioRunner& runner, TornadoAutopilot& autopilot) {
    runner.SetBeforeFrame([&autopilot] { autopilot.Drive(); });
    runner.RegisterCommand(
        "follow", [&autopilot](ScenarioRunner&, const ScenarioLine& l) -> Result {
            ScenarioRunner::ExpectArgs(l, 1, 2, "follow tornado [DIST]");
            if (l.args[0].text != "tornado")
                throw ScenarioError(l.number, "only the tornado can be followed.");
            // Stays empty when DIST is left out, the same request RunAutoplay makes.
            std::optional<float> distance;
            if (l.args.size() == 2) distance = ScenarioRunner::FloatNumber(l.args[1], l.number);
            autopilot.Follow(distance);
            return std::nullopt;
        });
    runner.RegisterCommand("stop", [&autopilot](ScenarioRunner&, const ScenarioLine& l) -> Result {
        ScenarioRunner::ExpectArgs(l, 0, 0, "stop");
        autopilot.Stop();
        return std::nullopt;
    });
    runner.RegisterCommand("place", [](ScenarioRunner& r, const ScenarioLine& l) -> Result {
        ScenarioRunner::ExpectArgs(l, 2, 3, "place player DIST [facing]");
        if (l.args[0].text != "player")
            throw ScenarioError(l.number, "only the player can be placed.");
        // A third word of any kind sets this, so the next check must refuse everything but
        // "facing".
        const bool facing = l.args.size() == 3;
        if (facing && l.args[2].text != "facing")
            throw ScenarioError(l.number, "usage: place player DIST [facing]");
        return PlacePlayer(r, ScenarioRunner::FloatNumber(l.args[1], l.number), facing);
    });
    runner.RegisterCommand("face", [](ScenarioRunner& r, const ScenarioLine& l) -> Result {
        ScenarioRunner::ExpectArgs(l, 2, 2, "face player DEGREES");
        if (l.args[0].text != "player")
            throw ScenarioError(l.number, "only the player can be turned.");
        return FacePlayer(r, static_cast<float>(ScenarioRunner::Number(l.args[1], l.number)));
    });
    // Registered as a condition, not a command: it reports held or not for an expect line and
    // changes nothing in the scene.
    runner.RegisterCondition(
        "on-map", [](ScenarioRunner& r, const std::vector<ScenarioToken>& a, int line) {
            if (a.size() != 2) throw ScenarioError(line, "usage: expect on-map NAME HALF");
            return OnMap(r, a[0].text, static_cast<float>(ScenarioRunner::Number(a[1], line)));
        });
    runner.RegisterCommand("set-level", [](ScenarioRunner&, const ScenarioLine& l) -> Result {
        ScenarioRunner::ExpectArgs(l, 1, 1, "set-level N");
        const int level = ScenarioRunner::Integer(l.args[0], l.number);
        // The level table itself decides which numbers exist; a refused one stops the script with
        // the line number.
        if (!progress::LevelInfo::UseBuiltIn(level))
            throw ScenarioError(l.number, "there are levels 1 to 25, not " + l.args[0].text + ".");
        return std::nullopt;
    });
}

}  // namespace gf::app
