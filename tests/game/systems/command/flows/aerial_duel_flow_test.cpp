/*
 * Plays duels for a falling air ball from the start request to the resolved result. Most tests set
 * up an AerialField, change its attacker, ball or opponents, and call start(), which passes them
 * to the flow held by the field's command mode. If a human has something to choose, a session
 * opens and the test answers it through choose(); otherwise the duel is refused or already over
 * when start() returns. Results are read from lists that two event handlers fill, so the players
 * and the ball have to be arranged before start().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball_states/ball_state_freeform.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_mode_field.h"
#include "game/systems/command/decision_session.h"
#include "game/systems/command/encounter_command_lists.h"
#include "game/systems/command/flows/aerial_duel_flow.h"
#include "game/utils/data_loader.h"
#include "game/utils/game_settings.h"

namespace game {
namespace {

using testing::CommandModeField;
using Session = DecisionSession;
using Lists = EncounterCommandLists;

// Keeps the menu order, so comparing the result checks where an option stands as well as whether
// it is there.
std::vector<std::string> ids_of(const engine::Array& options) {
    std::vector<std::string> ids;
    for (const engine::Variant& option : options) ids.push_back(Session::get_option_id(option));
    return ids;
}

// Unwraps the variants to plain pointers in their stored order, so defenders can be compared by
// identity and by position.
std::vector<Player*> players_in(const engine::Array& values) {
    std::vector<Player*> players;
    for (const engine::Variant& value : values) players.push_back(value.as_object<Player>());
    return players;
}

// A FRANCE attacker under a falling air ball in front of the SPAIN goal; the log keeps every
// announcement of a duel and every resolved duel with its defence commands in order.
struct AerialField : CommandModeField {
    AerialField() {
        // Points services.data at this suite's own data folder. The last test looks up its pass
        // command there.
        services.data = services.tree.get_root()->make_child<DataLoader>(
            std::string(SOCCER_TEST_DATA_DIR) + "/aerial_duel");
        // This handler and the next capture this, so the field must stay where it was built: a
        // copied or moved field would leave them writing to the old object.
        services.events->command_aerial_duel_started.connect(
            [this](Player* attacker, const GameEvents::Players& defenders, Ball*) {
                announced_attackers.push_back(attacker);
                announced_defenders.push_back(defenders);
            });
        services.events->command_duel_resolved.connect(
            [this](Player*, const CommandMode::CommandPtr& attack, int64_t,
                   const GameEvents::Players&, const std::vector<CommandMode::CommandPtr>& defence,
                   int64_t, bool) {
                // Slot 0 is the attack and the defence follows in the order received. A null
                // command becomes an empty string, so a missing answer still holds its place. A
                // chest control met by two defenders gives three entries, an uncontested one gives
                // a single entry.
                std::vector<std::string> ids{attack ? attack->id : ""};
                for (const auto& command : defence) ids.push_back(command ? command->id : "");
                resolved.push_back(ids);
            });
        // The attacker has to exist before air_ball() runs, because the ball is placed from his
        // position.
        attacker = aerial_player("FRANCE", {600, 190}, {"header", "volley", "chest_control"});
        air_ball(20.0);
    }

    // Gives him exactly the listed commands, no specials and a spirit of 100. A test that needs a
    // special or an empty purse sets it after this call, or it would be overwritten here.
    Player* aerial_player(const std::string& country, engine::Vector2 at,
                          std::vector<std::string> commands, bool human = false) {
        Player* player = spawn(country, at);
        player->command_ids = std::move(commands);
        player->special_move_ids = {};
        player->spirit = 100.0;
        if (human) player->control_scheme = ControlScheme::P1;
        return player;
    }
    // Puts the ball 10 to the right of the attacker, so at (610, 190) for the default spot. Height
    // and vertical speed are written after tumble(), so these values stand whatever tumble() does
    // to them. The negative speed makes the ball a falling one. A second call simply replaces the
    // first setup.
    void air_ball(double height) {
        ball->set_global_position(attacker->get_global_position() + engine::Vector2{10, 0});
        ball->tumble({0, 0});
        ball->height = height;
        ball->height_velocity = -1.0;
    }
    // With the default empty array nobody contests the ball. The result tells whether the duel was
    // accepted, not whether a menu is open: a duel played at once also returns true.
    bool start(const engine::Array& contenders = engine::Array()) {
        return command_mode->aerial_duel_flow->start(command_mode, attacker, ball, contenders);
    }
    // Asks the mode anew on every call, so it follows the decision that is open at that moment.
    CommandMode::SessionPtr session() const { return command_mode->get_active_decision_session(); }
    // The option of that id in the open menu, chosen as the overlay would.
    void choose(const std::string& id) {
        // The return straight after the selection matters: on_command_selected() can replace or
        // close the menu this loop is walking. A missing id is a non-fatal failure, so the test
        // goes on and its later checks run too.
        for (const engine::Variant& option : command_mode->get_active_decision_commands()) {
            if (Session::get_option_id(option) == id) {
                command_mode->on_command_selected(option);
                return;
            }
        }
        ADD_FAILURE() << "no option " << id << " on show";
    }
    bool paused() { return services.tree.is_paused(); }

    Player* attacker = nullptr;
    // Filled together with announced_defenders, so the same index in both lists belongs to the
    // same duel.
    std::vector<Player*> announced_attackers;
    std::vector<GameEvents::Players> announced_defenders;
    std::vector<std::vector<std::string>> resolved;
};

// The attacker knows header, volley and chest_control in both cases, so height alone decides the
// menu: at 12 the header drops out, at 20 the volley does, and the chest control stays in both.
TEST(AerialDuelFlow, AHumanUnderTheBallGetsAirBallWithTheActionsOfItsHeight) {
    struct Case {
        double height;
        std::vector<std::string> offered;
    };
    for (const Case& c :
         {Case{12.0, {"volley", "chest_control"}}, Case{20.0, {"header", "chest_control"}}}) {
        SCOPED_TRACE(c.height);
        AerialField field;
        field.attacker->control_scheme = ControlScheme::P1;
        field.air_ball(c.height);

        // He rose for it himself: nobody contests, and the duel is his all the same.
        ASSERT_TRUE(field.start());

        const auto session = field.session();
        ASSERT_TRUE(session);
        EXPECT_EQ(session->kind, Session::KIND_AERIAL_DUEL);
        EXPECT_EQ(session->phase, Session::PHASE_AERIAL_ATTACK);
        EXPECT_EQ(session->prompt, "Air Ball");
        EXPECT_EQ(session->actor.get(), field.attacker);
        EXPECT_EQ(session->human_side, AerialDuelFlow::HUMAN_SIDE_ATTACKER);
        // The opening menu cannot be backed out of, unlike the variant menu of the list mode
        // further down.
        EXPECT_FALSE(session->can_cancel);
        EXPECT_TRUE(session->defenders.empty());
        EXPECT_EQ(ids_of(session->command_snapshot), c.offered);
        EXPECT_TRUE(field.paused());
        EXPECT_EQ(field.announced_attackers, std::vector<Player*>{field.attacker});
    }
}

TEST(AerialDuelFlow, AHumanPressingShootUnderTheBallAsksForTheDuelHimself) {
    AerialField field;
    field.attacker->control_scheme = ControlScheme::P1;
    // An able opponent stands 20 away, yet the recorded request carries no players: pressing shoot
    // does not gather contenders.
    field.aerial_player("SPAIN", {620, 190}, {"air_intercept"});
    field.step();

    engine::Input::singleton().action_press("p1_shoot");
    field.step();
    // The input singleton is shared by the whole test process. The release comes before the
    // assertions, since a failing ASSERT leaves the test early and would keep the button held for
    // later tests.
    engine::Input::singleton().action_release("p1_shoot");

    // The field's recording mode stands in for the flow: he is the attacker, nobody contests.
    const auto& calls = field.command_mode->calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].entry, "aerial_duel");
    EXPECT_EQ(calls[0].first, field.attacker);
    EXPECT_EQ(calls[0].ball, field.ball);
    EXPECT_TRUE(calls[0].players.empty());
}

// Three of the five contenders drop out, each for one reason: same country as the attacker,
// goalkeeper role, or no command for an air ball. The two left keep the order they were passed in.
TEST(AerialDuelFlow, OnlyOpponentsWhoCanContestTheBallBecomeDefenders) {
    AerialField field;
    field.attacker->control_scheme = ControlScheme::P1;
    Player* first = field.aerial_player("SPAIN", {620, 200}, {"air_intercept"});
    Player* teammate = field.aerial_player("FRANCE", {610, 180}, {"air_intercept"});
    Player* keeper = field.spawn("SPAIN", {630, 190}, PlayerRole::GOALIE);
    // He gets a valid aerial answer so that his role is the one thing that can rule him out.
    keeper->command_ids = {"air_intercept"};
    Player* grounded = field.aerial_player("SPAIN", {615, 170}, {"tackle"});
    Player* second = field.aerial_player("SPAIN", {590, 190}, {"jump_block"});

    ASSERT_TRUE(field.start(engine::Array{first, teammate, keeper, grounded, second}));

    EXPECT_EQ(players_in(field.session()->defenders), (std::vector<Player*>{first, second}));
    ASSERT_EQ(field.announced_defenders.size(), 1u);
    EXPECT_EQ(field.announced_defenders[0], (GameEvents::Players{first, second}));
}

// Each case breaks one condition of a field that would otherwise start a duel, so a refusal points
// to that condition.
TEST(AerialDuelFlow, StartsRefuseWithoutAnnouncingADuel) {
    struct Case {
        const char* name;
        void (*arrange)(AerialField&);
    };
    const Case cases[] = {
        {"keeper attacker", [](AerialField& f) { f.attacker->role = Player::Role::GOALIE; }},
        {"ball out of reach",
         [](AerialField& f) {
             // The attacker stands at (600, 190), which leaves the ball more than 300 away from
             // him.
             f.ball->set_global_position({300, 100});
         }},
        {"ball rising", [](AerialField& f) { f.ball->height_velocity = 40.0; }},
        {"failed-decision lock",
         [](AerialField& f) { f.command_mode->apply_failed_decision_cooldown(f.attacker); }},
        {"no aerial command", [](AerialField& f) { f.attacker->command_ids = {"tackle"}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AerialField field;
        c.arrange(field);
        EXPECT_FALSE(field.start());
        EXPECT_FALSE(field.command_mode->is_active);
        EXPECT_TRUE(field.announced_attackers.empty());
    }
}

TEST(AerialDuelFlow, AHumanWhoCanAffordNothingIsRefusedFrameAfterFrameWithoutAnnouncement) {
    AerialField field;
    field.attacker->control_scheme = ControlScheme::P1;
    // He still knows his three commands, so it is the cost that refuses the start and not a lack
    // of options.
    field.attacker->spirit = 0.0;

    // The falling ball asks again every frame while the start refuses.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(field.start());
        field.step();
    }

    EXPECT_FALSE(field.command_mode->is_active);
    // A refused start must leave the tree running, or the ball would hang in the air with no menu
    // to answer.
    EXPECT_FALSE(field.paused());
    EXPECT_TRUE(field.announced_attackers.empty());
    EXPECT_TRUE(field.resolved.empty());
}

TEST(AerialDuelFlow, TheHumansChoiceResolvesAtOnceOrOpensTheAimOfAnAerialShot) {
    AerialField field;
    field.attacker->control_scheme = ControlScheme::P1;
    Player* contender = field.aerial_player("SPAIN", {620, 190}, {"air_intercept"});
    ASSERT_TRUE(field.start(engine::Array{contender}));

    // A header is a shot: he aims it first, and nothing is resolved yet.
    field.choose("header");
    EXPECT_TRUE(field.command_mode->is_shot_aim_active());
    // The session stays open in a new phase and holds the chosen command as its target command
    // until the aim is resolved.
    EXPECT_EQ(field.command_mode->get_active_decision_phase(), Session::PHASE_AERIAL_TARGET);
    EXPECT_EQ(field.session()->target_command->id, "header");
    EXPECT_TRUE(field.resolved.empty());

    // The shot goes off at the marker: the contender's CPU answer meets it.
    field.command_mode->resolve_shot_aim(true);
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_FALSE(field.paused());
    EXPECT_EQ(field.resolved, (std::vector<std::vector<std::string>>{{"header", "air_intercept"}}));

    // A chest control needs no target.
    AerialField again;
    again.attacker->control_scheme = ControlScheme::P1;
    ASSERT_TRUE(again.start());
    again.choose("chest_control");
    EXPECT_FALSE(again.command_mode->is_active);
    // Nobody contested this one, so the entry holds the attack alone.
    EXPECT_EQ(again.resolved, (std::vector<std::vector<std::string>>{{"chest_control"}}));
}

TEST(AerialDuelFlow, TheCardHandDealsAHeadersSpecialRightBehindIt) {
    AerialField field;
    field.attacker->control_scheme = ControlScheme::P1;
    field.attacker->special_move_ids = {"special_tiger_header"};
    ASSERT_TRUE(field.start());
    // The special is slotted in after its parent command rather than added at the end. It is dealt
    // here although no cross was played and he stands at (600, 190), a spot the last test treats
    // as outside the box.
    EXPECT_EQ(ids_of(field.command_mode->get_active_decision_commands()),
              (std::vector<std::string>{"header", "special_tiger_header", "chest_control"}));

    // The special is aimed like the plain header and goes off at the marker.
    field.choose("special_tiger_header");
    EXPECT_TRUE(field.command_mode->is_shot_aim_active());
    EXPECT_EQ(field.session()->target_command->id, "special_tiger_header");
    field.command_mode->resolve_shot_aim(true);
    EXPECT_EQ(field.resolved, (std::vector<std::vector<std::string>>{{"special_tiger_header"}}));
}

TEST(AerialDuelFlow, InTheListMenuAHeaderOffersItsSpecialsFirst) {
    AerialField field;
    // Set before start() so that the duel's menus are built in list mode from the beginning.
    field.services.settings->set_card_command_menu_enabled(false);
    field.attacker->control_scheme = ControlScheme::P1;
    field.attacker->special_move_ids = {"special_tiger_header"};
    ASSERT_TRUE(field.start());

    field.choose("header");

    EXPECT_EQ(field.command_mode->get_active_decision_phase(),
              Session::PHASE_AERIAL_ATTACK_VARIANT);
    // The plain header leads its own variants, so he can still play it without a special.
    EXPECT_EQ(ids_of(field.command_mode->get_active_decision_commands()),
              (std::vector<std::string>{"header", "special_tiger_header"}));
    EXPECT_TRUE(field.session()->can_cancel);

    // Backing out drops the duel: nothing is played and the ball flies on.
    field.command_mode->on_cancelled();
    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_TRUE(field.resolved.empty());
    EXPECT_EQ(field.ball->current_state_id, Ball::State::FREEFORM);
}

TEST(AerialDuelFlow, AHumanDefenderAnswersInAirContestAndIsHeardFirst) {
    AerialField field;
    // One known command leaves the CPU attacker a single possible pick, which makes the expected
    // result certain. The CPU defender below is limited in the same way.
    field.attacker->command_ids = {"chest_control"};
    Player* cpu_defender = field.aerial_player("SPAIN", {590, 190}, {"jump_block"});
    Player* human = field.aerial_player("SPAIN", {620, 190}, {"air_intercept", "jump_block"}, true);

    // The CPU defender is passed first on purpose: the resolved order below then shows that the
    // human's answer is moved ahead of his.
    ASSERT_TRUE(field.start(engine::Array{cpu_defender, human}));

    const auto session = field.session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->phase, Session::PHASE_AERIAL_DEFENSE);
    EXPECT_EQ(session->prompt, "Air Contest");
    EXPECT_EQ(session->actor.get(), human);
    EXPECT_EQ(session->attack_command->id, "chest_control");
    EXPECT_EQ(session->human_side, AerialDuelFlow::HUMAN_SIDE_DEFENDER);
    // Only what beats a chest control is offered to him.
    EXPECT_EQ(ids_of(session->command_snapshot), std::vector<std::string>{"air_intercept"});
    // The CPU defender's answer is already stored while the human is still choosing.
    ASSERT_EQ(session->cpu_choices.size(), 1u);

    field.choose("air_intercept");

    EXPECT_FALSE(field.command_mode->is_active);
    EXPECT_EQ(
        field.resolved,
        (std::vector<std::vector<std::string>>{{"chest_control", "air_intercept", "jump_block"}}));
    // Answering the menu finishes the duel that was announced at the start and does not announce
    // it again.
    EXPECT_EQ(field.announced_attackers.size(), 1u);
}

// In both rounds start() returns true while the mode is already inactive again, so callers cannot
// take true to mean that a session exists.
TEST(AerialDuelFlow, WithoutAHumanChoiceTheDuelIsPlayedWithinTheStart) {
    for (const bool human : {false, true}) {
        SCOPED_TRACE(human ? "human defender who can afford no answer" : "CPU both sides");
        AerialField field;
        field.attacker->command_ids = {"chest_control"};
        Player* defender = field.aerial_player("SPAIN", {620, 190}, {"jump_block"}, human);
        if (human) {
            // His only answer to a chest control is a special he cannot pay for: the CPU
            // answers for him with what he can play.
            defender->special_move_ids = {"special_sliding_block"};
            defender->spirit = 10.0;
        }

        ASSERT_TRUE(field.start(engine::Array{defender}));

        EXPECT_FALSE(field.command_mode->is_active);
        EXPECT_FALSE(field.paused());
        EXPECT_EQ(field.announced_attackers.size(), 1u);
        EXPECT_EQ(field.resolved,
                  (std::vector<std::vector<std::string>>{{"chest_control", "jump_block"}}));
    }
}

// The first case meets every condition and the other three change one each: position, x 600
// instead of 740; the low action list instead of the high one; or the side that played the pass.
TEST(AerialDuelFlow, HeaderSpecialsJoinOnlyForACrossToHimInsideTheBox) {
    struct Case {
        const char* name;
        engine::Vector2 at;
        std::vector<std::string> actions;
        const char* owner;
        bool expected;
    };
    const std::vector<std::string> high = Lists::AERIAL_HIGH_ATTACK_ACTIONS;
    const std::vector<std::string> low = Lists::AERIAL_LOW_ATTACK_ACTIONS;
    for (const Case& c : {Case{"inside the box", {740, 190}, high, "FRANCE", true},
                          Case{"outside the box", {600, 190}, high, "FRANCE", false},
                          Case{"a low ball", {740, 190}, low, "FRANCE", false},
                          Case{"the other side's cross", {740, 190}, high, "SPAIN", false}}) {
        SCOPED_TRACE(c.name);
        AerialField field;
        field.attacker->set_global_position(c.at);
        const auto cross = field.services.data->get_command("pass");
        // The pass goes to the spot where the attacker was just placed and names him as receiver,
        // so the receiver never differs between the cases.
        field.ball->pass_to(c.at, 0, c.owner, field.attacker, 1.0, 0.0, -1.0, cross);

        const AerialDuelFlow& flow = *field.command_mode->aerial_duel_flow;
        // Asks the rule directly without start(), so no session, menu or human choice plays a part
        // in the answer.
        EXPECT_EQ(flow.should_include_direct_aerial_attack_specials(
                      field.command_mode, field.attacker, field.ball, c.actions),
                  c.expected);
    }
}

}  // namespace
}  // namespace game
