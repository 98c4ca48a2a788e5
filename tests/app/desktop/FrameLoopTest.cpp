/*
 * Pins down the order in which the frame loop calls its hooks under each pacing, without a window
 * or a real clock. Trace supplies the clock, the sleep and the four frame hooks; each hook writes
 * a letter and moves the fake time on, so the loop's decisions depend only on the costs given. The
 * tests compare the resulting string, or the recorded sleeps, with what is expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/desktop/FrameLoop.h"

namespace gf::test {
namespace {

using app::FrameLoop;

// A loop over a fake clock: every call adds its letter to the trace (A advance, D draw, N drawn,
// S show, z sleep) and takes `cost` seconds, frame k's calls those of costs[k].
struct Trace {
    std::string calls;
    std::vector<double> slept;
    double now = 0.0;

    std::string Run(FrameLoop::Pacing pacing, std::vector<double> costs, int quitAt = -1) {
        int advanced = 0, drawn = 0;
        auto take = [&](char what) {
            calls += what;
            // The index is clamped because drawn already equals the number of costs when the last
            // frame is shown. For the same reason a show, or a step ahead, after N is charged at
            // the next frame's cost.
            now += costs[static_cast<std::size_t>(
                std::min(drawn, static_cast<int>(costs.size()) - 1))];
        };
        FrameLoop loop(
            pacing, [this] { return now; },
            [this](double s) {
                calls += 'z';
                slept.push_back(s);
                now += s;
            });
        FrameLoop::Frame frame;
        frame.advance = [&] {
            take('A');
            // The step numbered quitAt asks to quit; the default of -1 is never reached by the
            // count.
            return ++advanced != quitAt;
        };
        frame.draw = [&] {
            take('D');
            // Each frame draws the game as its own step left it.
            EXPECT_EQ(advanced, drawn + 1) << calls;
        };
        frame.drawn = [&] {
            take('N');
            // Ends the run after one frame for each cost.
            return ++drawn < static_cast<int>(costs.size());
        };
        frame.show = [&] { take('S'); };
        loop.Run(frame);
        return calls;
    }
};

TEST(FrameLoopTest, OrderOfCallsByPacingAndTimeToSpare) {
    const double fast = 0.001, slow = 0.010;  // a call's cost: a frame of 4 calls, 4 or 40 ms
    struct Case {
        const char* what;
        FrameLoop::Pacing pacing;
        std::vector<double> costs;
        const char* calls;
    };
    const Case cases[] = {
        {"free: the next step runs before each frame is shown",
         FrameLoop::Pacing::Free,
         {fast, fast, fast},
         "ADNASDNASDNS"},
        {"timer, time to spare: input read after the sleep",
         FrameLoop::Pacing::Timer,
         {fast, fast, fast},
         "ADNSzADNSzADNS"},
        {"timer, slow frames: steps ahead from the frame after the first slow one",
         FrameLoop::Pacing::Timer,
         {slow, slow, slow},
         "ADNSADNASDNS"},
        {"timer, slow then fast: back to input after the sleep",
         FrameLoop::Pacing::Timer,
         {slow, slow, fast, fast, fast},
         "ADNSADNASDNASzDNSzADNS"},
        {"display: never ahead, never sleeps",
         FrameLoop::Pacing::Display,
         {slow, slow, slow},
         "ADNSADNSADNS"},
    };
    for (const Case& c : cases) {
        Trace t;
        EXPECT_EQ(t.Run(c.pacing, c.costs), c.calls) << c.what;
    }
}

TEST(FrameLoopTest, TimerSleepsTheRestOfTheFrame) {
    Trace t;
    t.Run(FrameLoop::Pacing::Timer, {0.001, 0.001});
    // Two frames give one sleep, since the last frame is shown and the loop ends.
    ASSERT_EQ(t.slept.size(), 1u);
    EXPECT_NEAR(t.slept[0], FrameLoop::kPeriod - 0.004, 1e-9);
}

TEST(FrameLoopTest, QuittingInAStepAheadStillShowsTheFrameDrawn) {
    Trace t;
    // The third step is the one taken ahead after the second N: it quits, yet S still follows.
    EXPECT_EQ(t.Run(FrameLoop::Pacing::Free, {0.001, 0.001, 0.001, 0.001}, 3), "ADNASDNAS");
    Trace first;
    // Quitting in the very first step leaves nothing to draw or show.
    EXPECT_EQ(first.Run(FrameLoop::Pacing::Free, {0.001}, 1), "A");
}

}  // namespace
}  // namespace gf::test
