// Keeper saves: the human's menu for his own goalkeeper, the CPU keeper's save within the start,
// the carried challenge, the refusals, and the card hand's dive that reads the shot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/systems/command/command_context_builder.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/command_resolver.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game {
namespace {

using testing::CommandModeField;
using Session = DecisionSession;

// The human plays FRANCE (home goal on the left); both goalkeepers are CPU-controlled.
struct SaveField : CommandModeField {
    // The loader has to exist before command() and choose() are used, since both look their
    // commands up through its instance. The human is given FRANCE here, while the goalkeepers keep
    // the CPU's control scheme; that is what makes the home keeper's save the human's decision.
    SaveField() {
        services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) +
                                                         "/duel_flows");
        services.settings->set_card_command_menu_enabled(false);
        services.manager->player_setup = {"FRANCE", ""};
        GameEvents* events = services.events;
        // Logs the attack as the flow announced it, which may differ from what the caller passed
        // in: a start without a source command is logged as "shoot".
        events->command_keeper_duel_started.connect(
            [this](Player*, Player*, Ball*, const GameEvents::CommandPtr& shot) {
                started.push_back(shot ? shot->id : "?");
            });
        // One line per resolved save: the attack's id followed by the keeper's answer, as in
        // "shoot catch". A null command shows as "?".
        events->command_duel_resolved.connect(
            [this](Player*, const GameEvents::CommandPtr& attack, int64_t,
                   const GameEvents::Players&, const GameEvents::Commands& defense, int64_t, bool) {
                std::string line = attack ? attack->id : "?";
                for (const auto& command : defense) line += " " + (command ? command->id : "?");
                resolved.push_back(line);
            });
        home_keeper = keeper("FRANCE", {60, 190});
        away_keeper = keeper("SPAIN", {790, 190});
    }

    // Two ordinary saves and one special, with enough spirit that cost plays no part until a test
    // lowers it.
    Player* keeper(const std::string& country, engine::Vector2 at) {
        Player* body = spawn(country, at, PlayerRole::GOALIE);
        body->command_ids = {"catch", "dive"};
        body->special_move_ids = {"tiger_dive"};
        body->spirit = body->max_spirit = 100.0;
        return body;
    }
    // A shot flying at the goal of the keeper's side, taken this far in front of it.
    Player* shoot_at(Player* keeper, double distance = 156.0) {
        // The side is found by comparing with the fixture's home keeper, and any other keeper
        // counts as the away one. Pass one of the two that the constructor made.
        const bool at_home = keeper == home_keeper;
        Player* shooter = spawn(at_home ? "SPAIN" : "FRANCE", {goal_x(keeper, distance), 190});
        shooter->fullname = "Shooter";
        // The ball is put at the shooter's feet before it is struck, so the shot starts from the
        // distance that was asked for.
        ball->set_global_position(shooter->get_global_position());
        // The sign of the speed follows the goal: the home goal lies on the left, so a shot at it
        // flies with -300 and one at the away goal with 300.
        ball->shoot({at_home ? -300.0 : 300.0, 0}, shooter, command("shoot"),
                    at_home ? home_goal : away_goal);
        return shooter;
    }
    // A carrier of the other side running at the keeper's goal, this far in front of it.
    Player* carry_at(Player* keeper, double distance) {
        // The carrier belongs to the side opposing the keeper. The ball's position, carrier and
        // state are all set by hand, and no shot is in flight.
        Player* carrier =
            spawn(keeper == home_keeper ? "SPAIN" : "FRANCE", {goal_x(keeper, distance), 190});
        ball->set_global_position(carrier->get_global_position());
        ball->carrier = carrier;
        ball->switch_state(Ball::State::CARRIED);
        return carrier;
    }
    // Distances are measured from the goal into the pitch, so they are added to the left goal's x
    // and taken from the right goal's. The same number gives mirrored encounters at both ends.
    double goal_x(const Player* keeper, double distance) const {
        return keeper == home_keeper ? home_goal->get_position().x + distance
                                     : away_goal->get_position().x - distance;
    }
    static std::shared_ptr<CommandResource> command(const std::string& id) {
        return DataLoader::instance()->get_command(id);
    }
    bool start(Player* attacker, const CommandMode::CommandPtr& shot, Player* keeper) {
        // The real flow, not the recording stand-in of the fixture.
        return command_mode->CommandMode::start_keeper_duel(attacker, shot, keeper, ball);
    }
    void choose(const std::string& id) {
        command_mode->on_command_selected(engine::Variant(DataLoader::instance()->get_command(id)));
    }
    bool paused() { return services.tree.is_paused(); }

    Player* home_keeper = nullptr;
    Player* away_keeper = nullptr;
    std::vector<std::string> started;
    std::vector<std::string> resolved;
};

// The human has to decide for a goalkeeper he does not steer. The session therefore names the
// goalkeeper both as actor and as keeper, but listens to the human's control scheme.
TEST(KeeperSaveFlow, HumanSavesForHisCpuControlledGoalkeeperInOneMenu) {
    SaveField field;
    Player* shooter = field.shoot_at(field.home_keeper);
    ASSERT_TRUE(field.start(shooter, SaveField::command("shoot"), field.home_keeper));

    const auto session = field.command_mode->get_active_decision_session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->prompt, "Save " + shooter->get_display_name());
    EXPECT_EQ(session->phase, Session::PHASE_KEEPER_DEFENSE);
    EXPECT_EQ(session->kind, Session::KIND_KEEPER_SAVE);
    EXPECT_EQ(session->actor.get(), field.home_keeper);
    EXPECT_EQ(session->keeper.get(), field.home_keeper);
    EXPECT_EQ(session->human_side, "keeper");
    // The human's input, though the goalkeeper himself stays CPU-controlled.
    EXPECT_EQ(session->control_scheme, ControlScheme::P1);
    EXPECT_EQ(field.home_keeper->control_scheme, ControlScheme::CPU);
    // A shot is on its way, so the save menu cannot be cancelled.
    EXPECT_FALSE(session->can_cancel);
    EXPECT_EQ(field.started, std::vector<std::string>{"shoot"});
    EXPECT_TRUE(field.paused());

    // A special is resolved at once like any save: no sub-menu in either mode.
    field.choose("tiger_dive");
    EXPECT_EQ(field.resolved, std::vector<std::string>{"shoot tiger_dive"});
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.command_mode->has_active_decision_session());
    // The ball remembers that its shot has met the keeper.
    EXPECT_TRUE(field.ball->shot_keeper_resolved);
}

TEST(KeeperSaveFlow, PixelListMenuSavesWithTheHighlightedCommandAtItsDeadline) {
    SaveField field;
    field.services.settings->set_pixel_command_menu_enabled(true);
    Player* shooter = field.shoot_at(field.home_keeper);
    ASSERT_TRUE(field.start(shooter, SaveField::command("shoot"), field.home_keeper));
    // In the pixel menu the save has a clock from its first menu on, while the marked carrier of a
    // contact duel has none until he picks a target.
    ASSERT_GT(field.command_mode->get_decision_deadline_msec(), 0);

    // The wait goes one millisecond past the timeout, and the step then lets the command mode act
    // on it.
    CommandModeField::wait_ms(CommandMode::DEFAULT_DECISION_TIMEOUT_MS + 1);
    field.step();
    // Nothing was moved in the menu, so the highlighted command is still the catch, the first of
    // the keeper's commands.
    EXPECT_EQ(field.resolved, std::vector<std::string>{"shoot catch"});
    EXPECT_FALSE(field.command_mode->is_active);
}

// The away keeper belongs to no human, so the save is announced and resolved before the start
// returns, with no session and no pause.
TEST(KeeperSaveFlow, CpuKeeperSavesWithinTheStart) {
    struct Case {
        const char* name;
        const char* source;  // "" for a request without the shot's command
        const char* resolved_against;
    };
    const std::vector<Case> cases = {
        {"the shot's own command", "shoot", "shoot"},
        {"no source command: the plain shot", "", "shoot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveField field;
        Player* shooter = field.shoot_at(field.away_keeper);
        // An empty id in the table stands for a null command and is not looked up in the loader.
        const auto source = std::string(c.source).empty() ? nullptr : SaveField::command(c.source);
        ASSERT_TRUE(field.start(shooter, source, field.away_keeper));
        EXPECT_FALSE(field.command_mode->has_active_decision_session());
        EXPECT_FALSE(field.paused());
        EXPECT_EQ(field.started, std::vector<std::string>{c.resolved_against});
        ASSERT_EQ(field.resolved.size(), 1u);
        // The CPU may pick any of the keeper's saves, so only the attack at the beginning of the
        // line is checked. The blank after the id makes sure that the whole id matches.
        EXPECT_EQ(field.resolved[0].rfind(std::string(c.resolved_against) + " ", 0), 0u);
    }
}

// No shot is flying here. The carrier runs at the keeper with the ball, and the dribble takes the
// place of the shot's command both in the call and in the log.
TEST(KeeperSaveFlow, CarriedChallengeMeetsTheKeeperWithTheDribble) {
    SaveField field;
    Player* carrier = field.spawn("FRANCE", {770, 190});
    field.ball->set_global_position(carrier->get_global_position());
    field.ball->carrier = carrier;
    field.ball->switch_state(Ball::State::CARRIED);

    ASSERT_TRUE(field.start(carrier, SaveField::command("dribble"), field.away_keeper));
    EXPECT_EQ(field.started, std::vector<std::string>{"dribble"});
    ASSERT_EQ(field.resolved.size(), 1u);
    EXPECT_EQ(field.resolved[0].rfind("dribble ", 0), 0u);
}

// The shot is already in flight when a case spoils one condition, so that condition alone accounts
// for the refusal.
TEST(KeeperSaveFlow, NoSaveEncounterWhenItMayNotStart) {
    struct Case {
        const char* name;
        std::function<void(SaveField&, Player* shooter)> set_up;
    };
    const std::vector<Case> cases = {
        {"the keeper lost a duel a moment ago",
         [](SaveField& f, Player*) {
             f.command_mode->apply_failed_decision_cooldown(f.home_keeper);
         }},
        {"the shooter lost a duel a moment ago",
         [](SaveField& f, Player* shooter) {
             f.command_mode->apply_failed_decision_cooldown(shooter);
         }},
        {"the shooter was sent off",
         [](SaveField&, Player* shooter) { shooter->is_sent_off = true; }},
        {"another menu is open", [](SaveField& f, Player*) { f.command_mode->is_active = true; }},
        {"the keeper has no save at all",
         [](SaveField& f, Player*) {
             // Both lists have to be emptied, because a special is a save like the others and
             // would be enough to start the encounter.
             f.home_keeper->command_ids = {};
             f.home_keeper->special_move_ids = {};
         }},
        // Every save too dear: the human's menu could never be left, and the CPU, saving for
        // him, finds nothing to play either.
        {"the human's keeper can afford nothing",
         [](SaveField& f, Player*) {
             // The keeper still has a command, but no spirit to pay for it. This is a different
             // case from having none, and it has to end in the same refusal.
             f.home_keeper->command_ids = {"heavy_catch"};
             f.home_keeper->special_move_ids = {};
             f.home_keeper->spirit = 0.0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveField field;
        Player* shooter = field.shoot_at(field.home_keeper);
        c.set_up(field, shooter);
        // A keeper with nothing to play makes the start return false. The contact duel differs
        // here: it returns true when it is dropped for want of an answer.
        EXPECT_FALSE(field.start(shooter, SaveField::command("shoot"), field.home_keeper));
        // The refusal comes before the announcement, so listeners never hear of a save that does
        // not take place.
        EXPECT_TRUE(field.started.empty());
        EXPECT_TRUE(field.resolved.empty());
        EXPECT_FALSE(field.paused());
    }
}

// The context bonuses of the attack and of the keeper that the duel of one save counted.
struct SaveBonuses {
    int64_t attack = 0;
    int64_t defense = 0;
};

// The human's save passes through a menu and the CPU's does not, yet both have to be scored alike.
// Each case is played once at either end, and the context bonuses of the two are compared.
TEST(KeeperSaveFlow, AHumanKeepersSaveWeighsTheShotAndHisFatigueAsACpuKeepersDoes) {
    struct Case {
        const char* name;
        double distance;  // of the shot or the carrier, in front of the goal
        bool carried;
        // Becomes the keeper's spirit while his maximum stays at 100, so the number can be read as
        // a percentage.
        double keeper_guts;
    };
    const Case cases[] = {
        {"a long shot", 156.0, false, 100.0},
        {"a close shot", 56.0, false, 100.0},
        {"a close shot at a tired keeper", 56.0, false, 36.0},
        {"a carrier's challenge", 36.0, true, 100.0},
    };
    // The same encounter at the human's goal (he catches through his menu) and, mirrored, at
    // the CPU's (whose keeper can only catch too).
    const auto save = [](const Case& c, bool human) {
        // Each run has its own field, so cooldowns and spirit from one encounter cannot reach the
        // next.
        SaveField field;
        Player* keeper = human ? field.home_keeper : field.away_keeper;
        // With the catch as the only save, the CPU has to make the same choice as the human, and a
        // difference in the bonuses could come only from the way the save was played.
        keeper->command_ids = {"catch"};
        keeper->special_move_ids = {};
        keeper->spirit = c.keeper_guts;
        SaveBonuses bonuses;
        // Has to be connected before the start, because the CPU keeper's duel is resolved inside
        // it and the breakdown would be missed afterwards.
        field.services.events->command_duel_breakdown_resolved.connect(
            [&bonuses](Player*, const GameEvents::CommandPtr&, const GameEvents::Players&,
                       const GameEvents::Commands&, const engine::Dictionary& result) {
                const engine::Dictionary breakdown =
                    result.get(CommandResolver::KEY_SCORE_BREAKDOWN).as_dictionary();
                // The breakdown is nested: the side comes first, then the parts of its score, of
                // which only the context bonus is read.
                const auto bonus_of = [&breakdown](const char* side) {
                    return breakdown.get(side)
                        .as_dictionary()
                        .get(CommandResolver::BREAKDOWN_CONTEXT_BONUS)
                        .as_int();
                };
                bonuses.attack = bonus_of(CommandResolver::BREAKDOWN_ATTACK);
                bonuses.defense = bonus_of(CommandResolver::BREAKDOWN_DEFENSE);
            });
        Player* attacker =
            c.carried ? field.carry_at(keeper, c.distance) : field.shoot_at(keeper, c.distance);
        const char* attack = c.carried ? "dribble" : "shoot";
        EXPECT_TRUE(field.start(attacker, SaveField::command(attack), keeper));
        // Confirms that the two runs really took different ways: the human's menu is open at this
        // point, while the CPU's save is already over.
        EXPECT_EQ(field.command_mode->is_active, human);
        if (human) field.choose("catch");
        EXPECT_EQ(field.resolved, std::vector<std::string>{std::string(attack) + " catch"});
        return bonuses;
    };

    std::vector<SaveBonuses> human_saves;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveBonuses human = save(c, true);
        const SaveBonuses cpu = save(c, false);
        // Holds for the carrier's challenge too. That case is checked only by this comparison,
        // with no expected bonus of its own further down.
        EXPECT_EQ(human.attack, cpu.attack);
        EXPECT_EQ(human.defense, cpu.defense);
        human_saves.push_back(human);
    }
    // The closer shot is the better one; a fresh keeper carries nothing, one at 36 % of his guts
    // the fatigue of -34.4.
    EXPECT_GT(human_saves[1].attack, human_saves[0].attack);
    EXPECT_EQ(human_saves[0].defense, 0);
    EXPECT_EQ(human_saves[1].defense, 0);
    // The bonus is a whole number, so the fatigue of -34.4 arrives as -34.
    EXPECT_EQ(human_saves[2].defense, -34);
    // The keeper's tiredness must change his own side only; the attack from the same distance
    // keeps its bonus.
    EXPECT_EQ(human_saves[2].attack, human_saves[1].attack);
}

TEST(KeeperSaveFlow, OnlyTheCardHandsDiveReadsTheShot) {
    for (const bool card_menu : {true, false}) {
        SCOPED_TRACE(card_menu ? "card hand" : "list menu");
        SaveField field;
        field.services.settings->set_card_command_menu_enabled(card_menu);
        Player* shooter = field.shoot_at(field.home_keeper);
        const auto shot = SaveField::command("shoot");
        // The context is built directly, without starting an encounter, so the menu setting and
        // the chosen save are the only things that vary.
        const engine::Dictionary dive = field.command_mode->build_card_auto_keeper_context(
            shooter, shot, field.home_keeper, field.ball, SaveField::command("dive"));
        const engine::Dictionary catch_ball = field.command_mode->build_card_auto_keeper_context(
            shooter, shot, field.home_keeper, field.ball, SaveField::command("catch"));
        // The lane is expected exactly when the card menu is on. In the list menu the same dive
        // against the same shot goes without it, and the catch gets an empty context in both.
        EXPECT_EQ(dive.has(command_context::KEEPER_TARGET_LANE), card_menu);
        EXPECT_TRUE(catch_ball.empty());
    }
}

}  // namespace
}  // namespace game
