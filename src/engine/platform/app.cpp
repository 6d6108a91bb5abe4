#include "engine/platform/app.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "engine/audio/audio_server.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/backend.h"
#include "engine/platform/input_script.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {
// After a stall, run at most this many frames before drawing again.
constexpr int MAX_CATCH_UP_FRAMES = 5;
// What a data folder holds: every path the game looks up starts with it.
constexpr const char* DATA_ASSETS_DIR = "assets";
}  // namespace

int App::run(const std::function<void(SceneTree&)>& setup) {
    log::set_verbose(options_.verbose);
    if (!options_.data_dir.empty()) {
        // A wrong folder would only show up later as a trail of look-up failures.
        std::error_code ec;
        if (!std::filesystem::is_directory(options_.data_dir, ec)) {
            const bool exists = std::filesystem::exists(options_.data_dir, ec);
            std::cerr << "soccer: --data " << options_.data_dir << ": "
                      << (exists ? "not a folder" : "no such folder") << "\n";
            return 2;
        }
        if (!std::filesystem::is_directory(
                std::filesystem::path(options_.data_dir) / DATA_ASSETS_DIR, ec)) {
            std::cerr << "soccer: --data " << options_.data_dir << ": no " << DATA_ASSETS_DIR
                      << "/ folder in it\n";
            return 2;
        }
        paths::set_data_dir(options_.data_dir);
    }
    Random::global().set_seed(options_.seed ? *options_.seed : std::random_device{}());

    InputScript script;
    if (!options_.script.empty()) {
        std::string error;
        if (!script.load_file(options_.script, error)) {
            std::cerr << "soccer: " << error << "\n";
            return 2;
        }
    }

    std::unique_ptr<Backend> backend = options_.headless ? make_headless_backend() : make_window_backend();
    std::string error;
    if (!backend->open(error)) {
        std::cerr << "soccer: " << error << "\n";
        return 1;
    }
    if (options_.headless)
        AudioServer::singleton().use_null_backend();
    else
        AudioServer::singleton().use_sdl_backend();
    // The record of plays is for tests; the game never reads it.
    AudioServer::singleton().set_recording_plays(false);
    // Sound stops with the run, while SDL is still up.
    struct AudioShutdown {
        ~AudioShutdown() { AudioServer::singleton().use_null_backend(); }
    } audio_shutdown;

    SceneTree tree;
    Input::singleton().reset();
    Input::singleton().attach(tree);
    setup(tree);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double lag = 0.0;
    int64_t frame = 0;
    bool running = true;
    auto run_frame = [&] {
        Input& input = Input::singleton();
        input.begin_frame(frame);
        for (const auto& entry : script.entries_for(frame)) {
            switch (entry.verb) {
                case InputScriptEntry::Verb::PRESS: input.action_press(entry.action); break;
                case InputScriptEntry::Verb::RELEASE: input.action_release(entry.action); break;
                case InputScriptEntry::Verb::QUIT: tree.quit(0); break;
            }
        }
        if (!backend->poll(tree)) running = false;
        tree.step(FRAME_DELTA_SEC);
        ++frame;
        if (tree.is_quit_requested()) running = false;
        if (options_.frames >= 0 && frame >= options_.frames) running = false;
    };

    while (running) {
        if (!backend->paces_real_time()) {
            run_frame();
            if (!running) backend->present(tree);
            continue;
        }
        auto now = clock::now();
        lag += std::chrono::duration<double>(now - last).count();
        last = now;
        int steps = 0;
        while (lag >= FRAME_DELTA_SEC && running && steps < MAX_CATCH_UP_FRAMES) {
            run_frame();
            lag -= FRAME_DELTA_SEC;
            ++steps;
        }
        if (steps == MAX_CATCH_UP_FRAMES) lag = 0.0;
        // A frame is painted once: painting it again until the next step only spends time,
        // and so does waking before the step is due.
        if (steps > 0)
            backend->present(tree);
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(FRAME_DELTA_SEC - lag));
    }

    if (!options_.screenshot.empty()) {
        if (!backend->save_screenshot(tree, options_.screenshot, options_.screenshot_scale,
                                      error)) {
            std::cerr << "soccer: could not save screenshot " << options_.screenshot << ": " << error << "\n";
            return 1;
        }
    }
    return tree.get_exit_code();
}

}  // namespace engine
