/*
 * Reads the command line, fills an EngineConfig, builds the engine from it and hands it to one of
 * the runners, whose result becomes the exit code. The order matters: settings and log sink go
 * into the config before the engine is constructed, and the build list is set before a scene can
 * be switched to. A bad setting or an unknown scene ends the program with code 2. Under autoplay
 * no scene is started here.
 */
#include <unistd.h>

#include <iostream>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/DrivetrainMeasure.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/DesktopRunner.h"
#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/SceneManager.h"
#include "prefs/SavedPrefs.h"
#include "progress/LevelInfo.h"
#include "progress/SceneNames.h"
#include "scenes/BuildScenes.h"
#include "scenes/DrivetrainDemoScene.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/Log.h"

namespace {

std::string DefaultSettingsFile() {
    return gf::app::DataFolder::ForThisExecutable().settingsFile().string();
}

void PrintLog(const gf::LogLine& line, bool verbose) {
    // Info lines are dropped unless verbose is set; the other levels are printed in both cases.
    if (line.level == gf::LogLevel::Info && !verbose) return;
    // Only Info goes to standard output, so redirecting that stream doesn't swallow warnings and
    // errors.
    std::ostream& out = line.level == gf::LogLevel::Info ? std::cout : std::cerr;
    out << "[" << gf::Log::LevelName(line.level) << "] " << line.text << "\n";
}

// Autoplay wins when headless is set too. Code 3 from the desktop runner leads to a headless run,
// except when a screenshot or bench frames were asked for: then the 3 goes back to the caller.
int Run(gf::Engine& engine, gf::app::Options& options) {
    if (options.autoplay) return gf::app::RunAutoplay(engine, options);
    if (options.headless) return gf::app::RunHeadless(engine, options);
    const int code = gf::app::RunDesktop(engine, options);
    if (code == 3 && options.screenshot.empty() && options.benchFrames == 0) {
        std::cerr << "galeforce: no window could be opened; running headless instead.\n";
        return gf::app::RunHeadless(engine, options);
    }
    return code;
}

}  // namespace

// The game, or the drivetrain kit's demo when built as galeforce_drivetrain_demo.
int main(int argc, char** argv) {
#ifdef GALEFORCE_DRIVETRAIN_DEMO
    auto parsed =
        gf::app::ParseCommandLine(argc, argv, "desktop", gf::app::Program::DrivetrainDemo);
#else
    auto parsed = gf::app::ParseCommandLine(argc, argv);
#endif
    // Without options there is nothing to run, and the parser's own exit code is passed on.
    if (!parsed.options) return parsed.exitCode;
    gf::app::Options options = *parsed.options;
#ifdef GALEFORCE_DRIVETRAIN_DEMO
    if (options.measure) return gf::app::DrivetrainMeasure::Run(std::cout);
#else
    if (options.measure) {
        std::cerr << "galeforce: --measure belongs to galeforce_drivetrain_demo.\n";
        return 2;
    }
#endif

    gf::EngineConfig config;
    try {
        config.settings = gf::BuildSettings::Load(
            options.settingsFile.empty() ? DefaultSettingsFile() : options.settingsFile);
    } catch (const gf::SettingsError& e) {
        std::cerr << "galeforce: " << e.what() << "\n";
        return 2;
    }
    for (const std::string& warning : config.settings.warnings)
        std::cerr << "galeforce: warning: " << warning << "\n";
    config.dataDir = options.dataDir.empty() ? gf::SavedPrefs::DefaultDataDir() : options.dataDir;
    config.seed = options.seed;
    config.platform = *gf::PlatformFromName(options.platform);

    // Level 0 stands for no level chosen and leaves LevelInfo alone.
    if (options.level != 0) gf::progress::LevelInfo::UseBuiltIn(options.level);

    // The flag is captured by value, so the sink holds no reference to the options.
    config.logSink = [verbose = options.verbose](const gf::LogLine& l) { PrintLog(l, verbose); };
    gf::Engine engine(config);
#ifdef GALEFORCE_DRIVETRAIN_DEMO
    engine.scenes().SetBuildList(
        {{gf::progress::scenenames::kDrivetrainDemo, gf::scenes::BuildDrivetrainDemoScene}});
#else
    engine.scenes().SetBuildList(gf::scenes::BuildScenes());
#endif
    if (!options.autoplay) {
        // An empty name starts the first scene of the build list; otherwise the scene is looked up
        // by name.
        const bool started = options.scene.empty() ? engine.scenes().SwitchNow(0)
                                                   : engine.scenes().SwitchNow(options.scene);
        if (!started) {
            std::cerr << "galeforce: no scene '" << options.scene << "' in the build.\n";
            return 2;
        }
    }
    const int code = Run(engine, options);
    engine.NotifyQuit();  // the analytics logger sends its quit event
    return code;
}
