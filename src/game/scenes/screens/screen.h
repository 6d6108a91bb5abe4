#pragma once
// Screen: the base of the full screens (main menu, team selection, tournament, match). The
// root sets a screen up with itself and the screen data before the screen enters the tree;
// entering the tree starts the screen's music track. A screen asks for the next one with
// transition_screen(); the root does the rest.
//
// Subclasses that override enter_tree() call Screen::enter_tree() first.

#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "game/scenes/audio/music_player.h"
#include "game/scenes/screens/screen_data.h"
#include "game/scenes/soccer_game/soccer_game.h"

namespace game {

class Screen : public engine::Node {
public:
    explicit Screen(std::string name, MusicPlayer::Music screen_music = MusicPlayer::Music::NONE)
        : engine::Node(std::move(name)), music(screen_music) {}

    void setup(SoccerGame* context_game, const ScreenData& context_data);
    void transition_screen(SoccerGame::ScreenType new_screen,
                           const ScreenData& data = ScreenData::build());

    engine::Signal<SoccerGame::ScreenType, const ScreenData&> screen_transition_requested;

    MusicPlayer::Music music = MusicPlayer::Music::NONE;
    engine::ObjectRef<SoccerGame> game;
    ScreenData screen_data;

protected:
    void enter_tree() override;
};

}  // namespace game
