#pragma once
// AerialDuelFlow: a ball in the air met by one attacker (a header, a volley, a chest control)
// and up to three contenders. A human attacker gets "Air Ball" (then maybe the variants of his
// choice and the aim of a header or volley), a human defender "Air Contest" against the CPU's
// attack; an all-CPU duel is resolved at once. The duel is announced only once it runs, so a
// ball that keeps asking while a start refuses is not announced frame after frame.
//
// Stateless: command mode keeps one, and every operation takes command mode first; everything
// between two menus lives in the open decision session.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"

namespace game {

class Ball;
class CommandMode;
class CommandResource;
class CommandSelectionDispatch;
class Player;

class AerialDuelFlow : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;
    using AerialActions = std::vector<std::string>;

    static constexpr const char* HUMAN_SIDE_ATTACKER = "aerial_attacker";
    static constexpr const char* HUMAN_SIDE_DEFENDER = "aerial_defender";

    // Fills in the aerial duel's answers of the selection dispatch: each one asks the flow
    // command mode holds.
    static void install_choices(CommandSelectionDispatch& dispatch);

    // True when a menu opened or the duel was resolved at once.
    bool start(CommandMode* mode, Player* attacker, Ball* aerial_ball,
               const engine::Array& contenders = engine::Array()) const;
    // The CPU attacks: "Air Contest" for a human defender, else the duel is resolved at once.
    bool start_cpu_attack(CommandMode* mode, Player* attacker, Ball* aerial_ball,
                          const engine::Array& defenders,
                          const AerialActions& aerial_attack_actions,
                          const engine::Dictionary& context) const;
    // A header aimed at him by his own side's pass command, inside the box he attacks.
    bool should_include_direct_aerial_attack_specials(
        CommandMode* mode, Player* attacker, const Ball* aerial_ball,
        const AerialActions& aerial_attack_actions) const;
    bool is_attacker_inside_target_penalty_area(CommandMode* mode, const Player* attacker) const;
    static void transfer_player_side_aerial_attacker_control(Player* attacker);
    static bool should_transfer_aerial_attacker_to_human(const Player* attacker);

    static bool is_aerial_phase(const std::string& phase);
    static bool is_target_phase(const std::string& phase);
    static bool is_attack_resolution_phase(const std::string& phase);
    static bool is_defense_resolution_phase(const std::string& phase);

    bool should_open_variant_choices(CommandMode* mode, const CommandPtr& command) const;
    void open_variant_choices(CommandMode* mode, const CommandPtr& parent_command) const;
    bool should_open_target_choices(CommandMode* mode, const CommandPtr& command) const;
    void open_target_choices(CommandMode* mode, const CommandPtr& command) const;
    // Each resolves the open duel through the executor; false when there is nothing to resolve.
    bool resolve_attack_command(CommandMode* mode, const CommandPtr& command) const;
    bool resolve_defense_command(CommandMode* mode, const CommandPtr& command) const;
    bool on_target_selected(CommandMode* mode, const engine::Variant& option) const;
    // The aim of an aerial shot: the option's point and lane, and the aim bonus for the marker.
    engine::Dictionary build_target_context(CommandMode* mode, Player* attacker,
                                            const engine::Variant& option) const;
    engine::Array get_aerial_special_choices(CommandMode* mode,
                                             const CommandPtr& parent_command) const;
    // One {"player", "command"} per defender the CPU finds a command for, in their order.
    engine::Array get_aerial_defender_choices(CommandMode* mode, Player* attacker,
                                              const CommandPtr& attack_command,
                                              const engine::Array& defenders,
                                              Ball* aerial_ball) const;
    // The same over the CPU defenders other than the excluded one.
    engine::Array get_aerial_cpu_defender_choices(CommandMode* mode, Player* attacker,
                                                  const CommandPtr& attack_command,
                                                  const engine::Array& defenders,
                                                  const Player* excluded_defender,
                                                  Ball* aerial_ball) const;
    // The air-ball context for these defenders, with the player's match-state keys.
    engine::Dictionary build_aerial_duel_context(CommandMode* mode, Player* attacker,
                                                 const engine::Array& defenders,
                                                 const Ball* aerial_ball,
                                                 const Player* context_player) const;

    // The command's title, and the title of its target step.
    static std::string get_command_title(const CommandPtr& command);
    static std::string get_command_target_title(const CommandPtr& command);
};

}  // namespace game
