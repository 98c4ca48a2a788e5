#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenario/ScenarioScript.h"

namespace gf {

class Engine;

// Outcome of checking one expect-condition.
struct CheckResult {
    bool held = false;
    std::string expected;
    std::string found;
};

// A failed command that says why in its own words; the script fails as for an expectation.
class ScenarioFailure : public ScenarioError {
  public:
    using ScenarioError::ScenarioError;
};

// Plays scenario scripts against an engine: set-up commands, frame stepping, clicks, keys and
// expectations. Game layers add their own commands (follow, place, set-level, ads, ...).
class ScenarioRunner {
  public:
    struct Result {
        enum class Status { Passed, ExpectationFailed, BadScript } status = Status::Passed;
        int line = 0;
        std::string message;
        bool passed() const { return status == Status::Passed; }
        int exitCode() const {
            return status == Status::Passed ? 0 : status == Status::BadScript ? 2 : 1;
        }
    };
    // A command handler; throws ScenarioError for bad arguments, returns a failed CheckResult
    // to fail the script, or nullopt to go on.
    using Command = std::function<std::optional<CheckResult>(ScenarioRunner&, const ScenarioLine&)>;
    using Condition =
        std::function<CheckResult(ScenarioRunner&, const std::vector<ScenarioToken>&, int line)>;

    ScenarioRunner(Engine& engine, double frameSeconds);

    void RegisterCommand(const std::string& name, Command command);
    void RegisterCondition(const std::string& name, Condition condition);

    Result Run(const std::string& scriptText);

    Engine& engine() { return engine_; }
    double frameSeconds() const { return frameSeconds_; }
    void StepFrames(int frames);
    // Called before every frame the runner steps (autopilots hook in here).
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    // Argument helpers for command handlers.
    static void ExpectArgs(const ScenarioLine& line, std::size_t min, std::size_t max,
                           const char* usage);
    static double Number(const ScenarioToken& token, int line);
    // A finite number that also fits a float (positions, distances).
    static float FloatNumber(const ScenarioToken& token, int line);
    static int Integer(const ScenarioToken& token, int line);
    // OP: == != < <= > >= for numbers, == != contains for texts; another is a script error.
    static bool CompareNumbers(double a, const std::string& op, double b, int line);
    static bool CompareTexts(const std::string& a, const std::string& op, const std::string& b,
                             int line);
    static std::string FormatNumber(double v);

    CheckResult Evaluate(const std::vector<ScenarioToken>& condition, int line);

  private:
    // The built-in conditions that `expect` and `wait-for` test (scene, pref, text, active,
    // position, log, ...) and the built-in commands (expect, wait-for, frames, wait, load, key,
    // hold, set-pref, ...); other files register more.
    void RegisterBuiltinConditions();
    void RegisterBuiltinCommands();
    std::optional<CheckResult> Execute(const ScenarioLine& line);

    Engine& engine_;
    double frameSeconds_;
    std::function<void()> beforeFrame_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Condition> conditions_;
};

}  // namespace gf
