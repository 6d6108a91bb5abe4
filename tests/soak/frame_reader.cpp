/*
 * Takes a snapshot of the running game once per call, going down from the tree's root to the match
 * screen, its field, ball and squads. Each missing step returns the view as filled so far, so the
 * later fields keep their defaults. Two things last between calls: the match screen last counted
 * and the number of screens counted.
 */
#include "frame_reader.h"

#include "engine/core/scene_tree.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_game_over.h"
#include "game/scenes/game_manager/game_states/game_state_in_play.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/screens/screen.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/event_log.h"
#include "game/scenes/screens/world/world_screen.h"
#include "game/scenes/soccer_game/soccer_game.h"

namespace soak {

FrameView FrameReader::read(engine::SceneTree& tree) {
    FrameView view;
    view.frame = tree.get_frame();
    view.paused = tree.is_paused();
    auto* root = tree.get_root()->get_node<game::SoccerGame>("SoccerGame");
    // The match number is not copied yet, so this view says match 0, which the checker does not
    // take for a new match.
    if (root == nullptr) return view;
    view.at_main_menu = root->current_screen_type == game::SoccerGame::ScreenType::MAIN_MENU;

    auto* world = root->current_screen.as<game::WorldScreen>();
    // A new match screen counts from the frame it is added to the tree.
    if (world != nullptr && world->is_inside_tree() && world != world_.get()) {
        // Remembering the screen keeps it from being counted again next frame; a second screen
        // makes the number 2.
        world_ = world;
        ++match_;
    }
    view.match = match_;
    // A screen not yet in the tree is off the field and still carries the previous match's number.
    if (world == nullptr || world != world_.get()) return view;
    const game::ActorsContainer* field = world->actors_container;
    if (field == nullptr || field->ball == nullptr) return view;
    view.on_field = true;

    if (const game::GameManager* manager = game::GameManager::instance()) {
        const game::GameState* state = manager->current_state.get();
        view.overtime = dynamic_cast<const game::GameStateOvertime*>(state) != nullptr;
        // Overtime is live play too. A null state fails each cast and ends as OTHER.
        if (view.overtime || dynamic_cast<const game::GameStateInPlay*>(state) != nullptr) {
            view.phase = FrameView::Phase::LIVE;
        } else if (dynamic_cast<const game::GameStateGameOver*>(state) != nullptr) {
            view.phase = FrameView::Phase::GAME_OVER;
        } else {
            view.phase = FrameView::Phase::OTHER;
        }
    }
    const game::Ball* ball = field->ball;
    view.ball_position = ball->get_position();
    view.ball_velocity = ball->velocity;
    view.ball_height = ball->height;
    view.ball_carried = ball->carrier.get() != nullptr;
    for (const auto* squad : {&field->squad_home, &field->squad_away}) {
        for (const game::Player* player : *squad) {
            if (player == nullptr) continue;
            PlayerView body;
            body.name = game::EventLog::player_token(player);
            body.position = player->get_position();
            body.velocity = player->get_velocity();
            body.height = player->height;
            body.in_play = player->is_active_for_play();
            view.players.push_back(body);
        }
    }
    return view;
}

}  // namespace soak
