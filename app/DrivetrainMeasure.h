#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace gf::app {

// The drivetrain demo's vehicles driven by a fixed programme on its flat ground, each test on a
// fresh scene at 50 physics steps a second: the figures a vehicle engineer reads first.
class DrivetrainMeasure {
  public:
    enum class Rig { TruckAndTrailer, TruckSolo, Coupe };

    struct Shift {
        int toGear = 0;  // gear index after the shift
        float kmh = 0.0f;
        float rpm = 0.0f;  // motor rpm just before it
    };

    // Times are seconds (negative: not reached), speeds km/h, distances metres, angles degrees.
    struct Figures {
        std::string name;
        float zeroTo50 = -1.0f, zeroTo80 = -1.0f, zeroTo100 = -1.0f;
        float topSpeed = 0.0f;
        std::vector<Shift> upShifts;
        float reverseMax = 0.0f;
        float stopWithAbs = 0.0f, stopWithoutAbs = 0.0f;
        float turnWithAbs = 0.0f, turnWithoutAbs = 0.0f;
        int cutSteps = 0;  // physics steps with the traction cut acting in a 20-s launch
        float launchWithCut = -1.0f, launchWithoutCut = -1.0f;  // 0-50 km/h
    };

    static std::string NameOf(Rig rig);
    // Full throttle from rest for `seconds`: times to 50/80/100, top speed, up-shifts, cut steps.
    static Figures Accelerate(Rig rig, float seconds, bool tractionControl = true);
    // Full reverse for `seconds`: the highest backwards speed.
    static float ReverseMax(Rig rig, float seconds);
    // From 60 km/h, full brakes (and full left lock when `steer`): the distance to standstill, or
    // the heading change on the way when steering.
    static float BrakeFrom60(Rig rig, bool abs, bool steer);
    static Figures Measure(Rig rig);
    static void Print(std::ostream& out, const std::vector<Figures>& figures);
    // Every figure of every rig, printed as a table; returns the exit code.
    static int Run(std::ostream& out);
};

}  // namespace gf::app
