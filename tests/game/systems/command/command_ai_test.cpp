// The CPU's command choice: the situation terms of a command's score, what a special move's
// guts cost weighs, the side's profile, and which commands each chooser considers.
#include "game/systems/command/command_ai.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player_field.h"
#include "game/systems/ai/learning/decision_learning.h"
#include "game/systems/command/command_context_keys.h"
#include "game/utils/data_loader.h"

namespace game {
namespace {

using engine::Dictionary;
using testing::PlayerField;
using A = CommandAI;

// Builds a command with only its identity, action, special flag and route height set, so each
// remaining field keeps the CommandResource default unless a test assigns it. A special's id
// differs from its action ("special_shoot" for "shoot"), while a plain command uses the same text
// for both. A positive route_height_velocity turns a pass into a lob for the free-kick cases; the
// default of -1 leaves the route height unset.
std::shared_ptr<CommandResource> make_command(const std::string& action, bool special = false,
                                              double route_height_velocity = -1.0) {
    auto command = std::make_shared<CommandResource>();
    command->id = special ? "special_" + action : action;
    command->base_action = action;
    command->is_special = special;
    command->route_height_velocity = route_height_velocity;
    return command;
}

// Scores one command per row from its action, the scoring phase, the context and the profile; no
// player, power or guts are involved, so a changed weight shows up in exactly the rows that use
// it. The expected values are left as sums so that each term can be read off. For a pass the lane
// term is 24 - 76 x risk: the default risk of 0.5 gives 24 - 38 = -14, a free lane 24, and a risk
// of 3.0 is held to 1 and gives -52.
TEST(CommandAIScore, SituationTermsOfACommand) {
    struct Case {
        const char* what;
        std::shared_ptr<CommandResource> command;
        const char* scoring_phase;
        Dictionary context;
        const char* profile;
        double expected;
    };
    // Serves as the opposing command in the keeper rows: the same special dive starts from -42
    // against an unnamed shot, but from 42 + 12 against this one.
    auto special_shoot = make_command("shoot", true);
    auto tackle = make_command("tackle");
    // The counter bonus depends on this list. COUNTER_ACTION "dribble" is in it and earns 28,
    // "shoot" is not and earns 0. When the opposing command is a dribble as well, the total stays
    // at 28 instead of reaching 56.
    tackle->beats = {"dribble"};
    // Free-kick rows replace the open-play shot terms. With angle 0.8 and wall 0.5 a plain shot
    // gets 31.68 - 11.6 - 17 = 3.08, while a special loses less to both and gets 36 - 3.6 - 9 =
    // 23.4. Runners do not count in proportion: one is worth 18, three are worth 36. Close to goal
    // a lobbed pass loses 72, which the one-two does not. In the keeper rows a punch gains 0.1 per
    // point of disguise up to 60 points, so 500 gives 6 and not 50.
    const Case cases[] = {
        {"pass, default lane risk 0.5", make_command("pass"), "attack", {}, "balanced", -14.0},
        {"one-two on a free lane",
         make_command("one_two"),
         "attack",
         {{command_context::PASS_LANE_RISK, 0.0}},
         "balanced",
         24.0},
        {"lane risk read within 0..1",
         make_command("pass"),
         "attack",
         {{command_context::PASS_LANE_RISK, 3.0}},
         "balanced",
         -52.0},
        {"shot with an open goal by default",
         make_command("shoot"),
         "attack",
         {},
         "balanced",
         24.0},
        {"shot, half angle, keeper half out",
         make_command("shoot"),
         "attack",
         {{command_context::SHOT_ANGLE_QUALITY, 0.5},
          {command_context::KEEPER_POSITION_ERROR, 0.5}},
         "balanced",
         12.0 - 27.0 + 19.0},
        {"trailing by one, 30 s of 180 left",
         make_command("shoot"),
         "attack",
         {{command_context::SCORE_DELTA, -1},
          {command_context::TIME_LEFT, 30.0},
          {command_context::MATCH_DURATION, 180.0}},
         "balanced",
         24.0 + 40.0},
        {"leading by two late",
         make_command("shoot"),
         "attack",
         {{command_context::SCORE_DELTA, 2}, {command_context::TIME_LEFT_RATIO, 0.2}},
         "balanced",
         24.0 - 38.4},
        {"leading by two late, special",
         make_command("shoot", true),
         "attack",
         {{command_context::SCORE_DELTA, 2}, {command_context::TIME_LEFT_RATIO, 0.2}},
         "balanced",
         24.0 - 38.4 - 36.0},
        {"free-kick shot",
         make_command("shoot"),
         "attack",
         {{command_context::PHASE, "free_kick"},
          {command_context::DISTANCE_TO_GOAL, 50.0},
          {command_context::SHOT_ANGLE_QUALITY, 0.8},
          {command_context::WALL_PRESSURE, 0.5}},
         "balanced",
         36 * 0.8 * 1.1 - 0.2 * 58 - 0.5 * 34},
        {"free-kick special shot",
         make_command("shoot", true),
         "attack",
         {{command_context::PHASE, "free_kick"},
          {command_context::DISTANCE_TO_GOAL, 50.0},
          {command_context::SHOT_ANGLE_QUALITY, 0.8},
          {command_context::WALL_PRESSURE, 0.5}},
         "balanced",
         36 * 0.8 * 1.25 - 0.2 * 18 - 0.5 * 18},
        {"free-kick lob close to goal",
         make_command("pass", false, 5.0),
         "attack",
         {{command_context::PHASE, "free_kick"},
          {command_context::DISTANCE_TO_GOAL, 60.0},
          {command_context::PASS_LANE_RISK, 0.0},
          {command_context::SET_PIECE_RUNNER_COUNT, 3}},
         "balanced",
         24.0 + 36.0 + 14.0 - 72.0},
        {"free-kick one-two",
         make_command("one_two", false, 5.0),
         "attack",
         {{command_context::PHASE, "free_kick"},
          {command_context::DISTANCE_TO_GOAL, 60.0},
          {command_context::PASS_LANE_RISK, 0.0},
          {command_context::SET_PIECE_RUNNER_COUNT, 1}},
         "balanced",
         24.0 + 18.0 + 14.0 + 8.0},
        {"keeper special against a plain shot",
         make_command("dive", true),
         "keeper",
         {{command_context::SHOT_PRESSURE, 0.5}, {command_context::KEEPER_POSITION_ERROR, 0.5}},
         "balanced",
         -42.0 + 17.0 + 21.0},
        {"keeper special against a special shot",
         make_command("dive", true),
         "keeper",
         {{command_context::SHOT_PRESSURE, 1.0},
          {command_context::KEEPER_POSITION_ERROR, 1.0},
          {command_context::OPPOSING_COMMAND, special_shoot}},
         "balanced",
         42.0 + 12.0 + 34.0 + 42.0},
        {"catch with a disguised shot",
         make_command("catch"),
         "keeper",
         {{command_context::SHOT_PRESSURE, 0.5},
          {command_context::KEEPER_POSITION_ERROR, 0.5},
          {command_context::SHOT_DISGUISE_BONUS, 10.0}},
         "balanced",
         -18.0 - 8.0 - 2.0},
        {"punch, disguise held to 60",
         make_command("punch"),
         "keeper",
         {{command_context::SHOT_DISGUISE_BONUS, 500.0}},
         "balanced",
         6.0},
        {"dive at an easy shot",
         make_command("dive"),
         "keeper",
         {{command_context::SHOT_PRESSURE, 0.4}, {command_context::KEEPER_POSITION_ERROR, 0.4}},
         "balanced",
         13.6 + 16.8 - 22.0},
        {"header at its height",
         make_command("header"),
         "aerial_attack",
         {{command_context::BALL_HEIGHT, 18.0}},
         "balanced",
         24.0},
        {"volley too high",
         make_command("volley"),
         "aerial_attack",
         {{command_context::BALL_HEIGHT, 36.0}},
         "balanced",
         4.0},
        {"overhead kick near goal",
         make_command("overhead_kick"),
         "aerial_attack",
         {{command_context::BALL_HEIGHT, 10.0}, {command_context::DISTANCE_TO_GOAL, 60.0}},
         "balanced",
         24.0},
        {"chest control under pressure",
         make_command("chest_control"),
         "aerial_attack",
         {{command_context::BALL_HEIGHT, 30.0}, {command_context::PRESSURE_COUNT, 1}},
         "balanced",
         14.0 - 18.0},
        {"air intercept of a high ball",
         make_command("air_intercept"),
         "aerial_defense",
         {{command_context::BALL_HEIGHT, 40.0}},
         "balanced",
         22.0},
        {"jump block",
         make_command("jump_block"),
         "aerial_defense",
         {{command_context::SHOT_PRESSURE, 0.5}},
         "balanced",
         15.0},
        {"counters the answered action",
         tackle,
         "defense",
         {{command_context::COUNTER_ACTION, "dribble"}},
         "balanced",
         28.0},
        {"counters neither",
         tackle,
         "defense",
         {{command_context::COUNTER_ACTION, "shoot"}},
         "balanced",
         0.0},
        {"has the advantage: the bonus once",
         tackle,
         "defense",
         {{command_context::COUNTER_ACTION, "dribble"},
          {command_context::OPPOSING_COMMAND, make_command("dribble")}},
         "balanced",
         28.0},
        {"direct power shoots from range",
         make_command("shoot"),
         "attack",
         {{command_context::DISTANCE_TO_GOAL, 100.0}},
         "direct_power",
         24.0 + 14.0},
        {"direct power avoids a crowd",
         make_command("dribble"),
         "attack",
         {{command_context::PRESSURE_COUNT, 2}},
         "direct_power",
         -35.0},
        {"technical dribble in a contact",
         make_command("dribble"),
         "attack",
         {{command_context::PHASE, "contact"}, {command_context::PRESSURE_COUNT, 1}},
         "technical_control",
         64.0},
        {"technical pass in a light contact",
         make_command("pass"),
         "attack",
         {{command_context::PHASE, "contact"}},
         "technical_control",
         -14.0 - 24.0},
        {"technical dribble when crowded",
         make_command("dribble"),
         "attack",
         {{command_context::PHASE, "contact"}, {command_context::PRESSURE_COUNT, 2}},
         "technical_control",
         -95.0},
        {"technical one-two when crowded",
         make_command("one_two"),
         "attack",
         {{command_context::PRESSURE_COUNT, 2}},
         "technical_control",
         -14.0 + 44.0 + 8.0},
    };
    // The trace prints the row's description on a failure, since the expectation itself shows only
    // numbers. The tolerance is for rounding in sums such as 36 x 0.8 x 1.1, not for approximate
    // weights.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(A::get_context_score(*c.command, c.scoring_phase, c.context, c.profile),
                    c.expected, 1e-9);
    }
}

// Checks what a special's guts cost does to its score. The term is picked by the share of guts
// left after paying, and a plain command gets 0 whatever it costs. Limits belong to the better
// band: 5 % left gives -180, exactly 8 % gives -90, 20 % gives -35 and exactly 35 % gives 12. The
// scoring phase then decides what is added, and in the keeper phase the opposing shot matters more
// than the cost.
TEST(CommandAIScore, SpecialMoveGutsWeighAgainstWhatTheyLeave) {
    PlayerField f;
    Player* player = f.spawn("FRANCE", {300, 190});
    auto special_shot = make_command("shoot", true);
    struct Case {
        const char* what;
        bool special;
        double guts_cost;
        const char* scoring_phase;
        Dictionary context;
        double expected;
    };
    // One goal behind with a sixth of the match left, the same situation as 30 s of 180. It is
    // worth up to 147.5 to a special in the attacking phases.
    const Dictionary trailing_late{{command_context::SCORE_DELTA, -1},
                                   {command_context::TIME_LEFT_RATIO, 1.0 / 6.0}};
    // The chase bonus depends on what is left. A cost of 10 leaves 90 %, so only a quarter of
    // 147.5 is added and the row ends at 12 + 36.875 = 48.875. A cost of 95 gets all of it, yet
    // still ends at -180 + 147.5 = -32.5. For a keeper even a free special scores -110 against a
    // plain shot, and the same move against a special shot scores 28 with only 1 % left and his
    // side three behind.
    const Case cases[] = {
        {"plain command", false, 95.0, "attack", {}, 0.0},
        {"leaves 5 %", true, 95.0, "defense", {}, -180.0},
        {"leaves exactly 8 %", true, 92.0, "defense", {}, -90.0},
        {"leaves 20 %", true, 80.0, "aerial_defense", {}, -35.0},
        {"leaves exactly 35 %", true, 65.0, "defense", {}, 12.0},
        {"attack adds pressure and keeper error",
         true,
         90.0,
         "attack",
         {{command_context::SHOT_PRESSURE, 0.5}, {command_context::KEEPER_POSITION_ERROR, 0.5}},
         -90.0 + 16.0},
        {"chasing late with plenty left", true, 10.0, "attack", trailing_late, 12.0 + 147.5 * 0.25},
        {"chasing late, nearly empty", true, 95.0, "aerial_attack", trailing_late, -180.0 + 147.5},
        {"keeper against a plain shot", true, 0.0, "keeper", {}, -110.0},
        {"keeper against a plain shot he barely reads",
         true,
         0.0,
         "keeper",
         {{command_context::SHOT_PRESSURE, 0.99}, {command_context::KEEPER_POSITION_ERROR, 0.9}},
         -48.0},
        {"keeper against a special shot, chasing late",
         true,
         99.0,
         "keeper",
         {{command_context::SHOT_PRESSURE, 0.5},
          {command_context::KEEPER_POSITION_ERROR, 0.5},
          {command_context::OPPOSING_COMMAND, special_shot},
          {command_context::SCORE_DELTA, -3},
          {command_context::TIME_LEFT_RATIO, 0.0}},
         28.0},
    };
    // With both values at 100 a row's guts_cost reads directly as a percentage: a cost of 92
    // leaves 8 %.
    player->spirit = 100.0;
    player->max_spirit = 100.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The action is "shoot" in every row, even for defence and keeper phases, because the rows
        // vary only the special flag, the cost, the phase and the context.
        auto command = make_command("shoot", c.special);
        command->guts_cost = c.guts_cost;
        EXPECT_NEAR(A::get_special_stamina_score(*player, *command, c.scoring_phase, c.context),
                    c.expected, 1e-9);
    }
}

// Pins down which source of the remaining time wins. A ratio in the context is used as it stands;
// otherwise time left is divided by the match duration, which needs both keys. Without either
// source the answer is 1.0, a match with all its time left, so a caller that passes no clock
// triggers no late-game terms.
TEST(CommandAIScore, TimeLeftComesFromTheRatioOrTheClock) {
    EXPECT_DOUBLE_EQ(A::read_time_left_ratio({}), 1.0);
    EXPECT_DOUBLE_EQ(A::read_time_left_ratio({{command_context::TIME_LEFT, 30.0}}), 1.0)
        << "the clock alone is not enough";
    // The duration is raised from 0.2 to 1 before dividing, so the result is 0.5 / 1 = 0.5.
    // Dividing by 0.2 would give 2.5, outside the 0..1 range of a ratio.
    EXPECT_DOUBLE_EQ(A::read_time_left_ratio({{command_context::TIME_LEFT, 0.5},
                                              {command_context::MATCH_DURATION, 0.2}}),
                     0.5)
        << "a duration below 1 s counts as 1 s";
    // The clock here would give 0 / 180 = 0, so a result of 0.3 proves that the given ratio takes
    // precedence.
    EXPECT_DOUBLE_EQ(A::read_time_left_ratio({{command_context::TIME_LEFT_RATIO, 0.3},
                                              {command_context::TIME_LEFT, 0.0},
                                              {command_context::MATCH_DURATION, 180.0}}),
                     0.3);
    EXPECT_DOUBLE_EQ(A::read_time_left_ratio({{command_context::TIME_LEFT, -5.0},
                                              {command_context::MATCH_DURATION, 180.0}}),
                     0.0)
        << "overtime";
}

// Players whose strength at a command is its power alone, with the commands of the test data.
class CommandAIChoice : public ::testing::Test {
protected:
    // The loader has to be in the tree before a test calls command(), which looks commands up
    // through DataLoader::instance(). DecisionLearning is added so that choices made by the AI can
    // be counted through recorded_choices().
    CommandAIChoice() {
        engine::Node* root = field.services.tree.get_root();
        root->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) + "/command_ai");
        learning = root->make_child<DecisionLearning>();
    }

    Player* spawn(const std::string& country, engine::Vector2 at,
                  PlayerRole role = PlayerRole::MIDFIELD) {
        Player* player = field.spawn(country, at, role);
        // The order matters: "pass" stands before "dribble", and the tie in the open-play test is
        // settled in favour of the first. The list mixes attack, defence, keeper and aerial
        // commands on purpose, so each chooser has to filter out what does not suit its situation.
        player->command_ids = {"pass",      "dribble", "shoot", "one_two", "tackle",
                               "intercept", "charge",  "catch", "punch",   "header",
                               "volley",    "air_cut", "jump"};
        // One special for each kind of choice tested here: "rocket" is a shot, "weave" a dribble
        // and "miracle" a keeper's save.
        player->special_move_ids = {"rocket", "weave", "miracle"};
        // With the stats at zero a command's base strength comes down to its power, so expected
        // scores can be written by hand, for example 10 + 24 for a plain shot.
        player->shot = player->head = player->power = player->technique = 0.0;
        player->defense = player->speed = 0.0;
        player->body_scale = 1.02;  // no low-centre dribble bonus
        // Full guts by default; tests that want to keep specials out lower spirit afterwards.
        player->spirit = player->max_spirit = 100.0;
        return player;
    }

    static std::shared_ptr<CommandResource> command(const std::string& id) {
        return DataLoader::instance()->get_command(id);
    }

    // The learning store's next trace id tells how many choices were recorded so far.
    int64_t recorded_choices() {
        // The probe is itself recorded and uses up a trace id, so earlier probes have to be
        // subtracted. Ids start at 1: the first probe gets 1 and yields 1 - 1 - 0 = 0. After one
        // real choice the next probe gets 3 and yields 3 - 1 - 1 = 1. Calling record_choice
        // elsewhere in a test without raising probes would shift the count.
        return learning->record_choice("probe", "probe", nullptr, {}, 0.0, 0.0, false) - 1 -
               probes++;
    }

    // Turns an empty choice into "none", so a failed expectation prints a readable name and does
    // not dereference a null pointer.
    static std::string id_of(const CommandAI::CommandPtr& command) {
        return command ? command->id : "none";
    }

    // Declared first and therefore destroyed last: the raw learning pointer and the AI below never
    // outlive the field whose tree they use.
    PlayerField field;
    DecisionLearning* learning = nullptr;
    int64_t probes = 0;
    CommandAI ai;
};

// Checks how the team's entry changes a command's base score: power is multiplied by the attack or
// defence factor, then the bias for the action is added, then the context and guts terms, which
// the factor leaves alone. A country without an entry gets factor 1 and no bias.
TEST_F(CommandAIChoice, SideProfileScalesAndBiasesTheBaseScore) {
    Player* french = spawn("FRANCE", {600, 190});     // attack x1.5, defence x0.5, "shoot": 5
    Player* neutral = spawn("PORTUGAL", {250, 190});  // no team entry
    field.step();
    struct Case {
        Player* player;
        const char* command;
        const char* scoring_phase;
        double expected;
    };
    // Worked out, the French shot is 15 + 5 + 5 + 24 = 49. The special "rocket" gets the "shoot"
    // bias only once, but adds 12 for a special that leaves enough guts: 15 + 5 + 24 + 12 = 56.
    // The keeper's catch is scaled by the defence factor, 16 x 0.5 = 8. The 24 is the open goal
    // assumed when the context is empty.
    const Case cases[] = {
        {french, "shoot", "attack", 10 * 1.5 + 5 + 5 + 24},  // its entry counts twice
        {french, "rocket", "attack", 10 * 1.5 + 5 + 24 + 12},
        {french, "tackle", "defense", 10 * 0.5},
        {french, "catch", "keeper", 16 * 0.5},
        {neutral, "shoot", "attack", 10 + 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player->country) + " " + c.command);
        EXPECT_NEAR(ai.score_command_base(c.player, command(c.command), c.scoring_phase, {}),
                    c.expected, 1e-9);
    }
    // Negative infinity loses against any real score, so a missing player can never produce the
    // best command.
    EXPECT_EQ(ai.score_command_base(nullptr, command("shoot"), "attack", {}),
              -std::numeric_limits<double>::infinity());
}

TEST_F(CommandAIChoice, OpenPlayAttackKeepsThePreferenceWhenItCanAndTheFirstOfEqualScores) {
    // A lane risk of 24/76 makes a pass worth exactly its power, like the dribble.
    const Dictionary even{{command_context::PASS_LANE_RISK, 24.0 / 76.0}};
    // Portugal attacks towards low x here, so 600 is its own half and 300 the half where a shot is
    // allowed.
    Player* own_half = spawn("PORTUGAL", {600, 190});
    Player* attacking_half = spawn("PORTUGAL", {300, 190});
    field.step();
    struct Case {
        const char* what;
        Player* carrier;
        std::vector<std::string> preferred;
        double guts;
        const char* expected;
    };
    // A preference narrows the candidates only while something in it is playable; otherwise the
    // whole open-play list is used again. With 10 guts the plain commands win, and with 100 the
    // preferred dribble becomes the special "weave".
    const Case cases[] = {
        {"equal pass and dribble: the first", own_half, {}, 10.0, "pass"},
        {"a shot asked for from his own half falls back", own_half, {"shoot"}, 10.0, "pass"},
        {"the plain one-two never comes up", own_half, {"one_two"}, 10.0, "pass"},
        {"guts for the special dribble", own_half, {"dribble"}, 100.0, "weave"},
        {"a shot from the attacking half", attacking_half, {"shoot"}, 10.0, "shoot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ball has to be handed over for each row because the carrier changes, and a player
        // without the ball gets no attack command at all.
        field.carry(c.carrier);
        c.carrier->spirit = c.guts;
        EXPECT_EQ(id_of(ai.choose_attack_command(c.carrier, c.preferred, even)), c.expected);
    }
}

// In a set piece the limits of open play fall away: the taker may shoot from his own half and may
// use the plain one-two. Commands outside the attack group, such as the volley he also owns, still
// do not count.
TEST_F(CommandAIChoice, SetPieceTakesTheAttackCommandsOfHisOwnList) {
    Player* taker = spawn("PORTUGAL", {600, 190});
    field.step();
    field.carry(taker);
    // Without guts the specials stay out of the result, so the expected ids are the plain
    // commands.
    taker->spirit = 0.0;
    // From his own half, and the plain one-two (free lane, one runner: 24 + 18 + 14 + 8).
    const Dictionary free_kick{{command_context::PHASE, "free_kick"},
                               {command_context::PASS_LANE_RISK, 0.0},
                               {command_context::SET_PIECE_RUNNER_COUNT, 1}};
    // The one-two reaches 24 + 18 + 14 + 8 = 64 from its context alone, which also makes it the
    // best of all his attack commands in the fallback further down.
    EXPECT_EQ(id_of(ai.choose_attack_command(taker, {"one_two"}, free_kick)), "one_two");
    EXPECT_EQ(id_of(ai.choose_attack_command(taker, {"shoot"}, free_kick)), "shoot");
    EXPECT_EQ(id_of(ai.choose_attack_command(taker, {"volley"}, free_kick)), "one_two")
        << "nothing preferred is playable: all his attack commands";
}

TEST_F(CommandAIChoice, DefenceAnswersTheAttackCommand) {
    Player* defender = spawn("PORTUGAL", {300, 190});
    Player* attacker = spawn("FRANCE", {320, 190});
    field.step();
    // The attacker needs the ball for this to be a real duel; the defender stands 20 units away.
    field.carry(attacker);
    struct Case {
        const char* attack_command;
        const char* expected;
    };
    // The charge is the strongest (power 40) but only counters the shot; with nothing to
    // counter only tackles and interceptions are considered.
    const Case cases[] = {
        {"dribble", "tackle"}, {"pass", "intercept"}, {"shoot", "charge"},
        {"one_two", "tackle"}, {"", "tackle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack_command);
        // The empty string stands for an attack that is not known yet and becomes a null command,
        // the case in which there is nothing to counter.
        const auto attack = *c.attack_command ? command(c.attack_command) : nullptr;
        EXPECT_EQ(id_of(ai.choose_defense_command(defender, attacker, attack)), c.expected);
    }
}

// The goalkeeper role is required, as a midfielder gets no keeper command. Against a plain shot
// "miracle" is never chosen, even at full pressure, because the special's penalties outweigh its
// strength. The same pressure with "rocket" as the shot turns them into bonuses.
TEST_F(CommandAIChoice, KeeperSpendsHisSpecialOnlyOnASpecialShot) {
    Player* keeper = spawn("PORTUGAL", {60, 190}, PlayerRole::GOALIE);
    field.step();
    // Full pressure and a badly placed keeper favour parrying: the plain choice moves from catch
    // to punch, although the shot is the same.
    const Dictionary pressed{{command_context::SHOT_PRESSURE, 1.0},
                             {command_context::KEEPER_POSITION_ERROR, 1.0}};
    EXPECT_EQ(id_of(ai.choose_keeper_command(keeper, command("shoot"))), "catch");
    EXPECT_EQ(id_of(ai.choose_keeper_command(keeper, command("shoot"), pressed)), "punch");
    EXPECT_EQ(id_of(ai.choose_keeper_command(keeper, command("rocket"), pressed)), "miracle");
}

// Follows both sides of one aerial duel. The attacker takes a header unless the listed actions ask
// for a volley, and the defender's answer changes with the attack: a jump against the header, an
// air cut against the volley.
TEST_F(CommandAIChoice, AerialChoicesFollowTheActionsAndTheAttack) {
    Player* attacker = spawn("PORTUGAL", {300, 190});
    Player* defender = spawn("FRANCE", {320, 190});
    field.step();
    field.ball->height = 20.0;
    field.ball->height_velocity = 0.0;
    // Stops the test here if a height of 20 with no vertical speed does not allow a duel, since
    // the choices below would then fail for an unrelated reason.
    ASSERT_TRUE(field.ball->can_start_aerial_duel());
    // The height is given twice on purpose: the ball's own state decides whether a duel can start,
    // the context value feeds the scores.
    const Dictionary context{{command_context::BALL_HEIGHT, 20.0}};
    EXPECT_EQ(id_of(ai.choose_aerial_attack_command(attacker, context)), "header");
    EXPECT_EQ(id_of(ai.choose_aerial_attack_command(attacker, context, {"volley"})), "volley");
    EXPECT_EQ(id_of(ai.choose_aerial_defense_command(defender, command("header"), context)),
              "jump");
    EXPECT_EQ(id_of(ai.choose_aerial_defense_command(defender, command("volley"), context)),
              "air_cut");
}

// A refused choice must leave no trace in the learning store. Three refusals come first (a player
// without the ball, a midfielder asked for a save, no player) and the count is still 0; the same
// player with the ball then adds exactly one.
TEST_F(CommandAIChoice, OnlyAChoiceMadeIsRecorded) {
    Player* player = spawn("PORTUGAL", {300, 190});
    field.step();
    EXPECT_EQ(ai.choose_attack_command(player, {"pass"}), nullptr) << "no ball";
    EXPECT_EQ(ai.choose_keeper_command(player, nullptr), nullptr) << "no keeper";
    EXPECT_EQ(ai.choose_attack_command(nullptr), nullptr);
    EXPECT_EQ(recorded_choices(), 0);
    field.carry(player);
    EXPECT_NE(ai.choose_attack_command(player), nullptr);
    EXPECT_EQ(recorded_choices(), 1);
}

}  // namespace
}  // namespace game
