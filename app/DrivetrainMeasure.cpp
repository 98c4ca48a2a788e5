/*
 * Drives each rig through launch, reverse and braking runs and prints the figures as a Markdown
 * table. Every run builds its own Bench, so no speed, gear or setting carries over from one test
 * to the next. A test holds keys down as a player would, steps the engine at a fixed rate and
 * reads the car after each step. Measure collects the results of one rig into a Figures value, and
 * Print turns each rig into a column.
 */
#include "app/DrivetrainMeasure.h"

#include <cmath>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>

#include "core/Scene.h"
#include "drivetrain/CameraDefault.h"
#include "drivetrain/CarController.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "input/Input.h"
#include "physics/Rigidbody.h"
#include "scenes/DrivetrainDemoScene.h"

namespace gf::app {

namespace {

// The step limits written as seconds times 50 in BrakeFrom60 depend on this value.
constexpr double kStep = 0.02;  // one physics step per frame
constexpr float kKmh = 3.6f;
constexpr float kSixty = 60.0f / kKmh;  // m/s
constexpr float kRoadHalfLength = 300.0f;

// A fresh demo scene with the rig followed (so driven) and the others parked.
struct Bench {
    std::unique_ptr<Engine> engine;
    drivetrain::CarController* car = nullptr;

    // Prepares the scene before the clock of a test starts. The wall loop ends only because Find
    // stops returning a wall once it is inactive.
    explicit Bench(DrivetrainMeasure::Rig rig) {
        engine = scenes::MakeDrivetrainDemoEngine();
        Scene& scene = engine->scene();
        const bool coupe = rig == DrivetrainMeasure::Rig::Coupe;
        GameObject* vehicle = scene.Find(coupe ? "Coupe" : "Truck");
        // The solo rig is the same truck with the trailer removed from the scene.
        if (rig == DrivetrainMeasure::Rig::TruckSolo)
            if (GameObject* trailer = scene.Find("Trailer")) scene.Destroy(*trailer);
        // The measured runs are longer than the field: its walls go, the road is endless below.
        while (GameObject* wall = scene.Find("MapEdge")) wall->SetActive(false);
        if (auto* orbit = scene.FindObjectOfType<drivetrain::CameraDefault>())
            orbit->TargetLookAt = vehicle;
        car = vehicle->GetComponent<drivetrain::CarController>();
        // 75 steps without keys, so that the drop onto the springs doesn't disturb the
        // measurement.
        Run(1.5f);  // settle on the springs
    }
    void Hold(Key key, bool held) { engine->input().SetKeyHeld(key, held); }
    // The ground is a square of about a kilometre: a long run is moved back now and then, every
    // body by the same distance, keeping its speed (a road without end).
    void Step() {
        engine->Step(kStep);
        const glm::vec3 p = car->transform().position();
        if (glm::length(glm::vec2(p.x, p.z)) < kRoadHalfLength) return;
        // Brings the car back to x = 0, z = 0 and leaves its height alone. Shifting all bodies
        // equally keeps the trailer in place behind the truck.
        const glm::vec3 back(-p.x, 0.0f, -p.z);
        for (Rigidbody* body : engine->scene().FindObjectsOfType<Rigidbody>())
            body->transform().SetPosition(body->transform().position() + back);
        // Cancels the jump for position(): from z = 300 the shift is -300 and the offset grows by
        // 300, so the sum still reads 300.
        odometerOffset -= back;
    }
    glm::vec3 odometerOffset{0.0f};
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) Step();
    }
    // Where the car would be on an endless road.
    glm::vec3 position() const { return car->transform().position() + odometerOffset; }
    float heading() const {
        const glm::vec3 f = car->transform().forward();
        // 0 faces +z and 90 faces +x. The result jumps between 180 and -180, so differences need
        // unwrapping.
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

std::string Seconds(float s) {
    if (s < 0.0f) return "-";
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << s;
    return o.str();
}

std::string Number(float v, int decimals = 0) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(decimals) << v;
    return o.str();
}

}  // namespace

std::string DrivetrainMeasure::NameOf(Rig rig) {
    switch (rig) {
        case Rig::TruckAndTrailer:
            return "Truck 4 t + 2 t trailer";
        case Rig::TruckSolo:
            return "Truck 4 t solo";
        case Rig::Coupe:
            return "Coupe 1.2 t";
    }
    return "";
}

DrivetrainMeasure::Figures DrivetrainMeasure::Accelerate(Rig rig, float seconds,
                                                         bool tractionControl) {
    Bench b(rig);
    // Set after the settling run and before the throttle, so it covers the whole launch.
    b.car->tractionControl = tractionControl;
    Figures f;
    f.name = NameOf(rig);
    b.Hold(Key::Up, true);
    int gear = b.car->transmission.gear;
    float rpmBefore = 0.0f;
    const int steps = static_cast<int>(seconds / kStep);
    for (int i = 0; i < steps; ++i) {
        b.Step();
        // Time at the end of the step: the first pass gives 0.02 s, which is also the resolution
        // of the times marked below.
        const float t = static_cast<float>((i + 1) * kStep);
        const float kmh = b.car->speed * kKmh;
        auto mark = [&](float& at, float limit) {
            // Writes only while the field is still negative, so the first crossing stays even if
            // the speed drops and passes the limit again.
            if (at < 0.0f && kmh >= limit) at = t;
        };
        mark(f.zeroTo50, 50.0f);
        mark(f.zeroTo80, 80.0f);
        mark(f.zeroTo100, 100.0f);
        // Longer runs still count only the first 20 s, which keeps the figure comparable between
        // rigs.
        if (t <= 20.0f && b.car->tractionCut()) ++f.cutSteps;
        const int now = b.car->transmission.gear;
        // Shifts that start below gear index 2 are left out: 2 to 3 is listed, 1 to 2 is not. The
        // rpm comes from the previous step, because by now the motor may already turn at the new
        // gear's speed.
        if (now > gear && gear >= 2) f.upShifts.push_back({now, kmh, rpmBefore});
        gear = now;
        rpmBefore = b.car->engine.currentRpm;
        f.topSpeed = std::max(f.topSpeed, kmh);
    }
    // Measure makes this run with traction control on and takes the figure without it from a
    // second launch.
    f.launchWithCut = f.zeroTo50;
    return f;
}

float DrivetrainMeasure::ReverseMax(Rig rig, float seconds) {
    Bench b(rig);
    b.Hold(Key::Down, true);
    float most = 0.0f;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
        b.Step();
        // Velocity is negative when rolling backwards, so it is negated; starting from 0 means
        // forward motion never counts.
        most = std::max(most, -b.car->velocity * kKmh);
    }
    return most;
}

float DrivetrainMeasure::BrakeFrom60(Rig rig, bool abs, bool steer) {
    Bench b(rig);
    b.car->abs = abs;
    b.Hold(Key::Up, true);
    // Gives up after 3000 steps, or 60 s. A rig still slower than 16.67 m/s then brakes from the
    // speed it has.
    for (int i = 0; i < 60 * 50 && b.car->speed < kSixty; ++i) b.Step();
    b.Hold(Key::Up, false);
    b.Hold(Key::Space, true);
    if (steer) b.Hold(Key::Left, true);
    // Uses the endless-road position, so a move back to the origin while braking adds no distance.
    const glm::vec3 start = b.position();
    float distance = 0.0f, turned = 0.0f, heading = b.heading();
    glm::vec3 last = start;
    for (int i = 0; i < 30 * 50 && b.car->speed > 0.1f; ++i) {
        b.Step();
        const glm::vec3 p = b.position();
        // Adds up the path step by step, so a curved stop is measured along the curve, not
        // straight from start to end.
        distance += glm::length(glm::vec2(p.x - last.x, p.z - last.z));
        last = p;
        float d = b.heading() - heading;
        // Takes the short way round: from 179 to -179 the raw difference is -358, and adding 360
        // makes it 2. Summed this way, a spin of 370 degrees counts as 370, not 10.
        d -= 360.0f * std::round(d / 360.0f);
        turned += d;
        heading = b.heading();
    }
    return steer ? std::abs(turned) : distance;
}

DrivetrainMeasure::Figures DrivetrainMeasure::Measure(Rig rig) {
    const bool truck = rig != Rig::Coupe;
    // The truck rigs get 90 s to reach their top speed, the coupe 60 s. This call creates the
    // Figures that the later runs fill in.
    Figures f = Accelerate(rig, truck ? 90.0f : 60.0f);
    // Only the time to 50 is taken from this launch. If 50 isn't reached within 20 s it stays
    // negative and prints as "-".
    f.launchWithoutCut = Accelerate(rig, 20.0f, false).zeroTo50;
    f.reverseMax = ReverseMax(rig, 15.0f);
    f.stopWithAbs = BrakeFrom60(rig, true, false);
    f.stopWithoutAbs = BrakeFrom60(rig, false, false);
    f.turnWithAbs = BrakeFrom60(rig, true, true);
    f.turnWithoutAbs = BrakeFrom60(rig, false, true);
    return f;
}

void DrivetrainMeasure::Print(std::ostream& out, const std::vector<Figures>& figures) {
    // Writes one table line by asking the cell function for the text of each rig in turn, so a new
    // figure needs just one more call.
    auto row = [&](const std::string& label, auto&& cell) {
        out << "| " << label << " |";
        for (const Figures& f : figures) out << " " << cell(f) << " |";
        out << "\n";
    };
    out << "| Figure |";
    for (const Figures& f : figures) out << " " << f.name << " |";
    out << "\n|---|";
    for (std::size_t i = 0; i < figures.size(); ++i) out << "---|";
    out << "\n";
    row("0-50 / 0-80 / 0-100 km/h (s)", [](const Figures& f) {
        return Seconds(f.zeroTo50) + " / " + Seconds(f.zeroTo80) + " / " + Seconds(f.zeroTo100);
    });
    row("top speed (km/h)", [](const Figures& f) { return Number(f.topSpeed); });
    row("up-shifts (km/h at rpm)", [](const Figures& f) {
        std::string s;
        for (const Shift& sh : f.upShifts)
            s += (s.empty() ? "" : ", ") + Number(sh.kmh) + " at " + Number(sh.rpm);
        return s.empty() ? std::string("-") : s;
    });
    row("reverse maximum (km/h)", [](const Figures& f) { return Number(f.reverseMax, 1); });
    row("60-0 km/h, ABS on / off (m)", [](const Figures& f) {
        return Number(f.stopWithAbs, 1) + " / " + Number(f.stopWithoutAbs, 1);
    });
    row("heading change braking at full lock, ABS on / off (deg)",
        [](const Figures& f) { return Number(f.turnWithAbs) + " / " + Number(f.turnWithoutAbs); });
    row("traction cut steps in a 20-s launch",
        [](const Figures& f) { return std::to_string(f.cutSteps); });
    row("0-50 km/h with / without the cut (s)", [](const Figures& f) {
        return Seconds(f.launchWithCut) + " / " + Seconds(f.launchWithoutCut);
    });
}

// The order of the rigs here is the order of the columns.
int DrivetrainMeasure::Run(std::ostream& out) {
    std::vector<Figures> all;
    for (Rig rig : {Rig::TruckAndTrailer, Rig::TruckSolo, Rig::Coupe}) all.push_back(Measure(rig));
    Print(out, all);
    return 0;
}

}  // namespace gf::app
