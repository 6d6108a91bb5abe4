#pragma once
// CommandEventEmitter: announces how a command encounter ended. The duel result with its score
// breakdown, and the impact of a command on the field: where it lands, whether it is a high
// impact (a special move took part) and how long the short pause after it lasts.
//
// Stateless and reference-counted: command mode holds one for the whole run and the executor
// reaches it through command mode. Every signal goes out synchronously on GameEvents.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"
#include "game/systems/command/command_resolver.h"

namespace game {

class CommandResource;
class Player;

class CommandEventEmitter : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;
    using Players = std::vector<Player*>;
    using Commands = std::vector<CommandPtr>;

    // A command without a pause of its own.
    static constexpr int64_t NO_CINEMATIC_PAUSE = -1;

    // command_duel_resolved, then command_duel_breakdown_resolved with the same result (not a
    // copy: block and wall announcements add their keys to it afterwards). `attacker_won` is
    // the executor's verdict, which after a foul overrides the result's winner.
    void emit_command_duel_resolved(Player* attacker, const CommandPtr& attack_command,
                                    const Players& defenders, const Commands& defense_commands,
                                    bool attacker_won, const engine::Dictionary& result) const;
    // The impact of a duel: at the attacker, or at the first listed defender when the defence
    // won; high when any special took part, with the longest pause of the duel's commands.
    void emit_duel_impact(Player* attacker, const CommandPtr& attack_command,
                          const engine::Array& defender_choices, bool attacker_won) const;
    // A high impact first asks for the pause, then every impact is announced.
    void emit_command_impact(engine::Vector2 impact_position, bool is_high_impact,
                             int64_t pause_ms = NO_CINEMATIC_PAUSE) const;

    // A length above 0 as given, anything else the match controller's default impact pause.
    static int64_t resolve_impact_pause_duration_ms(int64_t pause_ms);
    static int64_t get_command_cinematic_pause_ms(const CommandResource* command);
    static int64_t get_command_cinematic_pause_ms(const CommandPtr& command) {
        return get_command_cinematic_pause_ms(command.get());
    }
    static int64_t get_max_command_cinematic_pause_ms(const Commands& commands);
    static int64_t get_duel_cinematic_pause_ms(const CommandPtr& attack_command,
                                               const engine::Array& defender_choices);
    static bool is_high_impact_duel(const CommandPtr& attack_command,
                                    const engine::Array& defender_choices);

    // The command of a defender choice; none when the choice holds none.
    static CommandPtr get_choice_command(const engine::Variant& choice);
    static Player* get_choice_player(const engine::Variant& choice);
};

}  // namespace game
