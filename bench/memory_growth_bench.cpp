// Memory over a long run: the real game, headless, driven from the main menu by seeded random
// input through friendlies and cups for about 600,000 frames, with the resident size and the
// heap in use read at every game over. A run keeps its memory bounded when the resident size
// after the 27th match lies within 10% of that after the third (rss_growth_pct below 10).
//
// Built by the bench preset (cmake --preset bench && cmake --build --preset bench) and run
// alone, since one seed takes a minute or two:
//   ./build/bench/memory_growth_bench --benchmark_filter=MemoryOverManyMatches
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/platform/app.h"
#include "engine/platform/command_line.h"
#include "game/boot.h"
#include "game/scenes/screens/world/game_events.h"

namespace {

constexpr int64_t MAX_FRAMES = 900'000;
constexpr size_t EARLY_MATCH = 3;
constexpr size_t LATE_MATCH = 27;
const char* const DIRECTIONS[] = {"p1_left", "p1_right", "p1_up", "p1_down"};

// A direction held for a while, shoot tapped often and pass now and then: enough to walk the
// menus, the team selection, the bracket and the matches.
std::string random_input_script(uint64_t seed, int64_t frames) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    std::uniform_int_distribution<int64_t> gap(8, 90);
    std::uniform_int_distribution<int> direction(0, 3);
    std::string script;
    std::string held;
    for (int64_t frame = 5; frame < frames; frame += gap(random)) {
        const double r = roll(random);
        const std::string at = std::to_string(frame) + " ";
        if (r < 0.30) {
            if (!held.empty()) script += at + "release " + held + "\n";
            held = DIRECTIONS[direction(random)];
            script += at + "press " + held + "\n";
        } else if (r < 0.40 && !held.empty()) {
            script += at + "release " + held + "\n";
            held.clear();
        } else {
            script += at + "tap " + (r < 0.85 ? "p1_shoot" : "p1_pass") + "\n";
        }
    }
    return script + std::to_string(frames) + " quit\n";
}

double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double heap_in_use_mb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

struct Sample {
    double resident_mb;
    double heap_mb;
};

// One long run in a child process, so that no run starts from what an earlier one cached;
// the child writes a sample at every game over and stops after the last one needed.
std::vector<Sample> run_in_child(uint64_t seed, const std::string& script_path) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        engine::CommandLine options;
        options.headless = true;
        options.seed = seed;
        options.script = script_path;
        engine::App app(options);
        size_t matches = 0;
        const int code = app.run([&](engine::SceneTree& tree) {
            game::boot(tree);
            game::GameEvents::instance()->game_over.connect([&](const std::string&) {
                const Sample sample{resident_mb(), heap_in_use_mb()};
                if (write(channel[1], &sample, sizeof sample) != sizeof sample) tree.quit(1);
                if (++matches > LATE_MATCH) tree.quit(0);
            });
        });
        _exit(code);
    }
    close(channel[1]);
    std::vector<Sample> samples;
    Sample sample{};
    while (read(channel[0], &sample, sizeof sample) == sizeof sample) samples.push_back(sample);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return samples;
}

void BM_MemoryOverManyMatches(benchmark::State& state) {
    const uint64_t seed = static_cast<uint64_t>(state.range(0));
    const std::filesystem::path script_path =
        std::filesystem::temp_directory_path() /
        ("memory_growth_" + std::to_string(getpid()) + ".txt");
    std::ofstream(script_path) << random_input_script(seed, MAX_FRAMES);

    std::vector<Sample> samples;
    for (auto _ : state) samples = run_in_child(seed, script_path.string());
    std::filesystem::remove(script_path);
    if (samples.size() < LATE_MATCH) {
        state.SkipWithError("the random input finished fewer than 27 matches");
        return;
    }
    const Sample& early = samples[EARLY_MATCH - 1];
    const Sample& late = samples[LATE_MATCH - 1];
    state.counters["matches"] = static_cast<double>(samples.size());
    state.counters["rss_mb_match_3"] = early.resident_mb;
    state.counters["rss_mb_match_27"] = late.resident_mb;
    state.counters["rss_growth_pct"] = 100.0 * (late.resident_mb / early.resident_mb - 1.0);
    state.counters["heap_mb_match_3"] = early.heap_mb;
    state.counters["heap_mb_match_27"] = late.heap_mb;
}

}  // namespace

// One run per seed, each some 27 matches and a minute or two of work.
BENCHMARK(BM_MemoryOverManyMatches)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
