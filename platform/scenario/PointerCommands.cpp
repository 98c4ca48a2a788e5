/*
 * Presses buttons at canvas points and tests whether a named object is covered there. The commands
 * and conditions that take a name work from the centre of the object's drawn box and ask
 * CoveringWidget what lies on top, while the press itself goes to whatever button ButtonAt finds.
 * Coordinates therefore stay in canvas units throughout. A wrong number of arguments raises an
 * error, and an unmet expectation is returned as a CheckResult with the wanted and the found text.
 */
#include "scenario/PointerCommands.h"

#include <sstream>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "scenario/ScenarioRunner.h"
#include "ui/Button.h"
#include "ui/CanvasBox.h"
#include "ui/CanvasQuery.h"
#include "ui/CanvasRect.h"

namespace gf {

namespace {

std::string PointText(const glm::vec2& p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// Why a press at the centre of `object` would not reach it; empty when it would.
std::string WhyNotReached(const Scene& scene, const GameObject& object) {
    // The rect is checked first because the box is computed only for objects that have one; the
    // canvas test then comes before the search for a covering widget.
    if (!object.GetComponent<CanvasRect>()) return object.name() + " is not drawn: it has no rect";
    const glm::vec2 centre = CanvasBox::Of(object).centre;
    if (!OnCanvas(centre)) return object.name() + " is off the canvas at " + PointText(centre);
    if (GameObject* other = CoveringWidget(scene, object))
        return object.name() + " is covered by " + other->name();
    return {};
}

std::optional<CheckResult> Click(ScenarioRunner& r, const ScenarioLine& l) {
    ScenarioRunner::ExpectArgs(l, 1, 1, "click NAME");
    const Scene& scene = r.engine().scene();
    GameObject* object = scene.Find(l.args[0].text);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    // An unknown name, an object without a Button and a disabled button all end here with the same
    // result.
    if (!button || !button->isActiveAndEnabled())
        return CheckResult{false, "an active button named " + l.args[0].text, "none"};
    if (std::string why = WhyNotReached(scene, *object); !why.empty())
        throw ScenarioFailure(l.number, why);
    // The same hit test as the mouse; not interactable: nothing happens, as for a player.
    if (Button* hit = ButtonAt(scene, CanvasBox::Of(*object).centre)) hit->Click();
    return std::nullopt;
}

std::optional<CheckResult> ClickAt(ScenarioRunner& r, const ScenarioLine& l) {
    ScenarioRunner::ExpectArgs(l, 2, 2, "click-at X Y");
    const glm::vec2 point(static_cast<float>(ScenarioRunner::Number(l.args[0], l.number)),
                          static_cast<float>(ScenarioRunner::Number(l.args[1], l.number)));
    // A point with no button under it is not an error: the command finishes without pressing
    // anything.
    if (Button* hit = ButtonAt(r.engine().scene(), point)) hit->Click();
    return std::nullopt;
}

// Builds both conditions from one body. The flag is captured by value because the returned
// function runs long after this call has ended.
ScenarioRunner::Condition Coverage(bool wantCovered) {
    return [wantCovered](ScenarioRunner& r, const std::vector<ScenarioToken>& a, int line) {
        if (a.size() != 1)
            throw ScenarioError(
                line, wantCovered ? "usage: expect covered NAME" : "usage: expect uncovered NAME");
        const std::string& name = a[0].text;
        const std::string what = name + (wantCovered ? " covered" : " uncovered");
        const Scene& scene = r.engine().scene();
        GameObject* object = scene.Find(name);
        // A missing object, one without a rect and one off the canvas fail both conditions, so
        // `uncovered` is not simply the opposite of `covered`: it also demands that the object can
        // be seen.
        if (!object) return CheckResult{false, what, "no active object named " + name};
        if (!object->GetComponent<CanvasRect>())
            return CheckResult{false, what, name + " not drawn: it has no rect"};
        const glm::vec2 centre = CanvasBox::Of(*object).centre;
        if (!OnCanvas(centre))
            return CheckResult{false, what, name + " off the canvas at " + PointText(centre)};
        GameObject* other = CoveringWidget(scene, *object);
        // The two truth values must agree. With B on top of A, `uncovered A` compares true with
        // false and fails, reporting "A covered by B"; with nothing on top, false equals false and
        // it holds.
        return CheckResult{(other != nullptr) == wantCovered, what,
                           other ? name + " covered by " + other->name() : name + " uncovered"};
    };
}

}  // namespace

void RegisterPointerCommands(ScenarioRunner& runner) {
    runner.RegisterCommand("click", Click);
    runner.RegisterCommand("click-at", ClickAt);
    runner.RegisterCondition("covered", Coverage(true));
    runner.RegisterCondition("uncovered", Coverage(false));
}

}  // namespace gf
