// Who may defend in an encounter, which commands each side is offered there, the CPU's picks of
// blocks and duel answers, the defender whose choice won, and the ball window of a shot block.
#include "game/systems/command/encounter_command_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/player_field.h"
#include "game/utils/data_loader.h"

namespace game {
namespace {

using engine::Array;
using engine::Dictionary;
using engine::Variant;
using engine::Vector2;
using testing::PlayerField;
using L = EncounterCommandLists;

// A null entry is written as "none" instead of being skipped, so a hole in a list shows up in the
// comparison at its own position.
std::vector<std::string> ids_of(const L::CommandList& commands) {
    std::vector<std::string> ids;
    for (const auto& command : commands) ids.push_back(command ? command->id : "none");
    return ids;
}

std::string id_of(const L::CommandPtr& command) {
    return command ? command->id : "none";
}

std::vector<Player*> players_in(const Array& players) {
    std::vector<Player*> kept;
    for (const Variant& value : players) kept.push_back(value.as_object<Player>());
    return kept;
}

// "player:command" for each choice, in order.
std::vector<std::string> describe(const Array& choices) {
    // A missing player or command is written as "?", so a malformed choice fails by comparison and
    // not by a null dereference.
    std::vector<std::string> out;
    for (const Variant& value : choices) {
        const Dictionary choice = value.as_dictionary();
        const Player* player = choice.get("player").as_object<Player>();
        const auto command = choice.get("command").as_resource<CommandResource>();
        out.push_back((player ? player->fullname : "?") + ":" + (command ? command->id : "?"));
    }
    return out;
}

// FRANCE attacks to the right; SPAIN defends. Every player's strength at a command is its power
// plus the fixed part of the action's score: all stats are zero.
class EncounterCommandListsTest : public ::testing::Test {
protected:
    EncounterCommandListsTest() {
        // command() goes through DataLoader::instance(), so the loader for the test data is made
        // in the constructor, before a test body can ask for an id.
        field.services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) +
                                                               "/encounter_commands");
    }

    Player* spawn(const std::string& country, const std::string& name, Vector2 at,
                  PlayerRole role = PlayerRole::MIDFIELD) {
        Player* player = field.spawn(country, at, role);
        player->fullname = name;
        // Each player starts with the same three plain commands, no specials and 100 guts, which
        // are held in spirit. A test then changes just what it is about, and any difference in a
        // list can be traced to that change.
        player->command_ids = {"tackle", "intercept", "air_intercept"};
        player->special_move_ids = {};
        player->shot = player->head = player->power = player->technique = 0.0;
        player->defense = player->speed = 0.0;
        player->spirit = player->max_spirit = 100.0;
        return player;
    }

    static L::CommandPtr command(const std::string& id) {
        return DataLoader::instance()->get_command(id);
    }

    PlayerField field;
};

// Defenders ---------------------------------------------------------------------------------

TEST_F(EncounterCommandListsTest, ContactDefendersAreTheFirstThreeEligibleOpponents) {
    Player* attacker = spawn("FRANCE", "attacker", {600, 190});
    Player* teammate = spawn("FRANCE", "teammate", {610, 190});
    Player* sent_off = spawn("SPAIN", "sent_off", {610, 200});
    Player* locked = spawn("SPAIN", "locked", {610, 210});
    Player* shielded = spawn("SPAIN", "shielded", {610, 220});
    Player* keeper = spawn("SPAIN", "keeper", {620, 190}, PlayerRole::GOALIE);
    Player* first = spawn("SPAIN", "first", {620, 200});
    Player* second = spawn("SPAIN", "second", {620, 210});
    Player* fourth = spawn("SPAIN", "fourth", {620, 220});
    field.step();
    sent_off->is_sent_off = true;
    locked->apply_failed_decision_cooldown(2000, 1000);
    shielded->duel_immunity_until = PlayerField::now() + 1000;

    // Six entries are passed over: the empty value, the attacker himself, his team-mate, and the
    // players who are sent off, locked and immune. The next three fill the list, so fourth is left
    // out although he is eligible; the order given decides, not the distance to the attacker.
    const Array given{Variant(), attacker, teammate, sent_off, locked,
                      shielded,  keeper,   first,    second,   fourth};
    EXPECT_EQ(players_in(L::get_valid_defenders(attacker, given)),
              (std::vector<Player*>{keeper, first, second}))
        << "skipped players use no place; a keeper may defend; three at most";
}

TEST_F(EncounterCommandListsTest, AerialDefendersNeedAnAirDefenceAndNoGloves) {
    Player* attacker = spawn("FRANCE", "attacker", {600, 190});
    Player* keeper = spawn("SPAIN", "keeper", {610, 190}, PlayerRole::GOALIE);
    Player* shielded = spawn("SPAIN", "shielded", {610, 200});
    Player* grounded = spawn("SPAIN", "grounded", {610, 210});
    Player* locked = spawn("SPAIN", "locked", {610, 220});
    field.step();
    field.ball->height = 20.0;
    field.ball->height_velocity = 0.0;
    // The keeper has an air command, so it is his role that bars him from the air duel and not a
    // lack of means.
    keeper->command_ids.push_back("air_intercept");
    shielded->duel_immunity_until = PlayerField::now() + 1000;
    // With a tackle alone he has no answer in the air, while on the ground he remains a full
    // defender, as the second check shows.
    grounded->command_ids = {"tackle"};
    locked->apply_failed_decision_cooldown(2000, 1000);

    const Array contenders{attacker, keeper, shielded, grounded, locked};
    EXPECT_EQ(players_in(L::get_valid_aerial_defenders(attacker, contenders)),
              (std::vector<Player*>{shielded}))
        << "duel immunity does not keep a defender off an air ball";
    // The same five contenders under the contact rule give nearly the opposite answer: keeper and
    // grounded come in, shielded drops out because immunity counts here, and locked is barred by
    // both rules. The two filters must therefore not be merged into one.
    EXPECT_EQ(players_in(L::get_valid_defenders(attacker, contenders)),
              (std::vector<Player*>{keeper, grounded}));
}

TEST(EncounterAerialActions, BallHeightPicksVolleyOrHeader) {
    PlayerField field;
    struct Case {
        const Ball* ball;
        double height;
        L::Actions expected;
    } cases[] = {{field.ball, 18.0, {"volley", "chest_control"}},
                 {field.ball, 18.1, {"header", "chest_control"}},
                 {nullptr, 0.0, {"header", "chest_control"}}};
    for (const Case& c : cases) {
        // The height is set in the null case too, where 0.0 would mean a volley if the field's
        // ball were read. The header expected there comes from the missing ball alone. For a real
        // ball the limit of 18 still belongs to the volley.
        field.ball->height = c.height;
        EXPECT_EQ(L::get_aerial_attack_actions_for_ball(c.ball), c.expected) << c.height;
    }
}

// Command lists -----------------------------------------------------------------------------

TEST_F(EncounterCommandListsTest, CounterListFallsBackFromBeatersToActionsToTheDataStore) {
    Player* defender = spawn("SPAIN", "defender", {620, 190});
    // The lambda holds the defender's pointer and reads his commands at the time of each call, so
    // the tests below can change command_ids between calls and ask again.
    const auto human_contact = [&](const std::string& attack) {
        return ids_of(L::get_context_counter_commands(defender, command(attack).get(), "defense",
                                                      L::DEFENSE_ACTIONS, false, true));
    };
    // One set of commands is put to three attacks. Sweep beats the dribble and lane_read the pass,
    // and a beater, where there is one, hides the rest. Against a shot no command wins, so those
    // whose action is a ground defence are offered: sweep and intercept stay, and lane_read drops
    // out.
    defender->command_ids = {"sweep", "lane_read", "intercept"};
    EXPECT_EQ(human_contact("dribble"), (std::vector<std::string>{"sweep"}));
    EXPECT_EQ(human_contact("pass"), (std::vector<std::string>{"lane_read"}));
    EXPECT_EQ(human_contact("shoot"), (std::vector<std::string>{"sweep", "intercept"}))
        << "nothing beats a shot: his tackles and intercepts";

    // The last fallback starts here: with no commands of his own, neither beaters nor matching
    // actions can be found, and tackle and intercept come from the data store. The same empty
    // defender gets nothing when the aerial actions are asked for.
    defender->command_ids = {};
    EXPECT_EQ(human_contact("shoot"), (std::vector<std::string>{"tackle", "intercept"}))
        << "a defender without commands of his own still gets the plain ones";
    EXPECT_TRUE(L::get_context_counter_commands(defender, command("shoot").get(), "aerial_defense",
                                                L::AERIAL_DEFENSE_ACTIONS, true, true)
                    .empty())
        << "only the ground defence borrows from the data store";
    EXPECT_TRUE(L::get_context_counter_commands(nullptr, command("shoot").get(), "defense",
                                                L::DEFENSE_ACTIONS)
                    .empty());
}

TEST_F(EncounterCommandListsTest, ContactAttackListOpensTheShotInTheAttackingHalf) {
    Player* carrier = spawn("FRANCE", "carrier", {600, 190});
    field.carry(carrier);
    // He owns the dribble alone, yet pass and shoot are offered as well. His dribble must not
    // appear a second time beside the plain one.
    carrier->command_ids = {"dribble"};
    EXPECT_EQ(ids_of(L::get_contact_attack_commands(carrier)),
              (std::vector<std::string>{"pass", "dribble", "shoot"}))
        << "the plain commands, owned or not, each once";
    // France attacks towards large x, so moving the carrier from 600 to 300 puts him in his own
    // half. The shot disappears and the rest of the list keeps its order.
    carrier->set_global_position({300, 190});
    EXPECT_EQ(ids_of(L::get_contact_attack_commands(carrier)),
              (std::vector<std::string>{"pass", "dribble"}));
}

TEST_F(EncounterCommandListsTest, RouteCutOffersInterceptsAndShowsDearSpecialsOnlyWhenAsked) {
    Player* defender = spawn("SPAIN", "defender", {620, 190});
    defender->command_ids = {"tackle", "intercept", "lane_read"};
    defender->special_move_ids = {"ghost_cut"};
    // Ghost_cut costs more than 10 guts, so it is left out by default and listed when the last
    // argument asks for commands he cannot pay for. Tackle and lane_read appear in neither list.
    defender->spirit = 10.0;
    EXPECT_EQ(ids_of(L::get_route_cut_commands(defender, command("pass").get())),
              (std::vector<std::string>{"intercept"}));
    EXPECT_EQ(ids_of(L::get_route_cut_commands(defender, command("pass").get(), true)),
              (std::vector<std::string>{"intercept", "ghost_cut"}));
    defender->spirit = 100.0;
    // The list does not need an attack: with a null one and full guts, the intercept and the
    // special are still offered.
    EXPECT_EQ(ids_of(L::get_route_cut_commands(defender, nullptr)),
              (std::vector<std::string>{"intercept", "ghost_cut"}));

    // Relevance is judged for one command at a time and is wider than the list above. Lane_read is
    // not offered there but counts here because it beats the pass. Without an attack there is
    // nothing to beat, so the same command is no longer relevant; a null command is not relevant
    // either.
    EXPECT_TRUE(L::is_route_cut_command_relevant(command("lane_read").get(), command("pass").get()))
        << "beating the pass counts as cutting it";
    EXPECT_FALSE(L::is_route_cut_command_relevant(command("lane_read").get(), nullptr));
    EXPECT_FALSE(L::is_route_cut_command_relevant(nullptr, command("pass").get()));
}

TEST_F(EncounterCommandListsTest, ShotBlockAndWallListsDifferInWhatTheyOffer) {
    Player* blocker = spawn("SPAIN", "blocker", {620, 190});
    // Sky_wall is entered twice on purpose to show how the lists treat a repeated id: the shot
    // block list keeps both, the wall list keeps the first. Wall_brace belongs to the wall alone.
    blocker->special_move_ids = {"sky_wall", "wall_brace", "stretch_block", "sky_wall"};
    struct Case {
        const char* what;
        double guts;
        bool include_unavailable;
        std::vector<std::string> shot_block;
        std::vector<std::string> wall;
    } cases[] = {
        {"full guts",
         100.0,
         false,
         {"jump_block", "sky_wall", "stretch_block", "sky_wall"},
         {"jump_block", "sky_wall", "wall_brace", "stretch_block"}},
        {"guts below every cost", 10.0, false, {}, {"wall_brace"}},
        {"guts below every cost, shown anyway",
         10.0,
         true,
         {"sky_wall", "stretch_block", "sky_wall"},
         {"jump_block", "sky_wall", "wall_brace", "stretch_block"}},
    };
    for (const Case& c : cases) {
        blocker->spirit = c.guts;
        // With 10 guts jump_block is out of reach as well, so the shot block list is empty. Asking
        // for unavailable commands brings back the specials but not jump_block, whereas the wall
        // list below shows jump_block again in that case.
        EXPECT_EQ(ids_of(L::get_shot_block_commands(blocker, c.include_unavailable)), c.shot_block)
            << c.what;
        EXPECT_EQ(ids_of(L::get_free_kick_wall_commands(blocker, c.include_unavailable)), c.wall)
            << c.what;
    }
}

TEST_F(EncounterCommandListsTest, CpuBlockPickWeighsCostAndSpecialBonus) {
    // jump_block: 7 + 10 power - 0.2 x 20 = 13; sky_wall: 7 - 4 + 10 = 13 in a shot block (the
    // earlier wins the tie), + 12 = 15 in a wall.
    Player* blocker = spawn("SPAIN", "blocker", {620, 190});
    blocker->special_move_ids = {"sky_wall"};
    // Both commands score 13 here, so the result hangs on list order: jump_block comes first and
    // an equal score does not displace it. Reordering the list, or letting a later equal score
    // win, would turn the pick to sky_wall.
    EXPECT_EQ(id_of(L::get_shot_block_command(blocker)), "jump_block");
    EXPECT_EQ(id_of(L::get_free_kick_wall_command(blocker)), "sky_wall");
    blocker->special_move_ids = {"sky_wall", "wall_brace"};
    // Without guts neither jump_block nor sky_wall can be paid for. The shot block then has no
    // candidate, while the wall still has wall_brace, which can be played at 0 guts.
    blocker->spirit = 0.0;
    EXPECT_EQ(id_of(L::get_shot_block_command(blocker)), "none");
    EXPECT_EQ(id_of(L::get_free_kick_wall_command(blocker)), "wall_brace")
        << "the CPU's wall plays only what he can pay for";
    blocker->special_move_ids = {};
    EXPECT_EQ(id_of(L::get_free_kick_wall_command(blocker)), "none");
    EXPECT_EQ(id_of(L::get_shot_block_command(nullptr)), "none");
}

// Choices -----------------------------------------------------------------------------------

TEST_F(EncounterCommandListsTest, DefenderChoicesKeepOrderAndDropThoseWithoutAnAnswer) {
    Player* attacker = spawn("FRANCE", "attacker", {600, 190});
    Player* human = spawn("SPAIN", "human", {610, 190});
    Player* cpu = spawn("SPAIN", "cpu", {610, 200});
    Player* empty = spawn("SPAIN", "empty", {610, 210});
    Player* sweeper = spawn("SPAIN", "sweeper", {610, 220});
    field.step();
    human->control_scheme = ControlScheme::P1;
    // An empty command list removes this defender from the choices altogether, although in the
    // fallback test the counter list lent a defender without commands the plain ones against a
    // shot.
    empty->command_ids = {};
    sweeper->command_ids = {"sweep", "tackle"};
    CommandMode* mode = field.command_mode;
    const Array defenders{human, cpu, empty, sweeper};
    const L::CommandPtr dribble = command("dribble");

    EXPECT_EQ(describe(L::get_defender_choices(mode, attacker, dribble, defenders)),
              (std::vector<std::string>{"human:tackle", "cpu:tackle", "sweeper:sweep"}));
    // Four defenders shrink to one: human is skipped for his control scheme, cpu because he is
    // passed as the excluded player, and empty for want of an answer. The sweeper answers the
    // dribble with sweep, though he also owns a tackle.
    EXPECT_EQ(describe(L::get_cpu_defender_choices(mode, attacker, dribble, defenders, cpu)),
              (std::vector<std::string>{"sweeper:sweep"}))
        << "the human and the excluded defender choose elsewhere";
    EXPECT_TRUE(L::get_defender_choices(mode, attacker, nullptr, defenders).empty());
}

TEST_F(EncounterCommandListsTest, BlockerChoicesIgnoreSendingOffAndSplitByController) {
    Player* human = spawn("SPAIN", "human", {610, 190});
    Player* cpu = spawn("SPAIN", "cpu", {610, 200});
    Player* tired = spawn("SPAIN", "tired", {610, 210});
    Player* sent_off = spawn("SPAIN", "sent_off", {610, 220});
    human->control_scheme = ControlScheme::P1;
    // No guts means no jump_block, so tired vanishes from the lists below for lack of a command.
    tired->spirit = 0.0;
    // A blocker is taken as he stands in the shot's path; nothing else is asked of him.
    sent_off->is_sent_off = true;
    const Array blockers{human, cpu, tired, sent_off, Variant()};

    // From five entries one choice is left: the human is under a player's control, cpu is the
    // excluded one, tired cannot pay and the last value is empty. The wall choices after it take
    // the human too, as they are not limited to the CPU.
    EXPECT_EQ(describe(L::get_cpu_shot_block_choices(blockers, cpu)),
              (std::vector<std::string>{"sent_off:jump_block"}));
    EXPECT_EQ(
        describe(L::get_free_kick_wall_choices(blockers)),
        (std::vector<std::string>{"human:jump_block", "cpu:jump_block", "sent_off:jump_block"}));
    EXPECT_EQ(describe(L::get_cpu_free_kick_wall_choices(blockers, sent_off)),
              (std::vector<std::string>{"cpu:jump_block"}));
    EXPECT_TRUE(L::has_human_defender(blockers));
    EXPECT_EQ(L::get_first_human_defender(blockers), human);
    EXPECT_FALSE(L::has_human_defender(Array{cpu, tired}));
    EXPECT_EQ(L::get_first_human_defender(Array{}), nullptr);
}

TEST_F(EncounterCommandListsTest, WinningDefenderIsFoundByNameAndCommandThenByIndex) {
    Player* left = spawn("SPAIN", "left", {610, 190});
    Player* right = spawn("SPAIN", "right", {610, 200});
    // The slots are an empty choice at 0, left's tackle at 1, right's tackle at 2 and right's
    // intercept at 3. Right appears twice, so his name alone would stop at 2; the command id is
    // needed to reach 3.
    const Array choices{Dictionary{}, L::make_choice(left, command("tackle")),
                        L::make_choice(right, command("tackle")),
                        L::make_choice(right, command("intercept"))};
    struct Case {
        const char* what;
        Dictionary result;
        size_t expected;
    } cases[] = {
        {"name and command",
         {{"defense_winner_name", "right"}, {"defense_winner_command_id", "intercept"}},
         3},
        {"no match: the index",
         {{"defense_winner_name", "nobody"}, {"defense_winner_index", 2}},
         2},
        {"index alone", {{"defense_winner_index", 1}}, 1},
        {"index past the end: the first", {{"defense_winner_index", 4}}, 0},
        {"nothing named", {}, 0},
    };
    for (const Case& c : cases) {
        // A name that matches nobody gives way to the index. With four choices the valid indexes
        // are 0 to 3, so an index of 4 falls back to slot 0, as does a result that names nothing.
        EXPECT_EQ(L::get_defense_winner_choice(c.result, choices),
                  choices[c.expected].as_dictionary())
            << c.what;
    }
    // With no choices there is no first one to fall back to, and the answer is an empty dictionary
    // even for index 0.
    EXPECT_TRUE(L::get_defense_winner_choice({{"defense_winner_index", 0}}, Array{}).empty());
}

// Ball window -------------------------------------------------------------------------------

TEST(EncounterBallWindow, SpansEightBehindToThirtyTwoAheadAndEighteenAcross) {
    PlayerField field;
    Player* blocker = field.spawn("SPAIN", {0, 0});
    field.ball->set_position({400, 190});
    field.ball->velocity = {120, 0};
    struct Case {
        Vector2 offset;
        bool inside;
    } cases[] = {{{-8, 18}, true},   {{32, -18}, true},  {{0, 0}, true},
                 {{-8.1, 0}, false}, {{32.1, 0}, false}, {{10, 18.1}, false}};
    for (const Case& c : cases) {
        // The ball moves towards large x, so the x offset is the distance ahead and the y offset
        // the distance across. The limits themselves are inside: -8 and 32 along and 18 to either
        // side pass, while a tenth more fails.
        blocker->set_global_position(field.ball->get_global_position() + c.offset);
        EXPECT_EQ(L::is_shot_blocker_in_current_ball_window(blocker, field.ball), c.inside)
            << c.offset.x << ", " << c.offset.y;
    }
    // The blocker stands on the ball, a spot that was inside while it moved. A zero velocity has
    // no direction from which ahead and across could be measured.
    blocker->set_global_position({400, 190});
    field.ball->velocity = {};
    EXPECT_FALSE(L::is_shot_blocker_in_current_ball_window(blocker, field.ball))
        << "a ball at rest has no window";
    EXPECT_FALSE(L::is_shot_blocker_in_current_ball_window(nullptr, field.ball));
}

TEST(EncounterImpactPosition, IsTheBallThePlayerPlays) {
    PlayerField field;
    Player* player = field.spawn("SPAIN", {300, 100});
    field.ball->set_position({320, 110});
    EXPECT_EQ(L::get_command_impact_position(player), Vector2(320, 110));
    // Without a ball the player's own position stands in for it, and without a player the origin
    // does, so a caller gets a usable point in each case.
    player->ball = nullptr;
    EXPECT_EQ(L::get_command_impact_position(player), Vector2(300, 100));
    EXPECT_EQ(L::get_command_impact_position(nullptr), Vector2(0, 0));
}

}  // namespace
}  // namespace game
