/*
 * Plays one level attempt and reports it on standard output. After the switch to the gameplay
 * scene, a loop lets the autopilot drive, advances the engine one frame and has the transcript
 * compare the scene with what it saw last, so only changes are printed. The log sink and the scene
 * listener write into the same transcript, which therefore exists before they are installed and
 * before the scene switch they report on. The exit code is 0 with a recorded outcome, 1 without
 * one and 2 when the gameplay scene can't be entered.
 */
#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/TornadoAutopilot.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "gameplay/GameManager.h"
#include "hazards/PlayerHealth.h"
#include "hazards/TornadoAI.h"
#include "physics/Collider.h"
#include "prefs/SavedPrefs.h"
#include "progress/LevelInfo.h"
#include "progress/PrefKeys.h"
#include "progress/SceneNames.h"
#include "services/Application.h"
#include "services/FrameClock.h"
#include "services/Log.h"

namespace gf::app {

namespace {

using progress::LevelInfo;

constexpr double kGiveUpAfter = 900.0;  // game seconds without an outcome
constexpr double kAfterOutcome = 8.0;   // real seconds to let the hand-over play out

// Watches one level attempt and reports what changes.
class Transcript {
  public:
    explicit Transcript(Engine& engine) : engine_(engine) {}

    void Observe() {
        Scene& scene = engine_.scene();
        auto* tornado = scene.FindObjectOfType<hazards::TornadoAI>();
        auto* health = scene.FindObjectOfType<hazards::PlayerHealth>();
        if (tornado) {
            // Cut to whole numbers, so the timer running from 3.0 to 3.9 prints one line, not one
            // per frame.
            const int whole = static_cast<int>(tornado->dangerZoneTimerValue());
            if (whole != counter_) {
                // A fall is remembered silently unless it ends at zero: 5 to 4 prints nothing, 4
                // to 0 prints the reset.
                if (whole > counter_ || whole == 0)
                    Say("counter " + std::to_string(whole) + " of " + Number(tornado->threshold()));
                counter_ = whole;
            }
            if (tornado->playerInside() != inside_) {
                inside_ = tornado->playerInside();
                Say(inside_ ? "entered the danger zone" : "left the danger zone");
            }
            int active = 0;
            for (const auto& rock : tornado->rocks())
                if (rock && rock->activeSelf()) ++active;
            // Only a net rise since the last frame counts as throws: 2 active rocks, then 4, adds
            // 2. A fall just lowers the baseline for the next comparison.
            if (active > activeRocks_) thrown_ += active - activeRocks_;
            activeRocks_ = active;
        }
        if (health && !seenVehicle_) {
            seenVehicle_ = true;
            // Starts from the starting health, so damage taken before this first sighting still
            // shows up as a change on the next frame.
            health_ = health->startingHealth;
            Say("vehicle spawned with health " + Number(health_));
        } else if (health && health->currentHealthValue() != health_) {
            health_ = health->currentHealthValue();
            Say("health " + Number(health_));
        }
        auto* gm = gameplay::GameManager::Instance();
        // Latched, so the time kept is that of the first frame that showed the outcome.
        // RunAutoplay measures its closing wait from it on the same unscaled clock.
        if (gm && gm->IsGame && !recorded_) {
            recorded_ = true;
            recordedAt_ = engine_.time().unscaledTime();
            Say("outcome recorded: \"" + engine_.prefs().GetString(progress::keys::kGameOver) +
                "\"");
        }
    }

    void Say(const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%7.2f s  ", engine_.time().time());
        std::cout << stamp << what << "\n";
    }

    static std::string Number(float v) {
        // Stream formatting drops trailing zeros: 3 prints as "3", where std::to_string would give
        // "3.000000".
        std::ostringstream out;
        out << v;
        return out.str();
    }

    bool recorded() const { return recorded_; }
    double recordedAt() const { return recordedAt_; }
    int thrown() const { return thrown_; }
    int hits = 0;

  private:
    Engine& engine_;
    int counter_ = 0;
    bool inside_ = false;
    int activeRocks_ = 0;
    int thrown_ = 0;
    float health_ = 0.0f;
    bool seenVehicle_ = false;
    bool recorded_ = false;
    double recordedAt_ = 0.0;
};

}  // namespace

int RunAutoplay(Engine& engine, const Options& options) {
    // Level 0 means that none was given. The parameters are set before the scene switch, so the
    // gameplay scene starts with them in place.
    const int level = options.level ? options.level : 1;
    LevelInfo::UseBuiltIn(level);
    // The estimate takes five seconds per counter step plus half a second: a dangerZoneTime of 3
    // gives about 15.5 s.
    std::cout << "level " << level << ": stay " << Transcript::Number(LevelInfo::dangerZoneTime)
              << " (about " << Transcript::Number(LevelInfo::dangerZoneTime * 5.0f + 0.5f)
              << " s) in the danger zone; zone shrunk by " << LevelInfo::radius
              << ", tornado speed " << LevelInfo::tornadoSpeed << "\n";

    Transcript transcript(engine);
    engine.log().SetSink([&](const LogLine& line) {
        // A hit is recognised by this exact log text, so changing the text where it is logged
        // would stop the count. Other lines go to standard error, which keeps the transcript on
        // standard output unmixed.
        if (line.text == "Got It") {
            ++transcript.hits;
            transcript.Say("rock hit the vehicle");
        } else if (line.level != LogLevel::Info || options.verbose) {
            std::cerr << "[" << Log::LevelName(line.level) << "] " << line.text << "\n";
        }
    });
    engine.scenes().SetSceneChangedListener(
        [&](const std::string& name) { transcript.Say("scene \"" + name + "\""); });

    const auto start = std::chrono::steady_clock::now();
    const double gameStart = engine.time().time();
    if (!engine.scenes().SwitchNow(progress::scenenames::kGamePlay)) return 2;
    TornadoAutopilot autopilot(engine);
    autopilot.Follow(std::nullopt);
    while (!engine.application().quitRequested()) {
        // Driving comes before the step so that the frame runs with fresh controls; observing
        // comes after it so that the checks below see this frame's result.
        autopilot.Drive();
        engine.Step(options.frameTime);
        transcript.Observe();
        // The game-over scene ends the run at once; otherwise the loop goes on for kAfterOutcome
        // seconds after the outcome.
        if (engine.scene().name() == progress::scenenames::kGameOver) break;
        if (transcript.recorded() &&
            engine.time().unscaledTime() - transcript.recordedAt() > kAfterOutcome)
            break;
        // The limit applies only while no outcome is recorded. It counts game time from gameStart,
        // so at 1/60 s a frame it is about 54000 frames.
        if (!transcript.recorded() && engine.time().time() - gameStart > kGiveUpAfter) {
            transcript.Say("no outcome after " +
                           Transcript::Number(static_cast<float>(kGiveUpAfter)) + " s; giving up");
            break;
        }
    }
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double simulated = engine.time().time() - gameStart;
    std::cout << "rocks thrown " << transcript.thrown() << ", hits " << transcript.hits << "\n";
    std::cout << "saved \"GameOver\" = \"" << engine.prefs().GetString(progress::keys::kGameOver)
              << "\", \"TotalEarning\" = " << engine.prefs().GetInt(progress::keys::kTotalEarning)
              << "\n";
    char last[128];
    // The factor is simulated time over wall time: 120 s in 600 ms gives 200. A wall time of zero
    // prints 0 instead of dividing by it.
    std::snprintf(last, sizeof last,
                  "simulated %.1f s of game time in %.0f ms (%.0f\xC3\x97 real time)", simulated,
                  wallMs, wallMs > 0 ? simulated * 1000.0 / wallMs : 0.0);
    std::cout << last << "\n";
    return transcript.recorded() ? 0 : 1;
}

}  // namespace gf::app
