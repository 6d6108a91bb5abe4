#pragma once
// AttackFlow: the human ball carrier's menu in open play and the human taker's menu at a set
// piece. One decision runs from the first menu through at most one variant sub-menu (list menu
// only) and one target step (a teammate, an area, or the shot aim for a shot) to the play,
// which the executor carries out once the menu is closed. Any of its menus may be cancelled:
// the carrier keeps the ball and a set piece stays pending for his next press.
//
// Stateless; command mode keeps one, and its request_attack_decision hands over to start.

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

class AttackFlow : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    // Opens the attack (or restart) menu for a human carrier; true once it opened, or once his
    // set piece was taken for him because he had nothing he could choose.
    bool start(CommandMode* mode, Player* player) const;

    // "attack", "attack_variant", "restart", "restart_variant".
    static bool is_attack_phase(const std::string& phase);
    // "attack_target", "restart_target".
    static bool is_target_phase(const std::string& phase);
    // Wires this flow's answers into the selection dispatch.
    void install_selection_choices(CommandSelectionDispatch& dispatch) const;

    bool should_open_variant_choices(CommandMode* mode, const CommandPtr& command) const;
    void open_variant_choices(CommandMode* mode, const CommandPtr& parent_command) const;
    bool should_open_target_choices(CommandMode* mode, const CommandPtr& command) const;
    void open_target_choices(CommandMode* mode, const CommandPtr& command) const;
    // Plays the chosen command without a target step; false with nothing to play.
    bool resolve_attack_command(CommandMode* mode, const CommandPtr& command) const;
    // Plays the session's target command at the chosen option; false with nothing to play.
    bool on_target_selected(CommandMode* mode, const engine::Variant& option) const;
    // The teammate or point of the option, with the set piece's or the aimed shot's settings.
    engine::Dictionary build_target_context(CommandMode* mode, Player* player,
                                            const CommandPtr& command,
                                            const engine::Variant& option) const;
    // The carrier's special moves of the parent command's base action.
    engine::Array get_attack_special_choices(CommandMode* mode,
                                             const CommandPtr& parent_command) const;

    // The command's title, and "<title> Target" for the sub-menu of its target.
    static std::string get_command_title(const CommandPtr& command);
    static std::string get_command_target_title(const CommandPtr& command);
};

}  // namespace game
