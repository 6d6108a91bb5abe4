/*
 * Reads the winner from the controller on entry, blows the whistle and emits game_over with that
 * name, which is empty when there is no controller.
 */
#include "game/scenes/game_manager/game_states/game_state_game_over.h"

#include "game/scenes/audio/sound_player.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

void GameStateGameOver::enter_tree() {
    GameManager* owner = manager.get();
    const std::string winner = owner != nullptr ? owner->get_winner_country() : std::string();
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::WHISTLE);
    if (GameEvents* events = GameEvents::instance()) events->game_over.emit(winner);
}

}  // namespace game
