#include "game/scenes/screens/tournament/tournament_screen.h"

#include "engine/render/label.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/tournament/tournament.h"
#include "game/utils/key_utils.h"

namespace game {

TournamentScreen::TournamentScreen() : Screen("TournamentScreen", MusicPlayer::Music::TOURNAMENT) {
    status_label = make_child<engine::Label>("StatusLabel");
    status_label->set_position({0, 80});
    status_label->set_size({280, 20});
    status_label->set_horizontal_alignment(engine::Label::HorizontalAlignment::CENTER);
}

void TournamentScreen::ready() {
    if (screen_data.tournament) screen_data.tournament->prepare_current_stage();
    const bool over = !screen_data.tournament || screen_data.tournament->is_complete();
    status_label->set_text(over ? "WORLD CUP OVER" : "WORLD CUP");
}

void TournamentScreen::process(double /*delta*/) {
    if (KeyUtils::is_action_just_pressed(ControlScheme::P1, KeyUtils::Action::SHOOT)) submit();
}

void TournamentScreen::submit() {
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::UI_SELECT);
    std::shared_ptr<Match> next_match =
        screen_data.tournament ? screen_data.tournament->get_current_player_match() : nullptr;
    if (!next_match) {
        transition_screen(SoccerGame::ScreenType::MAIN_MENU, ScreenData::build());
        return;
    }
    if (GameManager* manager = GameManager::instance()) manager->current_match = next_match;
    transition_screen(SoccerGame::ScreenType::IN_GAME, screen_data);
}

}  // namespace game
