#include "game/scenes/screens/screen.h"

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

}  // namespace game
