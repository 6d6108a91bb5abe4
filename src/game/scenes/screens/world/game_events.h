#pragma once
// GameEvents: the event bus. Every event that crosses components is a signal here; whoever
// needs to know connects, so components never call each other for these events. The bus has
// no state of its own and lives for the whole run.
//
// Delivery is synchronous, in connection order. Connect with an owner (connect(this, ...) or
// connect(*this, fn)): a freed screen, state or player is then dropped from every signal and
// never hears an event again. Keep the returned Connection to test whether a handler is
// already connected (connecting code that may run twice) or to disconnect it.
//
// Argument conventions: players, the ball and goals as plain pointers (valid for the
// synchronous call only; keep an ObjectRef across frames), commands as shared records (null
// for none), texts, lists, dictionaries and variants by const reference.
//
// Global singleton: see GameSettings for the instance() pattern.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "engine/core/vector2.h"

namespace game {

class Player;
class Ball;
class Goal;
class CommandResource;

class GameEvents : public engine::Node {
  public:
    using CommandPtr = std::shared_ptr<const CommandResource>;
    using Players = std::vector<Player*>;
    using Commands = std::vector<CommandPtr>;
    using Text = std::string;
    using Dictionary = engine::Dictionary;
    using Vector2 = engine::Vector2;

    GameEvents();
    ~GameEvents() override;

    static GameEvents* instance();

    // The player now carries the ball.
    engine::Signal<Player*> ball_possessed;
    // The carrier let go of the ball.
    engine::Signal<> ball_released;
    // (player, command): a player carries out a chosen command.
    engine::Signal<Player*, const CommandPtr&> command_action_played;
    // A command menu closed.
    engine::Signal<> command_menu_closed;
    // (player, prompt): a command menu or the shot aim opened for that player.
    engine::Signal<Player*, const Text&> command_menu_opened;
    // (option): the human took an option of the open menu (a command or a target), before
    // command mode acts on it; nil when the menu closes with nothing taken.
    engine::Signal<const engine::Variant&> command_menu_option_chosen;
    // (attacker, defenders, ball)
    engine::Signal<Player*, const Players&, Ball*> command_aerial_duel_started;
    // (attacker, defenders): a contact duel, or a keeper duel with the keeper as only defender.
    engine::Signal<Player*, const Players&> command_duel_started;
    // (offender, command, victim, card): card is "yellow", "red" or "".
    engine::Signal<Player*, const CommandPtr&, Player*, const Text&> command_foul_called;
    // (taker, offender, position)
    engine::Signal<Player*, Player*, Vector2> command_free_kick_awarded;
    // (taker, offender, position)
    engine::Signal<Player*, Player*, Vector2> command_penalty_kick_awarded;
    // (attacker, keeper, ball, attack_command): a shot meets the goalkeeper.
    engine::Signal<Player*, Player*, Ball*, const CommandPtr&> command_keeper_duel_started;
    // (ball, owner_country, target or null, route_command, destination, route_cut_difficulty,
    //  route_height_velocity): a pass route starts flying.
    engine::Signal<Ball*, const Text&, Player*, const CommandPtr&, Vector2, double, double>
        command_pass_route_started;
    // (defender, command, ball, route_command, success, cut_score, route_cut_difficulty)
    engine::Signal<Player*, const CommandPtr&, Ball*, const CommandPtr&, bool, int64_t, double>
        command_pass_route_cut_resolved;
    // (receiver, ball, route_command): a receiver caught the flying pass route.
    engine::Signal<Player*, Ball*, const CommandPtr&> command_pass_route_received;
    // (attacker, command, ball, target_goal, shot_context_id): a shot leaves the foot.
    engine::Signal<Player*, const CommandPtr&, Ball*, Goal*, int64_t> command_shot_attempt_started;
    // (attacker, command, ball, outcome, detail): once per shot; the detail holds
    // "shot_context_id".
    engine::Signal<Player*, const CommandPtr&, Ball*, const Text&, const Dictionary&>
        command_shot_attempt_resolved;
    // (attacker, blockers, ball, attack_command)
    engine::Signal<Player*, const Players&, Ball*, const CommandPtr&> command_shot_block_started;
    // (attacker, blockers, ball, result)
    engine::Signal<Player*, const Players&, Ball*, const Dictionary&> command_shot_block_resolved;
    // (attacker, blockers, ball, attack_command)
    engine::Signal<Player*, const Players&, Ball*, const CommandPtr&>
        command_free_kick_wall_block_started;
    // (attacker, blockers, ball, result)
    engine::Signal<Player*, const Players&, Ball*, const Dictionary&>
        command_free_kick_wall_block_resolved;
    // (player, action_type, target (nil when none), score, payload)
    engine::Signal<Player*, const Text&, const engine::Variant&, double, const Dictionary&>
        carrier_action_recommended;
    // (player, intent_id, move_target, score, payload)
    engine::Signal<Player*, const Text&, Vector2, double, const Dictionary&>
        carrier_intent_evaluated;
    // (taker, position, last_touch_country)
    engine::Signal<Player*, Vector2, const Text&> command_throw_in_awarded;
    // (taker, position, last_touch_country)
    engine::Signal<Player*, Vector2, const Text&> command_goal_kick_awarded;
    // (taker, position, last_touch_country)
    engine::Signal<Player*, Vector2, const Text&> command_corner_kick_awarded;
    // (attacker, attack_command, attack_score, defenders, defense_commands, defense_score,
    //  attacker_won)
    engine::Signal<Player*, const CommandPtr&, int64_t, const Players&, const Commands&, int64_t,
                   bool>
        command_duel_resolved;
    // (attacker, attack_command, defenders, defense_commands, result): right after
    // command_duel_resolved, with the whole result.
    engine::Signal<Player*, const CommandPtr&, const Players&, const Commands&, const Dictionary&>
        command_duel_breakdown_resolved;
    // (decision_type, tag, action_id, value, payload): a learned adjustment changed.
    engine::Signal<const Text&, const Text&, const Text&, double, const Dictionary&>
        decision_adaptation_changed;
    // (trace_id, outcome, value_delta, payload)
    engine::Signal<int64_t, const Text&, double, const Dictionary&> decision_outcome_recorded;
    // (payload)
    engine::Signal<const Dictionary&> decision_trace_recorded;
    // (country_winner)
    engine::Signal<const Text&> game_over;
    // (country_scored_on, scoring_country, scorer, command)
    engine::Signal<const Text&, const Text&, Player*, const CommandPtr&> goal_scored;
    // Both squads and the ball stand ready for the kick-off.
    engine::Signal<> kickoff_ready;
    // The kick-off is taken.
    engine::Signal<> kickoff_started;
    // (impact_position, is_high_impact)
    engine::Signal<Vector2, bool> impact_received;
    // (duration_ms): pause play for that long.
    engine::Signal<int64_t> impact_pause_requested;
    // (player, intent_id, target_position, score, payload)
    engine::Signal<Player*, const Text&, Vector2, double, const Dictionary&>
        off_ball_intent_evaluated;
    // A player in play is taken out of play.
    engine::Signal<Player*> player_sent_off;
    // The score of the current match changed.
    engine::Signal<> score_changed;
    // Every player and the ball go back for a kick-off.
    engine::Signal<> team_reset;
    // (country_scored_on)
    engine::Signal<const Text&> team_scored;

  protected:
    void enter_tree() override;
    void exit_tree() override;
};

}  // namespace game
