// match_digest: plays a seeded scripted match headless and prints its digest, so a change
// that should not alter play can be checked against the digest from before it.
//
//   match_digest --seed S --script FILE [--frames N] [--every N] [--trace] [--verbose]

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/input_script.h"
#include "match_digest.h"
#include "scripted_match.h"

namespace {

constexpr const char* USAGE =
    "usage: match_digest --seed S --script FILE [--frames N] [--every N] [--trace] [--verbose]\n"
    "  Plays the match headless as the game would and prints its digest: the positions of\n"
    "  every player and the ball at every N-th frame (default 60), hashed.\n"
    "  --frames N  stop after N frames (default: when the script quits)\n"
    "  --trace     print every checkpoint's hash too (to find the first frame that differs)\n"
    "  --verbose   the game's own state lines, as with soccer --verbose\n";

// Accepts only a whole, non-negative number. stoll stops at the first character it cannot use, so
// "12x" is caught by comparing `used` with the length; text without digits or out of range throws
// and ends in false. `out` may already be overwritten when the result is false, as with "-5".
bool read_number(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size() && out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A `frames` of -1 means no limit. It can only come from this default, because read_number()
    // refuses negative input; 0 is a real limit.
    long long seed = 0, frames = -1, every = tools::MatchDigest::DEFAULT_INTERVAL;
    std::string script_path;
    bool trace = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last fails the has_value tests and ends in the
        // error branch.
        const bool has_value = i + 1 < argc;
        if (arg == "--trace") {
            trace = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help") {
            std::cout << USAGE;
            return 0;
        } else if (has_value && arg == "--script") {
            script_path = argv[++i];
        } else if (has_value && (arg == "--seed" || arg == "--frames" || arg == "--every")) {
            long long& target = arg == "--seed" ? seed : arg == "--frames" ? frames : every;
            if (!read_number(argv[++i], target)) {
                std::cerr << "match_digest: " << arg << " needs a whole number, not '" << argv[i]
                          << "'\n";
                return 2;
            }
        } else {
            std::cerr << "match_digest: unknown or incomplete option '" << arg << "'\n" << USAGE;
            return 2;
        }
    }
    engine::InputScript script;
    if (!script_path.empty()) {
        std::string error;
        if (!script.load_file(script_path, error)) {
            std::cerr << "match_digest: " << error << "\n";
            return 2;
        }
    }
    if (frames < 0 && script_path.empty()) {
        std::cerr << "match_digest: without a script give --frames, or the match never ends\n";
        return 2;
    }

    engine::log::set_verbose(verbose);
    // With --every 0 no periodic checkpoint is taken, and the digest covers only the state that
    // finish() records.
    tools::MatchDigest digest(every);
    {
        tools::ScriptedMatch match(static_cast<uint64_t>(seed), std::move(script));
        // With --frames 0 the loop is skipped and finish() hashes the tree as it is after booting.
        bool running = frames != 0;
        while (running) {
            running = match.step();
            // Runs even when step() has just returned false, so the frame in which the script
            // quits is still counted.
            digest.after_frame(match.tree(), match.frame());
            if (frames >= 0 && match.frame() >= frames) running = false;
        }
        // With --frames 150 and the default interval, checkpoints fall at 60 and 120 and this adds
        // 150; with --frames 120 it adds nothing.
        digest.finish(match.tree(), match.frame());
        if (trace) {
            for (const auto& cp : digest.checkpoints()) {
                std::printf("frame %lld actors %d hash %016llx\n", static_cast<long long>(cp.frame),
                            cp.actors, static_cast<unsigned long long>(cp.hash));
            }
        }
        // The digest also depends on which frames were checkpoints, so two runs compare only with
        // the same --every and the same end frame.
        std::printf("seed %lld frames %lld digest %s\n", seed,
                    static_cast<long long>(match.frame()), digest.hex().c_str());
    }
    return 0;
}
