#pragma once
// KeeperSaveFlow: the duel between an attacker and a goalkeeper, for a shot reaching the
// keeper's window or a carrier running into his close area. The human always saves for his own
// country's goalkeeper (also while it is CPU-controlled), in one menu whose choice resolves at
// once and that times out only in the pixel list menu; a CPU goalkeeper picks and reads the shot
// within the start.
//
// Stateless: the open decision session holds the save between the start and the choice, read
// through the command mode passed first to every operation.

#include <memory>
#include <string>

#include "engine/core/resource.h"

namespace game {

class Ball;
class CommandMode;
class CommandResource;
class CommandSelectionDispatch;
class Player;

class KeeperSaveFlow : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    // True once the menu opened or the save was played within the call. Without an attack
    // command the save is against a plain "shoot".
    bool start(CommandMode* mode, Player* attacker, CommandPtr attack_command, Player* keeper,
               Ball* ball);
    static bool is_resolution_phase(const std::string& phase);
    static bool is_target_phase(const std::string& phase);
    // A save has one menu: no variant sub-menu, no target step.
    bool should_open_variant_choices(CommandMode* mode, const CommandPtr& command) const;
    bool should_open_target_choices(CommandMode* mode, const CommandPtr& command) const;
    // True once the human keeper's save went to the executor.
    bool resolve_selected_command(CommandMode* mode, const CommandPtr& command);

    // Hands this flow's answer to the selection dispatch; it reaches the flow through the
    // command mode it is asked with.
    static void install_choices(CommandSelectionDispatch& dispatch);

private:
    bool resolve_cpu_save(CommandMode* mode, Player* attacker, const CommandPtr& attack_command,
                          Player* keeper, Ball* ball);
};

}  // namespace game
