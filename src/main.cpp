#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/app.h"
#include "engine/platform/command_line.h"
#include "engine/render/test_card.h"
#include "game/boot.h"
#include "game/scenes/screens/world/event_log.h"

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
    const bool event_log = options.verbose;
    return app.run([event_log](engine::SceneTree& tree) {
        game::boot(tree);
        // Last in the tree: it reads each frame's end, and changes nothing it sees.
        if (event_log) tree.get_root()->add_child(std::make_unique<game::EventLog>());
    });
}
