/*
 * Builds the command lists and defender choices for duels, aerial contests, route cuts, shot
 * blocks and free kick walls. Filters narrow the players, list builders collect what one player
 * can play or be shown, and choice builders settle on at most one command per defender and pack it
 * with make_choice(). get_defense_winner_choice() later finds the winning entry among those
 * choices from a duel result. The methods keep nothing between calls, so their answers hold for
 * the players, ball and loaded data of that moment.
 */
#include "game/systems/command/encounter_command_lists.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/variant.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/decision_request.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using CommandList = EncounterCommandLists::CommandList;
using CommandPtr = EncounterCommandLists::CommandPtr;

// Both defender filters below use this to pass over a player who has no current state object.
bool is_in_a_state(const Player* player) {
    return player->current_state.get() != nullptr;
}

// The parent test lets a variant count with the action it derives from, even when its own
// base_action is a different one.
bool is_base_or_parent(const CommandResource& command, const std::string& action) {
    return command.base_action == action || command.parent_action == action;
}

// A null player or absent data gives an empty list, so callers can loop over the result unchecked.
// Nothing is filtered by phase, cost or set piece here; each caller applies its own tests.
CommandList own_special_moves(const Player* player) {
    const DataLoader* data = DataLoader::instance();
    if (player == nullptr || data == nullptr) return {};
    return data->get_player_special_moves(player->special_move_ids);
}

// The player must not be null. Spirit equal to the cost counts as enough, the same rule as in
// DecisionSession::is_command_available().
bool covers_cost(const Player* player, const CommandResource& command) {
    return player->spirit >= command.guts_cost;
}

// The CPU's pick among blocking commands: strength at the command, a little less for what it
// costs, more for a special move; the earlier command wins a tie.
CommandPtr pick_block_command(Player* defender, const CommandList& commands, double special_bonus) {
    CommandPtr best;
    double best_score = -std::numeric_limits<double>::infinity();
    for (const CommandPtr& command : commands) {
        // With a weight of 0.5 and a bonus of 8, for illustration, a special move scoring 60 at
        // cost 20 ends at 60 - 10 + 8 = 58 and beats a plain, free command scoring 55.
        double score = defender->get_command_score(command.get()) -
                       EncounterCommandLists::BLOCK_GUTS_COST_WEIGHT * command->guts_cost;
        if (command->is_special) score += special_bonus;
        // The test for an empty best takes the first command whatever its score, so a list with
        // entries yields a pick and null comes back just for an empty list.
        if (!best || score > best_score) {
            best = command;
            best_score = score;
        }
    }
    return best;
}

// Null both for a null ball and for one whose parent is not an ActorsContainer. The shot block
// distances below use that to choose between the field's values and the defaults.
const ActorsContainer* field_of(const Ball* ball) {
    return ball != nullptr ? dynamic_cast<const ActorsContainer*>(ball->get_parent()) : nullptr;
}

}  // namespace

// get_defense_winner_choice() reads entries back through the same two keys, so the writer and the
// reader have to change together.
engine::Dictionary EncounterCommandLists::make_choice(Player* player, const CommandPtr& command) {
    engine::Dictionary choice;
    choice.set(CommandResolver::CHOICE_PLAYER, engine::Variant(player));
    choice.set(CommandResolver::CHOICE_COMMAND, engine::Variant(command));
    return choice;
}

// Defenders --------------------------------------------------------------------------------

engine::Array EncounterCommandLists::get_valid_defenders(const Player* attacker,
                                                         const engine::Array& defenders) {
    // Input order is kept and matters once more players qualify than fit, because the earlier ones
    // get the places.
    engine::Array valid;
    for (Player* defender : DecisionRequest::player_list(defenders)) {
        // The cap counts accepted players, not those looked at. With a cap of 3, for illustration,
        // and five listed of whom the first is rejected, the second, third and fourth get in.
        if (static_cast<int>(valid.size()) >= MAX_DEFENDERS) break;
        if (defender == attacker || !defender->is_active_for_play()) continue;
        // Without an attacker there is no side to compare with, so players of either country can
        // pass.
        if (attacker != nullptr && defender->country == attacker->country) continue;
        if (defender->has_failed_decision_cooldown() || defender->has_duel_immunity()) continue;
        if (!is_in_a_state(defender)) continue;
        valid.push_back(defender);
    }
    return valid;
}

// Works like get_valid_defenders() with three differences: duel immunity is not tested,
// goalkeepers are left out, and a contender needs at least one aerial defence command.
engine::Array EncounterCommandLists::get_valid_aerial_defenders(const Player* attacker,
                                                                const engine::Array& contenders) {
    engine::Array valid;
    for (Player* defender : DecisionRequest::player_list(contenders)) {
        if (static_cast<int>(valid.size()) >= MAX_DEFENDERS) break;
        if (defender == attacker || !defender->is_active_for_play()) continue;
        if (defender->has_failed_decision_cooldown()) continue;
        if (attacker != nullptr && defender->country == attacker->country) continue;
        if (defender->role == Player::Role::GOALIE || !is_in_a_state(defender)) continue;
        // Special moves count towards this test. A contender with nothing to play is dropped
        // before taking one of the limited places.
        if (defender
                ->get_available_commands_for_actions(AERIAL_DEFENSE_ACTIONS,
                                                     CommandResource::PHASE_AERIAL_DEFENSE, true)
                .empty())
            continue;
        valid.push_back(defender);
    }
    return valid;
}

EncounterCommandLists::Actions EncounterCommandLists::get_aerial_attack_actions_for_ball(
    const Ball* ball) {
    // The rule belongs to the free ball's state, so a change to which aerial actions suit a ball
    // is made there. The pointer is handed on unchecked.
    return BallStateFreeform::get_aerial_attack_actions_for_ball(ball);
}

// Command lists ----------------------------------------------------------------------------

void EncounterCommandLists::append_unique_command(CommandList& commands,
                                                  const CommandPtr& command) {
    // A null command is ignored, so callers may pass on a failed lookup.
    if (!command) return;
    for (const CommandPtr& listed : commands) {
        // Ids are compared, not pointers, and the command already listed keeps its place. Adding B
        // and then C to a list of A and B gives A, B, C.
        if (listed && listed->id == command->id) return;
    }
    commands.push_back(command);
}

CommandList EncounterCommandLists::get_attack_commands_for_menu(const Player* player,
                                                                bool include_unavailable) {
    if (player == nullptr) return {};
    // The showable query can return commands the player cannot take at the moment, so a pick from
    // that list still needs its own check before it is played. The same flag makes the same switch
    // in the other list builders that pair these two queries.
    return include_unavailable
               ? player->get_showable_commands(CommandResource::PHASE_ATTACK, false)
               : player->get_available_commands(CommandResource::PHASE_ATTACK, false);
}

// Tries up to three sources and returns the first that is not empty: counters to the attack
// command, commands for the fallback actions, then base commands looked up by action id. The
// sources are not mixed, so a single counter hides the fallback actions.
CommandList EncounterCommandLists::get_context_counter_commands(
    const Player* defender, const CommandResource* attack_command, const std::string& phase,
    const Actions& fallback_actions, bool include_specials, bool include_unavailable) {
    if (defender == nullptr) return {};
    if (attack_command != nullptr) {
        CommandList counters = include_unavailable
                                   ? defender->get_showable_counter_commands_for_command(
                                         attack_command, phase, include_specials)
                                   : defender->get_counter_commands_for_command(
                                         attack_command, phase, include_specials);
        // An attack without a counter falls through to the action lists, the same path as having
        // no attack command.
        if (!counters.empty()) return counters;
    }
    CommandList by_action = include_unavailable ? defender->get_showable_commands_for_actions(
                                                      fallback_actions, phase, include_specials)
                                                : defender->get_available_commands_for_actions(
                                                      fallback_actions, phase, include_specials);
    if (!by_action.empty()) return by_action;
    // The last source serves the defence phase alone. In another phase the caller must be ready
    // for an empty list.
    if (phase != CommandResource::PHASE_DEFENSE) return {};
    return get_fallback_commands_for_actions(defender, fallback_actions, phase,
                                             include_unavailable);
}

CommandList EncounterCommandLists::get_contact_attack_commands(const Player* player,
                                                               bool include_unavailable) {
    if (player == nullptr) return {};
    CommandList commands = include_unavailable ? player->get_showable_attack_commands()
                                               : player->get_available_attack_commands();
    // The player's own commands come first and win over a fallback with the same id, which keeps
    // the menu free of doubles.
    for (const CommandPtr& command :
         get_fallback_commands_for_actions(player, player->get_open_play_attack_base_action_ids(),
                                           CommandResource::PHASE_ATTACK, include_unavailable))
        append_unique_command(commands, command);
    return commands;
}

// Each action name is used as a command id, so this finds the base command that bears the action's
// own name and not its variants. The result follows the order of the actions.
CommandList EncounterCommandLists::get_fallback_commands_for_actions(const Player* player,
                                                                     const Actions& actions,
                                                                     const std::string& phase,
                                                                     bool include_unavailable) {
    CommandList commands;
    const DataLoader* data = DataLoader::instance();
    if (player == nullptr || data == nullptr) return commands;
    for (const std::string& action : actions) {
        CommandPtr command = data->get_command(action);
        // An action may have no command of that id, or one that belongs to another phase; neither
        // may reach the list.
        if (!command || command->phase != phase) continue;
        const bool offered = include_unavailable ? player->can_show_command(command.get())
                                                 : player->can_play_command(command.get());
        if (offered) append_unique_command(commands, command);
    }
    return commands;
}

// Either an advantage over the route command or a tie to interception is enough. With no route
// command, just the interception test is left.
bool EncounterCommandLists::is_route_cut_command_relevant(const CommandResource* command,
                                                          const CommandResource* route_command) {
    if (command == nullptr) return false;
    if (route_command != nullptr && command->has_advantage_over(route_command)) return true;
    return is_base_or_parent(*command, CommandResource::ACTION_INTERCEPT);
}

// Ordinary commands must be available whatever the flag says; include_unavailable_specials widens
// the second pass alone. Ordinary commands come first in the result.
CommandList EncounterCommandLists::get_route_cut_commands(const Player* defender,
                                                          const CommandResource* route_command,
                                                          bool include_unavailable_specials) {
    CommandList commands;
    if (defender == nullptr) return commands;
    for (const CommandPtr& command :
         defender->get_available_commands(CommandResource::PHASE_DEFENSE, false)) {
        // Here base_action itself has to be the interception. A command tied to it through
        // parent_action alone can still enter as a special move in the next pass.
        if (command->base_action != CommandResource::ACTION_INTERCEPT) continue;
        if (is_route_cut_command_relevant(command.get(), route_command))
            append_unique_command(commands, command);
    }
    for (const CommandPtr& command : own_special_moves(defender)) {
        // A route is cut in open play, so moves reserved for set pieces are left out.
        if (command->set_piece_only || command->phase != CommandResource::PHASE_DEFENSE ||
            !is_base_or_parent(*command, CommandResource::ACTION_INTERCEPT))
            continue;
        // Being playable is tested first and suffices, so the flag can add moves to the list but
        // not take one away.
        const bool offered =
            defender->can_play_command(command.get()) ||
            (include_unavailable_specials && defender->can_show_command(command.get()));
        // The unique append matters because a special move may already have come in through the
        // first pass.
        if (offered && is_route_cut_command_relevant(command.get(), route_command))
            append_unique_command(commands, command);
    }
    return commands;
}

// include_unavailable_specials lifts the cost test for special moves only. The base block is
// offered just when the defender can pay for it, so the list can be empty even with the flag set.
CommandList EncounterCommandLists::get_shot_block_commands(const Player* defender,
                                                           bool include_unavailable_specials) {
    CommandList commands;
    if (defender == nullptr) return commands;
    // A block is thrown in the flight of the shot: phase and cooldown do not come into it.
    if (const DataLoader* data = DataLoader::instance()) {
        // JUMP_BLOCK serves twice: as the id of the base command here and as the action that
        // special moves are matched against below.
        CommandPtr base = data->get_command(JUMP_BLOCK);
        if (base && covers_cost(defender, *base)) commands.push_back(base);
    }
    for (const CommandPtr& command : own_special_moves(defender)) {
        if (command->set_piece_only || !is_base_or_parent(*command, JUMP_BLOCK)) continue;
        if (!include_unavailable_specials && !covers_cost(defender, *command)) continue;
        commands.push_back(command);
    }
    return commands;
}

// Asks for the list without unaffordable moves, so the pick can be paid for. Null means the
// defender has no block within reach of his spirit, and the choice builder then leaves him out.
CommandPtr EncounterCommandLists::get_shot_block_command(Player* defender) {
    if (defender == nullptr) return nullptr;
    return pick_block_command(defender, get_shot_block_commands(defender, false),
                              SHOT_BLOCK_SPECIAL_BONUS);
}

// Differs from get_shot_block_commands() in two ways: moves reserved for set pieces are accepted,
// and the flag lifts the cost test for the base block as well as for special moves.
CommandList EncounterCommandLists::get_free_kick_wall_commands(const Player* defender,
                                                               bool include_unavailable_specials) {
    CommandList commands;
    if (defender == nullptr) return commands;
    if (const DataLoader* data = DataLoader::instance()) {
        CommandPtr base = data->get_command(JUMP_BLOCK);
        if (base && (include_unavailable_specials || covers_cost(defender, *base)))
            commands.push_back(base);
    }
    // A wall belongs to a set piece, so the set-piece blocks join it.
    for (const CommandPtr& command : own_special_moves(defender)) {
        if (!is_base_or_parent(*command, JUMP_BLOCK)) continue;
        if (!include_unavailable_specials && !covers_cost(defender, *command)) continue;
        append_unique_command(commands, command);
    }
    return commands;
}

// Picks as get_shot_block_command() does, but from the wall's list and with the wall's own special
// bonus, so the same defender may choose differently in the two situations.
CommandPtr EncounterCommandLists::get_free_kick_wall_command(Player* defender) {
    if (defender == nullptr) return nullptr;
    return pick_block_command(defender, get_free_kick_wall_commands(defender, false),
                              FREE_KICK_WALL_SPECIAL_BONUS);
}

// Choices ----------------------------------------------------------------------------------

engine::Array EncounterCommandLists::get_defender_choices(CommandMode* manager, Player* attacker,
                                                          const CommandPtr& attack_command,
                                                          const engine::Array& defenders) {
    engine::Array choices;
    // Without an attack command, a manager or its AI there is nothing to decide with, and the
    // empty result looks the same as no defender choosing to act.
    if (!attack_command || manager == nullptr || !manager->command_ai) return choices;
    const std::vector<Player*> listed = DecisionRequest::player_list(defenders);
    // Every defender feels the whole group pressing the carrier.
    engine::Dictionary pressure;
    pressure.set(command_context::PHASE, engine::Variant(command_context::PHASE_CONTACT_DEFENSE));
    // The count covers the players in this list, whether or not they end up with a command. With
    // three listed, each is judged under a pressure of 3, even if the AI gives one of them
    // nothing.
    pressure.set(command_context::PRESSURE_COUNT,
                 engine::Variant(static_cast<int64_t>(listed.size())));
    for (Player* defender : listed) {
        // Without a context builder the AI still gets the phase and the pressure count, just not
        // the wider match state.
        const engine::Dictionary context =
            manager->context_builder
                ? manager->context_builder->build_match_state_context(manager, defender, pressure)
                : pressure;
        CommandPtr command = manager->command_ai->choose_defense_command(defender, attacker,
                                                                         attack_command, context);
        // A defender without a command leaves no gap, so positions in the result need not match
        // positions in defenders.
        if (command) choices.push_back(make_choice(defender, command));
    }
    return choices;
}

// Filters before delegating, so the pressure count covers just the CPU defenders that remain. Of
// four defenders, with one under human control and also excluded, the other three are judged under
// a pressure of 3.
engine::Array EncounterCommandLists::get_cpu_defender_choices(CommandMode* manager,
                                                              Player* attacker,
                                                              const CommandPtr& attack_command,
                                                              const engine::Array& defenders,
                                                              const Player* excluded_defender) {
    engine::Array cpu_defenders;
    for (Player* defender : DecisionRequest::player_list(defenders)) {
        if (defender != excluded_defender && defender->control_scheme == ControlScheme::CPU)
            cpu_defenders.push_back(defender);
    }
    return get_defender_choices(manager, attacker, attack_command, cpu_defenders);
}

// Blockers are picked whatever their phase, cooldowns or sending-off: the shot is already on its
// way and whoever stands in its path gets a go at it.
engine::Array EncounterCommandLists::get_cpu_shot_block_choices(const engine::Array& defenders,
                                                                const Player* excluded_defender) {
    engine::Array choices;
    for (Player* defender : DecisionRequest::player_list(defenders)) {
        if (defender == excluded_defender || defender->control_scheme != ControlScheme::CPU)
            continue;
        // A null command means no affordable block, and that defender simply makes no attempt.
        if (CommandPtr command = get_shot_block_command(defender))
            choices.push_back(make_choice(defender, command));
    }
    return choices;
}

// Takes human-controlled players as well; the control scheme is not looked at. Use
// get_cpu_free_kick_wall_choices() when people pick for themselves.
engine::Array EncounterCommandLists::get_free_kick_wall_choices(const engine::Array& defenders,
                                                                const Player* excluded_defender) {
    engine::Array choices;
    for (Player* defender : DecisionRequest::player_list(defenders)) {
        if (defender == excluded_defender) continue;
        if (CommandPtr command = get_free_kick_wall_command(defender))
            choices.push_back(make_choice(defender, command));
    }
    return choices;
}

engine::Array EncounterCommandLists::get_cpu_free_kick_wall_choices(
    const engine::Array& defenders, const Player* excluded_defender) {
    engine::Array cpu_defenders;
    for (Player* defender : DecisionRequest::player_list(defenders)) {
        if (defender->control_scheme == ControlScheme::CPU) cpu_defenders.push_back(defender);
    }
    // The excluded player is handed on and dropped there, so this loop needs to sort by control
    // scheme alone.
    return get_free_kick_wall_choices(cpu_defenders, excluded_defender);
}

// Looks for the winner by name and command id together, then by index, and finally settles for the
// first choice. An empty dictionary is returned at once when there are no choices.
engine::Dictionary EncounterCommandLists::get_defense_winner_choice(
    const engine::Dictionary& duel_result, const engine::Array& defender_choices) {
    if (defender_choices.empty()) return {};
    const std::string name = duel_result.get(CommandResolver::KEY_DEFENSE_WINNER_NAME).as_string();
    const std::string command_id =
        duel_result.get(CommandResolver::KEY_DEFENSE_WINNER_COMMAND_ID).as_string();
    // One filled key is enough to start the search, but an entry must match both. A name with no
    // command id therefore matches just a command whose own id is empty.
    if (!name.empty() || !command_id.empty()) {
        for (const engine::Variant& entry : defender_choices) {
            const engine::Dictionary choice = entry.as_dictionary();
            const Player* player = choice.get(CommandResolver::CHOICE_PLAYER).as_object<Player>();
            const auto command =
                choice.get(CommandResolver::CHOICE_COMMAND).as_resource<CommandResource>();
            // An entry without a player or a command cannot be compared and is skipped, though the
            // index below may still select it.
            if (player == nullptr || !command) continue;
            if (player->fullname == name && command->id == command_id) return choice;
        }
    }
    // The index counts positions in defender_choices, not in the list of defenders the choices
    // were made from. With three choices, 2 gives the last one, while -1 or 3 is out of range and
    // falls through.
    const int64_t index = duel_result.get(CommandResolver::KEY_DEFENSE_WINNER_INDEX).as_int(-1);
    if (index >= 0 && index < static_cast<int64_t>(defender_choices.size()))
        return defender_choices[static_cast<size_t>(index)].as_dictionary();
    // A result that identifies nobody still credits the first choice, which makes the order of
    // defender_choices matter.
    return defender_choices[0].as_dictionary();
}

// Ball window --------------------------------------------------------------------------------

double EncounterCommandLists::get_shot_block_corridor_width(const Ball* ball) {
    // Just the presence of the container matters: the value is a constant of its class, not a
    // setting of that instance. The two getters below work the same way.
    return field_of(ball) != nullptr ? ActorsContainer::SHOT_BLOCK_CORRIDOR_WIDTH
                                     : DEFAULT_SHOT_BLOCK_CORRIDOR_WIDTH;
}

double EncounterCommandLists::get_shot_block_ball_reach_distance(const Ball* ball) {
    return field_of(ball) != nullptr ? ActorsContainer::SHOT_BLOCK_BALL_REACH_DISTANCE
                                     : DEFAULT_SHOT_BLOCK_BALL_REACH_DISTANCE;
}

double EncounterCommandLists::get_shot_block_ball_backtrack_distance(const Ball* ball) {
    return field_of(ball) != nullptr ? ActorsContainer::SHOT_BLOCK_BALL_BACKTRACK_DISTANCE
                                     : DEFAULT_SHOT_BLOCK_BALL_BACKTRACK_DISTANCE;
}

// Splits the defender's offset from the ball into a part along the flight and a part across it,
// and limits each. With the ball at (0, 0) moving by (10, 0) and the defender at (30, 4), the
// direction is (1, 0), along is 30 and the sideways distance is 4.
bool EncounterCommandLists::is_shot_blocker_in_current_ball_window(const Player* defender,
                                                                   const Ball* ball) {
    if (defender == nullptr || ball == nullptr) return false;
    // A ball at rest has no direction to measure along, so nobody counts as standing in its path.
    if (ball->velocity == engine::Vector2::zero()) return false;
    const engine::Vector2 direction = ball->velocity.normalized();
    const engine::Vector2 offset = defender->get_global_position() - ball->get_global_position();
    const double along = offset.dot(direction);
    // Backtrack is a positive distance and is negated here, so a defender slightly behind the ball
    // still counts. With a backtrack of 5, for illustration, along values down to -5 pass. Both
    // ends of the range are included.
    if (along < -get_shot_block_ball_backtrack_distance(ball) ||
        along > get_shot_block_ball_reach_distance(ball))
        return false;
    // The cross product with a unit vector gives the sideways distance, and its sign tells the
    // side. The limit applies to each side: a width of 12, for illustration, accepts offsets from
    // -12 to 12, a band of 24.
    return std::fabs(offset.cross(direction)) <= get_shot_block_corridor_width(ball);
}

// Human defenders ------------------------------------------------------------------------------

bool EncounterCommandLists::has_human_defender(const engine::Array& defenders) {
    return get_first_human_defender(defenders) != nullptr;
}

Player* EncounterCommandLists::get_first_human_defender(const engine::Array& defenders) {
    for (Player* defender : DecisionRequest::player_list(defenders)) {
        // A scheme other than CPU counts as human. When several people defend, list order decides
        // who is returned.
        if (defender->control_scheme != ControlScheme::CPU) return defender;
    }
    return nullptr;
}

// Prefers the position of the ball the player refers to and falls back to the player's own. A null
// player gives the origin, which is also a possible position, so a caller that must tell the two
// apart has to check the player first.
engine::Vector2 EncounterCommandLists::get_command_impact_position(const Player* player) {
    if (player == nullptr) return engine::Vector2::zero();
    if (const engine::Node2D* ball = player->ball.get()) return ball->get_global_position();
    return player->get_global_position();
}

}  // namespace game
