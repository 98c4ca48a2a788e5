/*
 * Binds each command-line option to a field of Options with CLI11 and lets validators refuse bad
 * values during the parse. A field whose option is absent keeps its default, and several defaults
 * lie outside the accepted range so that later code can tell "not given" from a real choice. Help,
 * version and errors all leave the parse as an exception, which becomes an empty result with an
 * exit code. Both executables accept the same options; only the name and the key list differ.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "core/FiniteNumber.h"
#include "render/FramePart.h"

namespace gf::app {

namespace {

// A raw string, so the line breaks and column spacing reach the help text exactly as typed here.
constexpr const char* kGameKeys = R"(Keys in the window:
  arrows, W A S D      drive and steer
  Space                handbrake
  Escape               back key: pause panel, dialogs, the screen before
  mouse                click the buttons
  F11, Alt+Enter       fullscreen on or off (remembered for the next start)
  game controller      left stick steers, triggers drive, A handbrake, B or Back is the back key
)";

constexpr const char* kDemoKeys = R"(Keys in the window:
  arrows, W A S D      drive and steer
  Space                brake
  Q, E                 four-wheel drive on or off, anti-lock on or off
  mouse                drag to orbit, scroll to zoom, right-click a vehicle to take it
  F11, Alt+Enter       fullscreen on or off (remembered for the next start)
)";

// NaN passes every range check (each comparison with it is false), so it is refused first.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        const std::optional<double> value = ParseFiniteNumber(text);
        // CLI11 takes an empty string as "valid" and other text as the error message.
        return value ? std::string() : text + " is not a finite number";
    },
    "FINITE");

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv, const std::string& defaultPlatform,
                             Program program) {
    Options o;
    // Set before the parse, so the caller's platform holds unless --platform replaces it.
    o.platform = defaultPlatform;
    const bool demo = program == Program::DrivetrainDemo;
    CLI::App cli{"galeforce - drive into the storm. Without --headless the game opens a window.",
                 demo ? "galeforce_drivetrain_demo" : "galeforce"};
    cli.footer(demo ? kDemoKeys : kGameKeys);
    cli.set_version_flag(
        "--version",
        std::string(demo ? "galeforce_drivetrain_demo " : "galeforce ") + GALEFORCE_VERSION);
    cli.add_flag("--headless", o.headless, "Step frames without drawing, as fast as possible");
    cli.add_option("--frames", o.frames, "Number of frames to run (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    // The range includes both ends and keeps out zero and negative steps; it allows roughly 3 to
    // 10000 frames per simulated second.
    cli.add_option("--frame-time", o.frameTime, "Seconds per headless frame (default 1/60)")
        ->check(kFinite)
        ->check(CLI::Range(0.0001, 0.333));
    cli.add_option("--seed", o.seed, "Seed of the game's random source");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder of the saved preferences (default $XDG_DATA_HOME/galeforce)");
    cli.add_option("--script", o.script, "Play a scenario script; exit 0 only if it all held")
        ->check(CLI::ExistingFile);
    cli.add_option("--settings", o.settingsFile,
                   "Build settings JSON file (default config/settings.json)")
        ->check(CLI::ExistingFile);
    cli.add_option("--scene", o.scene, "Start at this scene instead of the splash");
    // The range applies only to a given value. Without the option the field stays 0, which
    // RunAutoplay turns into level 1.
    cli.add_option("--level", o.level, "Play with the parameters of built-in level N (1-25)")
        ->check(CLI::Range(1, 25));
    cli.add_option("--platform", o.platform, "Platform to play as")
        ->check(CLI::IsMember({"android", "iphone", "desktop"}));
    cli.add_flag("--autoplay", o.autoplay,
                 "Play a level by itself (with --headless; --level picks it, default 1) and print "
                 "what happened");
    cli.add_option(
        "--screenshot", o.screenshot,
        "Render --frames frames (after --script, if given) in a window and write this PNG");
    // The handle is kept because the two options below name it as their prerequisite.
    CLI::Option* bench =
        cli.add_option(
               "--bench-frames", o.benchFrames,
               "Render this many frames of the gameplay scene and print median and p95 frame times")
            ->check(CLI::PositiveNumber);
    // Built from the renderer's own list of names, so a part added there is accepted by both
    // options without a change here.
    const CLI::IsMember framePart(
        std::vector<std::string>(render::kFramePartNames.begin(), render::kFramePartNames.end()));
    // Without --bench-frames this is a parse error rather than an option silently ignored.
    CLI::Option* skip =
        cli.add_option("--bench-skip", o.benchSkip,
                       "With --bench-frames: leave this part out of every other frame and print "
                       "the times of both halves (what the part costs)")
            ->check(framePart)
            ->needs(bench);
    // Leaving a part out and drawing it alone contradict each other, so giving both options is
    // refused.
    cli.add_option("--bench-only", o.benchOnly,
                   "With --bench-frames: draw this part alone in every frame (the floor it sets)")
        ->check(framePart)
        ->needs(bench)
        ->excludes(skip);
    cli.add_flag("--measure", o.measure,
                 "Drivetrain demo: drive its vehicles on flat ground and print their figures");
    cli.add_option("--quality", o.quality,
                   "Engine quality level 0-6 to run at (low 0-2, medium 3-4, high 5-6; default 3)")
        ->check(CLI::Range(0, 6));
    cli.add_flag("--verbose", o.verbose,
                 "Print ordinary log lines too, not only warnings and errors");
    try {
        cli.parse(argc, argv);
        // Zero frames otherwise means "run until quit", which would never reach the picture; a
        // screenshot without --frames therefore renders one frame.
        if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);  // prints the help or the error
        // CLI11 has a separate code for each kind of error, such as 105 for a failed validation.
        // They are all folded into 2, while help and version keep 0.
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    return {o, 0};
}

}  // namespace gf::app
