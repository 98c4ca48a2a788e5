/*
 * Times one engine step over 1,000 components whose update only adds one to a counter, so the
 * figure is mostly the engine's own cost of reaching them.
 */
#include <benchmark/benchmark.h>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace {

class Trivial : public gf::Component {
  public:
    int ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

// One frame of a scene of 1,000 components doing trivial updates (100 objects x 10).
void BM_Frame1000Components(benchmark::State& state) {
    gf::Engine engine;
    engine.scenes().SetBuildList({{"Bench", [](gf::Scene& s) {
                                       for (int o = 0; o < 100; ++o) {
                                           auto& object = s.CreateObject("o" + std::to_string(o));
                                           for (int c = 0; c < 10; ++c)
                                               object.AddComponent<Trivial>();
                                       }
                                   }}});
    engine.scenes().SwitchNow(0);
    // One step runs untimed, so work done only in the first frame stays out of the result.
    engine.Step(1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
    // Counting 1,000 items per iteration makes the reported rate component updates per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Components);

}  // namespace

BENCHMARK_MAIN();
