// Choices of command mode's overlay: what a chosen option means for the open decision, and the
// targets command mode itself builds for pass-like commands (teammates and the forward area).
#include <algorithm>
#include <string>

#include "engine/core/math_util.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/ai/ai_behavior_goalie.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/command_targeting.h"
#include "game/systems/command/cpu_shot_lane_choice.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

constexpr const char* FORWARD_AREA_LABEL_KEY = "target.forward_area";
constexpr const char* FORWARD_AREA_LABEL_FALLBACK = "Forward Area";
constexpr const char* FORWARD_AREA_DESCRIPTION_KEY = "target.forward_area.description";
constexpr const char* FORWARD_AREA_DESCRIPTION_FALLBACK = "Send the route into space ahead.";

void append(engine::Array& options, const engine::Array& more) {
    for (const engine::Variant& option : more) options.push_back(option);
}

// Inside the field, and clear of both touchlines.
engine::Vector2 clamp_to_field(engine::Vector2 point) {
    return {
        std::clamp(point.x, Player::PLAYER_FIELD_X_MIN, Player::PLAYER_FIELD_X_MAX),
        std::clamp(point.y, Player::PLAYER_FIELD_Y_MIN + CommandMode::FORWARD_AREA_TOUCHLINE_INSET,
                   Player::PLAYER_FIELD_Y_MAX - CommandMode::FORWARD_AREA_TOUCHLINE_INSET)};
}

}  // namespace

// Selection dispatch --------------------------------------------------------------------------

void CommandMode::on_command_selected(const engine::Variant& command) {
    if (GameEvents* events = GameEvents::instance())
        events->command_menu_option_chosen.emit(command);
    const SessionPtr session = command.is_nil() ? nullptr : get_active_decision_session();
    if (!session) {
        close_menu();
        return;
    }
    const std::string phase = session->phase;
    Player* actor = session->actor.get();
    const CommandSelectionDispatch& dispatch = *selection_dispatch;

    // A target is always available: it goes to its flow untested.
    if (const CommandSelectionDispatch::FlowChoices* flow = dispatch.find_target_flow(phase)) {
        // A target no flow takes would hold the match paused: the encounter is dropped.
        if (!flow->on_target_selected || !flow->on_target_selected(*this, command))
            close_menu(true);
        return;
    }
    if (is_unavailable_player_command(command)) {
        // Refused: the menu stays as it is and the human may choose again.
        if (CommandOverlay* menu = overlay.get()) menu->refresh_options();
        return;
    }
    const CommandPtr chosen = command.as_resource<CommandResource>();
    // The card hand already holds the special variants beside their base command.
    if (!is_card_command_mode_enabled() && dispatch.open_variant_choices(*this, chosen)) return;
    if (dispatch.open_target_choices(*this, chosen)) return;
    if (const CommandSelectionDispatch::Resolution* row = dispatch.find_resolution(phase)) {
        if (!row->resolve || !row->resolve(*this, command)) close_menu(true);
        return;
    }
    // A generic menu: the command is played as it stands.
    close_menu();
    if (actor != nullptr) perform_attack_command(actor, chosen);
}

void CommandMode::on_cancelled() {
    close_menu(true);
}

void CommandMode::on_overlay_selection_changed(int /*index*/, const engine::Variant& command) {
    update_command_target_preview(command);
}

bool CommandMode::is_unavailable_player_command(const engine::Variant& command) const {
    const SessionPtr session = get_active_decision_session();
    if (!is_active || !session) return false;
    return !session->is_command_available(command);
}

// Card-menu contexts ----------------------------------------------------------------------

engine::Dictionary CommandMode::build_card_auto_target_context(Player* player,
                                                               const CommandPtr& command,
                                                               const engine::Dictionary& context) {
    engine::Dictionary result = context.duplicate(false);
    if (!is_card_command_mode_enabled() || player == nullptr ||
        !CpuShotLaneChoice::is_shot_target_command(command.get()))
        return result;
    return CommandContextBuilder::cpu_shot_context(this, player, command.get(), result);
}

engine::Dictionary CommandMode::build_card_auto_keeper_context(Player* attacker,
                                                               const CommandPtr& attack_command,
                                                               Player* keeper, Ball* target_ball,
                                                               const CommandPtr& keeper_command,
                                                               const engine::Dictionary& context) {
    if (!is_card_command_mode_enabled() || keeper_command == nullptr ||
        keeper_command->base_action != CommandResolver::ACTION_DIVE)
        return context.duplicate(false);
    // The card hand's dive reads the shot as a CPU keeper would; the list menus' dive does not.
    return build_cpu_keeper_context(attacker, attack_command, keeper, target_ball, keeper_command);
}

// Target options of pass-like commands ----------------------------------------------------

engine::Array CommandMode::build_target_options(Player* player, const CommandPtr& command) const {
    engine::Array options;
    if (player == nullptr) return options;
    static const CommandTargeting fallback;
    const CommandTargeting& aims = targeting ? *targeting : fallback;
    const std::string action = command ? command->base_action : std::string();
    const bool goal_kick = is_goal_kick_pending_for(player);
    const bool corner_kick = is_corner_kick_pending_for(player);

    if (action == CommandResource::ACTION_SHOOT) {
        return is_penalty_kick_pending_for(player) ? aims.build_penalty_shot_target_options(player)
                                                   : aims.build_shot_target_options(player);
    }
    if (goal_kick && action == CommandResource::ACTION_PASS)
        append(options, aims.build_goal_kick_target_options(player));
    if (corner_kick &&
        (action == CommandResource::ACTION_PASS || action == CommandResource::ACTION_ONE_TWO))
        append(options, aims.build_corner_target_options(player, this->corner_kick.position));
    for (Player* teammate : player->get_pass_target_candidates())
        options.push_back(CommandTargetOption::make_teammate(teammate));
    // At a corner or a goal kick the ball goes to a set area or a teammate, never into space.
    if (!goal_kick && !corner_kick) {
        options.push_back(CommandTargetOption::make_area(
            CommandTargeting::AREA_FORWARD,
            DataLoader::localized(FORWARD_AREA_LABEL_KEY, FORWARD_AREA_LABEL_FALLBACK),
            get_forward_area_target_position(player),
            DataLoader::localized(FORWARD_AREA_DESCRIPTION_KEY, FORWARD_AREA_DESCRIPTION_FALLBACK)));
    }
    return options;
}

engine::Vector2 CommandMode::get_forward_area_target_position(const Player* player) const {
    if (player == nullptr) return {};
    const engine::Vector2 at = player->get_global_position();
    const Goal* goal = player->target_goal.get();
    engine::Vector2 direction = player->heading;
    if (direction.is_zero_approx() && goal != nullptr)
        direction = goal->get_center_target_position() - at;
    if (direction.is_zero_approx()) direction = {1.0, 0.0};
    engine::Vector2 point = clamp_to_field(at + direction.normalized() * FORWARD_AREA_DISTANCE);
    if (goal == nullptr) return point;

    // A ball sent into the keeper's claim is his: the point stays out of that reach.
    const engine::Vector2 centre = goal->get_center_target_position();
    const double claim =
        AIBehaviorGoalie::LOOSE_GOAL_BALL_CLAIM_DISTANCE + FORWARD_AREA_KEEPER_CLAIM_MARGIN;
    if (point.distance_to(centre) >= claim) return point;
    double attack = 0.0;
    if (const Goal* own = player->own_goal.get())
        attack = engine::signd(centre.x - own->get_center_target_position().x);
    if (attack == 0.0) attack = engine::signd(player->heading.x);
    if (attack == 0.0) attack = 1.0;
    engine::Vector2 offset = point - centre;
    // Level with the goal or beyond it: the point goes back in front of the goal instead.
    if (offset == engine::Vector2() || offset.x * attack >= 0.0) offset = {-attack, 0.0};
    point = centre + offset.normalized() * claim;
    return clamp_to_field(point);
}

}  // namespace game
