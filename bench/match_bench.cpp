// Whole seeded matches, headless, as their scripts play them from the main menu; only the
// frames are timed, not the boot. Two humans:
// - quiet: the friendly scenario's script (14,401 frames): the human kicks off and otherwise
//   lets the match run, so the CPU sides play each other with few menus;
// - active: bench/active_match.txt (30,001 frames, three friendlies): the human runs, passes,
//   shoots, tackles and answers every menu at once, so duels, saves, air balls, blocks and
//   restarts open all match long and the card hand, the off-ball brain and the command flows
//   run far more often.
// Each reports the time per frame, by the clock and in CPU time (the machine is shared: the CPU
// time tells what the match costs when others load it), the heap allocations per frame (mean and
// 99th percentile) and the share of frames with a decision menu open.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "engine/platform/input_script.h"
#include "game/scenes/command_mode/command_mode.h"
#include "scripted_match.h"

namespace {

double thread_cpu_sec() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool menu_open() {
    const game::CommandMode* command_mode = game::CommandMode::instance();
    return command_mode != nullptr && command_mode->has_active_decision_session();
}

double percentile(std::vector<uint64_t> values, double share) {
    if (values.empty()) return 0.0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return static_cast<double>(values[at]);
}

void run_whole_match(benchmark::State& state, const std::string& script_path, uint64_t seed) {
    engine::InputScript script;
    std::string error;
    if (!script.load_file(script_path, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double total_us = 0.0;
    double total_cpu_us = 0.0;
    int64_t total_frames = 0;
    int64_t menu_frames = 0;
    uint64_t total_allocations = 0;
    std::vector<uint64_t> frame_allocations;
    for (auto _ : state) {
        tools::ScriptedMatch match(seed, script);
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = thread_cpu_sec();
        bool running = true;
        while (running) {
            const uint64_t before = bench::allocation_count();
            running = match.step();
            const uint64_t made = bench::allocation_count() - before;
            // Read before the push, which may grow the list.
            frame_allocations.push_back(made);
            total_allocations += made;
            if (menu_open()) ++menu_frames;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        total_cpu_us += (thread_cpu_sec() - cpu_start) * 1e6;
        state.SetIterationTime(took.count());
        total_us += took.count() * 1e6;
        total_frames += match.frame();
    }
    const auto frames = static_cast<double>(total_frames);
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = total_us / frames;
    state.counters["cpu_us_per_frame"] = total_cpu_us / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(total_allocations) / frames;
    state.counters["allocs_p99"] = percentile(std::move(frame_allocations), 0.99);
    state.counters["menu_share"] = static_cast<double>(menu_frames) / frames;
}

void BM_WholeMatch(benchmark::State& state) {
    run_whole_match(state, std::string(SOCCER_SOURCE_DIR) + "/tests/scenarios/scripts/friendly.txt",
                    1);
}
BENCHMARK(BM_WholeMatch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

void BM_ActiveMatch(benchmark::State& state) {
    run_whole_match(state, std::string(SOCCER_SOURCE_DIR) + "/bench/active_match.txt", 22);
}
BENCHMARK(BM_ActiveMatch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

}  // namespace
