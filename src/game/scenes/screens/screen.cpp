/*
 * Gives the screens their shared plumbing: the data they start from, the request for the next
 * screen, and the rules for what counts as a pick. A derived screen filters a pointer event with
 * is_accept_press_event(), converts its position to logical pixels, then takes the frame through
 * claim_submission_frame() before acting.
 */
#include "game/scenes/screens/screen.h"

#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/render/viewport.h"

namespace game {

void Screen::setup(SoccerGame* context_game, const ScreenData& context_data) {
    game = context_game;
    screen_data = context_data;
}

void Screen::transition_screen(SoccerGame::ScreenType new_screen, const ScreenData& data) {
    screen_transition_requested.emit(new_screen, data);
}

void Screen::enter_tree() {
    if (MusicPlayer* player = MusicPlayer::instance()) player->play_music(music);
}

bool Screen::is_accept_press_event(const engine::InputEvent& event) {
    using Type = engine::InputEvent::Type;
    if (!event.pressed) return false;
    if (event.type == Type::MOUSE_BUTTON) return event.button == 1;
    return event.type == Type::TOUCH;
}

engine::Vector2 Screen::to_logical_viewport_position(const engine::Vector2& position) {
    return engine::Viewport::singleton().to_logical_viewport_position(position);
}

int64_t Screen::current_frame() const {
    const engine::SceneTree* tree = get_tree();
    return tree != nullptr ? tree->get_frame() : -1;
}

bool Screen::claim_submission_frame(int64_t& last_frame) const {
    const int64_t frame = current_frame();
    // Outside the tree the frame is -1, which equals the initial last_frame; the frame >= 0 test
    // lets such a claim succeed.
    if (frame >= 0 && frame == last_frame) return false;
    last_frame = frame;
    return true;
}

}  // namespace game
