// soak_match: one seeded run of the soak. It writes the random player's script for the seed,
// runs the game on it exactly as the game binary does (same main loop, same boot, the event log
// with --verbose) and checks every frame with PlayChecker. Prints "soak-finding:" lines as it
// finds them and one "soak-result:" line at the end; exits 0 when nothing was found, 1 on a
// finding, and with the game's own code when that is not 0.
//
//   soak_match --seed S --script FILE [--match-frames N] [--verbose] [--data DIR]
//   soak_match --seed S --play FILE ...      checks a run of a script of your own instead

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/platform/app.h"
#include "engine/platform/command_line.h"
#include "frame_reader.h"
#include "game/boot.h"
#include "game/scenes/screens/world/event_log.h"
#include "play_checker.h"
#include "random_player.h"

namespace {

constexpr int MAX_MATCHES = 3;  // a cup won from the quarter-finals
// Frames of a match, menus included, for each frame of play.
constexpr int MENU_ALLOWANCE = 3;

bool parse_int(const std::string& text, int64_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

int usage(const std::string& why) {
    std::cerr << "soak_match: " << why << "\n"
              << "usage: soak_match --seed S (--script FILE | --play FILE) [--match-frames N] "
                 "[--verbose] [--data DIR]\n";
    return 2;
}

void print_finding(const soak::Finding& finding) {
    std::cout << "soak-finding: " << finding.kind << " frame=" << finding.frame
              << " match=" << finding.match << " " << finding.detail << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    int64_t seed = -1;
    std::string script_path;
    bool given_script = false;
    std::string data_dir;
    bool verbose = false;
    soak::PlayChecker::Limits limits;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--seed" && has_value) {
            if (!parse_int(args[++i], seed)) return usage("--seed wants a whole number");
        } else if ((arg == "--script" || arg == "--play") && has_value) {
            given_script = arg == "--play";
            script_path = args[++i];
        } else if (arg == "--data" && has_value) {
            data_dir = args[++i];
        } else if (arg == "--match-frames" && has_value) {
            if (!parse_int(args[++i], limits.match_frames) || limits.match_frames == 0)
                return usage("--match-frames wants a whole number of frames");
        } else {
            return usage("unknown or incomplete option '" + arg + "'");
        }
    }
    if (seed < 0 || script_path.empty()) return usage("--seed and --script (or --play) are needed");

    // Room for every match a cup can hold, their menus (an idle human leaves a card hand open
    // for seconds) and the screens around them.
    const int64_t frames =
        MAX_MATCHES * (MENU_ALLOWANCE * limits.match_frames + limits.menu_frames) + 1;
    soak::RandomPlayer player(static_cast<uint64_t>(seed));
    if (!given_script) {
        std::ofstream script(script_path);
        script << player.write_script(frames);
        if (!script) return usage("could not write " + script_path);
    }

    engine::CommandLine options;
    options.headless = true;
    options.seed = static_cast<uint64_t>(seed);
    options.script = script_path;
    options.frames = frames;
    options.data_dir = data_dir;
    options.verbose = verbose;

    soak::FrameReader reader;
    soak::PlayChecker checker(limits);
    soak::FrameView last_view;
    engine::App app(options);
    const int code = app.run([&](engine::SceneTree& tree) {
        game::boot(tree);
        if (verbose) tree.get_root()->add_child(std::make_unique<game::EventLog>());
        tree.add_frame_hook([&](engine::SceneTree& running, double) {
            const size_t known = checker.findings().size();
            last_view = reader.read(running);
            checker.observe(last_view);
            for (size_t i = known; i < checker.findings().size(); ++i)
                print_finding(checker.findings()[i]);
            if (checker.done()) running.quit(0);
        });
    });

    const size_t known = checker.findings().size();
    checker.finish(last_view, last_view.frame + 1 >= frames);
    for (size_t i = known; i < checker.findings().size(); ++i) print_finding(checker.findings()[i]);

    const soak::RandomPlayer::Plan& plan = player.plan();
    std::cout << "soak-result: seed=" << seed;
    if (given_script) {
        std::cout << " path=given human=given language=given";
    } else {
        std::cout << " path=" << soak::RandomPlayer::path_name(plan.path)
                  << " human=" << soak::RandomPlayer::style_name(plan.style)
                  << " language=" << (plan.chinese ? "zh_cn" : "en");
    }
    std::cout << " matches=" << checker.matches_started()
              << " finished=" << checker.matches_finished() << " frames=" << last_view.frame + 1
              << " findings=" << checker.findings().size() << " exit=" << code << std::endl;
    if (code != 0) return code;
    return checker.findings().empty() ? 0 : 1;
}
