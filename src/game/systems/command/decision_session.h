#pragma once
// DecisionSession: the one open decision menu of command mode. Its kind and phase, the player
// who decides and the other participants, the commands chosen so far, the options on show and
// whose input decides. One decision is one session: every sub-menu of it (variants, targets,
// shot aim) configures the same session again, keeping its id, until it is ended as complete
// or cancelled.
//
// Options are Variants holding a CommandResource or a CommandTargetOption. Players and the ball
// are weak handles, so a session outliving its match holds no dangling pointer.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/object_ref.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"
#include "game/systems/command/decision_request.h"
#include "game/utils/key_utils.h"

namespace game {

class Ball;
class CommandResource;
class Player;

class DecisionSession : public engine::Resource {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;

    static constexpr const char* KIND_LEGACY = "legacy";
    static constexpr const char* KIND_ATTACK = DecisionRequest::KIND_ATTACK;
    static constexpr const char* KIND_CONTACT_DUEL = DecisionRequest::KIND_CONTACT_DUEL;
    static constexpr const char* KIND_KEEPER_SAVE = DecisionRequest::KIND_KEEPER_SAVE;
    static constexpr const char* KIND_AERIAL_DUEL = DecisionRequest::KIND_AERIAL_DUEL;
    static constexpr const char* KIND_ROUTE_CUT = DecisionRequest::KIND_ROUTE_CUT;
    static constexpr const char* KIND_SHOT_BLOCK = DecisionRequest::KIND_SHOT_BLOCK;
    static constexpr const char* KIND_FREE_KICK_WALL = DecisionRequest::KIND_FREE_KICK_WALL;
    static constexpr const char* KIND_RESTART = DecisionRequest::KIND_RESTART;

    static constexpr const char* PHASE_BASE_COMMAND = "base_command";
    static constexpr const char* PHASE_ATTACK = "attack";
    static constexpr const char* PHASE_ATTACK_VARIANT = "attack_variant";
    static constexpr const char* PHASE_ATTACK_TARGET = "attack_target";
    static constexpr const char* PHASE_RESTART = "restart";
    static constexpr const char* PHASE_RESTART_VARIANT = "restart_variant";
    static constexpr const char* PHASE_RESTART_TARGET = "restart_target";
    static constexpr const char* PHASE_DUEL_ATTACK = "duel_attack";
    static constexpr const char* PHASE_DUEL_ATTACK_VARIANT = "duel_attack_variant";
    static constexpr const char* PHASE_DUEL_DEFENSE = "duel_defense";
    static constexpr const char* PHASE_DUEL_DEFENSE_VARIANT = "duel_defense_variant";
    static constexpr const char* PHASE_CONTACT_TARGET = "contact_target";
    static constexpr const char* PHASE_KEEPER_DEFENSE = "keeper_defense";
    static constexpr const char* PHASE_KEEPER_DEFENSE_VARIANT = "keeper_defense_variant";
    static constexpr const char* PHASE_KEEPER_TARGET = "keeper_target";
    static constexpr const char* PHASE_AERIAL_ATTACK = "aerial_attack";
    static constexpr const char* PHASE_AERIAL_ATTACK_VARIANT = "aerial_attack_variant";
    static constexpr const char* PHASE_AERIAL_DEFENSE = "aerial_defense";
    static constexpr const char* PHASE_AERIAL_TARGET = "aerial_target";
    static constexpr const char* PHASE_ROUTE_CUT = "route_cut";
    static constexpr const char* PHASE_SHOT_BLOCK = "shot_block";
    static constexpr const char* PHASE_FREE_KICK_WALL_BLOCK = "free_kick_wall_block";
    static constexpr const char* PHASE_COMPLETE = "complete";
    static constexpr const char* PHASE_CANCELLED = "cancelled";

    // Keys of the context that carries a session into its next menu (set_context).
    static constexpr const char* CONTEXT_ACTOR = "actor";
    static constexpr const char* CONTEXT_ATTACKER = "attacker";
    static constexpr const char* CONTEXT_DEFENDERS = "defenders";
    static constexpr const char* CONTEXT_KEEPER = "keeper";
    static constexpr const char* CONTEXT_BALL = "ball";
    static constexpr const char* CONTEXT_ATTACK_COMMAND = "attack_command";
    static constexpr const char* CONTEXT_TARGET_COMMAND = "target_command";
    static constexpr const char* CONTEXT_TARGET_OPTIONS = "target_options";
    static constexpr const char* CONTEXT_CPU_CHOICES = "cpu_choices";
    static constexpr const char* CONTEXT_HUMAN_SIDE = "human_side";

    // (Re)opens the session on a menu. The participants, chosen commands and target options
    // stay as they were; set_context() changes them.
    DecisionSession& configure(int64_t session_id, const std::string& session_kind,
                               const std::string& session_phase, Player* session_actor,
                               const std::string& session_prompt,
                               const engine::Array& session_commands,
                               ControlScheme session_control_scheme, bool session_can_cancel,
                               bool session_use_timeout = true);
    // A copy of the list; the options themselves are shared.
    void set_command_snapshot(const engine::Array& commands);
    // Takes the keys it knows. Players, the ball and commands can be set but not cleared this
    // way; the lists and the side are replaced whenever their key is present.
    void set_context(const engine::Dictionary& context);
    void set_defenders(const engine::Array& value);
    // Empty texts, a missing actor and an empty list keep what the session has.
    void update_phase(const std::string& next_phase, const std::string& next_prompt = "",
                      Player* next_actor = nullptr,
                      const engine::Array& next_commands = engine::Array());

    // Some option on show has the id of this option.
    bool has_command(const engine::Variant& command) const;
    // Whether the deciding player may take this option now: a target option always; a command
    // only when it is on show, not cooling down and affordable with the actor's guts.
    bool is_command_available(const engine::Variant& command) const;
    void mark_complete();
    void mark_cancelled();

    // The id of a command or a target option; "" for anything else.
    static std::string get_option_id(const engine::Variant& option);
    static bool is_target_option(const engine::Variant& option);

    int64_t id = 0;
    std::string kind = KIND_LEGACY;
    std::string phase;
    std::string prompt;
    engine::ObjectRef<Player> actor;
    engine::ObjectRef<Player> attacker;
    engine::Array defenders;
    engine::ObjectRef<Player> keeper;
    engine::ObjectRef<Ball> ball;
    CommandPtr attack_command;
    CommandPtr target_command;
    engine::Array target_options;
    // Choices already made for CPU players of the deciding side: {"player", "command"}.
    engine::Array cpu_choices;
    std::string human_side;
    engine::Array command_snapshot;
    ControlScheme control_scheme = ControlScheme::CPU;
    bool can_cancel = false;
    bool use_timeout = true;
    // Both on the tick counter: a menu's deadline runs while the menu holds the tree.
    int64_t decision_deadline_msec = 0;
    int64_t opened_msec = 0;
    bool is_complete = false;
};

}  // namespace game
