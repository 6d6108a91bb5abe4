// Start-up: from nothing to the first main-menu frame (boot the game's tree, load its data,
// run one frame). The texture cache is emptied before each run so every run loads its art.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "engine/platform/input_script.h"
#include "engine/render/texture_cache.h"
#include "scripted_match.h"

namespace {

void BM_StartUpToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        engine::TextureCache::singleton().clear();
        std::optional<tools::ScriptedMatch> match;
        const auto start = std::chrono::steady_clock::now();
        match.emplace(1, engine::InputScript{});
        match->step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}
BENCHMARK(BM_StartUpToMainMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3);

}  // namespace
