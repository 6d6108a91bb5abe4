/*
 * Changes screens in two steps: switch_screen builds and connects the new screen at once, then a
 * deferred call lets the handover add it to this node. The screen's transition signal leads back
 * into switch_screen, so later changes take the same path as the first. While the handover holds a
 * screen, further requests are turned away.
 */
#include "game/scenes/soccer_game/soccer_game.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/scenes/input/mobile_input_overlay.h"
#include "game/scenes/screens/screen.h"
#include "game/scenes/screens/screen_factory.h"

namespace game {

SoccerGame::SoccerGame()
    : engine::Node("SoccerGame"), screen_factory(std::make_unique<ScreenFactory>()) {
    switch_screen(ScreenType::MAIN_MENU, ScreenData::build());
}

// Defined here because destroying the unique_ptr needs the full ScreenFactory type, which the
// header only declares.
SoccerGame::~SoccerGame() = default;

const char* SoccerGame::get_screen_type_name(ScreenType screen) {
    switch (screen) {
        case ScreenType::MAIN_MENU:
            return "MAIN_MENU";
        case ScreenType::TEAM_SELECTION:
            return "TEAM_SELECTION";
        case ScreenType::TOURNAMENT:
            return "TOURNAMENT";
        case ScreenType::IN_GAME:
            return "IN_GAME";
    }
    return "?";
}

void SoccerGame::switch_screen(ScreenType screen, const ScreenData& data) {
    if (screen_handover_.is_holding()) {
        engine::log::verbose(std::string("SoccerGame: request for ") +
                             get_screen_type_name(screen) +
                             " ignored: a screen switch is already under way this frame");
        return;
    }
    current_screen_type = screen;
    // The old screen must be read before current_screen is reassigned below, or the new one would
    // be freed instead.
    if (Screen* old_screen = current_screen.get()) old_screen->queue_free();
    Screen* fresh = screen_handover_.hold(screen_factory->get_fresh_screen(screen));
    current_screen = fresh;
    fresh->setup(this, data);
    fresh->screen_transition_requested.connect(
        *this,
        [this](ScreenType next, const ScreenData& next_data) { switch_screen(next, next_data); });
    if (MobileInputOverlay* overlay = mobile_input_overlay.get())
        overlay->configure_for_screen(screen);
    engine::log::verbose(std::string("SoccerGame: screen ") + get_screen_type_name(screen) +
                         " (mode " + data.mode + ")");
    // The handover owns the screen until then; the raw pointer only serves to find it again.
    auto hand_over = [this, fresh] { screen_handover_.hand_over(*this, fresh, current_screen); };
    // With no tree there is no end of frame to wait for, so the hand-over runs at once.
    if (engine::SceneTree* tree = get_tree() ? get_tree() : engine::SceneTree::current()) {
        tree->call_deferred(*this, hand_over);
    } else {
        hand_over();
    }
}

void SoccerGame::ready() {
    ensure_mobile_input_overlay();
}

void SoccerGame::ensure_mobile_input_overlay() {
    if (mobile_input_overlay) return;
    auto overlay = std::make_unique<MobileInputOverlay>();
    overlay->set_name("MobileInputOverlay");
    mobile_input_overlay = add_child(std::move(overlay));
    // The constructor chose the first screen before the overlay existed, so the stored type is
    // applied now.
    mobile_input_overlay->configure_for_screen(current_screen_type);
}

}  // namespace game
