/*
 * Finds the flow behind a decision phase and opens a flow's further step when that flow asks for
 * one. The constructor sets only names and phases; the callbacks start empty and are filled in
 * through the public members. The two finders compare phase strings, while the two open methods
 * ignore the phase and let each flow judge the command.
 */
#include "game/scenes/command_mode/command_selection_dispatch.h"

#include <algorithm>

#include "game/systems/command/decision_session.h"

namespace game {

bool CommandSelectionDispatch::FlowChoices::is_target_phase(const std::string& phase) const {
    return std::find(target_phases.begin(), target_phases.end(), phase) != target_phases.end();
}

CommandSelectionDispatch::CommandSelectionDispatch() {
    using S = DecisionSession;
    keeper_save.name = "keeper_save";
    keeper_save.target_phases = {S::PHASE_KEEPER_TARGET};
    contact_duel.name = "contact_duel";
    contact_duel.target_phases = {S::PHASE_CONTACT_TARGET};
    attack.name = "attack";
    // The attack flow also owns the target step of set pieces, so both reach the same
    // on_target_selected.
    attack.target_phases = {S::PHASE_ATTACK_TARGET, S::PHASE_RESTART_TARGET};
    aerial_duel.name = "aerial_duel";
    aerial_duel.target_phases = {S::PHASE_AERIAL_TARGET};

    // The last braces of each row are the empty resolve. Calling it before it is filled throws
    // std::bad_function_call.
    resolutions = {
        {"contact_duel_defense", {S::PHASE_DUEL_DEFENSE, S::PHASE_DUEL_DEFENSE_VARIANT}, {}},
        {"contact_duel_attack", {S::PHASE_DUEL_ATTACK, S::PHASE_DUEL_ATTACK_VARIANT}, {}},
        {"keeper_save", {S::PHASE_KEEPER_DEFENSE, S::PHASE_KEEPER_DEFENSE_VARIANT}, {}},
        {"route_cut", {S::PHASE_ROUTE_CUT}, {}},
        {"shot_block", {S::PHASE_SHOT_BLOCK}, {}},
        {"free_kick_wall", {S::PHASE_FREE_KICK_WALL_BLOCK}, {}},
        {"aerial_duel_attack", {S::PHASE_AERIAL_ATTACK, S::PHASE_AERIAL_ATTACK_VARIANT}, {}},
        {"aerial_duel_defense", {S::PHASE_AERIAL_DEFENSE}, {}},
        {"attack",
         {S::PHASE_ATTACK, S::PHASE_ATTACK_VARIANT, S::PHASE_RESTART, S::PHASE_RESTART_VARIANT},
         {}},
    };
}

const CommandSelectionDispatch::FlowChoices* CommandSelectionDispatch::find_target_flow(
    const std::string& phase) const {
    // The result points into this object and is valid only as long as the dispatch lives.
    for (const FlowChoices* flow : {&keeper_save, &contact_duel, &attack, &aerial_duel}) {
        if (flow->is_target_phase(phase)) return flow;
    }
    return nullptr;
}

bool CommandSelectionDispatch::open_variant_choices(CommandMode& mode,
                                                    const CommandPtr& command) const {
    for (const FlowChoices* flow : {&keeper_save, &aerial_duel, &contact_duel, &attack}) {
        // Both the test and the step must be set; a flow with only one of them is passed over, so
        // no empty function is called.
        if (!flow->should_open_variant_choices || !flow->open_variant_choices) continue;
        if (!flow->should_open_variant_choices(mode, command)) continue;
        flow->open_variant_choices(mode, command);
        return true;
    }
    return false;
}

bool CommandSelectionDispatch::open_target_choices(CommandMode& mode,
                                                   const CommandPtr& command) const {
    for (const FlowChoices* flow : {&keeper_save, &aerial_duel, &contact_duel, &attack}) {
        if (!flow->should_open_target_choices || !flow->open_target_choices) continue;
        if (!flow->should_open_target_choices(mode, command)) continue;
        // The first flow that says yes ends the search, even if its step then opens nothing.
        flow->open_target_choices(mode, command);
        return true;
    }
    return false;
}

const CommandSelectionDispatch::Resolution* CommandSelectionDispatch::find_resolution(
    const std::string& phase) const {
    for (const Resolution& row : resolutions) {
        // Points into the vector, so adding or removing rows can leave an earlier result dangling.
        if (std::find(row.phases.begin(), row.phases.end(), phase) != row.phases.end()) return &row;
    }
    return nullptr;
}

}  // namespace game
