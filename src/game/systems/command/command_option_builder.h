#pragma once
// CommandOptionBuilder: turns the commands a flow offers into the list a decision menu shows.
// With the card command menu on, a player's special moves are dealt right behind the base
// command they vary, and a carrier's open-play attack specials join the hand, since cards have
// no variant sub-menu to reach them through. List menus get the offered list as it is.
//
// An option list is an engine::Array of shared CommandResource or CommandTargetOption records.
// Stateless; command mode keeps one.

#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/systems/command/decision_session.h"

namespace game {

class CommandMode;

class CommandOptionBuilder : public engine::Resource {
public:
    static constexpr const char* PHASE_ATTACK = DecisionSession::PHASE_ATTACK;
    static constexpr const char* PHASE_DUEL_ATTACK = DecisionSession::PHASE_DUEL_ATTACK;
    static constexpr const char* PHASE_DUEL_DEFENSE = DecisionSession::PHASE_DUEL_DEFENSE;
    // Key of the decision context naming the command a defender answers.
    static constexpr const char* KEY_ATTACK_COMMAND = "attack_command";

    engine::Array build_options(CommandMode* manager, const std::string& decision_kind,
                                const std::string& decision_phase, Player* actor,
                                const engine::Array& offered_options,
                                const engine::Dictionary& decision_context = {}) const;
    static bool is_target_phase(const std::string& decision_phase);
    Player::CommandList get_context_specials(Player* actor, const std::string& decision_phase,
                                             const CommandResource* parent_command,
                                             const engine::Dictionary& decision_context) const;
    // Appends unless the option is none or one with the same id is already listed.
    static void append_unique_option(engine::Array& options, const engine::Variant& option);
    static bool is_target_option(const engine::Variant& option);
    // The id of a command or target option; "" for anything else.
    static std::string get_option_id(const engine::Variant& option);
};

}  // namespace game
