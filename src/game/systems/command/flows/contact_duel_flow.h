#pragma once
// ContactDuelFlow: the ball carrier against up to three opponents who closed in on him in open
// play. It checks that a duel may start, decides who chooses, opens the first menu or plays an
// all-CPU duel out at once, answers command mode while the human moves through the variant
// sub-menu and the target step, and hands the choices to the executor's contact duel.
//
// A human side chooses in a menu that neither cancels nor times out (a sub-menu may be
// cancelled, which drops the duel); a human menu with nothing he could play lets the CPU choose
// for his side, else the duel is dropped.
//
// Stateless: everything a duel needs between two calls lives in the open decision session,
// read and written through the command mode passed first to every operation.

#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"

namespace game {

class CommandMode;
class CommandResource;
class CommandSelectionDispatch;
class Player;

class ContactDuelFlow : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    // True once a menu opened or the duel was played (or dropped) within the call.
    bool start(CommandMode* mode, Player* attacker, const engine::Array& defenders);
    // Empty when a duel may start, else why not ("pending_restart", "active_menu", "no_ball",
    // "attacker_cooldown", "no_valid_defenders", ...).
    std::string get_block_reason(CommandMode* mode, Player* attacker,
                                 const engine::Array& defenders);
    static bool is_attacker_committing_shot(const Player* attacker);
    bool start_cpu_attack(CommandMode* mode, Player* attacker,
                          const engine::Array& valid_defenders);
    // The CPU attacker's view of the duel: "phase", "pressure_count", "distance_to_goal" and
    // the match state.
    engine::Dictionary build_contact_context(CommandMode* mode, Player* attacker,
                                             const engine::Array& valid_defenders);

    static bool is_contact_phase(const std::string& phase);
    static bool is_attack_resolution_phase(const std::string& phase);
    static bool is_defense_resolution_phase(const std::string& phase);
    static bool is_target_phase(const std::string& phase);

    // The actor's specials of the command's base action; a defender keeps only those that have
    // the better of the attack command.
    engine::Array get_contact_special_choices(CommandMode* mode, const CommandPtr& parent_command);
    bool should_open_variant_choices(CommandMode* mode, const CommandPtr& command);
    void open_variant_choices(CommandMode* mode, const CommandPtr& parent_command);
    bool should_open_target_choices(CommandMode* mode, const CommandPtr& command);
    void open_target_choices(CommandMode* mode, const CommandPtr& command);
    // "target" or "target_position" of the chosen option; for a shot also its lane and, from
    // the shot aim, the aim bonus. Empty for no option.
    engine::Dictionary build_target_context(CommandMode* mode, Player* actor,
                                            const engine::Variant& option,
                                            const CommandPtr& command);

    // Each answers true once the duel went to the executor.
    bool on_target_selected(CommandMode* mode, const engine::Variant& option);
    bool resolve_attack_command(CommandMode* mode, const CommandPtr& command);
    bool resolve_defense_command(CommandMode* mode, const CommandPtr& command);

    // The card title of the command, and that title followed by "Target". The attack and
    // aerial duel flows title their sub-menus with these too.
    static std::string get_command_title(const CommandResource* command);
    static std::string get_command_target_title(const CommandResource* command);

    // Hands this flow's answers to the selection dispatch; they reach the flow through the
    // command mode they are asked with.
    static void install_choices(CommandSelectionDispatch& dispatch);
};

}  // namespace game
