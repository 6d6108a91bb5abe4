#include "game/scenes/screens/world/world_screen.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/tournament/tournament.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/camera.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/ui/ui.h"

namespace game {

WorldScreen::WorldScreen() : Screen("WorldScreen", MusicPlayer::Music::GAMEPLAY) {
    actors_container = make_child<ActorsContainer>();
    camera = make_child<Camera>();
    camera->set_position(Player::FIELD_CENTER);
    // The view keeps moving while a command menu or an impact pause holds play still: the
    // menu's target preview and the impact shake are shown then.
    camera->set_process_mode(ProcessMode::ALWAYS);
    ui = make_child<UI>();
    // The clock keeps running while a command menu holds the field still; so does its text.
    ui->set_process_mode(ProcessMode::ALWAYS);
    game_over_timer = make_child<engine::Timer>(GAME_OVER_WAIT_SEC, true);
    game_over_timer->set_name("GameOverTimer");
}

void WorldScreen::ready() {
    setup_camera();
    game_over_timer->timeout.connect(this, &WorldScreen::on_transition);
    if (GameEvents* events = GameEvents::instance()) {
        events->game_over.connect(this, &WorldScreen::on_game_over);
    }
    if (GameManager* manager = GameManager::instance()) {
        manager->start_game();
    } else {
        engine::log::error("WorldScreen: no match controller, the match cannot start");
    }
}

void WorldScreen::setup_camera() {
    camera->ball = actors_container->ball;
    // The view never shows past the edges of the pitch art.
    const engine::Sprite* field = actors_container->field_sprite;
    if (field != nullptr && field->get_texture() != nullptr) {
        camera->set_limits({field->get_global_position(), field->get_texture()->get_size()});
    }
}

void WorldScreen::on_game_over(const std::string& /*winner*/) {
    game_over_timer->start();
}

void WorldScreen::on_transition() {
    if (screen_data.tournament) {
        GameManager* manager = GameManager::instance();
        const std::string winner =
            manager != nullptr && manager->current_match ? manager->current_match->winner : "";
        if (!winner.empty() && winner == screen_data.tournament->player_country) {
            screen_data.tournament->prepare_current_stage();
        } else {
            screen_data.tournament->complete_after_player_elimination();
        }
        transition_screen(SoccerGame::ScreenType::TOURNAMENT, screen_data);
        return;
    }
    transition_screen(SoccerGame::ScreenType::MAIN_MENU, ScreenData::build());
}

}  // namespace game
