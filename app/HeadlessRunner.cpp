#include "app/HeadlessRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameScenarioCommands.h"
#include "app/TornadoAutopilot.h"
#include "engine/Engine.h"
#include "scenario/ScenarioRunner.h"
#include "services/Application.h"

namespace gf::app {

int PlayScript(Engine& engine, const Options& options) {
    std::ifstream in(options.script);
    if (!in) {
        std::cerr << options.script << ": can't read the script.\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScenarioRunner runner(engine, options.frameTime);
    TornadoAutopilot autopilot(engine);
    RegisterGameCommands(runner, autopilot);
    const auto result = runner.Run(text.str());
    if (result.passed()) {
        std::cout << options.script << ": every expectation held.\n";
    } else {
        std::cerr << options.script << ": " << result.message << "\n";
    }
    return result.exitCode();
}

int RunHeadless(Engine& engine, const Options& options) {
    if (!options.script.empty()) return PlayScript(engine, options);
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (engine.application().quitRequested()) break;
        engine.Step(options.frameTime);
    }
    return 0;
}

}  // namespace gf::app
