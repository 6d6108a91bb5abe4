/*
 * Holds the state of one open decision and tells which of its options may be taken. configure()
 * and update_phase() move it from menu to menu, set_context() merges in participants and earlier
 * choices, and mark_complete() or mark_cancelled() ends it. The availability checks read the actor
 * and command_snapshot last set, so both must be current before they are called.
 */
#include "game/systems/command/decision_session.h"

#include "engine/core/clock.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/decision_request.h"

namespace game {

// Unlike update_phase(), this overwrites prompt, actor and commands even with empty values. It
// also restarts opened_msec and clears is_complete, so an ended session opens again;
// decision_deadline_msec is not touched.
DecisionSession& DecisionSession::configure(int64_t session_id, const std::string& session_kind,
                                            const std::string& session_phase, Player* session_actor,
                                            const std::string& session_prompt,
                                            const engine::Array& session_commands,
                                            ControlScheme session_control_scheme,
                                            bool session_can_cancel, bool session_use_timeout) {
    id = session_id;
    kind = session_kind;
    phase = session_phase;
    actor = session_actor;
    prompt = session_prompt;
    control_scheme = session_control_scheme;
    can_cancel = session_can_cancel;
    use_timeout = session_use_timeout;
    opened_msec = engine::Clock::ticks_msec();
    is_complete = false;
    set_command_snapshot(session_commands);
    return *this;
}

void DecisionSession::set_command_snapshot(const engine::Array& commands) {
    command_snapshot = commands.duplicate(false);
}

void DecisionSession::set_context(const engine::Dictionary& context) {
    // A key that yields no object leaves the field as it was, so one context may carry just what
    // changed.
    if (Player* value = context.get(CONTEXT_ACTOR).as_object<Player>()) actor = value;
    if (Player* value = context.get(CONTEXT_ATTACKER).as_object<Player>()) attacker = value;
    // Lists go by has() instead, so an empty list under its key does replace the old one.
    if (context.has(CONTEXT_DEFENDERS)) set_defenders(context.get(CONTEXT_DEFENDERS).as_array());
    if (Player* value = context.get(CONTEXT_KEEPER).as_object<Player>()) keeper = value;
    if (Ball* value = context.get(CONTEXT_BALL).as_object<Ball>()) ball = value;
    if (auto value = context.get(CONTEXT_ATTACK_COMMAND).as_resource<CommandResource>()) {
        attack_command = value;
    }
    if (auto value = context.get(CONTEXT_TARGET_COMMAND).as_resource<CommandResource>()) {
        target_command = value;
    }
    if (context.has(CONTEXT_TARGET_OPTIONS)) {
        target_options = context.get(CONTEXT_TARGET_OPTIONS).as_array().duplicate(false);
    }
    if (context.has(CONTEXT_CPU_CHOICES)) {
        cpu_choices = context.get(CONTEXT_CPU_CHOICES).as_array().duplicate(false);
    }
    if (context.has(CONTEXT_HUMAN_SIDE)) {
        human_side = context.get(CONTEXT_HUMAN_SIDE).as_string();
    }
}

void DecisionSession::set_defenders(const engine::Array& value) {
    defenders = DecisionRequest::players_only(value);
}

void DecisionSession::update_phase(const std::string& next_phase, const std::string& next_prompt,
                                   Player* next_actor, const engine::Array& next_commands) {
    // The phase is written whatever it holds; the fallback to the old value covers the other three
    // arguments.
    phase = next_phase;
    if (!next_prompt.empty()) prompt = next_prompt;
    if (next_actor != nullptr) actor = next_actor;
    // To show a menu with no options, call set_command_snapshot() directly, because an empty list
    // is ignored here.
    if (!next_commands.empty()) set_command_snapshot(next_commands);
}

// Matches by id, so another object with the same id counts as being on show.
bool DecisionSession::has_command(const engine::Variant& command) const {
    // Other values must stop here: get_option_id() gives "" for them, which would match an entry
    // that also has no id.
    const bool is_option = command.as_resource<CommandResource>() != nullptr ||
                           command.as_resource<CommandTargetOption>() != nullptr;
    if (!is_option) return false;
    const std::string wanted = get_option_id(command);
    for (const engine::Variant& entry : command_snapshot) {
        if (!entry.is_nil() && get_option_id(entry) == wanted) return true;
    }
    return false;
}

bool DecisionSession::is_command_available(const engine::Variant& command) const {
    if (command.is_nil()) return false;
    // Target options are accepted before the actor and the snapshot are looked at, so they need
    // neither.
    if (is_target_option(command)) return true;
    const Player* player = actor.get();
    if (player == nullptr) return false;
    const auto resource = command.as_resource<CommandResource>();
    if (!resource || !has_command(command)) return false;
    // Spirit equal to the cost is enough: at guts_cost 20, a spirit of 20 passes and 19 does not.
    return !player->is_command_on_cooldown(resource.get()) && player->spirit >= resource->guts_cost;
}

void DecisionSession::mark_complete() {
    is_complete = true;
    phase = PHASE_COMPLETE;
}

// is_complete is set here too, so the phase is what tells a cancelled session from a completed
// one.
void DecisionSession::mark_cancelled() {
    is_complete = true;
    phase = PHASE_CANCELLED;
}

std::string DecisionSession::get_option_id(const engine::Variant& option) {
    if (auto command = option.as_resource<CommandResource>()) return command->id;
    if (auto target = option.as_resource<CommandTargetOption>()) return target->id;
    return "";
}

bool DecisionSession::is_target_option(const engine::Variant& option) {
    const auto target = option.as_resource<CommandTargetOption>();
    // The type alone is not enough; the option must also carry its flag.
    return target && target->is_target_option;
}

}  // namespace game
