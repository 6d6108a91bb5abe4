// The scripted input's per-frame look-up, as the main loop asks it: the entries due on one frame
// of a script of 1,000 to 1,000,000 lines. A frame's entries are looked up, not searched for,
// so the cost per frame should hardly grow with the script.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/input_script.h"

namespace {

// One line every other frame, as a busy human's script has them.
engine::InputScript script_of(int64_t lines) {
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 24);
    for (int64_t line = 0; line < lines; ++line) {
        text += std::to_string(line * 2);
        text += line % 2 == 0 ? " press p1_right\n" : " release p1_right\n";
    }
    engine::InputScript script;
    std::string error;
    if (!script.load_text(text, error)) std::abort();
    return script;
}

void BM_ScriptEntriesOfAFrame(benchmark::State& state) {
    const int64_t lines = state.range(0);
    const engine::InputScript script = script_of(lines);
    int64_t frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(script.entries_for(frame));
        frame = (frame + 1) % (lines * 2);
    }
}
BENCHMARK(BM_ScriptEntriesOfAFrame)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kNanosecond);

}  // namespace
