/*
 * Expands the options offered in a command decision with the acting player's special moves, for
 * the card menu. Offered options are walked in order: each plain command is followed at once by
 * the specials the player has for its base action, and in the attack phases his open-play specials
 * close the list. Additions to that list pass one id check, so the first option with an id keeps
 * its place. List menus and target phases get the offered options back as they came, duplicates
 * included.
 */
#include "game/systems/command/command_option_builder.h"

#include <set>

#include "game/scenes/characters/player.h"
#include "game/systems/command/command_target_option.h"
#include "game/utils/game_settings.h"

namespace game {

namespace {

bool is_option_none(const engine::Variant& option) {
    return option.as_resource<CommandResource>() == nullptr &&
           option.as_resource<CommandTargetOption>() == nullptr;
}

bool has_option_id(const engine::Array& options, const std::string& id) {
    for (const engine::Variant& listed : options)
        if (CommandOptionBuilder::get_option_id(listed) == id) return true;
    return false;
}

}  // namespace

// Commands and targets share one id space here, so a target whose id equals that of a listed
// command counts as its duplicate.
std::string CommandOptionBuilder::get_option_id(const engine::Variant& option) {
    if (auto command = option.as_resource<CommandResource>()) return command->id;
    if (auto target = option.as_resource<CommandTargetOption>()) return target->id;
    return "";
}

// Being a target resource is not enough: its own flag must be set too, and a command answers
// false.
bool CommandOptionBuilder::is_target_option(const engine::Variant& option) {
    auto target = option.as_resource<CommandTargetOption>();
    return target != nullptr && target->is_target_option;
}

bool CommandOptionBuilder::is_target_phase(const std::string& decision_phase) {
    static const std::set<std::string> TARGET_PHASES = {
        "attack_target", "restart_target", "contact_target", "keeper_target", "aerial_target"};
    return TARGET_PHASES.count(decision_phase) != 0;
}

void CommandOptionBuilder::append_unique_option(engine::Array& options,
                                                const engine::Variant& option) {
    if (is_option_none(option)) return;
    if (has_option_id(options, get_option_id(option))) return;
    options.push_back(option);
}

Player::CommandList CommandOptionBuilder::get_context_specials(
    Player* actor, const std::string& decision_phase, const CommandResource* parent_command,
    const engine::Dictionary& decision_context) const {
    Player::CommandList kept;
    if (actor == nullptr || parent_command == nullptr) return kept;
    // Shown whether or not the guts cover them: the menu refuses what cannot be paid.
    Player::CommandList specials = actor->get_context_special_moves(parent_command->base_action);
    // Both conditions are needed to filter: a defence phase whose context lacks the attack command
    // offers the specials unfiltered.
    if (decision_phase != PHASE_DUEL_DEFENSE || !decision_context.has(KEY_ATTACK_COMMAND))
        return specials;
    // A defender is only dealt the variants that can answer the attack at hand.
    const auto attack_command =
        decision_context.get(KEY_ATTACK_COMMAND).as_resource<CommandResource>();
    for (const auto& special : specials)
        if (special->has_advantage_over(attack_command.get())) kept.push_back(special);
    return kept;
}

engine::Array CommandOptionBuilder::build_options(
    CommandMode* /*manager*/, const std::string& /*decision_kind*/,
    const std::string& decision_phase, Player* actor, const engine::Array& offered_options,
    const engine::Dictionary& decision_context) const {
    const GameSettings* settings = GameSettings::instance();
    // The card menu is the game's default look.
    const bool card_menu = settings == nullptr || settings->is_card_command_menu_enabled();
    // List menus reach special moves through their variant sub-menus instead.
    if (!card_menu || is_target_phase(decision_phase)) return offered_options;

    engine::Array result;
    for (const engine::Variant& option : offered_options) {
        append_unique_option(result, option);
        auto command = option.as_resource<CommandResource>();
        // Targets have no base action to look up, and a special does not bring in further
        // specials.
        if (command == nullptr || command->is_special) continue;
        for (const auto& special :
             get_context_specials(actor, decision_phase, command.get(), decision_context))
            append_unique_option(result, special);
    }
    // Runs last so that specials already placed beside their parent stay there. With pass and
    // shoot offered, A found for pass, and A and B for open play, the result is pass, A, shoot, B.
    if ((decision_phase == PHASE_ATTACK || decision_phase == PHASE_DUEL_ATTACK) &&
        actor != nullptr) {
        for (const auto& special : actor->get_showable_open_play_attack_special_commands())
            append_unique_option(result, special);
    }
    return result;
}

}  // namespace game
