#pragma once
// CommandMode: the global controller of encounters (duels, saves, restarts). It runs in the
// always-process mode, so it keeps working while it holds the whole tree paused for a
// decision menu.
//
// For now it opens no menu: every request is refused. It stages the field's restart awards
// (the taker and the ball on the spot, then the award signal) and records them, but takes no
// restart, so none is reported pending to play: a pending restart that nobody takes would hold
// play back for ever. Only the per-set-piece queries name a staged taker, for the contexts of
// his command. The match controller already relies on `is_active` and close_menu() to
// clear a menu that is open when play restarts.
//
// Global singleton: see GameSettings for the instance() pattern.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "engine/core/vector2.h"
#include "game/systems/command/command_ai.h"

namespace game {

class Player;
class DecisionRequest;
class CommandResolver;
class ShotResolver;
class CommandContextBuilder;
class CommandOptionBuilder;
class CommandTargeting;

class CommandMode : public engine::Node {
public:
    CommandMode();
    ~CommandMode() override;

    static CommandMode* instance();

    // Ends the open decision: unpauses the tree, and announces the closing when a menu was
    // open. It unpauses also when nothing was open.
    void close_menu(bool cancelled = false);

    // Opens the attack (or restart) menu for a human carrier; true once it opened.
    bool request_attack_decision(Player* player);
    // Starts the encounter a request describes; true when it started.
    bool start_decision_request(const std::shared_ptr<DecisionRequest>& request);
    bool is_restart_pending_for(const Player* player) const;
    // How well the player stands to shoot at his target goal, 0..1: the angle the mouth opens
    // to him and how level he is with its centre. 0 without a player or a target goal.
    double estimate_shot_angle_quality(const Player* player) const;
    bool has_pending_restart() const;
    // Per set piece: pending with this player as its taker. The contexts read them to give a
    // set piece's command its launch, cross or set-piece settings. No free kick or penalty kick is
    // staged yet, so those two answer false.
    bool is_free_kick_pending_for(const Player* player) const;
    bool is_penalty_kick_pending_for(const Player* player) const;
    bool is_throw_in_pending_for(const Player* player) const;
    bool is_goal_kick_pending_for(const Player* player) const;
    bool is_corner_kick_pending_for(const Player* player) const;

    // Restart awards of the field: the taker is put on the spot with the ball at his feet,
    // shielded from duels for a while, and the award is announced last.
    void begin_throw_in(Player* taker, engine::Vector2 position,
                        const std::string& last_touch_country);
    void begin_goal_kick(Player* taker, engine::Vector2 position,
                         const std::string& last_touch_country);
    void begin_corner_kick(Player* taker, engine::Vector2 position,
                           const std::string& last_touch_country);

    static constexpr int64_t THROW_IN_DUEL_IMMUNITY_MS = 2600;
    static constexpr int64_t GOAL_KICK_DUEL_IMMUNITY_MS = 2800;
    static constexpr int64_t CORNER_KICK_DUEL_IMMUNITY_MS = 2800;

    bool is_throw_in_pending = false;
    engine::ObjectRef<Player> throw_in_taker;
    engine::Vector2 throw_in_position;
    std::string throw_in_last_touch_country;
    int64_t throw_in_started_msec = 0;
    bool is_goal_kick_pending = false;
    engine::ObjectRef<Player> goal_kick_taker;
    engine::Vector2 goal_kick_position;
    std::string goal_kick_last_touch_country;
    int64_t goal_kick_started_msec = 0;
    bool is_corner_kick_pending = false;
    engine::ObjectRef<Player> corner_kick_taker;
    engine::Vector2 corner_kick_position;
    std::string corner_kick_last_touch_country;
    int64_t corner_kick_started_msec = 0;

    // The rules objects every encounter shares, made once for the whole run.
    std::shared_ptr<CommandResolver> resolver;
    std::shared_ptr<ShotResolver> shot_resolver;
    std::shared_ptr<CommandOptionBuilder> command_option_builder;
    std::shared_ptr<CommandTargeting> targeting;
    std::shared_ptr<CommandContextBuilder> context_builder;
    std::shared_ptr<CommandAI> command_ai = std::make_shared<CommandAI>();

    // The touch controls' questions. No shot aim runs and no card hand is shown yet.
    bool is_shot_aim_active() const { return shot_aim_active; }
    bool is_card_menu_visible_for_touch() const { return false; }

    // True from the moment a decision menu or a shot aim opens until close_menu().
    bool is_active = false;
    bool shot_aim_active = false;
    int64_t decision_deadline_msec = 0;

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    // Puts taker and ball on the spot; nothing without a taker or his ball.
    void place_restart_taker(Player* taker, engine::Vector2 position, int64_t duel_immunity_ms);
};

}  // namespace game
