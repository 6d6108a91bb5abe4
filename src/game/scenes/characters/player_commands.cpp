// Player: the commands a player has — which of them he may see and play in each phase, the
// best pick among them, and paying for them (guts and cooldowns).

#include <algorithm>

#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/command/command_cooldown_engine.h"
#include "game/utils/data_loader.h"

namespace game {

// Decides which commands a player may see, which he can pay for, and what using one costs him. The
// list builders pass candidates through can_show_command, which tests activity, cooldown and
// phase, or through can_play_command, which also asks for enough guts. Open-play attacks have
// their own path, taking base actions from the data store and allowing the shot by pitch position.
// The best-command pickers score a finished list, and spend_command then takes the guts and starts
// the cooldown. Guts live in spirit and cooldown end times in command_cooldowns_until_msec, so
// each payment changes what the next query returns.
const std::vector<std::string> Player::OPEN_PLAY_ATTACK_BASE_ACTIONS = {
    CommandResource::ACTION_PASS, CommandResource::ACTION_DRIBBLE};
// Special moves hang on a parent action, and these parents are open to the carrier anywhere on the
// pitch. The shot is left out because get_open_play_attack_special_parent_actions adds it by
// position.
const std::vector<std::string> Player::ATTACK_SPECIAL_ALWAYS_PARENT_ACTIONS = {
    CommandResource::ACTION_PASS, CommandResource::ACTION_DRIBBLE, CommandResource::ACTION_ONE_TWO};

// Command catalogue -------------------------------------------------------------------------

namespace {

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The base action counts for ordinary and special commands alike, while the parent action counts
// for specials alone. A special whose parent is the pass is therefore found under the pass even
// when its base action is something else.
bool matches_actions(const CommandResource& command, const std::vector<std::string>& actions) {
    return contains(actions, command.base_action) ||
           (command.is_special && contains(actions, command.parent_action));
}

}  // namespace

// The player holds ids only, and the data store turns them into commands. Until a store exists the
// list is empty, so callers see a player without commands rather than an error.
Player::CommandList Player::get_own_commands() const {
    const DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_player_commands(command_ids) : CommandList{};
}

Player::CommandList Player::get_own_special_moves() const {
    const DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_player_special_moves(special_move_ids) : CommandList{};
}

// Possession splits attack from defence, so the two are never open together. Keeper commands
// depend on the role alone, with or without the ball.
bool Player::meets_command_phase(const CommandResource& command) const {
    const std::string& phase = command.phase;
    if (phase == CommandResource::PHASE_ATTACK) return has_ball();
    if (phase == CommandResource::PHASE_DEFENSE) return !has_ball();
    if (phase == CommandResource::PHASE_KEEPER) return role == Role::GOALIE;
    if (phase == CommandResource::PHASE_AERIAL_ATTACK ||
        phase == CommandResource::PHASE_AERIAL_DEFENSE) {
        // An aerial duel needs a ball that can start one and a player who is neither its carrier
        // nor a goalkeeper. Attack and defence share the test, so both aerial phases open at the
        // same moment.
        const Ball* match_ball = get_ball();
        return !has_ball() && role != Role::GOALIE && match_ball != nullptr &&
               match_ball->can_start_aerial_duel();
    }
    // A phase text that matches none of the above hides the command, so a new phase needs its own
    // branch here before its commands can appear.
    return false;
}

// The gate shared by the showable and the available lists. Guts are left out on purpose of the
// result: a command that is merely too expensive still shows.
bool Player::can_show_command(const CommandResource* command) const {
    if (!is_active_for_play() || command == nullptr) return false;
    // Set-piece commands are offered by their restarts, never by the catalogue.
    if (command->set_piece_only) return false;
    // This test can also drop an expired entry from the cooldown map, so a command returns to the
    // lists on the first query after its time is up.
    if (is_command_on_cooldown(command)) return false;
    return meets_command_phase(*command);
}

// The null test inside can_show_command runs first and protects the read of the cost. A cost equal
// to the guts left is still playable: 20 guts pay for a cost of 20.
bool Player::can_play_command(const CommandResource* command) const {
    return can_show_command(command) && spirit >= command->guts_cost;
}

// An empty phase switches off the phase filter, but the phase rules in can_show_command still
// apply. The include_unavailable flag waives only the guts price; commands on cooldown or in the
// wrong phase stay out either way.
Player::CommandList Player::collect_commands(const std::string& phase, bool include_specials,
                                             bool include_unavailable) const {
    CommandList kept;
    const auto keep_from = [&](const CommandList& source) {
        for (const CommandPtr& command : source) {
            if (!phase.empty() && command->phase != phase) continue;
            if (include_unavailable ? can_show_command(command.get())
                                    : can_play_command(command.get()))
                kept.push_back(command);
        }
    };
    // Own commands go in before special moves. The order matters later, because pick_best_command
    // keeps the first of two equal scores.
    keep_from(get_own_commands());
    if (include_specials) keep_from(get_own_special_moves());
    return kept;
}

Player::CommandList Player::get_available_commands(const std::string& phase,
                                                   bool include_specials) const {
    return collect_commands(phase, include_specials, false);
}

Player::CommandList Player::get_showable_commands(const std::string& phase,
                                                  bool include_specials) const {
    return collect_commands(phase, include_specials, true);
}

// Narrows the affordable list to the given actions. An empty action list matches nothing here,
// unlike in filter_commands_by_parent_actions, where it means no filter.
Player::CommandList Player::get_available_commands_for_actions(
    const std::vector<std::string>& action_types, const std::string& phase,
    bool include_specials) const {
    CommandList kept;
    for (const CommandPtr& command : get_available_commands(phase, include_specials))
        if (matches_actions(*command, action_types)) kept.push_back(command);
    return kept;
}

// Same narrowing over the showable list, so commands the player cannot afford at the moment remain
// in it.
Player::CommandList Player::get_showable_commands_for_actions(
    const std::vector<std::string>& action_types, const std::string& phase,
    bool include_specials) const {
    CommandList kept;
    for (const CommandPtr& command : get_showable_commands(phase, include_specials))
        if (matches_actions(*command, action_types)) kept.push_back(command);
    return kept;
}

// Measures progress from the own goal to the target goal along x, so the result does not depend on
// which way the team plays. With the own goal at 800 and the target at 0, a player at 300 has (300
// - 800) / -800 = 0.625 and counts as attacking. The halfway line itself, 0.5, counts too.
bool Player::is_in_attacking_half() const {
    const Goal* own = own_goal.get();
    const Goal* target = target_goal.get();
    // Without both goals there is no direction to measure, and the answer leans towards allowing
    // the shot.
    if (own == nullptr || target == nullptr) return true;
    const double own_x = own->get_center_target_position().x;
    const double span = target->get_center_target_position().x - own_x;
    // Goals at the same x would make the division below divide by zero.
    if (span == 0.0) return true;
    return (get_global_position().x - own_x) / span >= 0.5;
}

bool Player::can_use_open_play_shoot() const {
    return is_in_attacking_half();
}

// Works on a copy, since the shared constant list must not grow. The shot goes last, behind pass
// and dribble, and that order carries through to the command list.
std::vector<std::string> Player::get_open_play_attack_base_action_ids() const {
    std::vector<std::string> ids = OPEN_PLAY_ATTACK_BASE_ACTIONS;
    if (can_use_open_play_shoot()) ids.push_back(OPEN_PLAY_SHOOT_ACTION);
    return ids;
}

// Uses the same position test as the base actions, so the shot and the specials built on it appear
// and vanish together.
std::vector<std::string> Player::get_open_play_attack_special_parent_actions() const {
    std::vector<std::string> parents = ATTACK_SPECIAL_ALWAYS_PARENT_ACTIONS;
    if (can_use_open_play_shoot()) parents.push_back(OPEN_PLAY_SHOOT_ACTION);
    return parents;
}

Player::CommandList Player::get_open_play_attack_base_commands(bool include_unavailable) const {
    CommandList kept;
    const DataLoader* data = DataLoader::instance();
    if (data == nullptr) return kept;
    // The base actions come from the data store, whatever the player's own list holds.
    for (const std::string& id : get_open_play_attack_base_action_ids()) {
        CommandPtr command = data->get_command(id);
        // An id the store does not know is skipped, as is a command filed under another phase. The
        // id lists can thus name an action that has no attack command.
        if (!command || command->phase != CommandResource::PHASE_ATTACK) continue;
        if (include_unavailable ? can_show_command(command.get()) : can_play_command(command.get()))
            kept.push_back(command);
    }
    return kept;
}

// Starts from the player's own special moves, unlike the base commands, and lets through those
// whose parent action is open at his position. The chosen show or play test comes last.
Player::CommandList Player::get_open_play_attack_special_commands(bool include_unavailable) const {
    CommandList kept;
    const std::vector<std::string> parents = get_open_play_attack_special_parent_actions();
    for (const CommandPtr& command : get_own_special_moves()) {
        if (command->phase != CommandResource::PHASE_ATTACK ||
            !contains(parents, command->parent_action))
            continue;
        if (include_unavailable ? can_show_command(command.get()) : can_play_command(command.get()))
            kept.push_back(command);
    }
    return kept;
}

Player::CommandList Player::get_open_play_attack_commands(bool include_unavailable,
                                                          bool include_specials) const {
    // Base commands enter first, so when a special move carries the same id the base entry is the
    // one that stays.
    CommandList commands = get_open_play_attack_base_commands(include_unavailable);
    if (include_specials) {
        for (const CommandPtr& command : get_open_play_attack_special_commands(include_unavailable))
            append_unique_command_resource(commands, command);
    }
    return commands;
}

// Base actions only; special moves have to be asked for through the open-play functions.
Player::CommandList Player::get_available_attack_commands() const {
    return get_open_play_attack_base_commands(false);
}

Player::CommandList Player::get_showable_attack_commands() const {
    return get_open_play_attack_base_commands(true);
}

Player::CommandList Player::get_showable_open_play_attack_special_commands() const {
    return get_open_play_attack_special_commands(true);
}

// Affordable commands narrowed to the preferred actions; with no preference given, the whole list
// comes back.
Player::CommandList Player::get_available_open_play_attack_commands(
    const std::vector<std::string>& preferred_actions) const {
    return filter_commands_by_parent_actions(get_open_play_attack_commands(false),
                                             preferred_actions);
}

Player::CommandList Player::filter_commands_by_parent_actions(
    const CommandList& commands, const std::vector<std::string>& action_types) {
    // No action types means no filter, and the list is returned as it came. With types given, null
    // entries are dropped along the way.
    if (action_types.empty()) return commands;
    CommandList kept;
    for (const CommandPtr& command : commands)
        if (command && matches_actions(*command, action_types)) kept.push_back(command);
    return kept;
}

// Uses the show test, so a move too expensive for the current guts is still listed.
// get_available_special_moves differs only by asking for the guts as well.
Player::CommandList Player::get_context_special_moves(const std::string& parent_action) const {
    CommandList kept;
    for (const CommandPtr& command : get_own_special_moves())
        if (command->parent_action == parent_action && can_show_command(command.get()))
            kept.push_back(command);
    return kept;
}

Player::CommandList Player::get_available_special_moves(const std::string& parent_action) const {
    CommandList kept;
    for (const CommandPtr& command : get_own_special_moves())
        if (command->parent_action == parent_action && can_play_command(command.get()))
            kept.push_back(command);
    return kept;
}

// Special moves are excluded here and in the showable twin below.
Player::CommandList Player::get_available_defense_commands() const {
    return get_available_commands(CommandResource::PHASE_DEFENSE, false);
}

Player::CommandList Player::get_showable_defense_commands() const {
    return get_showable_commands(CommandResource::PHASE_DEFENSE, false);
}

// Matches by the type of the attack alone, through counters(). When the attacking command itself
// is known, get_counter_commands_for_command compares command with command instead.
Player::CommandList Player::get_counter_commands(const std::string& attack_action_type,
                                                 const std::string& phase,
                                                 bool include_specials) const {
    CommandList kept;
    for (const CommandPtr& command : get_available_commands(phase, include_specials))
        if (command->counters(attack_action_type)) kept.push_back(command);
    return kept;
}

Player::CommandList Player::get_counter_commands_for_command(const CommandResource* attack_command,
                                                             const std::string& phase,
                                                             bool include_specials) const {
    CommandList kept;
    // No attacking command means there is nothing to counter, so the list is empty rather than
    // unfiltered.
    if (attack_command == nullptr) return kept;
    for (const CommandPtr& command : get_available_commands(phase, include_specials))
        if (command->has_advantage_over(attack_command)) kept.push_back(command);
    return kept;
}

// Lists the counters a player could be shown, affordable or not, so it can hold entries that the
// version above leaves out.
Player::CommandList Player::get_showable_counter_commands_for_command(
    const CommandResource* attack_command, const std::string& phase, bool include_specials) const {
    CommandList kept;
    if (attack_command == nullptr) return kept;
    for (const CommandPtr& command : get_showable_commands(phase, include_specials))
        if (command->has_advantage_over(attack_command)) kept.push_back(command);
    return kept;
}

namespace {

// Ranks by score less a weighted guts cost, so an expensive command must outscore a cheap one by
// more than the weighted difference. An empty list gives a null pointer, which callers have to
// expect.
Player::CommandPtr pick_best_command(Player& player, const Player::CommandList& candidates) {
    Player::CommandPtr best;
    double best_score = 0.0;
    for (const Player::CommandPtr& command : candidates) {
        // The net value can fall below zero. The test for an empty best therefore accepts the
        // first candidate whatever its value, where comparing with the initial 0.0 alone would
        // reject it.
        const double score = player.get_command_score(command.get()) -
                             Player::BEST_COMMAND_GUTS_COST_WEIGHT * command->guts_cost;
        // Strictly higher only: the first of equal scores stays.
        if (!best || score > best_score) {
            best = command;
            best_score = score;
        }
    }
    return best;
}

}  // namespace

// Picks from commands that are already playable, so the result can be paid for as long as guts,
// cooldowns and phase have not changed since.
Player::CommandPtr Player::get_best_counter_command(const std::string& attack_action_type,
                                                    const std::string& phase) {
    return pick_best_command(*this, get_counter_commands(attack_action_type, phase));
}

Player::CommandPtr Player::get_best_command(const std::vector<std::string>& action_types,
                                            const std::string& phase, bool include_specials) {
    return pick_best_command(
        *this, get_available_commands_for_actions(action_types, phase, include_specials));
}

// Compares ids, not pointers, so two objects for the same command count as one. Null is ignored,
// and the order of the existing entries does not change.
void Player::append_unique_command_resource(CommandList& commands, const CommandPtr& command) {
    if (!command) return;
    for (const CommandPtr& present : commands)
        if (present && present->id == command->id) return;
    commands.push_back(command);
}

// Paying for commands -----------------------------------------------------------------------

bool Player::spend_command(const CommandResource* command) {
    // A refusal takes nothing and starts no cooldown. Because the cost is checked here, the
    // subtraction below cannot push the guts under zero.
    if (command == nullptr || is_command_on_cooldown(command) || spirit < command->guts_cost)
        return false;
    spirit -= command->guts_cost;
    start_command_cooldown(command);
    return true;
}

bool Player::is_command_on_cooldown(const CommandResource* command) const {
    if (command == nullptr || !CommandCooldownEngine::uses_cooldown(command)) return false;
    // Entries hold the end time of a cooldown, not its length, and are keyed by command id, so
    // every object with the same id shares one cooldown.
    const auto found = command_cooldowns_until_msec.find(command->id);
    if (found == command_cooldowns_until_msec.end() || found->second <= 0) return false;
    // The end time itself is already free: with an end at 5000, a query at 4999 is blocked and one
    // at 5000 is not. Expired entries are erased here, inside a const method, which is why the map
    // has to be mutable.
    if (now_msec() >= found->second) {
        command_cooldowns_until_msec.erase(found);
        return false;
    }
    return true;
}

double Player::get_command_cooldown_seconds(const CommandResource* command) const {
    // The player's own ratings: a pass-receive bonus does not shorten a cooldown.
    return CommandCooldownEngine::get_cooldown_seconds(
        CommandCooldownEngine::PlayerStats{speed, technique, defense}, command);
}

void Player::start_command_cooldown(const CommandResource* command) {
    // Commands outside the cooldown rules get no entry, matching the early exit in
    // is_command_on_cooldown.
    if (command == nullptr || !CommandCooldownEngine::uses_cooldown(command)) return;
    // Seconds become whole milliseconds with halves rounded up: 0.0625 s is 62.5 ms and is stored
    // as 63.
    const auto duration_ms =
        int64_t(engine::round_half_up(get_command_cooldown_seconds(command) * 1000.0));
    // A zero duration writes nothing. A positive one replaces an existing entry, so the cooldown
    // restarts from now instead of adding up.
    if (duration_ms > 0) command_cooldowns_until_msec[command->id] = now_msec() + duration_ms;
}

int64_t Player::get_command_cooldown_remaining_ms(const CommandResource* command) const {
    if (command == nullptr) return 0;
    const auto found = command_cooldowns_until_msec.find(command->id);
    if (found == command_cooldowns_until_msec.end()) return 0;
    // An expired entry can still be in the map, since only is_command_on_cooldown removes it, so
    // the difference is floored. With an end at 5000, a query at 4200 gives 800 and one at 5300
    // gives 0.
    return std::max<int64_t>(0, found->second - now_msec());
}

}  // namespace game
