/*
 * Steps the engine either through a scenario script or for a number of frames, and returns the
 * exit code for the process.
 */
#include "app/HeadlessRunner.h"

#include <iostream>
#include <optional>

#include "app/GameScenarioCommands.h"
#include "app/TornadoAutopilot.h"
#include "engine/Engine.h"
#include "scenario/ScenarioRunner.h"
#include "services/Application.h"
#include "services/InputFile.h"

namespace gf::app {

int PlayScript(Engine& engine, const Options& options) {
    std::string why;
    const std::optional<std::string> text = InputFile::Read(options.script, why);
    if (!text) {
        // An unreadable script gives 2 before any frame has run.
        std::cerr << options.script << ": can't read the script (" << why << ").\n";
        return 2;
    }
    ScenarioRunner runner(engine, options.frameTime);
    TornadoAutopilot autopilot(engine);
    // The commands must be known before Run reads the script that uses them.
    RegisterGameCommands(runner, autopilot);
    const auto result = runner.Run(*text);
    if (result.passed()) {
        std::cout << options.script << ": every expectation held.\n";
    } else {
        std::cerr << options.script << ": " << result.message << "\n";
    }
    return result.exitCode();
}

int RunHeadless(Engine& engine, const Options& options) {
    // A script takes precedence, and the frame count is then not used.
    if (!options.script.empty()) return PlayScript(engine, options);
    // With 0 frames only a quit request ends the loop. It is checked before each step, so no
    // further frame runs after one.
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (engine.application().quitRequested()) break;
        engine.Step(options.frameTime);
    }
    return 0;
}

}  // namespace gf::app
