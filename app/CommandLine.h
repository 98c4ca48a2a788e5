#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gf::app {

// Everything the galeforce executable accepts on its command line.
struct Options {
    bool headless = false;
    int frames = 0;  // 0: until the game quits (headless) or the window closes
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string dataDir;  // empty: the default data folder
    std::string script;
    std::string settingsFile;  // empty: config/settings.json of the build
    std::string scene;         // empty: the first scene of the build
    int level = 0;             // 1..25: level parameters from the built-in table
    std::string platform = "android";
    bool verbose = false;
    bool autoplay = false;
    std::string screenshot;  // render --frames frames, write this PNG, exit
    int benchFrames = 0;     // render this many gameplay frames and print frame times
    std::string benchSkip;   // with benchFrames: the frame part left out of every other frame
    std::string benchOnly;   // with benchFrames: the only frame part drawn
    bool measure = false;    // drivetrain demo: print the vehicles' measured figures
    int quality = -1;        // engine quality level 0-6 to run at (-1: the engine's default)
};

// Parses argv. Returns the options, or an exit code when the program should stop now
// (--help, --version: 0; a bad option: 2; the message is already printed).
struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;
};
// Which executable is parsing: its name in --version and the keys that --help lists.
enum class Program { Game, DrivetrainDemo };
ParseResult ParseCommandLine(int argc, char** argv, const std::string& defaultPlatform = "android",
                             Program program = Program::Game);

}  // namespace gf::app
