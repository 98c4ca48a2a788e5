/*
 * Supplies conditions for a script's `expect` lines: each reads engine state, compares it with the
 * script's words and returns whether it held, what was wanted and what was found. Nothing here
 * changes the log, the ads or the scene directly. The conditions share one pattern: Need checks
 * the argument count, malformed words throw ScenarioError, and a state that merely differs gives a
 * failed CheckResult. Numeric comparisons all go through ScenarioRunner::CompareNumbers, so
 * operators behave alike across conditions.
 */
#include "scenario/ScenarioExpectations.h"

#include <algorithm>
#include <array>

#include "ads/AdNetworks.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "scenario/ScenarioObjects.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioScript.h"
#include "services/Log.h"

namespace gf {

namespace {

using Args = std::vector<ScenarioToken>;

// Both bounds are inclusive. The conditions index their arguments directly, so this has to run
// before the first access. The condition's own name is not among the arguments: a[0] is the word
// after it.
void Need(const Args& a, std::size_t min, std::size_t max, int line, const char* usage) {
    if (a.size() < min || a.size() > max)
        throw ScenarioError(line, std::string("usage: expect ") + usage);
}

// AnchorName uses the enum value as an index, so this order has to match the enumerators of
// AdBanner::Anchor; a new anchor needs an entry here and in the error text of Banner.
constexpr std::array<const char*, 7> kAnchorNames = {
    "top", "top-left", "top-right", "bottom", "bottom-left", "bottom-right", "center"};

std::string AnchorName(AdBanner::Anchor anchor) {
    return kAnchorNames[static_cast<std::size_t>(anchor)];
}

// For `log-count "saved" == 2` the arguments are saved, == and 2. With three counted lines the
// comparison of 3 with 2 fails and "3" is reported as found.
CheckResult LogCount(ScenarioRunner& r, const Args& a, int line) {
    Need(a, 3, 3, line, "log-count \"TEXT\" OP N");
    const std::size_t count = r.engine().log().Count(a[0].text);
    const int want = ScenarioRunner::Integer(a[2], line);
    return CheckResult{
        ScenarioRunner::CompareNumbers(static_cast<double>(count), a[1].text, want, line),
        "log lines containing " + Quoted(a[0].text) + " " + a[1].text + " " + a[2].text,
        std::to_string(count)};
}

// Stops at the first line that contains the text anywhere and quotes that whole line as the
// finding.
CheckResult NoLog(ScenarioRunner& r, const Args& a, int line) {
    Need(a, 1, 1, line, "no-log \"TEXT\"");
    for (const LogLine& logged : r.engine().log().Lines())
        if (logged.text.find(a[0].text) != std::string::npos)
            return CheckResult{false, "no log line containing " + Quoted(a[0].text),
                               Quoted(logged.text)};
    return CheckResult{true, "", ""};
}

CheckResult Banner(ScenarioRunner& r, const Args& a, int line) {
    Need(a, 1, 2, line, "banner visible|hidden [POSITION]");
    const std::string& state = a[0].text;
    if (state != "visible" && state != "hidden")
        throw ScenarioError(line, "a banner is visible or hidden.");
    // A misspelt position would otherwise just compare unequal and look like a banner in the wrong
    // place, so it is rejected as a script error.
    if (a.size() == 2 &&
        std::find(kAnchorNames.begin(), kAnchorNames.end(), a[1].text) == kAnchorNames.end())
        throw ScenarioError(line,
                            "positions are top, top-left, top-right, bottom, bottom-left, "
                            "bottom-right and center.");
    const AdBanner& banner = r.engine().adNetworks().banner;
    // A banner that does not exist counts as hidden, so `banner hidden` holds before one has been
    // created.
    const bool shown = banner.exists && banner.visible;
    const std::string at = AnchorName(banner.anchor);
    // A given position must match for hidden banners too: with an existing hidden banner at top,
    // `banner hidden bottom` fails.
    const bool held = shown == (state == "visible") && (a.size() == 1 || at == a[1].text);
    const std::string found =
        !banner.exists ? "no banner" : std::string(shown ? "visible" : "hidden") + " at " + at;
    return CheckResult{held, "banner " + state + (a.size() == 2 ? " at " + a[1].text : ""),
                       "banner " + found};
}

CheckResult AdsShown(ScenarioRunner& r, const Args& a, int line) {
    Need(a, 3, 3, line, "ads-shown \"NETWORK KIND\" OP N");
    const auto& history = r.engine().adNetworks().history();
    // Counts entries equal to the whole text, not containing it, so network and kind must be
    // written together as one quoted argument.
    const auto count = std::count(history.begin(), history.end(), a[0].text);
    const int want = ScenarioRunner::Integer(a[2], line);
    return CheckResult{
        ScenarioRunner::CompareNumbers(static_cast<double>(count), a[1].text, want, line),
        "shown ads " + Quoted(a[0].text) + " " + a[1].text + " " + a[2].text,
        std::to_string(count)};
}

CheckResult Scale(ScenarioRunner& r, const Args& a, int line) {
    Need(a, 4, 4, line, "scale NAME x|y|z OP N");
    const std::string what =
        "scale of " + a[0].text + " " + a[1].text + " " + a[2].text + " " + a[3].text;
    const std::string& axis = a[1].text;
    // Axis and number are checked before the object is looked up, so a malformed line is an error
    // even when the object is missing.
    if (axis != "x" && axis != "y" && axis != "z")
        throw ScenarioError(line, "axis must be x, y or z.");
    const double want = ScenarioRunner::Number(a[3], line);
    GameObject* object = ScenarioObjects::Find(r.engine().scene(), a[0].text, true);
    if (!object) return CheckResult{false, what, "no object named " + a[0].text};
    // This is the object's own scale; scaling of its parents is not included.
    const glm::vec3 s = object->transform().localScale;
    const double v = axis == "x" ? s.x : axis == "y" ? s.y : s.z;
    return CheckResult{ScenarioRunner::CompareNumbers(v, a[2].text, want, line), what,
                       axis + " = " + ScenarioRunner::FormatNumber(v)};
}

// Compares a published field with the script's value, in the field's own kind.
bool CompareField(const FieldValue& value, const std::string& op, const ScenarioToken& want,
                  int line) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        // A quoted "true" is text, not a flag, and is refused along with any other word.
        if (want.quoted || (want.text != "true" && want.text != "false"))
            throw ScenarioError(line, "this field is a flag: compare it with true or false.");
        if (op != "==" && op != "!=") throw ScenarioError(line, "flags compare with == or !=.");
        // The inner comparison says whether the values are equal, the outer one whether equality
        // was asked for. For a false flag and `!= true`, the values differ (false) and the
        // operator is not == (false), so the two sides agree and the result is true.
        return (*flag == (want.text == "true")) == (op == "==");
    }
    if (const double* number = std::get_if<double>(&value))
        return ScenarioRunner::CompareNumbers(*number, op, ScenarioRunner::Number(want, line),
                                              line);
    // Only text is expected to remain at this point: std::get throws for another kind, so a kind
    // added to FieldValue needs its own branch above. Quoted and bare words compare alike.
    return ScenarioRunner::CompareTexts(std::get<std::string>(value), op, want.text, line);
}

CheckResult Field(ScenarioRunner& r, const Args& a, int line) {
    Need(a, 4, 4, line, "field NAME Component.field OP VALUE");
    // The split is at the first dot, unlike in `call`, so the field part may contain dots:
    // Player.stats.hp means the field stats.hp of Player.
    const std::size_t dot = a[1].text.find('.');
    if (dot == std::string::npos)
        throw ScenarioError(line, "name the field as Component.field, e.g. GameManager.IsGame.");
    const std::string type = a[1].text.substr(0, dot);
    const std::string field = a[1].text.substr(dot + 1);
    const std::string what = a[0].text + " " + a[1].text + " " + a[2].text + " " +
                             (a[3].quoted ? Quoted(a[3].text) : a[3].text);
    GameObject* object = ScenarioObjects::Find(r.engine().scene(), a[0].text, true);
    if (!object) return CheckResult{false, what, "no object named " + a[0].text};
    for (const auto& component : object->components()) {
        ScriptFace face;
        component->Publish(face);
        // The first component whose published type matches decides the result. A second one of the
        // same type on the object is not consulted, even if the first lacks the field.
        if (face.type() != type) continue;
        const std::optional<FieldValue> value = face.FindField(field);
        if (!value) return CheckResult{false, what, type + " publishes no field " + field};
        return CheckResult{CompareField(*value, a[2].text, a[3], line), what,
                           a[1].text + " = " + ScriptFace::Describe(*value)};
    }
    return CheckResult{false, what, a[0].text + " has no " + type + " that publishes fields"};
}

}  // namespace

// These names follow `expect` in a script and are repeated in the usage text each function passes
// to Need, so both change together.
void ScenarioExpectations::Register(ScenarioRunner& runner) {
    runner.RegisterCondition("log-count", LogCount);
    runner.RegisterCondition("no-log", NoLog);
    runner.RegisterCondition("banner", Banner);
    runner.RegisterCondition("ads-shown", AdsShown);
    runner.RegisterCondition("scale", Scale);
    runner.RegisterCondition("field", Field);
}

}  // namespace gf
