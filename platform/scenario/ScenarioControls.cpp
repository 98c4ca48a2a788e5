/*
 * Lets a script drive the game without going through a widget: it runs operations that components
 * publish, sets the time scale, and feeds key and tilt state into the engine's input. Each command
 * checks its argument count before reading any argument, then parses the values, and only then
 * touches the engine, so a malformed line changes nothing. Success is an empty optional; a missing
 * object or operation is returned as a failed check, while bad syntax is thrown as ScenarioError.
 */
#include "scenario/ScenarioControls.h"

#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "scenario/ScenarioObjects.h"
#include "scenario/ScenarioRunner.h"
#include "services/FrameClock.h"

namespace gf {

namespace {

using Result = std::optional<CheckResult>;

// The first operation of that name among the object's components.
Result CallOperation(GameObject& object, const std::string& operation, const ScenarioLine& l) {
    // Each component fills a fresh ScriptFace, so the operations of one are not mistaken for those
    // of another. The first component that has the name wins, and later ones are not asked.
    for (const auto& component : object.components()) {
        ScriptFace face;
        component->Publish(face);
        const ScriptFace::Operation* found = face.FindOperation(operation);
        if (!found) continue;
        const bool given = l.args.size() == 2;
        // A mismatch is an error in both directions and stops the search, even if a later
        // component has an operation of the same name that would fit.
        if (found->takesArgument != given)
            throw ScenarioError(
                l.number,
                operation + (found->takesArgument ? " takes one number." : " takes no argument."));
        // An operation without an argument still receives 0.0, since all share one signature.
        found->run(given ? ScenarioRunner::Number(l.args[1], l.number) : 0.0);
        return std::nullopt;
    }
    return CheckResult{false, "an operation " + operation + " on " + object.name(), "none"};
}

Result Call(ScenarioRunner& r, const ScenarioLine& l) {
    ScenarioRunner::ExpectArgs(l, 1, 2, "call NAME.Operation [ARG]");
    const std::string& target = l.args[0].text;
    // Splitting at the last dot lets object names contain dots: Panel.Left.Open means operation
    // Open on the object Panel.Left.
    const std::size_t dot = target.rfind('.');
    // Both halves must have text: ".Open" has its dot at 0, and in "Panel." the dot at 5 is the
    // last of 6 characters.
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        throw ScenarioError(l.number,
                            "usage: call NAME.Operation [ARG], e.g. call "
                            "GameManager.TimeControl");
    const std::string name = target.substr(0, dot);
    GameObject* object = ScenarioObjects::Find(r.engine().scene(), name, true);
    if (!object) return CheckResult{false, "an object named " + name, "none"};
    return CallOperation(*object, target.substr(dot + 1), l);
}

Result SetTimeScale(ScenarioRunner& r, const ScenarioLine& l) {
    ScenarioRunner::ExpectArgs(l, 1, 1, "set-timescale X");
    const double scale = ScenarioRunner::Number(l.args[0], l.number);
    // Zero is allowed; only negative values are refused, before the clock is touched.
    if (scale < 0.0) throw ScenarioError(l.number, "a time scale is 0 or more.");
    r.engine().time().SetTimeScale(scale);
    return std::nullopt;
}

// Reads the first argument without a check, so callers run ExpectArgs first. It throws on an
// unknown name, so the input code only gets keys that exist.
Key KeyOf(const ScenarioLine& l) {
    auto key = KeyFromName(l.args[0].text);
    if (!key) throw ScenarioError(l.number, "unknown key '" + l.args[0].text + "'.");
    return *key;
}

// Held from the next frame on until released; several keys may be held at once.
Result Press(ScenarioRunner& r, const ScenarioLine& l) {
    ScenarioRunner::ExpectArgs(l, 1, 1, "press KEY");
    r.engine().input().SetKeyHeld(KeyOf(l), true);
    return std::nullopt;
}

Result Release(ScenarioRunner& r, const ScenarioLine& l) {
    ScenarioRunner::ExpectArgs(l, 1, 1, "release KEY");
    r.engine().input().SetKeyHeld(KeyOf(l), false);
    return std::nullopt;
}

// The device's acceleration in g; flat on its back reads 0 -1 0.
Result Tilt(ScenarioRunner& r, const ScenarioLine& l) {
    ScenarioRunner::ExpectArgs(l, 3, 3, "tilt X Y Z");
    const glm::vec3 tilt(ScenarioRunner::Number(l.args[0], l.number),
                         ScenarioRunner::Number(l.args[1], l.number),
                         ScenarioRunner::Number(l.args[2], l.number));
    // The vector is passed on as written, neither normalised nor limited to a range.
    r.engine().input().SetTilt(tilt);
    return std::nullopt;
}

}  // namespace

// The words registered here are what scripts type, so they have to stay in step with the usage
// texts in the functions above.
void ScenarioControls::Register(ScenarioRunner& runner) {
    runner.RegisterCommand("call", Call);
    runner.RegisterCommand("set-timescale", SetTimeScale);
    runner.RegisterCommand("press", Press);
    runner.RegisterCommand("release", Release);
    runner.RegisterCommand("tilt", Tilt);
}

}  // namespace gf
