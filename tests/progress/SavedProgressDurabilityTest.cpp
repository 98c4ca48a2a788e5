/*
 * Plays real game steps against a preference store whose file operations can be cut short, then
 * reopens the store and checks that the keys of a step changed together or not at all. Each flow
 * is first run uncut to learn its end state and its number of store operations. It is then
 * repeated from the same prepared store with a cut at chosen operations, either by killing a child
 * process or by dropping unsynced writes. A step the game saw succeed must be there afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineConfig.h"
#include "engine/SceneManager.h"
#include "prefs/SavedPrefs.h"
#include "scenes/BuildScenes.h"
#include "services/Log.h"
#include "support/PowerCutVfs.h"
#include "support/TestEngine.h"
#include "ui/Button.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// One step of the game that writes several keys, with the keys it must change together.
struct Flow {
    const char* name;
    // Read back with GetInt, so only integer keys belong here.
    std::vector<const char*> keys;
    std::function<void(SavedPrefs&)> prepare;
    std::function<void(Engine&)> play;
};

// A failed assertion leaves only this helper, not the calling flow. The two frames after the click
// let its effects run before the next one.
void Click(Engine& engine, const char* name) {
    GameObject* object = engine.scene().Find(name, true);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->GetComponent<Button>()->Click()) << name;
    StepFrames(engine, 2);
}

// The results screen after a win on the highest unlocked level: unlock and payment.
Flow WinFlow() {
    return {"win",
            {"UnlockedLevel", "Earning"},
            [](SavedPrefs& p) {
                // Level equals UnlockedLevel, so the win must raise the unlock as well as pay out;
                // a replay of a lower level would not exercise both keys.
                p.SetInt("Level", 3);
                p.SetInt("UnlockedLevel", 3);
                p.SetInt("Earning", 1000);
                p.SetInt("TotalEarning", 200);
                p.SetString("GameOver", "LevelCompleted");
            },
            [](Engine& engine) {
                ASSERT_TRUE(engine.scenes().SwitchNow("Game Over"));
                StepFrames(engine, 3);
            }};
}

// The garage: the second vehicle bought with the cash.
Flow PurchaseFlow() {
    return {"purchase",
            {"Car1", "Earning"},
            [](SavedPrefs& p) {
                p.SetInt("Car0", 1);
                p.SetInt("Earning", 100000);
            },
            [](Engine& engine) {
                ASSERT_TRUE(engine.scenes().SwitchNow("Vehicle Selection"));
                StepFrames(engine, 2);
                // The order matters: move on to the second vehicle, select it, then confirm the
                // purchase.
                Click(engine, "RightBtnFun");
                Click(engine, "SelectBtn");
                Click(engine, "UnlockYes");
            }};
}

// Kill ends the process but keeps what it had written; PowerLoss also loses writes that were not
// yet synced.
enum class Cut { Kill, PowerLoss };

struct Trial {
    std::vector<int> state;     // the flow's keys as read back afterwards
    bool acknowledged = false;  // the game saw no store error
    // An uncut run gives the number of store operations here. A killed run gives the kill point,
    // or -1 if the child ended by itself.
    long operations = 0;
    int droppedWrites = 0;
    std::string storeErrors;  // errors when the store was opened again
};

struct SavedProgressDurabilityTest : ::testing::Test {
    // Process id and test name keep test runs in parallel from sharing a store.
    fs::path dir = fs::temp_directory_path() /
                   ("galeforce-durability-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A fixed seed makes the chosen cuts and the lost writes repeat from run to run.
    std::mt19937 random{20261223};
    void TearDown() override { fs::remove_all(dir); }

    std::vector<int> Read(const Flow& flow, SavedPrefs& prefs) {
        std::vector<int> values;
        for (const char* key : flow.keys) values.push_back(prefs.GetInt(key));
        return values;
    }

    std::vector<int> Prepare(const Flow& flow) {
        // Starting from an empty directory gives each trial the same store, whatever the last cut
        // left behind.
        fs::remove_all(dir);
        PowerCutVfs disk;  // no cut: only spares the real syncs
        Log log;
        SavedPrefs prefs(log, dir.string());
        flow.prepare(prefs);
        return Read(flow, prefs);
    }

    Trial Run(const Flow& flow, long cutBefore, Cut cut) {
        Trial trial;
        {
            // Declared outside the engine's scope, so the store is closed before the operations
            // are counted and the power is lost.
            PowerCutVfs disk;
            disk.CutBefore(cutBefore);
            {
                EngineConfig config;
                config.dataDir = dir.string();
                Engine engine(config);
                engine.scenes().SetBuildList(scenes::BuildScenes());
                flow.play(engine);
                const LogLevel error = LogLevel::Error;
                // Taken while the engine still lives: the step counts as acknowledged if no error
                // line about saved preferences was logged.
                trial.acknowledged = !engine.log().Contains("Saved preferences", &error);
            }
            trial.operations = disk.operations();
            if (cut == Cut::PowerLoss) trial.droppedWrites = disk.LosePower(random);
        }
        // The store is reopened on a fresh disk without a cut, as on the next start of the game,
        // and any complaint it logs is collected.
        PowerCutVfs disk;
        Log log;
        SavedPrefs prefs(log, dir.string());
        for (const LogLine& line : log.Lines()) trial.storeErrors += line.text + "\n";
        trial.state = Read(flow, prefs);
        return trial;
    }

    // The flow in a child process that is killed (SIGKILL) before store operation `killBefore`.
    // The child tells through a pipe when the step was acknowledged, before it closes the store.
    Trial RunKilled(const Flow& flow, long killBefore) {
        Trial trial;
        int pipeEnds[2];
        EXPECT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            // The cut is armed only in the child, so the kill cannot hit the test process.
            PowerCutVfs disk;
            disk.KillBefore(killBefore);
            {
                EngineConfig config;
                config.dataDir = dir.string();
                Engine engine(config);
                engine.scenes().SetBuildList(scenes::BuildScenes());
                flow.play(engine);
                const LogLevel error = LogLevel::Error;
                const char acknowledged =
                    engine.log().Contains("Saved preferences", &error) ? 0 : 1;
                (void)!::write(pipeEnds[1], &acknowledged, 1);
            }  // closing the store may be killed too
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        char acknowledged = 0;
        // A child killed before it reported closes its end of the pipe, so read returns 0 and the
        // step stays unacknowledged. This needs the parent's own write end closed first, or read
        // would wait forever.
        trial.acknowledged = ::read(pipeEnds[0], &acknowledged, 1) == 1 && acknowledged == 1;
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A kill point past the last operation lets the child exit normally, which is no kill.
        trial.operations = WIFSIGNALED(status) ? killBefore : -1;
        PowerCutVfs disk;
        Log log;
        SavedPrefs prefs(log, dir.string());
        for (const LogLine& line : log.Lines()) trial.storeErrors += line.text + "\n";
        trial.state = Read(flow, prefs);
        return trial;
    }

    // Every cut leaves the old state or the new one; an acknowledged step is never lost.
    void ExpectWholeSteps(const Flow& flow, const std::vector<long>& cuts, Cut cut,
                          const std::vector<int>& before, const std::vector<int>& after) {
        int old = 0, done = 0, dropped = 0, killed = 0;
        for (long at : cuts) {
            // Needed before every cut, since the previous trial may have left the new state in the
            // store.
            Prepare(flow);
            const Trial trial = cut == Cut::Kill ? RunKilled(flow, at) : Run(flow, at, cut);
            SCOPED_TRACE(std::string(flow.name) + ", cut before operation " + std::to_string(at));
            EXPECT_EQ(trial.storeErrors, "");
            // Only one direction is strict: a step cut after its commit but before its report may
            // be there without having been acknowledged.
            if (trial.acknowledged) {
                EXPECT_EQ(trial.state, after);
            }
            EXPECT_TRUE(trial.state == before || trial.state == after);
            (trial.state == after ? done : old) += 1;
            dropped += trial.droppedWrites;
            // The -1 of a child that was not killed fails the test for a positive value, so it is
            // left out of the tally.
            killed += cut == Cut::Kill && trial.operations > 0;
        }
        std::cout << flow.name << ": " << cuts.size()
                  << (cut == Cut::Kill ? " kill points (" + std::to_string(killed) + " killed), "
                                       : std::string(" power cuts, "))
                  << done << " with the step, " << old << " without it, " << dropped
                  << " unsynced writes lost\n";
    }
};

// SIGKILL before each operation that changes a store file, one kill per run.
TEST_F(SavedProgressDurabilityTest, AKillAtAnyOperationKeepsEachStepWhole) {
    for (const Flow& flow : {WinFlow(), PurchaseFlow()}) {
        const std::vector<int> before = Prepare(flow);
        // A cut position of 0 means no cut. Run stays in this process and drops writes only for
        // PowerLoss, so this gives the undisturbed result.
        const Trial clean = Run(flow, 0, Cut::Kill);
        ASSERT_TRUE(clean.acknowledged);
        // If the flow changed nothing, old and new state would be equal and the later checks would
        // pass without proving anything.
        ASSERT_NE(clean.state, before) << flow.name << " changed nothing";
        std::vector<long> cuts;
        // Goes one past the last operation to include a run that finishes undisturbed.
        for (long at = 1; at <= clean.operations + 1; ++at) cuts.push_back(at);
        ExpectWholeSteps(flow, cuts, Cut::Kill, before, clean.state);
    }
}

TEST_F(SavedProgressDurabilityTest, APowerCutLosesNoAcknowledgedStepAndHalvesNone) {
    for (const Flow& flow : {WinFlow(), PurchaseFlow()}) {
        const std::vector<int> before = Prepare(flow);
        const Trial clean = Run(flow, 0, Cut::Kill);
        ASSERT_TRUE(clean.acknowledged);
        std::vector<long> cuts;
        std::uniform_int_distribution<long> at(1, clean.operations + 1);
        // All 50 positions are drawn before the trials start, because the trials draw from the
        // same generator to choose lost writes. Positions may repeat.
        for (int i = 0; i < 50; ++i) cuts.push_back(at(random));
        ExpectWholeSteps(flow, cuts, Cut::PowerLoss, before, clean.state);
    }
}

}  // namespace
}  // namespace gf::test
