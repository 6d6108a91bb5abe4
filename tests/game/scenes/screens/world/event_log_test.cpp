/*
 * Plays match events and command menus past an event log and compares the lines it writes. A line
 * is a frame number, an event name and key=value pairs divided by blanks, which is why values may
 * hold no blanks themselves. The log hands each line to a callback that stores it in the fixture,
 * and the tests pick lines by event name. Several lines depend on what came before: a goal on the
 * last shot, pass or possession, a restart on the command its taker played, a duel result on its
 * start. The order of the emits and steps is therefore part of each test.
 */
#include "game/scenes/screens/world/event_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/scenes/command_mode/command_mode_field.h"
#include "game/systems/command/decision_session.h"

namespace game {
namespace {

using testing::CommandModeField;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::make_command;
using testing::options_of;

// The command-mode field with a log on it: France's keeper and striker, Spain's keeper and
// back, each with a name of his own.
struct LogField : CommandModeField {
    // The log is attached before the players are spawned. One step then lets the setup settle, and
    // whatever it wrote is thrown away, so each test begins with an empty list. The callback holds
    // a pointer to this fixture, which must therefore stay where it was built.
    LogField() {
        log = services.tree.get_root()->make_child<EventLog>(
            [this](const std::string& line) { lines.push_back(line); });
        french_keeper = named(spawn("FRANCE", {60, 190}, PlayerRole::GOALIE), "Remi Sorlat");
        striker = named(spawn("FRANCE", {600, 190}, PlayerRole::OFFENSE), "Leo Fontanel");
        spanish_keeper = named(spawn("SPAIN", {790, 190}, PlayerRole::GOALIE), "Unai Larrabide");
        back = named(spawn("SPAIN", {700, 190}, PlayerRole::DEFENSE), "Pau Escartin");
        step();
        lines.clear();
    }

    // Hands back the player it was given, so that a spawn can be named in one expression.
    static Player* named(Player* player, const std::string& alias) {
        player->alias_en = alias;
        return player;
    }

    // The lines of one event, without their frame.
    std::vector<std::string> events(const std::string& event) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            // Without a blank, find() gives npos and adding 1 wraps to 0, so the whole line is
            // then compared.
            const size_t blank = line.find(' ');
            const std::string rest = line.substr(blank + 1);
            // The name must be the whole rest or be followed by a blank. That keeps "restart" from
            // also picking up "restart_taken" and "restart_dropped".
            if (rest == event || rest.rfind(event + " ", 0) == 0) found.push_back(rest);
        }
        return found;
    }

    GameEvents& bus() const { return *services.events; }

    EventLog* log = nullptr;
    std::vector<std::string> lines;
    Player* french_keeper = nullptr;
    Player* striker = nullptr;
    Player* spanish_keeper = nullptr;
    Player* back = nullptr;
};

TEST(EventLog, ValuesHoldNoBlanksAndNoneIsADash) {
    EXPECT_EQ(EventLog::word("Remi Sorlat"), "Remi_Sorlat");
    // The blank, the equals sign, the comma and the tab would each break up a line or a list, so
    // each becomes one underscore.
    EXPECT_EQ(EventLog::word("a=b,c\td"), "a_b_c_d");
    // Letters outside ASCII take several bytes in UTF-8 and must pass through whole.
    EXPECT_EQ(EventLog::word("雷米·索尔拉"), "雷米·索尔拉");
    EXPECT_EQ(EventLog::word(""), "-");
    EXPECT_EQ(EventLog::player_token(nullptr), "-");
    EXPECT_EQ(EventLog::command_token(nullptr), "-");
    EXPECT_EQ(EventLog::players_token({}), "-");
    // One decimal, rounded: 312.46 becomes 312.5. Whole numbers keep their ".0".
    EXPECT_EQ(EventLog::point_token({312.46, 190.0}), "312.5,190.0");
    EXPECT_EQ(EventLog::point_token(engine::NO_POSITION), "-");

    LogField field;
    // No alias: the full name stands in.
    field.back->alias_en.clear();
    field.back->fullname = "Pau de la Vega";
    // Each player is written as side/name with a comma between players, and the blanks of the full
    // name are replaced as in word().
    EXPECT_EQ(EventLog::players_token({field.striker, field.back}),
              "FRANCE/Leo_Fontanel,SPAIN/Pau_de_la_Vega");
}

TEST(EventLog, EveryLineStartsWithItsFrame) {
    LogField field;
    field.step(5);
    // No step comes between this and the emit, so both see the same frame. The single line checked
    // below also shows that the five steps wrote nothing.
    const int64_t frame = field.services.tree.get_frame();
    field.bus().kickoff_started.emit();
    ASSERT_EQ(field.lines.size(), 1u);
    EXPECT_EQ(field.lines[0], std::to_string(frame) + " kickoff home=FRANCE away=SPAIN score=0-0");
}

TEST(EventLog, TheGoalSaysHowItWasScoredByWhomAndWhetherItWasAnOwnGoal) {
    using Play = std::function<void(LogField&)>;
    // The id ties an attempt to its outcome: resolve() must pass the same number as
    // shot_context_id.
    const auto shoot = [](LogField& f, int64_t id) {
        f.bus().command_shot_attempt_started.emit(f.striker, make_command("shoot"), f.ball,
                                                  f.away_goal, id);
    };
    const auto resolve = [](LogField& f, int64_t id, const std::string& outcome) {
        f.bus().command_shot_attempt_resolved.emit(f.striker, make_command("shoot"), f.ball,
                                                   outcome, {{"shot_context_id", id}});
    };
    struct Case {
        const char* name;
        Play play;
        std::string scored_on;
        // A pointer to member, because the field and its players do not exist yet when the table
        // is built. Null stands for a goal that is announced without a scorer.
        Player* LogField::*announced_scorer;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a shot the goal settles",
         [&](LogField& f) {
             shoot(f, 7);
             resolve(f, 7, "goal");
         },
         "SPAIN", &LogField::striker,
         "goal scoring=FRANCE scored_on=SPAIN scorer=FRANCE/Leo_Fontanel own_goal=no how=shot "
         "command=shoot"},
        {"a goal kick rolled into the kicker's own net",
         [](LogField& f) {
             // Possession comes first because the pass route names a side but no player. The
             // keeper it leaves as last on the ball becomes the scorer, and as he belongs to the
             // side scored on, it is an own goal.
             f.bus().ball_possessed.emit(f.spanish_keeper);
             f.bus().command_pass_route_started.emit(f.ball, "SPAIN", nullptr, make_command("pass"),
                                                     {600, 200}, 0.0, 0.0);
         },
         "SPAIN", nullptr,
         "goal scoring=FRANCE scored_on=SPAIN scorer=SPAIN/Unai_Larrabide own_goal=yes how=pass "
         "command=-"},
        {"a parried shot put in by nobody announced",
         [&](LogField& f) {
             // The shot was settled as a parry, so it no longer explains the goal. With no scorer
             // announced and no possession since, the log must write a dash and not credit the
             // striker.
             shoot(f, 8);
             resolve(f, 8, "parry_rebound");
         },
         "SPAIN", nullptr,
         "goal scoring=FRANCE scored_on=SPAIN scorer=- own_goal=no how=rebound command=-"},
        {"a carrier who walks the ball in",
         [](LogField& f) { f.bus().ball_possessed.emit(f.back); }, "FRANCE", nullptr,
         "goal scoring=SPAIN scored_on=FRANCE scorer=SPAIN/Pau_Escartin own_goal=no how=carried "
         "command=-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogField field;
        c.play(field);
        // The command goes along with the scorer: without one, the goal event below carries null
        // for both.
        Player* scorer = c.announced_scorer != nullptr ? field.*c.announced_scorer : nullptr;
        const std::string scoring = c.scored_on == "SPAIN" ? "FRANCE" : "SPAIN";
        // The side scored on comes first and the scoring side second, both plain strings that are
        // easily swapped.
        field.bus().goal_scored.emit(c.scored_on, scoring, scorer,
                                     scorer != nullptr ? make_command("shoot") : nullptr);
        EXPECT_THAT(field.events("goal"), ElementsAre(c.expected));
    }
}

TEST(EventLog, ARestartIsTakenWithItsTakersCommandOrDropped) {
    LogField field;
    // The first restart is cleared after its taker has played a command, so it counts as taken,
    // with that command.
    field.command_mode->begin_goal_kick(field.french_keeper, {70, 190}, "SPAIN");
    field.bus().command_action_played.emit(field.french_keeper, make_command("pass"));
    field.command_mode->clear_goal_kick();
    field.step(2);

    field.command_mode->begin_corner_kick(field.striker, {794, 324}, "SPAIN");
    field.step();
    // Also covers the goal kick above, whose clearing must not be written as a drop.
    EXPECT_TRUE(field.events("restart_dropped").empty()) << "still pending";
    // Cleared with no command from the taker in between. That is what separates a dropped restart
    // from a taken one.
    field.command_mode->clear_corner_kick();
    field.step();

    EXPECT_THAT(field.events("restart"),
                ElementsAre("restart kind=goal_kick taker=FRANCE/Remi_Sorlat at=70.0,190.0 "
                            "last_touch=SPAIN",
                            "restart kind=corner_kick taker=FRANCE/Leo_Fontanel at=794.0,324.0 "
                            "last_touch=SPAIN"));
    EXPECT_THAT(field.events("restart_taken"),
                ElementsAre("restart_taken kind=goal_kick taker=FRANCE/Remi_Sorlat command=pass"));
    EXPECT_THAT(field.events("restart_dropped"),
                ElementsAre("restart_dropped kind=corner_kick taker=FRANCE/Leo_Fontanel"));
}

TEST(EventLog, AKeeperDuelIsOneStartAndAContactDuelKeepsTheFrameItStarted) {
    LogField field;
    // The keeper duel follows in the same frame and tells the same encounter more exactly, so the
    // contact duel must not write a start of its own.
    field.bus().command_duel_started.emit(field.striker, {field.spanish_keeper});
    field.bus().command_keeper_duel_started.emit(field.striker, field.spanish_keeper, field.ball,
                                                 make_command("shoot"));
    EXPECT_THAT(field.events("duel_start"),
                ElementsAre("duel_start kind=keeper attacker=FRANCE/Leo_Fontanel "
                            "defenders=SPAIN/Unai_Larrabide command=shoot"));

    field.lines.clear();
    const int64_t start = field.services.tree.get_frame();
    field.bus().command_duel_started.emit(field.striker, {field.back});
    // The three frames separate the start from the result. The first line must carry the frame of
    // the start, whenever it was written.
    field.step(3);
    field.bus().command_duel_resolved.emit(field.striker, make_command("dribble"), 150,
                                           {field.back}, {make_command("tackle")}, 170, false);
    ASSERT_EQ(field.lines.size(), 2u);
    EXPECT_EQ(field.lines[0], std::to_string(start) +
                                  " duel_start kind=contact attacker=FRANCE/Leo_Fontanel "
                                  "defenders=SPAIN/Pau_Escartin");
    // The frame of the result is left open by matching a substring. The false at the end of the
    // emit means that the attack lost, here with 150 against 170, and is written as
    // winner=defense.
    EXPECT_THAT(field.lines[1],
                HasSubstr(" duel_result kind=contact attacker=FRANCE/Leo_Fontanel "
                          "attack_command=dribble attack_score=150 defenders=SPAIN/Pau_Escartin "
                          "defense_commands=tackle defense_score=170 winner=defense"));
}

TEST(EventLog, AMenuTellsItsDecisionWhoDecidesWhatWasPickedAndHowItEnded) {
    LogField field;
    Player* human = field.striker;
    human->control_scheme = ControlScheme::P1;
    // The dribble is made with a cost of 500, far above these 100, so picking it has to be
    // refused. The other commands are made without a cost.
    human->spirit = 100.0;
    const auto dribble = make_command("dribble", 500.0);
    ASSERT_TRUE(field.command_mode->open_decision_session_menu(
        DecisionSession::KIND_ATTACK, DecisionSession::PHASE_ATTACK, "Choose Command", human,
        options_of({make_command("pass"), dribble}), true));
    // Read while the menu is open, since the session is no longer the active one once it is
    // cancelled.
    const int64_t id = field.command_mode->get_active_decision_session()->id;
    // Too dear for his guts: refused, and the menu stays.
    field.command_mode->on_command_selected(engine::Variant(dribble));
    field.command_mode->on_cancelled();

    // The next decision plays its pick.
    ASSERT_TRUE(field.command_mode->open_decision_session_menu(
        DecisionSession::KIND_ATTACK, DecisionSession::PHASE_ATTACK, "Choose Command", human,
        options_of({make_command("shoot"), make_command("dribble")}), true));
    const int64_t next = field.command_mode->get_active_decision_session()->id;
    // Entry 1 of the snapshot is the second option offered, the dribble without a cost.
    field.command_mode->on_command_selected(
        field.command_mode->get_active_decision_session()->command_snapshot[1]);

    const std::string session = "id=" + std::to_string(id);
    ASSERT_EQ(field.events("menu_open").size(), 2u);
    EXPECT_EQ(field.events("menu_open")[0],
              "menu_open " + session +
                  " kind=attack phase=attack side=FRANCE control=human actor=FRANCE/Leo_Fontanel "
                  "options=pass,dribble");
    // A refused pick is written too, with taken=no. The same session then closes with chose=-, so
    // the refused command is not taken for its choice.
    EXPECT_THAT(field.events("menu_pick"),
                ElementsAre("menu_pick " + session + " phase=attack option=dribble taken=no",
                            "menu_pick id=" + std::to_string(next) +
                                " phase=attack option=dribble taken=yes"));
    EXPECT_THAT(field.events("menu_close"),
                ElementsAre("menu_close " + session + " kind=attack result=cancelled chose=-",
                            "menu_close id=" + std::to_string(next) +
                                " kind=attack result=complete chose=dribble"));
}

TEST(EventLog, CardsSendingsOffAndTheWhistleAreLines) {
    LogField field;
    field.bus().command_foul_called.emit(field.back, make_command("tackle"), field.striker, "red");
    // A foul without a card has an empty string, which is written as "none" and not as the usual
    // dash.
    field.bus().command_foul_called.emit(field.back, make_command("charge"), field.striker, "");
    field.bus().player_sent_off.emit(field.back);
    field.bus().game_over.emit("FRANCE");
    EXPECT_THAT(field.events("foul"),
                ElementsAre("foul by=SPAIN/Pau_Escartin victim=FRANCE/Leo_Fontanel command=tackle "
                            "card=red",
                            "foul by=SPAIN/Pau_Escartin victim=FRANCE/Leo_Fontanel command=charge "
                            "card=none"));
    // One line from the sending-off event itself: the red card called earlier must not add a
    // second.
    EXPECT_THAT(field.events("sent_off"), ElementsAre("sent_off player=SPAIN/Pau_Escartin"));
    EXPECT_THAT(field.events("game_over"), ElementsAre("game_over winner=FRANCE score=0-0"));
}

}  // namespace
}  // namespace game
