#pragma once
// Screen: the base of the full screens (main menu, team selection, tournament, match). The
// root sets a screen up with itself and the screen data before the screen enters the tree;
// entering the tree starts the screen's music track. A screen asks for the next one with
// transition_screen(); the root does the rest.
//
// Subclasses that override enter_tree() call Screen::enter_tree() first.

#include <cstdint>

#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"
#include "game/scenes/audio/music_player.h"
#include "game/scenes/screens/screen_data.h"
#include "game/scenes/soccer_game/soccer_game.h"

namespace engine {
class InputEvent;
}

namespace game {

class Screen : public engine::Node {
public:
    explicit Screen(std::string name, MusicPlayer::Music screen_music = MusicPlayer::Music::NONE)
        : engine::Node(std::move(name)), music(screen_music) {}

    void setup(SoccerGame* context_game, const ScreenData& context_data);
    void transition_screen(SoccerGame::ScreenType new_screen,
                           const ScreenData& data = ScreenData::build());

    // A press of the left mouse button or a finger: the presses that pick on a screen.
    static bool is_accept_press_event(const engine::InputEvent& event);
    // A pointer position in window pixels on the 280 x 180 logical screen. Always converted:
    // a click near the top-left corner of a large window is no logical position yet.
    static engine::Vector2 to_logical_viewport_position(const engine::Vector2& position);

    engine::Signal<SoccerGame::ScreenType, const ScreenData&> screen_transition_requested;

    MusicPlayer::Music music = MusicPlayer::Music::NONE;
    engine::ObjectRef<SoccerGame> game;
    ScreenData screen_data;

protected:
    void enter_tree() override;
    // The main loop's frame number; -1 outside the tree.
    int64_t current_frame() const;
    // A touch arrives as a touch and as an emulated mouse press, and a key may come in the
    // same frame as a click: only the first of them in a frame may submit. True when this
    // frame had no submission yet (and records it in `last_frame`).
    bool claim_submission_frame(int64_t& last_frame) const;
};

}  // namespace game
