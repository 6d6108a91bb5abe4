#pragma once
// EventLog: with --verbose, one line per game event, read off the event bus, so a person or a
// script can follow a match from the output. It listens and reads; it never changes what it
// sees. Every line is
//
//     <frame> <event> <key>=<value> ...
//
// values never hold blanks (a blank, '=' or ',' in a name becomes '_'), "-" stands for none,
// a player is COUNTRY/Alias, a list is comma-separated and a point is x,y with one decimal.
// The README's "Event log" section lists every event and its keys; keep the two together.
//
// A few things the bus does not carry it reads where they stand: the open decision and the
// pending set pieces of command mode (a set piece that ends with no command played is
// "restart_dropped"), the score of the current match, the ball's last touch. It runs in the
// always-process mode, so it also watches while command mode holds the tree paused.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object_ref.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

class DecisionSession;

class EventLog : public engine::Node {
public:
    using Sink = std::function<void(const std::string&)>;

    // Lines go to `sink`; by default to the verbose output.
    explicit EventLog(Sink sink = Sink());

    // The value forms of a line.
    static std::string word(const std::string& text);
    static std::string player_token(const Player* player);
    static std::string players_token(const GameEvents::Players& players);
    static std::string command_token(const GameEvents::CommandPtr& command);
    static std::string point_token(engine::Vector2 point);

protected:
    void enter_tree() override;
    void process(double delta) override;

private:
    using Fields = std::vector<std::pair<const char*, std::string>>;
    enum class LastKick { NONE, CARRIED, PASS, LOOSE };

    struct PendingDuel {
        bool open = false;
        int64_t frame = 0;
        engine::ObjectRef<Player> attacker;
        std::vector<engine::ObjectRef<Player>> defenders;
    };

    void write(const char* event, const Fields& fields);
    void write_at(int64_t frame, const char* event, const Fields& fields);
    int64_t frame() const;
    // A contact duel's start waits for the next event: a keeper duel names itself right after.
    void flush_pending_duel();
    void poll_restarts();
    std::string score_token() const;

    void on_kickoff_started();
    void on_ball_possessed(Player* player);
    void on_ball_released();
    void on_pass_route_started(Ball* ball, const std::string& owner_country, Player* target,
                               const GameEvents::CommandPtr& command, engine::Vector2 destination,
                               double cut_difficulty, double height_velocity);
    void on_pass_route_received(Player* receiver, Ball* ball,
                                const GameEvents::CommandPtr& command);
    void on_pass_route_cut_resolved(Player* defender, const GameEvents::CommandPtr& command,
                                    Ball* ball, const GameEvents::CommandPtr& route_command,
                                    bool success, int64_t cut_score, double cut_difficulty);
    void on_shot_attempt_started(Player* attacker, const GameEvents::CommandPtr& command,
                                 Ball* ball, Goal* target_goal, int64_t shot_context_id);
    void on_shot_attempt_resolved(Player* attacker, const GameEvents::CommandPtr& command,
                                  Ball* ball, const std::string& outcome,
                                  const GameEvents::Dictionary& detail);
    void on_duel_started(Player* attacker, const GameEvents::Players& defenders);
    void on_keeper_duel_started(Player* attacker, Player* keeper, Ball* ball,
                                const GameEvents::CommandPtr& attack_command);
    void on_aerial_duel_started(Player* attacker, const GameEvents::Players& defenders, Ball* ball);
    void on_shot_block_started(Player* attacker, const GameEvents::Players& blockers, Ball* ball,
                               const GameEvents::CommandPtr& attack_command);
    void on_wall_block_started(Player* attacker, const GameEvents::Players& blockers, Ball* ball,
                               const GameEvents::CommandPtr& attack_command);
    void on_duel_resolved(Player* attacker, const GameEvents::CommandPtr& attack_command,
                          int64_t attack_score, const GameEvents::Players& defenders,
                          const GameEvents::Commands& defense_commands, int64_t defense_score,
                          bool attacker_won);
    void on_foul_called(Player* offender, const GameEvents::CommandPtr& command, Player* victim,
                        const std::string& card);
    void on_player_sent_off(Player* player);
    void on_free_kick_awarded(Player* taker, Player* offender, engine::Vector2 position);
    void on_penalty_kick_awarded(Player* taker, Player* offender, engine::Vector2 position);
    void on_throw_in_awarded(Player* taker, engine::Vector2 position,
                             const std::string& last_touch);
    void on_goal_kick_awarded(Player* taker, engine::Vector2 position,
                              const std::string& last_touch);
    void on_corner_kick_awarded(Player* taker, engine::Vector2 position,
                                const std::string& last_touch);
    void on_command_action_played(Player* player, const GameEvents::CommandPtr& command);
    void on_menu_opened(Player* player, const std::string& prompt);
    void on_menu_option_chosen(const engine::Variant& option);
    void on_menu_closed();
    void on_goal_scored(const std::string& scored_on, const std::string& scoring_country,
                        Player* scorer, const GameEvents::CommandPtr& command);
    void on_score_changed();
    void on_game_over(const std::string& winner);

    void award(const char* kind, Player* taker, const Fields& fields);

    Sink sink_;
    bool connected_ = false;
    PendingDuel pending_duel_;
    std::string last_duel_kind_;

    // What last happened to the ball, for the goal's "how" and "scorer".
    engine::ObjectRef<Ball> ball_;
    LastKick last_kick_ = LastKick::NONE;
    engine::ObjectRef<Player> last_carrier_;
    engine::ObjectRef<Player> last_passer_;
    engine::ObjectRef<Player> last_shooter_;
    bool shot_went_in_ = false;

    // The decision whose menu is on show, kept so its closing can say how it ended.
    std::shared_ptr<DecisionSession> open_session_;
    // The options taken in it so far (a command, then its variant or target).
    std::vector<std::string> picks_;
    // Awarded set pieces not yet taken, by kind.
    std::map<std::string, engine::ObjectRef<Player>> open_restarts_;
};

}  // namespace game
