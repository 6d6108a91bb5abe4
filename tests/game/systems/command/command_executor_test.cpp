/*
 * Runs duels, saves, route cuts, shot blocks and attack commands through the executor and checks
 * everything they leave behind: the returned result, the signals, the state and lockout of each
 * player, and where the ball ends up. The fixture starts with a FRANCE attacker carrying the ball,
 * and a test first brings the ball into the state its action needs, such as a shot in flight or a
 * loose ball in the air. Most outcomes are settled by a command power of 500 against 0, so the
 * random rolls do not matter; tests of exact scores script the rolls instead.
 */
#include "game/systems/command/command_executor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/flows/restart_flow.h"

namespace game {
namespace {

using testing::CommandModeField;
using E = CommandExecutor;
using CommandRef = std::shared_ptr<CommandResource>;

// The phase defaults to defence, so attack, aerial and keeper commands have to name theirs. Cost,
// card risks and the special flag are left alone here; a test that needs them sets them on the
// returned command.
CommandRef command(const std::string& id, const std::string& base_action, double power,
                   const std::string& phase = CommandResource::PHASE_DEFENSE) {
    auto c = std::make_shared<CommandResource>();
    c->id = id;
    c->base_action = base_action;
    c->power = power;
    c->phase = phase;
    return c;
}

// With a null command the key is left out altogether, which makes an incomplete choice. The
// refusal test depends on that.
engine::Dictionary choice(Player* player, const CommandRef& cmd) {
    engine::Dictionary entry;
    entry.set(CommandResolver::CHOICE_PLAYER, player);
    if (cmd) entry.set(CommandResolver::CHOICE_COMMAND, cmd);
    return entry;
}

engine::Array array_of(const std::vector<Player*>& players) {
    engine::Array values;
    for (Player* player : players) values.push_back(player);
    return values;
}

// A FRANCE attacker carrying the ball toward the SPAIN goal, the executor, and a log of what the
// field and the HUD are told.
struct ExecutorField : CommandModeField {
    // The listeners are connected before anyone is spawned and capture this, so the fixture must
    // not be copied or moved. The ball gets its position and carrier before it switches to
    // CARRIED, so that state starts with a carrier already in place.
    ExecutorField() {
        GameEvents* events = services.events;
        // Entries read "name:command id" and keep the order of the signals, so a test can check
        // who was announced and also when.
        events->command_action_played.connect([this](Player* player, const E::CommandPtr& cmd) {
            actions.push_back(player->fullname + ":" + (cmd ? cmd->id : ""));
        });
        events->command_duel_resolved.connect(
            [this](Player*, const E::CommandPtr&, int64_t, const GameEvents::Players&,
                   const std::vector<E::CommandPtr>&, int64_t,
                   bool attacker_won) { duel_verdicts.push_back(attacker_won); });
        events->command_foul_called.connect(
            [this](Player* offender, const E::CommandPtr&, Player*, const std::string& card) {
                fouls.push_back((offender != nullptr ? offender->fullname : "") + ":" + card);
            });
        events->command_shot_attempt_resolved.connect(
            [this](Player*, const E::CommandPtr&, Ball*, const std::string& outcome,
                   const engine::Dictionary&) { outcomes.push_back(outcome); });
        events->impact_received.connect([this](engine::Vector2 at, bool high) {
            impacts.push_back(at);
            high_impacts.push_back(high);
        });
        // The verdict and the score of a cut are stored together, so cuts and cut_scores always
        // have the same length.
        events->command_pass_route_cut_resolved.connect([this](Player*, const E::CommandPtr&, Ball*,
                                                               const E::CommandPtr&, bool success,
                                                               int64_t score, double) {
            cuts.push_back(success);
            cut_scores.push_back(score);
        });
        attacker = named(spawn("FRANCE", {600, 190}), "Attacker");
        ball->set_global_position(attacker->get_global_position());
        ball->carrier = attacker;
        ball->switch_state(Ball::State::CARRIED);
    }

    // Hands back the same player, so a spawn can be named in one expression. The names matter
    // because the logs identify players by them.
    static Player* named(Player* player, const std::string& name) {
        player->fullname = name;
        return player;
    }
    Player* defender(const std::string& name, engine::Vector2 at) {
        return named(spawn("SPAIN", at), name);
    }
    Player* keeper() {
        Player* body = named(spawn("SPAIN", {790, 190}, PlayerRole::GOALIE), "Keeper");
        return body;
    }
    // A shot of the attacker flying at the SPAIN goal.
    void shoot() {
        // The shot flies along +x, from the attacker at x 600 toward the keeper's place at x 790.
        // Its command is a weak one of power 10, so a save or block with 500 beats it.
        ball->shoot({200, 0}, attacker,
                    command("shoot", "shoot", 10, CommandResource::PHASE_ATTACK), away_goal);
    }
    // A pass of FRANCE in flight that a defender may try to cut.
    void fly_pass(double difficulty, E::CommandPtr pass = nullptr) {
        // Without a pass command there is nothing for a cut to be matched against, and only the
        // difficulty counts. The state is cast right after the pass because the flag belongs to
        // the freeform state; in another state the cast would give null.
        ball->pass_to({700, 190}, 0, "FRANCE", nullptr, 1.0, difficulty, -1.0, std::move(pass));
        // The field offers no cut of an easy route; the executor is asked all the same.
        dynamic_cast<BallStateFreeform*>(ball->get_current_state())->state_data.route_cut_enabled =
            true;
    }
    // Scores read as stat + power + roll when guts sit at 5 of 7.
    static void neutral_guts(Player* player) {
        player->max_spirit = 7.0;
        player->spirit = 5.0;
    }
    // The heights of impacts and the scores of cuts need no check of their own, since each is
    // recorded together with an entry in impacts or cuts.
    bool nothing_announced() const {
        return actions.empty() && duel_verdicts.empty() && fouls.empty() && outcomes.empty() &&
               impacts.empty() && cuts.empty();
    }

    CommandMode* controller() { return command_mode; }
    CommandResolver& resolver() { return *command_mode->resolver; }

    CommandExecutor executor;
    Player* attacker = nullptr;
    std::vector<std::string> actions;
    std::vector<bool> duel_verdicts;
    std::vector<std::string> fouls;
    std::vector<std::string> outcomes;
    // Entry i of high_impacts belongs to the position at entry i here.
    std::vector<engine::Vector2> impacts;
    std::vector<bool> high_impacts;
    std::vector<bool> cuts;
    std::vector<int64_t> cut_scores;
};

// Contact duel ------------------------------------------------------------------------------

TEST(CommandExecutorContact, DribbleBeatsThreeDefenders) {
    ExecutorField field;
    // 500 against 0 leaves the rolls no say, so the attacker beats all three at once.
    const auto dribble = command("dribble", "dribble", 500, CommandResource::PHASE_ATTACK);
    const auto tackle = command("tackle", "tackle", 0);
    std::vector<Player*> defenders = {field.defender("D1", {612, 190}),
                                      field.defender("D2", {600, 202}),
                                      field.defender("D3", {590, 180})};
    engine::Array choices;
    for (Player* d : defenders) choices.push_back(choice(d, tackle));

    const engine::Dictionary result = field.executor.execute_contact_duel(
        field.controller(), field.attacker, dribble, array_of(defenders), choices);

    EXPECT_EQ(result.get(CommandResolver::KEY_WINNER_SIDE).as_string(), "attack");
    // Losers are announced first, in the order they were listed, and the winner last.
    EXPECT_EQ(field.actions, (std::vector<std::string>{"D1:tackle", "D2:tackle", "D3:tackle",
                                                       "Attacker:dribble"}));
    // A lost contact duel costs every defender, not just the best of them: each is hurt and must
    // wait before deciding again. The attacker keeps the ball and may act at once.
    for (Player* d : defenders) {
        SCOPED_TRACE(d->fullname);
        EXPECT_EQ(d->current_state_id, Player::State::HURT);
        EXPECT_TRUE(d->has_failed_decision_cooldown());
    }
    EXPECT_FALSE(field.attacker->has_failed_decision_cooldown());
    EXPECT_EQ(field.duel_verdicts, std::vector<bool>{true});
    EXPECT_EQ(field.ball->carrier.get(), field.attacker);
}

TEST(CommandExecutorContact, SecondDefenderWinsAndTackles) {
    ExecutorField field;
    const auto dribble = command("dribble", "dribble", 0, CommandResource::PHASE_ATTACK);
    Player* first = field.defender("D1", {612, 190});
    Player* second = field.defender("D2", {600, 204});
    // The choices follow the order of the defender list. The strong command is given to the second
    // man on purpose, to show that the winner is found by score and not by his place in the list.
    const engine::Array choices{choice(first, command("intercept", "intercept", 0)),
                                choice(second, command("tackle", "tackle", 500))};

    field.executor.execute_contact_duel(field.controller(), field.attacker, dribble,
                                        array_of({first, second}), choices);

    // The winner announces his tackle as he plays it, after the losers.
    EXPECT_EQ(field.actions,
              (std::vector<std::string>{"Attacker:dribble", "D1:intercept", "D2:tackle"}));
    EXPECT_EQ(field.attacker->current_state_id, Player::State::HURT);
    EXPECT_TRUE(field.attacker->has_failed_decision_cooldown());
    // Only the beaten attacker is hurt; a team-mate of the winner who scored less stays on his
    // feet.
    EXPECT_NE(first->current_state_id, Player::State::HURT);
    EXPECT_EQ(field.ball->carrier.get(), second);
    // The impact is shown where the first listed defender stands.
    ASSERT_FALSE(field.impacts.empty());
    EXPECT_EQ(field.impacts.back(), first->get_global_position());
    EXPECT_EQ(field.duel_verdicts, std::vector<bool>{false});
}

TEST(CommandExecutorContact, FoulGivesTheAttackerARestart) {
    struct Case {
        const char* label;
        double dx, dy;  // from the goal he attacks and its centre
        double yellow_risk, red_risk;
        int earlier_yellows;
        bool penalty;
        const char* card;
        bool sent_off;
    };
    // The box reaches 92 from the goal and 72 to either side of its centre, both limits included:
    // 92 and 72 together still give a penalty, while 93 deep or 73 wide gives a free kick. Risks
    // of 0 or 100 take chance out of the card. A second yellow is announced as yellow and not as
    // red, yet it sends the offender off just the same.
    const std::vector<Case> cases = {
        {"edge of the box, red", 92, 72, 0, 100, 0, true, "red", true},
        {"one step too deep", 93, 0, 0, 100, 0, false, "red", true},
        {"one step too wide", 40, 73, 0, 100, 0, false, "red", true},
        {"second yellow", 200, 0, 100, 0, 1, false, "yellow", true},
        {"first yellow", 40, 0, 100, 0, 0, true, "yellow", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExecutorField field;
        const engine::Vector2 centre = field.away_goal->get_center_target_position();
        const engine::Vector2 at{field.away_goal->get_global_position().x - c.dx, centre.y + c.dy};
        field.attacker->set_global_position(at);
        auto tackle = command("tackle", "tackle", 500);
        // A risk of 100 makes the foul certain, whatever is rolled.
        tackle->foul_risk = 100;
        tackle->yellow_card_risk = c.yellow_risk;
        tackle->red_card_risk = c.red_risk;
        Player* offender = field.defender("Offender", at + engine::Vector2{10, 0});
        offender->yellow_cards = c.earlier_yellows;
        // Both kinds of award write into one list, so a single entry proves that exactly one
        // restart was given and that the attacker takes it.
        std::vector<Player*> awards;
        field.services.events->command_free_kick_awarded.connect(
            [&](Player* taker, Player*, engine::Vector2) { awards.push_back(taker); });
        field.services.events->command_penalty_kick_awarded.connect(
            [&](Player* taker, Player*, engine::Vector2) { awards.push_back(taker); });

        const engine::Dictionary result = field.executor.execute_contact_duel(
            field.controller(), field.attacker,
            command("dribble", "dribble", 0, CommandResource::PHASE_ATTACK), array_of({offender}),
            engine::Array{choice(offender, tackle)});

        // The defence outscored him, and the result says so; the duel is still his.
        EXPECT_EQ(result.get(CommandResolver::KEY_WINNER_SIDE).as_string(), "defense");
        EXPECT_EQ(field.duel_verdicts, std::vector<bool>{true});
        // The order is that of a duel won by the defence, with the attacker first and the tackler
        // last, even though the verdict goes to the attacker.
        EXPECT_EQ(field.actions, (std::vector<std::string>{"Attacker:dribble", "Offender:tackle"}));
        EXPECT_EQ(field.fouls, std::vector<std::string>{std::string("Offender:") + c.card});
        EXPECT_EQ(offender->is_sent_off, c.sent_off);
        EXPECT_EQ(awards, std::vector<Player*>{field.attacker});
        // The two pending restarts exclude each other, so exactly one of these must hold for the
        // attacker.
        EXPECT_EQ(field.command_mode->is_penalty_kick_pending_for(field.attacker), c.penalty);
        EXPECT_EQ(field.command_mode->is_free_kick_pending_for(field.attacker), !c.penalty);
        // Nobody is hurt or locked out after a foul.
        EXPECT_NE(field.attacker->current_state_id, Player::State::HURT);
        EXPECT_FALSE(field.attacker->has_failed_decision_cooldown());
        EXPECT_FALSE(offender->has_failed_decision_cooldown());
        // Neither command is marked special here, yet the impact of the foul is a high one.
        EXPECT_EQ(field.high_impacts, std::vector<bool>{true});
    }
}

TEST(CommandExecutorContact, PenaltyTakerStandsBehindTheSpot) {
    ExecutorField field;
    const engine::Vector2 spot = field.command_mode->restart_flow->get_penalty_spot_position(
        field.command_mode, field.attacker);
    // The spot lies 64 in front of the goal, level with its centre, and so well inside the 92 deep
    // box.
    EXPECT_EQ(spot, engine::Vector2(field.away_goal->get_global_position().x - 64,
                                    field.away_goal->get_center_target_position().y));
    // The offender may be missing. The taker gets the ball on the spot and is turned toward the
    // goal he attacks, which lies along +x.
    field.command_mode->begin_penalty_kick(field.attacker, nullptr);
    EXPECT_EQ(field.attacker->heading, engine::Vector2(1, 0));
    EXPECT_EQ(field.ball->get_global_position(), spot);
    EXPECT_EQ(field.ball->carrier.get(), field.attacker);
}

// Aerial duel -------------------------------------------------------------------------------

TEST(CommandExecutorAerial, WinnerPlaysTheBallAndTheLoserIsLockedOut) {
    // The same duel is played twice with the powers swapped, so both sides are checked as winner
    // and as loser under equal conditions.
    for (const bool attack_wins : {true, false}) {
        SCOPED_TRACE(attack_wins ? "attack wins" : "defence wins");
        ExecutorField field;
        Player* contender = field.defender("D1", {606, 190});
        // The fixture starts with the ball at the attacker's feet. It is set loose without speed
        // and lifted to 20, so it hangs between the two players and whoever carries it afterwards
        // must have won it.
        field.ball->tumble({0, 0});
        field.ball->height = 20.0;
        const auto chest = command("chest_control", "chest_control", attack_wins ? 500 : 0,
                                   CommandResource::PHASE_AERIAL_ATTACK);
        const auto air = command("air_intercept", "air_intercept", attack_wins ? 0 : 500,
                                 CommandResource::PHASE_AERIAL_DEFENSE);

        field.executor.execute_aerial_duel(field.controller(), field.attacker, chest,
                                           array_of({contender}),
                                           engine::Array{choice(contender, air)}, field.ball);

        Player* winner = attack_wins ? field.attacker : contender;
        Player* loser = attack_wins ? contender : field.attacker;
        EXPECT_EQ(field.ball->carrier.get(), winner);
        EXPECT_TRUE(loser->has_failed_decision_cooldown());
        EXPECT_FALSE(winner->has_failed_decision_cooldown());
        // Losers are not announced in the air; nobody is hurt.
        EXPECT_EQ(field.actions, std::vector<std::string>{attack_wins ? "Attacker:chest_control"
                                                                      : "D1:air_intercept"});
        EXPECT_NE(loser->current_state_id, Player::State::HURT);
        EXPECT_EQ(field.duel_verdicts, std::vector<bool>{attack_wins});
    }
}

TEST(CommandExecutorAerial, WonHeaderIsAimedByTheCpuLaneChoiceOnly) {
    for (const bool cpu : {true, false}) {
        SCOPED_TRACE(cpu ? "CPU header" : "human header");
        ExecutorField field;
        // The fixture's attacker is played by the CPU unless a control scheme is set, so only the
        // human case needs a change.
        if (!cpu) field.attacker->control_scheme = ControlScheme::P1;
        Player* contender = field.defender("D1", {606, 190});
        field.ball->tumble({0, 0});
        field.ball->height = 20.0;
        const auto header = command("header", "header", 500, CommandResource::PHASE_AERIAL_ATTACK);
        const auto air =
            command("air_intercept", "air_intercept", 0, CommandResource::PHASE_AERIAL_DEFENSE);
        engine::Dictionary aim;
        // Both cases get the same aim point, the top of the goal. The target position must
        // therefore agree, and the lane is the only thing allowed to differ.
        aim.set("target_position", field.away_goal->get_top_target_position());

        field.executor.execute_aerial_duel(field.controller(), field.attacker, header,
                                           array_of({contender}),
                                           engine::Array{choice(contender, air)}, field.ball, aim);

        // Winning a header does not give control of the ball but sends it off as a shot, with the
        // winner recorded as the shooter.
        EXPECT_EQ(field.ball->current_state_id, Ball::State::SHOT);
        EXPECT_EQ(field.ball->shot_attacker.get(), field.attacker);
        EXPECT_EQ(field.ball->shot_target_position, field.away_goal->get_top_target_position());
        // The CPU names the lane of its aim point; the human's flow sets his own.
        EXPECT_EQ(field.ball->shot_target_lane.empty(), !cpu);
    }
}

// Keeper save -------------------------------------------------------------------------------

TEST(CommandExecutorKeeper, WinningSaveReportsItsOutcome) {
    struct Case {
        const char* id;
        const char* base_action;
        const char* outcome;
    };
    // The base action decides the outcome in the first three rows: a catch holds the ball, while a
    // punch or dive parries it. The last row is also a dive and differs from the one above it only
    // in its id, which is enough to make it a spectacular save.
    const std::vector<Case> cases = {
        {"keeper_catch", "catch", E::OUTCOME_CATCH},
        {"keeper_punch", "punch", E::OUTCOME_PARRY_REBOUND},
        {"keeper_dive", "dive", E::OUTCOME_PARRY_REBOUND},
        {"special_miracle_save", "dive", E::OUTCOME_SPECTACULAR_SAVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ExecutorField field;
        Player* keeper = field.keeper();
        field.shoot();
        const auto save = command(c.id, c.base_action, 500, CommandResource::PHASE_KEEPER);

        field.executor.execute_keeper_duel(field.controller(), field.attacker,
                                           field.ball->shot_command, keeper, save, field.ball);

        EXPECT_EQ(field.outcomes, std::vector<std::string>{c.outcome});
        EXPECT_TRUE(field.attacker->has_failed_decision_cooldown());
        EXPECT_FALSE(keeper->has_failed_decision_cooldown());
        // Only a catch leaves the keeper with the ball; after a parry, even the spectacular one,
        // he must not be its carrier.
        EXPECT_EQ(field.ball->carrier.get() == keeper, std::string(c.base_action) == "catch");
        EXPECT_EQ(field.duel_verdicts, std::vector<bool>{false});
    }
}

TEST(CommandExecutorKeeper, BeatenKeeperDivesAndTheShotPassesHim) {
    ExecutorField field;
    Player* keeper = field.keeper();
    field.shoot();
    const auto catch_command = command("keeper_catch", "catch", 0, CommandResource::PHASE_KEEPER);
    // The duel is scored with the command passed in, not with the weak one of power 10 the ball
    // was shot with.
    const auto shot = command("special_tiger_shot", "shoot", 500, CommandResource::PHASE_ATTACK);
    shot->is_special = true;

    field.executor.execute_keeper_duel(field.controller(), field.attacker, shot, keeper,
                                       catch_command, field.ball);

    // A beaten keeper settles nothing yet, as the shot is still on its way, so no outcome may be
    // reported here.
    EXPECT_TRUE(field.outcomes.empty());
    // He dives although his command was a catch, and only his attempt is announced. The shot
    // itself does not appear in the list.
    EXPECT_EQ(keeper->current_state_id, Player::State::DIVING);
    EXPECT_TRUE(keeper->has_failed_decision_cooldown());
    EXPECT_EQ(field.actions, std::vector<std::string>{"Keeper:keeper_catch"});
    EXPECT_EQ(field.ball->current_state_id, Ball::State::SHOT);
    // Neither his body nor his hands stop this shot.
    std::vector<engine::CollisionObject*> ignored;
    // The hands are a collision object apart from the body, so both must be on the list. With only
    // the body there, the hands could still stop a shot that has already won.
    for (const auto& body : field.ball->shot_collision_exceptions) ignored.push_back(body.get());
    EXPECT_NE(std::find(ignored.begin(), ignored.end(), keeper), ignored.end());
    EXPECT_NE(std::find(ignored.begin(), ignored.end(), keeper->goalie_hands), ignored.end());
    // The encounter has to be closed, otherwise the same keeper could be asked to face the same
    // shot again.
    EXPECT_FALSE(field.ball->has_pending_keeper_encounter());
    EXPECT_EQ(field.high_impacts, std::vector<bool>{true});
}

TEST(CommandExecutorKeeper, CatchAgainstACarrierReportsNoShot) {
    ExecutorField field;
    Player* keeper = field.keeper();
    const auto catch_command = command("keeper_catch", "catch", 500, CommandResource::PHASE_KEEPER);

    // No shot was taken: the ball is still at the attacker's feet and he tries to dribble past.
    // The keeper's catch wins him the ball, but a shot outcome would be false, so none is sent.
    field.executor.execute_keeper_duel(
        field.controller(), field.attacker,
        command("dribble", "dribble", 0, CommandResource::PHASE_ATTACK), keeper, catch_command,
        field.ball);

    EXPECT_TRUE(field.outcomes.empty());
    EXPECT_EQ(field.ball->carrier.get(), keeper);
}

// Route cut ---------------------------------------------------------------------------------

TEST(CommandExecutorRouteCut, ScoreAgainstTheRouteDifficulty) {
    struct Case {
        const char* label;
        double difficulty;
        int score_without_matchup;
        bool beats_pass;
        bool cut;
    };
    // A cut succeeds when the score is at least the difficulty: 110 against 110 cuts and 109 does
    // not. Beating the pass command adds 10, which lifts 100 to the needed 110. With difficulty 0
    // even a score of -50 cuts, so that case is not decided by comparing the two numbers.
    const std::vector<Case> cases = {
        {"equal score cuts", 110, 110, false, true},
        {"one short flies on", 110, 109, false, false},
        {"beating the pass adds 10", 110, 100, true, true},
        {"no difficulty is always cut", 0, -50, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExecutorField field;
        Player* cutter = field.defender("Cutter", {640, 200});
        ExecutorField::neutral_guts(cutter);
        const auto pass = command("pass", "pass", 10, CommandResource::PHASE_ATTACK);
        field.fly_pass(c.difficulty, pass);
        // The power is worked back from the player's own stat so that the sum hits the wanted
        // score. With a stat of 60 and a target of 110, for example, the command gets 50. Neutral
        // guts and a scripted roll of 0 add nothing to it.
        const double stat = cutter->get_command_actor_data().get("intercept").as_real();
        const auto cut_command = command("intercept", "intercept", c.score_without_matchup - stat);
        if (c.beats_pass) cut_command->beats = {"pass"};
        field.resolver().get_random().script({0});

        const bool taken =
            field.executor.execute_route_cut(field.controller(), cutter, cut_command, field.ball);

        EXPECT_EQ(taken, c.cut);
        EXPECT_EQ(field.cuts, std::vector<bool>{c.cut});
        // The reported score includes the matchup bonus and is sent as it is, negative values too,
        // whether or not the cut succeeds.
        EXPECT_EQ(field.cut_scores,
                  std::vector<int64_t>{c.score_without_matchup + (c.beats_pass ? 10 : 0)});
        EXPECT_EQ(field.actions, std::vector<std::string>{"Cutter:intercept"});
        EXPECT_EQ(field.ball->carrier.get() == cutter, c.cut);
        // After a failed cut the pass simply flies on, and only the cutter who missed it is locked
        // out.
        EXPECT_EQ(field.ball->current_state_id,
                  c.cut ? Ball::State::CARRIED : Ball::State::FREEFORM);
        EXPECT_EQ(cutter->has_failed_decision_cooldown(), !c.cut);
        // The scripted roll is taken back so that it cannot reach beyond this case.
        field.resolver().get_random().clear_script();
    }
}

// Shot block --------------------------------------------------------------------------------

TEST(CommandExecutorShotBlock, BlockedShotBouncesBackTowardTheShooter) {
    struct Case {
        double blocker_power;
        double ball_speed;
    };
    // The rebound speed comes from the blocker's own power, not from the 500 of his command: 150
    // gives 150, while 40 is too slow and is raised to the minimum.
    for (const Case c : {Case{150, 150}, Case{40, E::MIN_BLOCKED_BALL_SPEED}}) {
        SCOPED_TRACE(c.blocker_power);
        ExecutorField field;
        field.shoot();
        Player* blocker = field.defender("Blocker", {700, 190});
        blocker->power = c.blocker_power;
        const auto block = command("jump_block", "jump_block", 500);

        const engine::Dictionary result = field.executor.execute_shot_block(
            field.controller(), field.attacker, field.ball->shot_command, array_of({blocker}),
            engine::Array{choice(blocker, block)}, field.ball);

        // The block adds the name of the blocker and the id of his command to the duel result, so
        // a listener need not search the choices for them.
        EXPECT_EQ(result.get(E::RESULT_BLOCKER_NAME).as_string(), "Blocker");
        EXPECT_EQ(result.get(E::RESULT_BLOCK_COMMAND_ID).as_string(), "jump_block");
        EXPECT_EQ(field.outcomes, std::vector<std::string>{E::OUTCOME_BLOCKED});
        EXPECT_EQ(blocker->current_state_id, Player::State::HEADER);
        EXPECT_EQ(field.ball->current_state_id, Ball::State::FREEFORM);
        // Blocker and shooter stand at the same height, y 190, so the way back to the shooter is
        // exactly -x and the velocity can be compared without a tolerance.
        EXPECT_EQ(field.ball->velocity, engine::Vector2(-c.ball_speed, 0));
        EXPECT_TRUE(field.attacker->has_failed_decision_cooldown());
        EXPECT_FALSE(blocker->has_failed_decision_cooldown());
    }
}

TEST(CommandExecutorShotBlock, ShotThatBeatsTheBlockersFliesOn) {
    ExecutorField field;
    field.shoot();
    Player* near = field.defender("Near", {700, 190});
    Player* far = field.defender("Far", {700, 210});
    // Both blockers get the same powerless command. Which of them scores higher is left to stats
    // and rolls, so the test counts the announcements and does not name the jumper.
    const auto block = command("jump_block", "jump_block", 0);

    field.executor.execute_shot_block(
        field.controller(), field.attacker,
        command("special_tiger_shot", "shoot", 500, CommandResource::PHASE_ATTACK),
        array_of({near, far}), engine::Array{choice(near, block), choice(far, block)}, field.ball);

    // The best blocker still jumps; every blocker is locked out; the keeper can still come.
    EXPECT_EQ(field.actions.size(), 1u);
    EXPECT_TRUE(field.outcomes.empty());
    EXPECT_EQ(field.ball->current_state_id, Ball::State::SHOT);
    EXPECT_TRUE(near->has_failed_decision_cooldown());
    EXPECT_TRUE(far->has_failed_decision_cooldown());
    // With the block closed, the same shot does not have to pass these players a second time.
    EXPECT_FALSE(field.ball->has_pending_shot_block());
}

TEST(CommandExecutorShotBlock, WallAndBlockScoreTheJumpDifferently) {
    struct Case {
        bool wall;
        const char* stat;
    };
    for (const Case c : {Case{false, "shot_block"}, Case{true, "aerial_defense"}}) {
        SCOPED_TRACE(c.stat);
        ExecutorField field;
        field.shoot();
        Player* blocker = field.defender("Blocker", {700, 190});
        ExecutorField::neutral_guts(blocker);
        // No header to speak of: a fine shot blocker, a poor jumper in a wall.
        blocker->head = 0.0;
        // Read only after guts and heading are set, because both may change what the actor data
        // holds.
        const double stat = blocker->get_command_actor_data().get(c.stat).as_real();
        const auto block = command("jump_block", "jump_block", 500);
        // Each kind of block has its own signal. Counting both shows that the right one is sent
        // once and the other not at all.
        int wall_results = 0;
        int block_results = 0;
        field.services.events->command_free_kick_wall_block_resolved.connect(
            [&](Player*, const GameEvents::Players&, Ball*, const engine::Dictionary&) {
                ++wall_results;
            });
        field.services.events->command_shot_block_resolved.connect(
            [&](Player*, const GameEvents::Players&, Ball*, const engine::Dictionary&) {
                ++block_results;
            });
        // With rolls of 0 the defence score is the stat plus 500, rounded to a whole number: a
        // stat of 70.4 would give 570. A score built on the wrong stat would show here.
        field.resolver().get_random().script({0, 0});
        const engine::Array choices{choice(blocker, block)};
        const E::CommandPtr shot = field.ball->shot_command;

        const engine::Dictionary result =
            c.wall ? field.executor.execute_free_kick_wall_block(field.controller(), field.attacker,
                                                                 shot, array_of({blocker}), choices,
                                                                 field.ball)
                   : field.executor.execute_shot_block(field.controller(), field.attacker, shot,
                                                       array_of({blocker}), choices, field.ball);

        EXPECT_EQ(result.get(CommandResolver::KEY_DEFENSE_SCORE).as_int(), std::lround(stat + 500));
        // A stopped free kick tumbles away without a shot outcome of its own.
        EXPECT_EQ(field.outcomes.size(), c.wall ? 0u : 1u);
        EXPECT_EQ(field.ball->current_state_id, Ball::State::FREEFORM);
        EXPECT_EQ(wall_results, c.wall ? 1 : 0);
        EXPECT_EQ(block_results, c.wall ? 0 : 1);
    }
}

TEST(CommandExecutorShotBlock, BlockDirectionFallsBackOnTheFlight) {
    ExecutorField field;
    // The two stand on the same point, so there is no direction from blocker to shooter to use.
    // The ball then goes back against its flight, and if it does not move either, against the way
    // the shooter faces.
    Player* blocker = field.defender("Blocker", field.attacker->get_global_position());
    field.ball->velocity = {0, 50};
    EXPECT_EQ(E::get_block_direction(field.attacker, blocker, field.ball), engine::Vector2(0, -1));
    field.ball->velocity = {};
    field.attacker->heading = {1, 0};
    EXPECT_EQ(E::get_block_direction(field.attacker, blocker, field.ball), engine::Vector2(-1, 0));
}

// Refusals ----------------------------------------------------------------------------------

TEST(CommandExecutor, RefusalChangesNothing) {
    ExecutorField field;
    Player* other = field.defender("D1", {606, 190});
    const auto tackle = command("tackle", "tackle", 0);
    const auto dribble = command("dribble", "dribble", 0, CommandResource::PHASE_ATTACK);
    // Both commands cost something, so a refusal that came after payment would show in the spirit
    // of one of the players.
    dribble->guts_cost = 10;
    tackle->guts_cost = 10;
    const engine::Array choices{choice(other, tackle)};
    CommandExecutor& executor = field.executor;
    CommandMode* mode = field.controller();

    // Every call below lacks one thing it needs: the command, the controller, the ball, the
    // keeper's command, a complete choice, a pass in flight, or the attack command. They share one
    // fixture, so the checks at the end cover them all together.
    EXPECT_TRUE(
        executor.execute_contact_duel(mode, field.attacker, nullptr, array_of({other}), choices)
            .empty());
    EXPECT_TRUE(
        executor.execute_contact_duel(nullptr, field.attacker, dribble, array_of({other}), choices)
            .empty());
    EXPECT_TRUE(
        executor
            .execute_aerial_duel(mode, field.attacker, dribble, array_of({other}), choices, nullptr)
            .empty());
    EXPECT_TRUE(
        executor.execute_keeper_duel(mode, field.attacker, dribble, other, nullptr, field.ball)
            .empty());
    // A block with no complete choice.
    EXPECT_TRUE(executor
                    .execute_shot_block(mode, field.attacker, dribble, array_of({other}),
                                        engine::Array{choice(other, nullptr)}, field.ball)
                    .empty());
    // The ball is carried, so no pass route is there to cut.
    EXPECT_FALSE(executor.execute_route_cut(mode, other, tackle, field.ball));
    EXPECT_FALSE(executor.execute_attack_command(mode, field.attacker, nullptr));

    EXPECT_TRUE(field.nothing_announced());
    // Both players start with 100, so any part of the cost of 10 already taken would be seen here.
    EXPECT_EQ(field.attacker->spirit, 100.0);
    EXPECT_EQ(other->spirit, 100.0);
    EXPECT_FALSE(field.attacker->has_failed_decision_cooldown());
    EXPECT_FALSE(other->has_failed_decision_cooldown());
    EXPECT_EQ(field.ball->carrier.get(), field.attacker);
}

TEST(CommandExecutor, CutterWhoCannotPayDoesNothing) {
    ExecutorField field;
    Player* cutter = field.defender("Cutter", {640, 200});
    // Difficulty 0 and a power of 500 would make this cut a sure success. The cost, one more than
    // the cutter has, is thus the only reason left for it to fail.
    field.fly_pass(0.0);
    auto cut = command("special_perfect_cut", "intercept", 500);
    cut->is_special = true;
    cut->guts_cost = cutter->spirit + 1;

    EXPECT_FALSE(field.executor.execute_route_cut(field.controller(), cutter, cut, field.ball));

    EXPECT_TRUE(field.nothing_announced());
    // A cut he cannot pay for is refused, not lost, so he is not locked out as he would be after a
    // failed attempt.
    EXPECT_FALSE(cutter->has_failed_decision_cooldown());
    EXPECT_EQ(field.ball->current_state_id, Ball::State::FREEFORM);
}

// Attack command ----------------------------------------------------------------------------

TEST(CommandExecutor, AttackCommandClearsTheTakersRestart) {
    ExecutorField field;
    // The attacker owes a throw-in at first. Playing his command must settle it, or he would still
    // count as its taker after the ball has gone.
    field.command_mode->begin_throw_in(field.attacker, {600, 30}, "SPAIN");
    ASSERT_TRUE(field.command_mode->is_throw_in_pending_for(field.attacker));
    auto pass = command("special_drive_pass", "pass", 10, CommandResource::PHASE_ATTACK);
    pass->is_special = true;
    pass->cinematic_pause_ms = 240;
    std::vector<int64_t> pauses;
    field.services.events->impact_pause_requested.connect(
        [&](int64_t ms) { pauses.push_back(ms); });
    // Noted before the call because the pass moves the ball; the impact belongs to the place it
    // was struck from.
    const engine::Vector2 ball_at = field.ball->get_global_position();

    EXPECT_TRUE(field.executor.execute_attack_command(field.controller(), field.attacker, pass));

    EXPECT_FALSE(field.command_mode->is_throw_in_pending_for(field.attacker));
    EXPECT_EQ(field.actions, std::vector<std::string>{"Attacker:special_drive_pass"});
    ASSERT_EQ(field.impacts.size(), 1u);
    EXPECT_EQ(field.impacts[0], ball_at);
    // The pause is the command's own 240 ms, asked for exactly once.
    EXPECT_EQ(pauses, std::vector<int64_t>{240});
}

}  // namespace
}  // namespace game
