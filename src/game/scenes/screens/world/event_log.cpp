/*
 * Turns signals of the event bus into text lines of the form "frame event key=value ..." and
 * passes them to a sink. A handler builds its fields from the token functions and calls write,
 * which first puts out a contact duel still held back and then the new line. Some facts need more
 * than one signal, so the log remembers the last kind of kick, the open set pieces, the last
 * duel's kind and the current menu's picks. The process step closes what no signal closes: a held
 * duel and set pieces that are no longer pending.
 */
#include "game/scenes/screens/world/event_log.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/ball/ball_states/ball_state.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/shot_outcome_keys.h"

namespace game {

namespace {

// Stands for an absent value, so that a key is never left without text after its "=".
constexpr const char* NONE = "-";
constexpr const char* OUTCOME_GOAL = "goal";

// These names serve both as the text in the lines and as the keys of open_restarts_, so an award,
// its taking and its drop have to use the same constant.
constexpr const char* KIND_FREE_KICK = "free_kick";
constexpr const char* KIND_PENALTY_KICK = "penalty_kick";
constexpr const char* KIND_THROW_IN = "throw_in";
constexpr const char* KIND_GOAL_KICK = "goal_kick";
constexpr const char* KIND_CORNER_KICK = "corner_kick";

constexpr const char* DUEL_CONTACT = "contact";
constexpr const char* DUEL_KEEPER = "keeper";
constexpr const char* DUEL_AERIAL = "aerial";
constexpr const char* DUEL_SHOT_BLOCK = "shot_block";
constexpr const char* DUEL_WALL = "wall";

const char* yes_no(bool value) {
    return value ? "yes" : "no";
}

// The set piece pending for the player, by the kinds' names; null for none.
const char* pending_restart_kind(const CommandMode& mode, const Player* player) {
    // The checks go from top to bottom, and the first kind pending for this player wins; the
    // answer is null when he has an ordinary command to play.
    if (mode.is_free_kick_pending_for(player)) return KIND_FREE_KICK;
    if (mode.is_penalty_kick_pending_for(player)) return KIND_PENALTY_KICK;
    if (mode.is_throw_in_pending_for(player)) return KIND_THROW_IN;
    if (mode.is_goal_kick_pending_for(player)) return KIND_GOAL_KICK;
    if (mode.is_corner_kick_pending_for(player)) return KIND_CORNER_KICK;
    return nullptr;
}

// Asks by kind alone, whoever the taker is, because the poll knows only the key of its open entry.
// An unknown kind counts as not pending, which makes the poll close it.
bool is_restart_kind_pending(const CommandMode& mode, const std::string& kind) {
    if (kind == KIND_FREE_KICK) return mode.get_pending_free_kick().pending;
    if (kind == KIND_PENALTY_KICK) return mode.get_pending_penalty_kick().pending;
    if (kind == KIND_THROW_IN) return mode.get_pending_throw_in().pending;
    if (kind == KIND_GOAL_KICK) return mode.get_pending_goal_kick().pending;
    if (kind == KIND_CORNER_KICK) return mode.get_pending_corner_kick().pending;
    return false;
}

std::string option_token(const engine::Variant& option) {
    // A nil option has no id to ask for. A target option with a player is written as that player;
    // one without a player falls through to the option's id, like the other options.
    if (option.is_nil()) return NONE;
    if (const auto target = option.as_resource<CommandTargetOption>()) {
        if (Player* teammate = target->target_player.get()) return EventLog::player_token(teammate);
    }
    const std::string id = DecisionSession::get_option_id(option);
    return id.empty() ? NONE : EventLog::word(id);
}

std::string options_token(const engine::Array& options) {
    std::string out;
    for (const engine::Variant& option : options) {
        // The comma test relies on tokens never being empty: a nil option still gives "-", so the
        // entries of a list keep their places.
        if (!out.empty()) out += ',';
        out += option_token(option);
    }
    return out.empty() ? NONE : out;
}

}  // namespace

EventLog::EventLog(Sink sink) : engine::Node("EventLog"), sink_(std::move(sink)) {
    // Tests the member, since the parameter has been moved from by now. With this fallback
    // write_at can call sink_ without a check, even when the log was built with an empty function.
    if (!sink_) sink_ = [](const std::string& line) { engine::log::verbose(line); };
}

// Value forms -------------------------------------------------------------------------------

std::string EventLog::word(const std::string& text) {
    // Replaces the characters that separate fields, keys and list entries, so that a name cannot
    // break a line apart: "a=b, c" becomes "a_b__c". The change is one-way, as "a b" and "a_b"
    // give the same word.
    if (text.empty()) return NONE;
    std::string out = text;
    for (char& c : out) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '=' || c == ',') c = '_';
    }
    return out;
}

std::string EventLog::player_token(const Player* player) {
    if (player == nullptr) return NONE;
    // The full name stands in when there is no alias. Country and name are made into words
    // separately, so a player without either is "-/-", while a null player is a single "-".
    const std::string& name = player->alias_en.empty() ? player->fullname : player->alias_en;
    return word(player->country) + "/" + word(name);
}

std::string EventLog::players_token(const GameEvents::Players& players) {
    std::string out;
    for (const Player* player : players) {
        // A null player inside the list still adds a "-" entry; only an empty list becomes "-" as
        // a whole.
        if (!out.empty()) out += ',';
        out += player_token(player);
    }
    return out.empty() ? NONE : out;
}

std::string EventLog::command_token(const GameEvents::CommandPtr& command) {
    return command ? word(command->id) : NONE;
}

std::string EventLog::point_token(engine::Vector2 point) {
    // A NaN or infinite coordinate is written as "-" instead of as text that a reader of numbers
    // could not parse. Otherwise (12.34, 5) becomes "12.3,5.0": the comma here parts x from y, not
    // two entries of a list.
    if (!point.is_finite()) return NONE;
    char text[64];
    std::snprintf(text, sizeof(text), "%.1f,%.1f", point.x, point.y);
    return text;
}

// Writing -----------------------------------------------------------------------------------

int64_t EventLog::frame() const {
    // Outside a tree there is no frame count, and lines are stamped 0.
    const engine::SceneTree* tree = get_tree();
    return tree != nullptr ? tree->get_frame() : 0;
}

void EventLog::write(const char* event, const Fields& fields) {
    // A held duel happened before the event being written, so it has to come out first; otherwise
    // the log would show the result of a contact before its start.
    flush_pending_duel();
    write_at(frame(), event, fields);
}

// Writes straight to the sink with the frame it is given and leaves a held duel alone. A line
// looks like "412 score home=a away=b score=1-0".
void EventLog::write_at(int64_t at_frame, const char* event, const Fields& fields) {
    std::string line = std::to_string(at_frame) + " " + event;
    for (const auto& [key, value] : fields) {
        line += ' ';
        line += key;
        line += '=';
        // Covers values built as plain lists, such as the picks of a menu closed without a choice,
        // which would otherwise leave a bare "key=".
        line += value.empty() ? NONE : value;
    }
    sink_(line);
}

void EventLog::flush_pending_duel() {
    if (!pending_duel_.open) return;
    // Marked as closed before the line is written, so the same duel cannot come out twice.
    pending_duel_.open = false;
    GameEvents::Players defenders;
    for (const auto& defender : pending_duel_.defenders) defenders.push_back(defender.get());
    // The kind is settled only here, when no keeper announcement has claimed the duel;
    // on_duel_resolved reads it later.
    last_duel_kind_ = DUEL_CONTACT;
    // Calls write_at and not write, which would come back to this function, and passes the stored
    // frame: a duel begun in frame 300 and flushed in frame 301 is still stamped 300.
    write_at(pending_duel_.frame, "duel_start",
             {{"kind", DUEL_CONTACT},
              {"attacker", player_token(pending_duel_.attacker.get())},
              {"defenders", players_token(defenders)}});
}

std::string EventLog::score_token() const {
    const GameManager* manager = GameManager::instance();
    const Match* match = manager != nullptr ? manager->current_match.get() : nullptr;
    // The manager and its match can each be missing; either case gives "-", so callers need no
    // check of their own.
    if (match == nullptr) return NONE;
    return std::to_string(match->goals_home) + "-" + std::to_string(match->goals_away);
}

// Tree --------------------------------------------------------------------------------------

void EventLog::enter_tree() {
    // Set ahead of the early return, so it holds on every entry to the tree.
    set_process_mode(ProcessMode::ALWAYS);
    GameEvents* events = GameEvents::instance();
    // A second entry must not connect again, or the handlers would run twice and double the lines.
    // When there is no bus, connected_ stays false and a later entry can still connect.
    if (connected_ || events == nullptr) return;
    connected_ = true;
    events->kickoff_started.connect(this, &EventLog::on_kickoff_started);
    events->ball_possessed.connect(this, &EventLog::on_ball_possessed);
    events->ball_released.connect(this, &EventLog::on_ball_released);
    events->command_pass_route_started.connect(this, &EventLog::on_pass_route_started);
    events->command_pass_route_received.connect(this, &EventLog::on_pass_route_received);
    events->command_pass_route_cut_resolved.connect(this, &EventLog::on_pass_route_cut_resolved);
    events->command_shot_attempt_started.connect(this, &EventLog::on_shot_attempt_started);
    events->command_shot_attempt_resolved.connect(this, &EventLog::on_shot_attempt_resolved);
    events->command_duel_started.connect(this, &EventLog::on_duel_started);
    events->command_keeper_duel_started.connect(this, &EventLog::on_keeper_duel_started);
    events->command_aerial_duel_started.connect(this, &EventLog::on_aerial_duel_started);
    events->command_shot_block_started.connect(this, &EventLog::on_shot_block_started);
    events->command_free_kick_wall_block_started.connect(this, &EventLog::on_wall_block_started);
    events->command_duel_resolved.connect(this, &EventLog::on_duel_resolved);
    events->command_foul_called.connect(this, &EventLog::on_foul_called);
    events->player_sent_off.connect(this, &EventLog::on_player_sent_off);
    events->command_free_kick_awarded.connect(this, &EventLog::on_free_kick_awarded);
    events->command_penalty_kick_awarded.connect(this, &EventLog::on_penalty_kick_awarded);
    events->command_throw_in_awarded.connect(this, &EventLog::on_throw_in_awarded);
    events->command_goal_kick_awarded.connect(this, &EventLog::on_goal_kick_awarded);
    events->command_corner_kick_awarded.connect(this, &EventLog::on_corner_kick_awarded);
    events->command_action_played.connect(this, &EventLog::on_command_action_played);
    events->command_menu_opened.connect(this, &EventLog::on_menu_opened);
    events->command_menu_option_chosen.connect(this, &EventLog::on_menu_option_chosen);
    events->command_menu_closed.connect(this, &EventLog::on_menu_closed);
    events->goal_scored.connect(this, &EventLog::on_goal_scored);
    events->score_changed.connect(this, &EventLog::on_score_changed);
    events->game_over.connect(this, &EventLog::on_game_over);
}

void EventLog::process(double /*delta*/) {
    // A contact duel that no other event has pushed out is written here, so it waits no longer
    // than the next process step.
    flush_pending_duel();
    poll_restarts();
}

// A set piece that is no longer pending and was not taken was dropped: its taker lost the
// ball or left play, he had nothing to play, or the match moved on.
void EventLog::poll_restarts() {
    const CommandMode* mode = CommandMode::instance();
    for (auto it = open_restarts_.begin(); it != open_restarts_.end();) {
        // Without a command mode nothing can be pending, so the remaining entries are all closed
        // as dropped.
        if (mode != nullptr && is_restart_kind_pending(*mode, it->first)) {
            ++it;
            continue;
        }
        // Written before the erase, because the line still reads the kind and the taker from the
        // entry; erase then returns the next entry, which is why the loop head does not advance.
        write("restart_dropped", {{"kind", it->first}, {"taker", player_token(it->second.get())}});
        it = open_restarts_.erase(it);
    }
}

// Match flow --------------------------------------------------------------------------------

void EventLog::on_kickoff_started() {
    const GameManager* manager = GameManager::instance();
    const Match* match = manager != nullptr ? manager->current_match.get() : nullptr;
    // Forgets how the ball was last played, so that a goal after this kickoff is not credited to a
    // pass or a carrier from before it.
    last_kick_ = LastKick::LOOSE;
    write("kickoff", {{"home", match != nullptr ? word(match->country_home) : NONE},
                      {"away", match != nullptr ? word(match->country_away) : NONE},
                      {"score", score_token()}});
}

void EventLog::on_goal_scored(const std::string& scored_on, const std::string& scoring_country,
                              Player* scorer, const GameEvents::CommandPtr& command) {
    // The credit follows the last kick. A shot that went in keeps the scorer named by the signal;
    // a pass or a carried ball goes to the remembered passer or carrier, whatever the signal says.
    // What remains is a rebound, again with the signal's scorer. For example, a pass that runs
    // into the goal untouched is written with how=pass and its passer as scorer.
    const char* how = "rebound";
    Player* credited = scorer;
    if (shot_went_in_) {
        how = "shot";
    } else if (last_kick_ == LastKick::PASS) {
        how = "pass";
        credited = last_passer_.get();
    } else if (last_kick_ == LastKick::CARRIED) {
        how = "carried";
        credited = last_carrier_.get();
    }
    // The flag is used up by this goal; the next one needs a shot outcome of its own to count as a
    // shot.
    shot_went_in_ = false;
    // Without a player to credit, the ball's last touch tells whose goal it was.
    std::string toucher_country = credited != nullptr ? credited->country : "";
    // Also reached when a credited player has an empty country. The ball is the one kept from the
    // last pass or shot event, so without such an event the country stays unknown.
    if (toucher_country.empty()) {
        if (Ball* ball = ball_.get()) {
            if (const BallState* state = ball->get_current_state())
                toucher_country = state->state_data.last_touch_country;
        }
    }
    // A goal is an own goal when the toucher's country is the one scored on: a carrier from "a"
    // with scored_on "a" gives own_goal=yes. An unknown toucher gives "no", so that two empty
    // names never match.
    write("goal", {{"scoring", word(scoring_country)},
                   {"scored_on", word(scored_on)},
                   {"scorer", player_token(credited)},
                   {"own_goal", yes_no(!toucher_country.empty() && toucher_country == scored_on)},
                   {"how", how},
                   {"command", command_token(command)}});
}

void EventLog::on_score_changed() {
    const GameManager* manager = GameManager::instance();
    const Match* match = manager != nullptr ? manager->current_match.get() : nullptr;
    // Without a match there is no score to report, so no line is written, whereas a kickoff is
    // logged with "-" in its place.
    if (match == nullptr) return;
    write("score", {{"home", word(match->country_home)},
                    {"away", word(match->country_away)},
                    {"score", score_token()}});
}

void EventLog::on_game_over(const std::string& winner) {
    write("game_over", {{"winner", word(winner)}, {"score", score_token()}});
    // The whistle ends every set piece: none of them is "dropped".
    open_restarts_.clear();
}

// Ball --------------------------------------------------------------------------------------

void EventLog::on_ball_possessed(Player* player) {
    // The carrier is remembered beyond his release, because a pass or a goal that follows takes
    // its credit from him.
    last_kick_ = LastKick::CARRIED;
    last_carrier_ = player;
    write("possession", {{"player", player_token(player)}});
}

void EventLog::on_ball_released() {
    // Only a carried ball becomes loose here. A pass has already set PASS when the release
    // arrives, and overwriting it would turn a goal straight from that pass into a rebound.
    if (last_kick_ == LastKick::CARRIED) last_kick_ = LastKick::LOOSE;
}

void EventLog::on_pass_route_started(Ball* ball, const std::string& /*owner_country*/,
                                     Player* target, const GameEvents::CommandPtr& command,
                                     engine::Vector2 destination, double /*cut_difficulty*/,
                                     double /*height_velocity*/) {
    // Kept for on_goal_scored, which reads the last touch from it when it has no player's country.
    ball_ = ball;
    // The passer is the carrier who let it go: the carried state leaves at the end of the frame.
    last_passer_ = last_carrier_.get();
    last_kick_ = LastKick::PASS;
    write("pass", {{"by", player_token(last_passer_.get())},
                   {"to", player_token(target)},
                   {"at", point_token(destination)},
                   {"command", command_token(command)}});
}

void EventLog::on_pass_route_received(Player* receiver, Ball* /*ball*/,
                                      const GameEvents::CommandPtr& command) {
    // The kind of kick stays PASS here; the possession signal is what changes it to CARRIED.
    write("pass_received", {{"by", player_token(receiver)}, {"command", command_token(command)}});
}

void EventLog::on_pass_route_cut_resolved(Player* defender, const GameEvents::CommandPtr& command,
                                          Ball* /*ball*/,
                                          const GameEvents::CommandPtr& route_command, bool success,
                                          int64_t cut_score, double /*cut_difficulty*/) {
    // A won cut ends the pass. After a failed one the ball is still the passer's, and a goal from
    // it is still credited to him.
    if (success) last_kick_ = LastKick::LOOSE;
    write("route_cut", {{"by", player_token(defender)},
                        {"command", command_token(command)},
                        {"route_command", command_token(route_command)},
                        {"won", yes_no(success)},
                        {"score", std::to_string(cut_score)}});
}

void EventLog::on_shot_attempt_started(Player* attacker, const GameEvents::CommandPtr& command,
                                       Ball* ball, Goal* target_goal, int64_t shot_context_id) {
    ball_ = ball;
    last_shooter_ = attacker;
    // A shot clears the earlier pass or carry, and the flag of an earlier shot with it. Until its
    // outcome says "goal", a ball that goes in counts as a rebound.
    last_kick_ = LastKick::LOOSE;
    shot_went_in_ = false;
    write("shot", {{"id", std::to_string(shot_context_id)},
                   {"by", player_token(attacker)},
                   {"command", command_token(command)},
                   {"goal", target_goal != nullptr ? word(target_goal->country) : NONE},
                   {"aim", ball != nullptr ? point_token(ball->shot_target_position) : NONE}});
}

void EventLog::on_shot_attempt_resolved(Player* attacker, const GameEvents::CommandPtr& /*command*/,
                                        Ball* ball, const std::string& outcome,
                                        const GameEvents::Dictionary& detail) {
    ball_ = ball;
    // The goal announces itself right after its shot's outcome.
    shot_went_in_ = outcome == OUTCOME_GOAL;
    // After a shot that did not score, the ball belongs to no pass or carrier: a goal that follows
    // directly is how=rebound, with the scorer the signal names.
    last_kick_ = LastKick::LOOSE;
    write("shot_result",
          {{"id", std::to_string(detail.get(shot_outcome::SHOT_CONTEXT_ID, 0).as_int())},
           {"by", player_token(attacker)},
           {"outcome", word(outcome)}});
}

// Duels -------------------------------------------------------------------------------------

void EventLog::on_duel_started(Player* attacker, const GameEvents::Players& defenders) {
    // Puts out an earlier duel still on hold before its fields are overwritten below.
    flush_pending_duel();
    // Held back instead of written, because a keeper duel is announced by this signal first and by
    // its own right after. The frame is stored now, since the line may be written in a later one.
    pending_duel_.open = true;
    pending_duel_.frame = frame();
    pending_duel_.attacker = attacker;
    pending_duel_.defenders.clear();
    for (Player* defender : defenders) pending_duel_.defenders.emplace_back(defender);
}

void EventLog::on_keeper_duel_started(Player* attacker, Player* keeper, Ball* /*ball*/,
                                      const GameEvents::CommandPtr& attack_command) {
    // The same duel as the start just announced, now known to be the keeper's.
    pending_duel_.open = false;
    last_duel_kind_ = DUEL_KEEPER;
    write("duel_start", {{"kind", DUEL_KEEPER},
                         {"attacker", player_token(attacker)},
                         {"defenders", player_token(keeper)},
                         {"command", command_token(attack_command)}});
}

void EventLog::on_aerial_duel_started(Player* attacker, const GameEvents::Players& defenders,
                                      Ball* /*ball*/) {
    last_duel_kind_ = DUEL_AERIAL;
    // This signal carries no attack command, so the line has no "command" field, unlike those of
    // the keeper, shot-block and wall duels.
    write("duel_start", {{"kind", DUEL_AERIAL},
                         {"attacker", player_token(attacker)},
                         {"defenders", players_token(defenders)}});
}

void EventLog::on_shot_block_started(Player* attacker, const GameEvents::Players& blockers,
                                     Ball* /*ball*/, const GameEvents::CommandPtr& attack_command) {
    last_duel_kind_ = DUEL_SHOT_BLOCK;
    // Blockers go under the key "defenders", so that a reader finds the other side of a duel in
    // the same field whatever its kind.
    write("duel_start", {{"kind", DUEL_SHOT_BLOCK},
                         {"attacker", player_token(attacker)},
                         {"defenders", players_token(blockers)},
                         {"command", command_token(attack_command)}});
}

void EventLog::on_wall_block_started(Player* attacker, const GameEvents::Players& blockers,
                                     Ball* /*ball*/, const GameEvents::CommandPtr& attack_command) {
    last_duel_kind_ = DUEL_WALL;
    write("duel_start", {{"kind", DUEL_WALL},
                         {"attacker", player_token(attacker)},
                         {"defenders", players_token(blockers)},
                         {"command", command_token(attack_command)}});
}

void EventLog::on_duel_resolved(Player* attacker, const GameEvents::CommandPtr& attack_command,
                                int64_t attack_score, const GameEvents::Players& defenders,
                                const GameEvents::Commands& defense_commands, int64_t defense_score,
                                bool attacker_won) {
    // The commands keep the order of the signal's list, and a null one is written as "-". An empty
    // list leaves the text empty, and write_at then fills in the "-".
    std::string commands;
    for (const auto& command : defense_commands) {
        if (!commands.empty()) commands += ',';
        commands += command_token(command);
    }
    // The flush inside write would be too late: the fields below are built before write is
    // entered, and they read last_duel_kind_. For a contact duel started and resolved before the
    // next process step, the line would carry the kind of the duel before it.
    flush_pending_duel();
    write("duel_result", {{"kind", last_duel_kind_.empty() ? NONE : last_duel_kind_},
                          {"attacker", player_token(attacker)},
                          {"attack_command", command_token(attack_command)},
                          {"attack_score", std::to_string(attack_score)},
                          {"defenders", players_token(defenders)},
                          {"defense_commands", commands},
                          {"defense_score", std::to_string(defense_score)},
                          {"winner", attacker_won ? "attack" : "defense"}});
}

void EventLog::on_foul_called(Player* offender, const GameEvents::CommandPtr& command,
                              Player* victim, const std::string& card) {
    // No card is a known result, so it is written as "none"; "-" is kept for values that are
    // absent.
    write("foul", {{"by", player_token(offender)},
                   {"victim", player_token(victim)},
                   {"command", command_token(command)},
                   {"card", card.empty() ? "none" : word(card)}});
}

void EventLog::on_player_sent_off(Player* player) {
    write("sent_off", {{"player", player_token(player)}});
}

// Restarts ----------------------------------------------------------------------------------

void EventLog::award(const char* kind, Player* taker, const Fields& fields) {
    // Kind and taker lead the line for each type of set piece, and the caller's own fields follow
    // them.
    Fields line = {{"kind", kind}, {"taker", player_token(taker)}};
    line.insert(line.end(), fields.begin(), fields.end());
    // Opens the entry that either on_command_action_played or the poll will close. The map holds
    // one entry per kind, so a new award of the same kind replaces the earlier taker.
    open_restarts_[kind] = taker;
    write("restart", line);
}

void EventLog::on_free_kick_awarded(Player* taker, Player* offender, engine::Vector2 position) {
    // Free kicks and penalties come from a foul and name the offender; the three kinds below come
    // from the ball going out and name the last touch instead.
    award(KIND_FREE_KICK, taker,
          {{"at", point_token(position)}, {"offender", player_token(offender)}});
}

void EventLog::on_penalty_kick_awarded(Player* taker, Player* offender, engine::Vector2 position) {
    award(KIND_PENALTY_KICK, taker,
          {{"at", point_token(position)}, {"offender", player_token(offender)}});
}

void EventLog::on_throw_in_awarded(Player* taker, engine::Vector2 position,
                                   const std::string& last_touch) {
    award(KIND_THROW_IN, taker, {{"at", point_token(position)}, {"last_touch", word(last_touch)}});
}

void EventLog::on_goal_kick_awarded(Player* taker, engine::Vector2 position,
                                    const std::string& last_touch) {
    award(KIND_GOAL_KICK, taker, {{"at", point_token(position)}, {"last_touch", word(last_touch)}});
}

void EventLog::on_corner_kick_awarded(Player* taker, engine::Vector2 position,
                                      const std::string& last_touch) {
    award(KIND_CORNER_KICK, taker,
          {{"at", point_token(position)}, {"last_touch", word(last_touch)}});
}

// The taker's command is announced before his set piece is cleared.
void EventLog::on_command_action_played(Player* player, const GameEvents::CommandPtr& command) {
    const CommandMode* mode = CommandMode::instance();
    const char* kind = mode != nullptr ? pending_restart_kind(*mode, player) : nullptr;
    // Commands played outside a set piece end here without a line.
    if (kind == nullptr) return;
    // Removed now, because the set piece is soon no longer pending and the next poll would
    // otherwise report it as dropped as well.
    open_restarts_.erase(kind);
    write("restart_taken",
          {{"kind", kind}, {"taker", player_token(player)}, {"command", command_token(command)}});
}

// Decision menus ----------------------------------------------------------------------------

void EventLog::on_menu_opened(Player* player, const std::string& /*prompt*/) {
    const CommandMode* mode = CommandMode::instance();
    auto session_now = mode != nullptr ? mode->get_active_decision_session() : nullptr;
    // A sub-menu keeps its decision's picks; a new decision starts with none.
    if (session_now != open_session_) picks_.clear();
    // Remembered so that the pick and close lines refer to the session this menu opened with, not
    // to the one command mode has active by then.
    open_session_ = session_now;
    const DecisionSession* session = open_session_.get();
    // The session's actor takes precedence over the player in the signal, who is used only when
    // there is no session or it has no actor.
    const Player* actor = session != nullptr && session->actor ? session->actor.get() : player;
    // The session's control scheme decides when there is one. Without it the player's scheme is
    // used, and without a player the menu is written as "cpu".
    const bool human = session != nullptr
                           ? session->control_scheme != ControlScheme::CPU
                           : player != nullptr && player->control_scheme != ControlScheme::CPU;
    write("menu_open",
          {{"id", session != nullptr ? std::to_string(session->id) : NONE},
           {"kind", session != nullptr ? word(session->kind) : NONE},
           {"phase", session != nullptr ? word(session->phase) : NONE},
           {"side", actor != nullptr ? word(actor->country) : NONE},
           {"control", human ? "human" : "cpu"},
           {"actor", player_token(actor)},
           {"options", session != nullptr ? options_token(session->command_snapshot) : NONE}});
}

void EventLog::on_menu_option_chosen(const engine::Variant& option) {
    const CommandMode* mode = CommandMode::instance();
    const DecisionSession* session = open_session_.get();
    // Command mode refuses an option the actor cannot take; the menu then stays.
    const bool taken = mode == nullptr || !mode->is_unavailable_player_command(option);
    // A refused or nil option still gets its menu_pick line below, but it stays out of the picks,
    // so "chose" lists only what took effect.
    if (taken && !option.is_nil()) picks_.push_back(option_token(option));
    write("menu_pick", {{"id", session != nullptr ? std::to_string(session->id) : NONE},
                        {"phase", session != nullptr ? word(session->phase) : NONE},
                        {"option", option_token(option)},
                        {"taken", yes_no(taken)}});
}

void EventLog::on_menu_closed() {
    const DecisionSession* session = open_session_.get();
    // Only the session's phase tells a cancelled menu from a finished one; without a session the
    // result is "complete".
    const bool cancelled = session != nullptr && session->phase == DecisionSession::PHASE_CANCELLED;
    std::string chose;
    // The picks are tokens already, so they are joined as they are: "pass" and "a/b" give
    // "pass,a/b".
    for (const std::string& pick : picks_) chose += (chose.empty() ? "" : ",") + pick;
    write("menu_close", {{"id", session != nullptr ? std::to_string(session->id) : NONE},
                         {"kind", session != nullptr ? word(session->kind) : NONE},
                         {"result", cancelled ? "cancelled" : "complete"},
                         {"chose", chose}});
    // Cleared only after the line is written, since the session pointer above comes from
    // open_session_. Picks must not carry over either, in case the next menu opens without a
    // session and the comparison in on_menu_opened sees no change.
    open_session_.reset();
    picks_.clear();
}

}  // namespace game
