#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/DesktopRunner.h"
#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/SceneManager.h"
#include "prefs/SavedPrefs.h"
#include "progress/LevelInfo.h"
#include "scenes/BuildScenes.h"
#include "scenes/DrivetrainDemoScene.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/Log.h"

namespace {

std::string DefaultSettingsFile() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "config" / "settings.json";
        if (std::filesystem::exists(beside)) return beside.string();
    }
    return GALEFORCE_SOURCE_CONFIG;
}

void PrintLog(const gf::LogLine& line, bool verbose) {
    if (line.level == gf::LogLevel::Info && !verbose) return;
    std::ostream& out = line.level == gf::LogLevel::Info ? std::cout : std::cerr;
    out << "[" << gf::Log::LevelName(line.level) << "] " << line.text << "\n";
}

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
    auto parsed = gf::app::ParseCommandLine(argc, argv, "desktop");
#else
    auto parsed = gf::app::ParseCommandLine(argc, argv);
#endif
    if (!parsed.options) return parsed.exitCode;
    gf::app::Options options = *parsed.options;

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

    if (options.level != 0) gf::progress::LevelInfo::UseBuiltIn(options.level);

    gf::Engine engine(config);
    engine.log().SetSink(
        [verbose = options.verbose](const gf::LogLine& l) { PrintLog(l, verbose); });
#ifdef GALEFORCE_DRIVETRAIN_DEMO
    engine.scenes().SetBuildList({{"Drivetrain Demo", gf::scenes::BuildDrivetrainDemoScene}});
#else
    engine.scenes().SetBuildList(gf::scenes::BuildScenes());
#endif
    if (!options.autoplay) {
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
