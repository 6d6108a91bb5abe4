#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/app.h"
#include "engine/platform/command_line.h"
#include "engine/render/test_card.h"
#include "game/boot.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::CommandLine options;
    std::string error;
    if (!engine::CommandLine::parse(args, options, error)) {
        std::cerr << "soccer: " << error << "\n" << engine::CommandLine::usage();
        return 2;
    }
    if (options.help) {
        std::cout << engine::CommandLine::usage();
        return 0;
    }
    engine::App app(options);
    // The drawing checks run the real binary on a fixed picture instead of the game.
    const char* scene = std::getenv("SOCCER_SCENE");
    if (scene != nullptr && std::string(scene) == "test-card")
        return app.run(engine::TestCard::build);
    return app.run([](engine::SceneTree& tree) { game::boot(tree); });
}
