/*
 * Plays a parsed script on the engine, one line after another. Execute looks the line's command
 * word up in one table, and Evaluate looks a condition's first word up in another; the constructor
 * fills both tables and more can be registered later. A handler that returns nothing lets the
 * script go on, while a returned CheckResult or a thrown script error ends it, and Run folds
 * either into a Result. The commands here that let time pass go through StepFrames, which calls
 * the hook before each engine step and stops once the application has asked to quit.
 */
#include "scenario/ScenarioRunner.h"

#include <cmath>
#include <sstream>

#include "ads/AdNetworks.h"
#include "core/FiniteNumber.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "input/Input.h"
#include "prefs/SavedPrefs.h"
#include "scenario/PointerCommands.h"
#include "scenario/ScenarioControls.h"
#include "scenario/ScenarioExpectations.h"
#include "scenario/ScenarioObjects.h"
#include "services/Application.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "services/RemoteSettings.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace gf {

namespace {

// Rebuilds script words for a message and puts quotes back round the tokens that had them, so the
// text reads as the script wrote it.
std::string Join(const std::vector<ScenarioToken>& tokens, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += tokens[i].quoted ? Quoted(tokens[i].text) : tokens[i].text;
    }
    return out;
}

}  // namespace

// Equality is exact, with no tolerance. A float passed in is widened first, so 0.5f equals 0.5 but
// 0.1f, which becomes about 0.100000001, does not equal 0.1. An operator outside the six is a
// script error, not a failed check.
bool ScenarioRunner::CompareNumbers(double a, const std::string& op, double b, int line) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    throw ScenarioError(line, "unknown comparison '" + op + "'; use == != < <= > >=.");
}

bool ScenarioRunner::CompareTexts(const std::string& a, const std::string& op, const std::string& b,
                                  int line) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "contains") return a.find(b) != std::string::npos;
    throw ScenarioError(line, "texts compare with == != contains, not '" + op + "'.");
}

// A default stream keeps six significant digits, so 1234567 reads 1.23457e+06. The text is for
// messages only; comparisons work on the unrounded value.
std::string ScenarioRunner::FormatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

namespace {

// Any object of that name, active or not; NAME#K for the K-th of a repeated name.
GameObject* Named(ScenarioRunner& r, const std::string& name) {
    return ScenarioObjects::Find(r.engine().scene(), name, true);
}

Button* FindButton(Engine& engine, const std::string& name, bool includeInactive) {
    GameObject* object = ScenarioObjects::Find(engine.scene(), name, includeInactive);
    return object ? object->GetComponent<Button>() : nullptr;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, double frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds) {
    // Registering a name again replaces its earlier handler, so the order here matters: a later
    // step, or a game layer after construction, can take over a built-in word.
    RegisterBuiltinConditions();
    RegisterBuiltinCommands();
    RegisterPointerCommands(*this);
    ScenarioExpectations::Register(*this);
    ScenarioControls::Register(*this);
}

void ScenarioRunner::RegisterCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

void ScenarioRunner::RegisterCondition(const std::string& name, Condition condition) {
    conditions_[name] = std::move(condition);
}

void ScenarioRunner::ExpectArgs(const ScenarioLine& line, std::size_t min, std::size_t max,
                                const char* usage) {
    if (line.args.size() < min || line.args.size() > max)
        throw ScenarioError(line.number, std::string("usage: ") + usage);
}

// Quotes make a token a text even if it holds digits: 5 is accepted, "5" is refused.
double ScenarioRunner::Number(const ScenarioToken& token, int line) {
    if (!token.quoted)
        if (const std::optional<double> v = ParseFiniteNumber(token.text)) return *v;
    throw ScenarioError(line, "'" + token.text + "' is not a number.");
}

float ScenarioRunner::FloatNumber(const ScenarioToken& token, int line) {
    if (!token.quoted)
        if (const std::optional<float> v = ParseFiniteFloat(token.text)) return *v;
    throw ScenarioError(line, "'" + token.text + "' is not a number of a usable size.");
}

int ScenarioRunner::Integer(const ScenarioToken& token, int line) {
    try {
        std::size_t used = 0;
        // stol stops at the first character it can't use, so 12abc gives 12 with used at 2, which
        // differs from the length of 5. It throws on words with no number and on values beyond
        // long, and the empty catch lets those reach the same error below. The range test matters
        // where long is wider than int.
        long v = std::stol(token.text, &used, 10);
        if (used == token.text.size() && !token.quoted && v >= INT32_MIN && v <= INT32_MAX)
            return static_cast<int>(v);
    } catch (const std::exception&) {
    }
    throw ScenarioError(line, "'" + token.text + "' is not a whole number.");
}

void ScenarioRunner::StepFrames(int frames) {
    // The quit flag is tested before each frame, so a quit raised in one frame keeps the remaining
    // ones from running. A zero or negative count steps nothing.
    for (int i = 0; i < frames && !engine_.application().quitRequested(); ++i) {
        if (beforeFrame_) beforeFrame_();
        engine_.Step(frameSeconds_);
    }
}

ScenarioRunner::Result ScenarioRunner::Run(const std::string& scriptText) {
    Result result;
    try {
        // The whole script is parsed before the first command runs, so an unclosed quote on the
        // last line yields BadScript with the engine untouched. An unknown command is found only
        // when its line is reached.
        for (const ScenarioLine& line : ParseScenario(scriptText)) {
            if (auto failure = Execute(line)) {
                result.status = Result::Status::ExpectationFailed;
                result.line = line.number;
                result.message = "line " + std::to_string(line.number) + ": expected " +
                                 failure->expected + ", found " + failure->found;
                return result;
            }
        }
    } catch (const ScenarioFailure& e) {
        // ScenarioFailure derives from ScenarioError, so its catch must come first; in the other
        // order these failures would be reported as BadScript, with exit code 2 in place of 1.
        result.status = Result::Status::ExpectationFailed;
        result.line = e.line();
        result.message = e.what();
    } catch (const ScenarioError& e) {
        result.status = Result::Status::BadScript;
        result.line = e.line();
        result.message = e.what();
    }
    return result;
}

std::optional<CheckResult> ScenarioRunner::Execute(const ScenarioLine& line) {
    auto it = commands_.find(line.command);
    if (it == commands_.end())
        throw ScenarioError(line.number, "unknown command '" + line.command + "'.");
    return it->second(*this, line);
}

CheckResult ScenarioRunner::Evaluate(const std::vector<ScenarioToken>& condition, int line) {
    if (condition.empty())
        throw ScenarioError(line, "expect what? e.g. expect scene \"GamePlay\".");
    auto it = conditions_.find(condition.front().text);
    if (it == conditions_.end())
        throw ScenarioError(line, "unknown condition '" + condition.front().text + "'.");
    // The condition word itself is dropped, so a handler's first argument is the word after it:
    // for pref coins == 5 it receives coins, == and 5.
    return it->second(*this, std::vector<ScenarioToken>(condition.begin() + 1, condition.end()),
                      line);
}

void ScenarioRunner::RegisterBuiltinConditions() {
    using Args = std::vector<ScenarioToken>;
    // Takes one exact count where ExpectArgs takes a range, and must run before a handler indexes
    // its arguments. The handlers capture it by value because they outlive this function.
    auto need = [](const Args& a, std::size_t n, int line, const char* usage) {
        if (a.size() != n) throw ScenarioError(line, std::string("usage: expect ") + usage);
    };
    RegisterCondition("scene", [need](ScenarioRunner& r, const Args& a, int line) {
        need(a, 1, line, "scene \"NAME\"");
        const std::string& now = r.engine().scene().name();
        return CheckResult{now == a[0].text, "scene " + Quoted(a[0].text), "scene " + Quoted(now)};
    });
    RegisterCondition("pref", [need](ScenarioRunner& r, const Args& a, int line) {
        need(a, 3, line, "pref KEY OP VALUE");
        auto& prefs = r.engine().prefs();
        const std::string& key = a[0].text;
        const std::string what = "pref " + key + " " + a[1].text + " ";
        // The quotes on the value choose how the pref is read: == 5 reads an int, == "5" reads a
        // string.
        if (a[2].quoted) {
            std::string v = prefs.GetString(key);
            return CheckResult{CompareTexts(v, a[1].text, a[2].text, line),
                               what + Quoted(a[2].text),
                               prefs.HasKey(key) ? Quoted(v) : "no such key"};
        }
        int want = Integer(a[2], line);
        int v = prefs.GetInt(key);
        return CheckResult{CompareNumbers(v, a[1].text, want, line), what + a[2].text,
                           prefs.HasKey(key) ? std::to_string(v) : "no such key (reads 0)"};
    });
    RegisterCondition("text", [need](ScenarioRunner& r, const Args& a, int line) {
        need(a, 3, line, "text NAME OP \"TEXT\"");
        GameObject* object = Named(r, a[0].text);
        Text* label = object ? object->GetComponent<Text>() : nullptr;
        const std::string what = "text of " + a[0].text + " " + a[1].text + " " + Quoted(a[2].text);
        // A missing label is a failed check, not a script error, so wait-for can keep stepping
        // until the label appears. The operator is not examined until then, and a wrong one throws
        // at that point.
        if (!label) return CheckResult{false, what, "no text label named " + a[0].text};
        return CheckResult{CompareTexts(label->text, a[1].text, a[2].text, line), what,
                           Quoted(label->text)};
    });
    // Builds both conditions from one body. An absent object fails either of them, so inactive
    // can't be met by an object that is not there.
    auto activity = [need](bool wantActive) {
        return [need, wantActive](ScenarioRunner& r, const Args& a, int line) {
            need(a, 1, line, wantActive ? "active NAME" : "inactive NAME");
            GameObject* object = Named(r, a[0].text);
            const std::string what = a[0].text + (wantActive ? " active" : " inactive");
            if (!object) return CheckResult{false, what, "no object named " + a[0].text};
            const bool active = object->activeInHierarchy();
            return CheckResult{active == wantActive, what, active ? "active" : "inactive"};
        };
    };
    RegisterCondition("active", activity(true));
    RegisterCondition("inactive", activity(false));
    auto clickable = [need](bool want) {
        return [need, want](ScenarioRunner& r, const Args& a, int line) {
            need(a, 1, line, want ? "interactable NAME" : "not-interactable NAME");
            // Inactive objects are searched too, so the result reflects the button's own
            // interactable flag, not whether its object is active.
            Button* button = FindButton(r.engine(), a[0].text, true);
            const std::string what = a[0].text + (want ? " interactable" : " not interactable");
            if (!button) return CheckResult{false, what, "no button named " + a[0].text};
            return CheckResult{button->interactable == want, what,
                               button->interactable ? "interactable" : "not interactable"};
        };
    };
    RegisterCondition("interactable", clickable(true));
    RegisterCondition("not-interactable", clickable(false));
    RegisterCondition("position", [need](ScenarioRunner& r, const Args& a, int line) {
        need(a, 4, line, "position NAME x|y|z OP NUMBER");
        GameObject* object = Named(r, a[0].text);
        const std::string what = a[0].text + " " + a[1].text + " " + a[2].text + " " + a[3].text;
        if (!object) return CheckResult{false, what, "no object named " + a[0].text};
        const glm::vec3 p = object->transform().position();
        const std::string& axis = a[1].text;
        // Needed before the choice below, which would treat any other word as z.
        if (axis != "x" && axis != "y" && axis != "z")
            throw ScenarioError(line, "axis must be x, y or z.");
        const double v = axis == "x" ? p.x : axis == "y" ? p.y : p.z;
        return CheckResult{CompareNumbers(v, a[2].text, Number(a[3], line), line), what,
                           a[0].text + " " + axis + " = " + FormatNumber(v)};
    });
    RegisterCondition("timescale", [need](ScenarioRunner& r, const Args& a, int line) {
        need(a, 1, line, "timescale X");
        double want = Number(a[0], line);
        double now = r.engine().time().timeScale();
        // A small tolerance absorbs rounding: 0.5000001 passes for 0.5, being 1e-7 away, while
        // 0.50001, at 1e-5, fails.
        return CheckResult{std::abs(now - want) < 1e-6, "time scale " + a[0].text,
                           "time scale " + FormatNumber(now)};
    });
    RegisterCondition("log", [need](ScenarioRunner& r, const Args& a, int line) {
        need(a, 1, line, "log \"TEXT\"");
        bool found = r.engine().log().Contains(a[0].text);
        return CheckResult{found, "a log line containing " + Quoted(a[0].text), "none"};
    });
}

void ScenarioRunner::RegisterBuiltinCommands() {
    using Args = std::vector<ScenarioToken>;
    RegisterCommand("expect",
                    [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
                        CheckResult c = r.Evaluate(l.args, l.number);
                        // Run takes any returned result for a failure without looking at held, so
                        // a check that held must be turned into nullopt.
                        if (c.held) return std::nullopt;
                        return c;
                    });
    RegisterCommand(
        "wait-for", [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
            const std::size_t n = l.args.size();
            // Three words are the least: one for the condition, then within and the seconds. The
            // shape is read from the end, so conditions can differ in length: scene "GamePlay"
            // within 5 has within at index 2 and leaves two words for Evaluate.
            if (n < 3 || l.args[n - 2].text != "within")
                throw ScenarioError(l.number, "usage: wait-for CONDITION within SECONDS");
            const double seconds = Number(l.args[n - 1], l.number);
            const Args condition(l.args.begin(), l.args.end() - 2);
            auto& clock = r.engine().time();
            const double until = clock.time() + seconds;
            // A second bound in case game time crawls or stands still: for 5 seconds the loop also
            // ends after 5000 unscaled ones, where waiting for the first bound alone might never
            // finish.
            const double realLimit = clock.unscaledTime() + seconds * 1000.0;
            // Checked once before any frame, so a condition that already holds costs no time and a
            // limit of 0 seconds still gets one test.
            CheckResult c = r.Evaluate(condition, l.number);
            while (!c.held && clock.time() < until && clock.unscaledTime() < realLimit &&
                   !r.engine().application().quitRequested()) {
                r.StepFrames(1);
                // Tested again after every single frame, so a state that is there after just one
                // frame is caught. The check also follows the step that reached the deadline, so a
                // condition met in that frame still passes.
                c = r.Evaluate(condition, l.number);
            }
            if (c.held) return std::nullopt;
            // Only expected is replaced, to add the time limit; found keeps what the last
            // evaluation saw.
            c.expected = Join(condition) + " within " + l.args[n - 1].text + " s";
            return c;
        });
    RegisterCommand("frames",
                    [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
                        ExpectArgs(l, 1, 1, "frames N");
                        int n = Integer(l.args[0], l.number);
                        if (n < 0)
                            throw ScenarioError(l.number, "frames needs a count of 0 or more.");
                        r.StepFrames(n);
                        return std::nullopt;
                    });
    RegisterCommand("wait",
                    [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
                        ExpectArgs(l, 1, 1, "wait SECONDS");
                        const double seconds = Number(l.args[0], l.number);
                        auto& clock = r.engine().time();
                        // The 1e-9 keeps rounding from costing an extra frame: 0.1 added ten times
                        // in doubles gives 0.9999999999999999, which is below 1.0 but not below
                        // 1.0 - 1e-9.
                        const double until = clock.time() + seconds - 1e-9;
                        const double realLimit = clock.unscaledTime() + seconds * 1000.0;
                        while (clock.time() < until && clock.unscaledTime() < realLimit &&
                               !r.engine().application().quitRequested())
                            r.StepFrames(1);
                        // Ending at the unscaled limit or on a quit is not a failure: unlike
                        // wait-for, this goes on to the next line either way.
                        return std::nullopt;
                    });
    RegisterCommand(
        "realtime", [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
            ExpectArgs(l, 1, 1, "realtime SECONDS");
            const double seconds = Number(l.args[0], l.number);
            auto& clock = r.engine().time();
            // Measured on unscaled time, so it needs no second bound and can let frames pass while
            // a time scale of 0 holds the game clock still.
            const double until = clock.unscaledTime() + seconds - 1e-9;
            while (clock.unscaledTime() < until && !r.engine().application().quitRequested())
                r.StepFrames(1);
            return std::nullopt;
        });
    RegisterCommand(
        "load", [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
            ExpectArgs(l, 1, 1, "load \"SCENE\"");
            // An unknown scene fails the script as an unmet expectation, not as a bad script, so
            // the exit code is 1, not 2.
            if (!r.engine().scenes().SwitchNow(l.args[0].text))
                return CheckResult{false, "scene " + Quoted(l.args[0].text) + " in the build",
                                   "no such scene"};
            return std::nullopt;
        });
    RegisterCommand("key",
                    [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
                        ExpectArgs(l, 1, 1, "key escape");
                        auto key = KeyFromName(l.args[0].text);
                        if (!key)
                            throw ScenarioError(l.number, "unknown key '" + l.args[0].text + "'.");
                        r.engine().input().PressKey(*key);
                        // One frame is stepped straight away, so the engine gets a frame with the
                        // press before the next script line runs.
                        r.StepFrames(1);
                        return std::nullopt;
                    });
    RegisterCommand("hold",
                    [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
                        ExpectArgs(l, 2, 2, "hold KEY SECONDS");
                        auto key = KeyFromName(l.args[0].text);
                        if (!key)
                            throw ScenarioError(l.number, "unknown key '" + l.args[0].text + "'.");
                        const double seconds = Number(l.args[1], l.number);
                        auto& input = r.engine().input();
                        auto& clock = r.engine().time();
                        // Set only after both arguments have been checked, so a bad number can't
                        // leave the key held.
                        input.SetKeyHeld(*key, true);
                        const double until = clock.time() + seconds - 1e-9;
                        const double realLimit = clock.unscaledTime() + seconds * 1000.0;
                        while (clock.time() < until && clock.unscaledTime() < realLimit &&
                               !r.engine().application().quitRequested())
                            r.StepFrames(1);
                        // Released after the loop, whether time, the unscaled limit or a quit
                        // ended it. No frame follows here, so the next command that steps is the
                        // first to run one with the key up.
                        input.SetKeyHeld(*key, false);
                        return std::nullopt;
                    });
    RegisterCommand("set-pref",
                    [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
                        ExpectArgs(l, 2, 2, "set-pref KEY INT|\"TEXT\"");
                        // Quotes decide the stored type, matching the pref condition: a value set
                        // with quotes is to be checked with quotes.
                        if (l.args[1].quoted) {
                            r.engine().prefs().SetString(l.args[0].text, l.args[1].text);
                        } else {
                            r.engine().prefs().SetInt(l.args[0].text, Integer(l.args[1], l.number));
                        }
                        return std::nullopt;
                    });
    RegisterCommand(
        "ads", [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
            ExpectArgs(l, 3, 3, "ads NETWORK interstitial|rewarded|video|banner ready|empty");
            AdNetwork* network = r.engine().adNetworks().Find(l.args[0].text);
            if (!network)
                throw ScenarioError(l.number, "networks are Pixa, Lumen, Ferrite and Vireo.");
            auto kind = AdKindFromName(l.args[1].text);
            if (!kind)
                throw ScenarioError(l.number,
                                    "kinds are interstitial, rewarded, video and banner.");
            const std::string& state = l.args[2].text;
            // Both calls below compare the word with ready, so without this test a mistyped word
            // would count as empty.
            if (state != "ready" && state != "empty")
                throw ScenarioError(l.number, "say ready or empty.");
            // An emptied network stays empty: its loads bring nothing until it is stocked again.
            network->SetReady(*kind, state == "ready");
            network->SetRefill(state == "ready");
            return std::nullopt;
        });
    RegisterCommand(
        "ad-result", [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
            ExpectArgs(l, 1, 1, "ad-result finished|skipped|failed");
            auto result = AdResultFromName(l.args[0].text);
            if (!result) throw ScenarioError(l.number, "results are finished, skipped and failed.");
            // The result is set on each of these four networks, so it applies whichever of them
            // shows the next ad.
            for (const char* name : {"Pixa", "Lumen", "Ferrite", "Vireo"})
                r.engine().adNetworks().Find(name)->SetNextResult(*result);
            return std::nullopt;
        });
    RegisterCommand("set-active",
                    [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
                        ExpectArgs(l, 2, 2, "set-active NAME on|off");
                        // Named also finds inactive objects, which switching one back on depends
                        // on.
                        GameObject* object = Named(r, l.args[0].text);
                        if (!object)
                            return CheckResult{false, "an object named " + l.args[0].text, "none"};
                        if (l.args[1].text != "on" && l.args[1].text != "off")
                            throw ScenarioError(l.number, "set-active takes on or off.");
                        object->SetActive(l.args[1].text == "on");
                        return std::nullopt;
                    });
    RegisterCommand(
        "set-platform", [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
            ExpectArgs(l, 1, 1, "set-platform android|iphone|desktop");
            auto platform = PlatformFromName(l.args[0].text);
            if (!platform)
                throw ScenarioError(l.number, "platform must be android, iphone or desktop.");
            r.engine().application().SetPlatform(*platform);
            return std::nullopt;
        });
    RegisterCommand("set-network",
                    [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
                        ExpectArgs(l, 1, 1, "set-network on|off");
                        const std::string& v = l.args[0].text;
                        if (v != "on" && v != "off")
                            throw ScenarioError(l.number, "set-network takes on or off.");
                        r.engine().application().SetInternetReachability(
                            v == "on" ? NetworkReachability::ReachableViaLocalAreaNetwork
                                      : NetworkReachability::NotReachable);
                        return std::nullopt;
                    });
    RegisterCommand("set-remote",
                    [](ScenarioRunner& r, const ScenarioLine& l) -> std::optional<CheckResult> {
                        ExpectArgs(l, 2, 2, "set-remote KEY true|false");
                        const std::string& v = l.args[1].text;
                        // Lower-case words only: the call below compares with true, so True or 1
                        // would otherwise be stored as false.
                        if (v != "true" && v != "false")
                            throw ScenarioError(l.number, "set-remote takes true or false.");
                        r.engine().remote().SetBool(l.args[0].text, v == "true");
                        return std::nullopt;
                    });
}

}  // namespace gf
