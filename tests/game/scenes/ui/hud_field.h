#pragma once
// The match HUD in a tree with the services it listens to (event bus, settings, match
// controller with FRANCE at home against SPAIN), and players and commands made to measure
// for its texts. The players stay out of the tree: the HUD only reads them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/resources/player_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/field_fixture.h"
#include "game/scenes/ui/ui.h"

namespace game::testing {

struct HudField {
    HudField() {
        services.manager->time_left = 120.0;
        ui = services.tree.get_root()->make_child<UI>();
    }

    // A player whose English name is `name`.
    std::unique_ptr<Player> player(const std::string& name, const std::string& country = "FRANCE") {
        auto body = std::make_unique<Player>();
        PlayerResource record(name + " full", name, PlayerSkinColor::MEDIUM, PlayerRole::MIDFIELD);
        body->initialize({100, 100}, {100, 100}, nullptr, nullptr, nullptr, record, country);
        return body;
    }

    static std::shared_ptr<CommandResource> command(const std::string& name, bool special = false) {
        auto made = std::make_shared<CommandResource>();
        made->id = name;
        made->display_name = name;
        made->cinematic_key = name;
        made->is_special = special;
        return made;
    }

    void feedback_on() { services.settings->set_debug_feedback_popups_enabled(true); }
    void cutin_on() { services.settings->set_special_cutin_enabled(true); }
    void open_menu() { services.events->command_menu_opened.emit(nullptr, "Choose"); }
    void close_menu() { services.events->command_menu_closed.emit(); }
    // Frames until `ms` have passed.
    void run_ms(int64_t ms) {
        const int64_t until = now() + ms;
        while (now() < until) services.step();
    }
    static int64_t now() { return engine::Clock::ticks_msec(); }
    Match& match() { return *services.manager->current_match; }
    GameEvents& events() { return *services.events; }
    const std::string& last_log_line() const { return ui->event_log_lines.back(); }

    FieldServices services;
    UI* ui = nullptr;
};

}  // namespace game::testing
