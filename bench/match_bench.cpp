// A whole seeded friendly, headless: the main menu, team selection, the three-minute match and
// into overtime, as the friendly scenario's script plays it (14,401 frames). Reports the wall
// time of the match and the time per frame, by the clock and in CPU time (the machine is
// shared: the CPU time tells what the match costs when others load it); only the frames are
// timed, not the boot.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <string>

#include "engine/platform/input_script.h"
#include "scripted_match.h"

namespace {

double thread_cpu_sec() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const std::string FRIENDLY_SCRIPT =
    std::string(SOCCER_SOURCE_DIR) + "/tests/scenarios/scripts/friendly.txt";
constexpr uint64_t MATCH_SEED = 1;

void BM_WholeMatch(benchmark::State& state) {
    engine::InputScript script;
    std::string error;
    if (!script.load_file(FRIENDLY_SCRIPT, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double total_us = 0.0;
    double total_cpu_us = 0.0;
    int64_t total_frames = 0;
    for (auto _ : state) {
        tools::ScriptedMatch match(MATCH_SEED, script);
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = thread_cpu_sec();
        while (match.step()) {
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        total_cpu_us += (thread_cpu_sec() - cpu_start) * 1e6;
        state.SetIterationTime(took.count());
        total_us += took.count() * 1e6;
        total_frames += match.frame();
    }
    state.counters["frames"] = static_cast<double>(total_frames) / state.iterations();
    state.counters["us_per_frame"] = total_us / static_cast<double>(total_frames);
    state.counters["cpu_us_per_frame"] = total_cpu_us / static_cast<double>(total_frames);
}
BENCHMARK(BM_WholeMatch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

}  // namespace
