/*
 * Turns the outcome of a command encounter into signals on GameEvents. The duel impact is worked
 * out from the attack command and the defender choices, then passes through the same path as a
 * plain impact, which requests the pause before announcing the hit. Without a GameEvents instance
 * nothing is emitted and no error is raised. The static helpers read commands and players out of
 * choice dictionaries and keep no state.
 */
#include "game/systems/command/command_event_emitter.h"

#include <algorithm>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

void CommandEventEmitter::emit_command_duel_resolved(
    Player* attacker, const CommandPtr& attack_command, const Players& defenders,
    const Commands& defense_commands, bool attacker_won, const engine::Dictionary& result) const {
    GameEvents* events = GameEvents::instance();
    if (events == nullptr) return;
    // A score absent from the result is announced as 0. The breakdown signal carries the whole
    // result, so its listeners can read more than these two numbers.
    const int64_t attack_score = result.get(CommandResolver::KEY_ATTACK_SCORE, 0).as_int();
    const int64_t defense_score = result.get(CommandResolver::KEY_DEFENSE_SCORE, 0).as_int();
    events->command_duel_resolved.emit(attacker, attack_command, attack_score, defenders,
                                       defense_commands, defense_score, attacker_won);
    events->command_duel_breakdown_resolved.emit(attacker, attack_command, defenders,
                                                 defense_commands, result);
}

void CommandEventEmitter::emit_duel_impact(Player* attacker, const CommandPtr& attack_command,
                                           const engine::Array& defender_choices,
                                           bool attacker_won) const {
    engine::Vector2 position = attacker != nullptr ? attacker->get_position() : engine::Vector2();
    // The first listed choice is the human's when a human defends: the impact shows where he
    // stands, not necessarily at the strongest defender.
    if (!attacker_won && !defender_choices.empty()) {
        // A first choice without a player leaves the impact at the attacker's position.
        if (Player* first = get_choice_player(defender_choices[0])) {
            position = first->get_position();
        }
    }
    emit_command_impact(position, is_high_impact_duel(attack_command, defender_choices),
                        get_duel_cinematic_pause_ms(attack_command, defender_choices));
}

void CommandEventEmitter::emit_command_impact(engine::Vector2 impact_position, bool is_high_impact,
                                              int64_t pause_ms) const {
    GameEvents* events = GameEvents::instance();
    if (events == nullptr) return;
    // The pause goes first, so that the match controller does not start its own default pause
    // on the high impact and the requested length stands.
    if (is_high_impact) {
        events->impact_pause_requested.emit(resolve_impact_pause_duration_ms(pause_ms));
    }
    events->impact_received.emit(impact_position, is_high_impact);
}

// NO_CINEMATIC_PAUSE is negative, so it takes the default branch here just as 0 does.
int64_t CommandEventEmitter::resolve_impact_pause_duration_ms(int64_t pause_ms) {
    return pause_ms > 0 ? pause_ms : GameManager::DURATION_IMPACT_PAUSE;
}

// A null command and a pause of 0 or less both become -1, which lets the maximum below ignore them
// without a separate test.
int64_t CommandEventEmitter::get_command_cinematic_pause_ms(const CommandResource* command) {
    if (command == nullptr || command->cinematic_pause_ms <= 0) return NO_CINEMATIC_PAUSE;
    return command->cinematic_pause_ms;
}

// Pauses of 0, 300 and 120 are compared as -1, 300 and 120 and give 300. An empty list, or one
// where no command has a pause, gives -1, which later resolves to the default length.
int64_t CommandEventEmitter::get_max_command_cinematic_pause_ms(const Commands& commands) {
    int64_t longest = NO_CINEMATIC_PAUSE;
    for (const CommandPtr& command : commands) {
        longest = std::max(longest, get_command_cinematic_pause_ms(command));
    }
    return longest;
}

int64_t CommandEventEmitter::get_duel_cinematic_pause_ms(const CommandPtr& attack_command,
                                                         const engine::Array& defender_choices) {
    // Null entries may enter this list, from a missing attack command or a choice without one; the
    // maximum counts them as having no pause.
    Commands commands{attack_command};
    for (const engine::Variant& choice : defender_choices) {
        commands.push_back(get_choice_command(choice));
    }
    return get_max_command_cinematic_pause_ms(commands);
}

bool CommandEventEmitter::is_high_impact_duel(const CommandPtr& attack_command,
                                              const engine::Array& defender_choices) {
    if (attack_command != nullptr && attack_command->is_special) return true;
    // One special among the defenders is enough, even if that defender lost the duel.
    return std::any_of(defender_choices.begin(), defender_choices.end(),
                       [](const engine::Variant& choice) {
                           CommandPtr command = get_choice_command(choice);
                           return command != nullptr && command->is_special;
                       });
}

CommandEventEmitter::CommandPtr CommandEventEmitter::get_choice_command(
    const engine::Variant& choice) {
    return choice.as_dictionary()
        .get(CommandResolver::CHOICE_COMMAND)
        .as_resource<CommandResource>();
}

Player* CommandEventEmitter::get_choice_player(const engine::Variant& choice) {
    return choice.as_dictionary().get(CommandResolver::CHOICE_PLAYER).as_object<Player>();
}

}  // namespace game
