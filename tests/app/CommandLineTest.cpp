/*
 * Checks how a command line becomes either options to run with or a reason to stop, for the game
 * and for the drivetrain demo. Each test hands its arguments to Parse, which runs the parser with
 * stdout captured, then compares the options, the exit code and the printed text. Empty options go
 * with an exit code to end on: 0 after --version, 2 for the bench arguments that are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace gf::test {
namespace {

using app::Program;

struct Printed {
    app::ParseResult result;
    std::string out;
};

// Takes the arguments by value because argv holds plain pointers into these strings: they must be
// writable and must stay in place until the parser returns.
Printed Parse(std::vector<std::string> args, Program program = Program::Game) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    // The capture has to be running before this call and can only be collected after it, so the
    // text starts empty and is filled in below.
    Printed p{app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), "android", program),
              ""};
    p.out = ::testing::internal::GetCapturedStdout();
    return p;
}

TEST(CommandLineTest, VersionPrintsTheProgramAndItsVersionAndStops) {
    for (auto [program, name] :
         {std::pair{Program::Game, "galeforce "},
          std::pair{Program::DrivetrainDemo, "galeforce_drivetrain_demo "}}) {
        const Printed p = Parse({"galeforce", "--version"}, program);
        EXPECT_FALSE(p.result.options);
        EXPECT_EQ(p.result.exitCode, 0);
        EXPECT_EQ(p.out, std::string(name) + GALEFORCE_VERSION + "\n");
    }
}

TEST(CommandLineTest, HelpListsTheKeysOfEachProgram) {
    const Printed game = Parse({"galeforce", "--help"});
    EXPECT_EQ(game.result.exitCode, 0);
    for (const char* key : {"W A S D", "Space                handbrake", "Escape", "F11, Alt+Enter",
                            "game controller", "--version"})
        EXPECT_NE(game.out.find(key), std::string::npos) << key;

    const Printed demo = Parse({"galeforce_drivetrain_demo", "--help"}, Program::DrivetrainDemo);
    for (const char* key : {"Q, E", "right-click a vehicle", "F11, Alt+Enter"})
        EXPECT_NE(demo.out.find(key), std::string::npos) << key;
    // The demo's help must not offer a key that only the game's help lists.
    EXPECT_EQ(demo.out.find("handbrake"), std::string::npos);
}

// --bench-skip leaves a part out of every other frame, --bench-only draws it alone: each
// takes a part's name, needs the bench, and the two do not go together.
TEST(CommandLineTest, BenchPartOptionsTakeAFramePartAndNeedTheBench) {
    // One command line and what it must give; skip and only are compared just for exit code 0,
    // since a refused line has no options to look into.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string skip, only;
    };
    const Case cases[] = {
        {{"galeforce", "--bench-frames", "60", "--bench-skip", "ui"}, 0, "ui", ""},
        {{"galeforce", "--bench-frames", "60", "--bench-skip", "translucent"},
         0,
         "translucent",
         ""},
        {{"galeforce", "--bench-frames", "60", "--bench-only", "ground"}, 0, "", "ground"},
        {{"galeforce", "--bench-frames", "60"}, 0, "", ""},
        {{"galeforce", "--bench-skip", "ground"}, 2, "", ""},                       // no bench
        {{"galeforce", "--bench-only", "ground"}, 2, "", ""},                       // no bench
        {{"galeforce", "--bench-frames", "60", "--bench-skip", "sky"}, 2, "", ""},  // no such part
        {{"galeforce", "--bench-frames", "60", "--bench-only", "sky"}, 2, "", ""},
        {{"galeforce", "--bench-frames", "60", "--bench-only", "ground", "--bench-skip", "ui"},
         2,
         "",
         ""},
    };
    for (const Case& c : cases) {
        const Printed p = Parse(c.args);
        EXPECT_EQ(p.result.exitCode, c.exitCode) << c.args.back();
        if (c.exitCode == 0) {
            // Stops the test here when the options are empty, as the next two lines dereference
            // them.
            ASSERT_TRUE(p.result.options) << c.args.back();
            EXPECT_EQ(p.result.options->benchSkip, c.skip);
            EXPECT_EQ(p.result.options->benchOnly, c.only);
        } else {
            EXPECT_FALSE(p.result.options) << c.args.back();
        }
    }
}

}  // namespace
}  // namespace gf::test
