/*
 * Works out on entry which side kicks off and whether the human controls it, then checks each
 * frame for the timer or a key press. Both paths end in start_kickoff(), which announces the
 * kick-off before it asks for live play.
 */
#include "game/scenes/game_manager/game_states/game_state_kickoff.h"

#include "engine/core/clock.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

void GameStateKickoff::enter_tree() {
    time_entered = engine::Clock::ticks_msec();
    valid_control_schemes.clear();
    std::string country = state_data.country_scored_on;
    GameManager* owner = manager.get();
    if (country.empty() && owner != nullptr && owner->current_match) {
        country = owner->current_match->country_home;
    }
    // With slot 0 set to FRANCE and FRANCE scored on, P1 is added and the state waits for a key;
    // any other country leaves the list empty, which means a CPU kick-off.
    if (owner != nullptr && !country.empty() && country == owner->player_setup[0]) {
        valid_control_schemes.push_back(ControlScheme::P1);
    }
    is_cpu_kickoff = valid_control_schemes.empty();
}

void GameStateKickoff::process(double /*delta*/) {
    if (is_cpu_kickoff) {
        // The comparison is strict: at 600 ms it still waits, at 601 it starts.
        if (engine::Clock::ticks_msec() - time_entered > DURATION_CPU_KICKOFF) start_kickoff();
        return;
    }
    for (ControlScheme scheme : valid_control_schemes) {
        if (KeyUtils::is_action_just_pressed(scheme, KeyUtils::Action::PASS) ||
            KeyUtils::is_action_just_pressed(scheme, KeyUtils::Action::SHOOT)) {
            start_kickoff();
            return;
        }
    }
}

void GameStateKickoff::start_kickoff() {
    if (!is_current()) return;
    if (GameEvents* events = GameEvents::instance()) events->kickoff_started.emit();
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::WHISTLE);
    transition_state(GameManager::State::IN_PLAY);
}

}  // namespace game
