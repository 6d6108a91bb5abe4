/*
 * Checks how ActorsContainer lays out squads, picks kick-off takers, spawns both sides and weights
 * players during play. The formation tests call it on hand-made records without a scene tree and
 * read positions keyed by squad index; a kick-off pick needs that layout built first. The field
 * tests put the container in the fixture's tree and move time on with services.step. Six steps are
 * 100 ms, so their expected states depend on how many steps have run.
 */
#include "game/scenes/screens/world/actors_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/characters/character_states/player_state.h"
#include "game/scenes/field_fixture.h"
#include "game/scenes/goal/goal.h"

namespace game {
namespace {

using engine::Vector2;
using Role = Player::Role;
using Records = ActorsContainer::Records;

// Records tie unless a case says otherwise: the default stats give a slot priority of 100 * 0.02 +
// 50 * 0.01 = 2.5. A case passes a note or other stats just where it wants an order.
std::shared_ptr<PlayerResource> record(Role role, const std::string& note = "",
                                       double power = 100.0, double technique = 50.0) {
    auto r = std::make_shared<PlayerResource>("P", "", PlayerSkinColor::LIGHT, role, 60.0, power,
                                              technique);
    r->role_note = note;
    return r;
}

// Non-fatal checks, so a miss in x still reports y and the caller's loop goes on; the label tells
// the table cases apart.
void expect_near(const Vector2& actual, const Vector2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// Offsets are relative to the formation origin at the centre spot (425, 190).
Vector2 at(double x, double y) {
    // at(-345, 0) is (80, 190). Negative x is the home half.
    return Player::FIELD_CENTER + Vector2{x, y};
}

// Each pair maps a squad index to its position. The pairs are looked up by index, so their order
// in the list does not affect the check.
struct FormationCase {
    std::string name;
    Records squad;
    std::vector<std::pair<size_t, Vector2>> expected;
};

// Within a role, slots go out by keyword tier or, without a keyword, by stats: powers of 100 and
// 120 give 2.5 and 2.9, so index 1 gets the deep slot. In the rounding case 30 * 0.01 is 0.3,
// while 10 * 0.02 + 10 * 0.01 comes out a hair above it in binary; a plain comparison would
// wrongly put index 1 first.
TEST(ActorsContainerFormation, HomeSlotsByRoleAndPriority) {
    const std::vector<FormationCase> cases = {
        {"two defenders straddle the centre line",
         {record(Role::GOALIE), record(Role::DEFENSE), record(Role::DEFENSE)},
         {{0, at(-345, 0)}, {1, at(-245, -26)}, {2, at(-245, 26)}}},
        {"two goalkeepers share one spot",
         {record(Role::GOALIE), record(Role::GOALIE)},
         {{0, at(-345, 0)}, {1, at(-345, 0)}}},
        {"a holding midfielder takes the deep slot whatever his squad order",
         {record(Role::MIDFIELD), record(Role::MIDFIELD, "后腰")},
         {{1, at(-157, -42)}, {0, at(-117, 42)}}},
        {"equal plain midfielders keep squad order",
         {record(Role::MIDFIELD), record(Role::MIDFIELD)},
         {{0, at(-157, -42)}, {1, at(-117, 42)}}},
        {"the central striker leads three forwards, then wide, then by stats",
         {record(Role::OFFENSE, "边路"), record(Role::OFFENSE, "中锋"),
          record(Role::OFFENSE, "", 200)},
         {{1, at(-23, 0)}, {0, at(-53, -82)}, {2, at(-53, 82)}}},
        {"stats order midfielders without keywords",
         {record(Role::MIDFIELD, "", 100), record(Role::MIDFIELD, "", 120)},
         {{1, at(-157, -42)}, {0, at(-117, 42)}}},
        {"priorities equal but for binary rounding keep squad order",
         {record(Role::MIDFIELD, "", 0, 30), record(Role::MIDFIELD, "", 10, 10)},
         {{0, at(-157, -42)}, {1, at(-117, 42)}}},
        // 2.5, 2.5 + 1.8e-5 and 2.5 + 3.6e-5 against a tolerance of 2.5e-5: the two best tie
        // and go by squad order, the third is clearly below the best.
        {"a chain of near ties is settled from the best down",
         {record(Role::MIDFIELD, "", 100), record(Role::MIDFIELD, "", 100.0009),
          record(Role::MIDFIELD, "", 100.0018)},
         {{1, at(-177, 0)}, {2, at(-107, -58)}, {0, at(-107, 58)}}},
        {"four defenders make a line",
         std::vector<std::shared_ptr<PlayerResource>>(4, nullptr),
         {{0, at(-245, -78)}, {1, at(-245, -26)}, {2, at(-245, 26)}, {3, at(-245, 78)}}},
        {"a missing record gets no slot and does not count",
         {nullptr, record(Role::DEFENSE)},
         {{1, at(-245, 0)}}},
    };
    ActorsContainer container;
    // Taken by value because the table is const and a squad may be filled in below. The copy has
    // its own vector but shares the record pointers.
    for (auto test : cases) {
        if (test.name == "four defenders make a line") {
            // Null records would get no slot, as the last case shows. Once filled, the four stand
            // 52 apart, centred on the origin: -78, -26, 26, 78.
            for (auto& r : test.squad) r = record(Role::DEFENSE);
        }
        const auto positions = container.build_squad_formation_positions(test.squad);
        // Catches a slot given to an index the case does not list, which the lookups below would
        // miss.
        EXPECT_EQ(positions.size(), test.expected.size()) << test.name;
        for (const auto& [index, expected] : test.expected) {
            auto found = positions.find(index);
            // Fatal because the next line dereferences the iterator; a failure here also skips the
            // remaining cases.
            ASSERT_NE(found, positions.end()) << test.name << " index " << index;
            expect_near(found->second, expected, test.name + " index " + std::to_string(index));
        }
    }
}

// A keyword found anywhere in the note gives a fixed 30 or 10, above the 2.5 that the default
// stats yield. It counts just for its own role; otherwise the stats decide.
TEST(ActorsContainerFormation, RoleSlotPriorities) {
    struct Case {
        Role role;
        std::string note;
        double expected;
    } cases[] = {
        {Role::MIDFIELD, "组织后腰, 也能推进", 30.0},  // both tiers: the higher one
        {Role::MIDFIELD, "最后一传", 10.0},
        {Role::OFFENSE, "内切射手", 10.0},
        {Role::OFFENSE, "超级中锋", 30.0},
        {Role::MIDFIELD, "中锋",
         100 * 0.02 + 50 * 0.01},  // another role's keyword counts for nothing
        {Role::GOALIE, "后腰", 100 * 0.02 + 50 * 0.01},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ActorsContainer::get_role_slot_priority(*record(c.role, c.note), c.role),
                         c.expected)
            << c.note;
    }
}

TEST(ActorsContainerFormation, LineOffsets) {
    // The arguments are the line's x, the number of spots and the gap. Spots are centred on y = 0,
    // so three with a gap of 48 lie at -48, 0 and 48.
    const auto three = ActorsContainer::build_line_offsets(-135, 3, 48);
    ASSERT_EQ(three.size(), 3u);
    expect_near(three[0], {-135, -48}, "top");
    expect_near(three[2], {-135, 48}, "bottom");
    // No spacing gives one spot, which then serves every member of the group.
    const auto flat = ActorsContainer::build_line_offsets(-35, 5, 0);
    // One spot although five were asked for, so the result must not be indexed by member without
    // checking its size.
    ASSERT_EQ(flat.size(), 1u);
    expect_near(flat[0], {-35, 0}, "flat");
}

// Takers come back as squad indices, best first. In the first case midfielders 3 and 4 tie on
// stats and keep squad order, which puts them at x offsets -157 and -117; 4 is further forward and
// follows the striker.
TEST(ActorsContainerFormation, KickoffTakers) {
    ActorsContainer container;
    struct Case {
        std::string name;
        Records squad;
        std::vector<size_t> expected;
    };
    const std::vector<Case> cases = {
        {"the forward, then the more advanced midfielder",
         {record(Role::GOALIE), record(Role::DEFENSE), record(Role::DEFENSE),
          record(Role::MIDFIELD), record(Role::MIDFIELD), record(Role::OFFENSE)},
         {5, 4}},
        {"equal scores go by the higher squad index",
         {record(Role::GOALIE), record(Role::DEFENSE), record(Role::DEFENSE)},
         {2, 1}},
        {"a goalkeeper never kicks off", {record(Role::GOALIE)}, {}},
        // Scores near 295 with a tolerance near 0.003: 1 and 2 tie (higher index first), 3 is
        // clearly below 1 though within the tolerance of 2.
        {"a chain of near ties is settled from the best down",
         {record(Role::GOALIE), record(Role::DEFENSE, "", 100, 50.012),
          record(Role::DEFENSE, "", 100, 50.006), record(Role::DEFENSE, "", 100, 50)},
         {2, 1}},
    };
    for (const auto& c : cases) {
        // Must be built from the same squad, since the takers are squad indices looked up in this
        // layout.
        const auto formation = container.build_squad_formation_positions(c.squad);
        EXPECT_EQ(container.get_kickoff_player_indices(c.squad, formation), c.expected) << c.name;
    }
    // A missing record ranks below any finite score, and needs no position for that.
    EXPECT_EQ(container.get_kickoff_candidate_score(nullptr, {}),
              -std::numeric_limits<double>::infinity());
}

// The whole field in a tree, on the fixture squads (France at home, Spain away). Each squad:
// keeper, two backs, a plain midfielder (3), a holding one (4) and a striker (5), equal stats.
class ActorsContainerField : public ::testing::Test {
protected:
    // Adding the container to the root is enough to spawn both squads; the first field test checks
    // them without a step.
    void SetUp() override { container = services.tree.get_root()->make_child<ActorsContainer>(); }

    testing::FieldServices services;
    ActorsContainer* container = nullptr;
};

TEST_F(ActorsContainerField, SpawnsBothSquadsMirroredWithTheirKickoffSpots) {
    // Fatal, because the checks below index the squads up to 5.
    ASSERT_EQ(container->squad_home.size(), 6u);
    ASSERT_EQ(container->squad_away.size(), 6u);
    EXPECT_TRUE(container->is_in_group("actors_container"));
    EXPECT_EQ(container->get_process_mode(), engine::Node::ProcessMode::PAUSABLE);
    EXPECT_EQ(container->goal_home->country, "FRANCE");
    EXPECT_EQ(container->goal_away->country, "SPAIN");
    EXPECT_EQ(container->squad_home[5]->fullname, "Home Striker");
    EXPECT_EQ(container->squad_away[0]->fullname, "Away Keeper");
    // Compares player pointers, so the very same players must come back in the same order.
    EXPECT_EQ(container->get_squad_for_country("SPAIN"), container->squad_away);
    EXPECT_EQ(container->get_opponent_squad_for_country("SPAIN"), container->squad_home);
    EXPECT_TRUE(container->get_squad_for_country("BRAZIL").empty());

    const auto& home = container->squad_home;
    const auto& away = container->squad_away;
    // Away spots mirror the home ones in x and keep y. Kick-off differs from spawn just for the
    // takers, 5 and 3; the midfielder's spot is the striker's plus (-12, 34), which makes at(-22,
    // 34).
    struct Spot {
        const Player* player;
        Vector2 spawn;
        Vector2 kickoff;
    } spots[] = {
        {home[0], at(-345, 0), at(-345, 0)},
        {home[1], at(-245, -26), at(-245, -26)},
        {home[3], at(-117, 42), at(-10, 0) + Vector2{-12, 34}},
        {home[4], at(-157, -42), at(-157, -42)},
        {home[5], at(-35, 0), at(-10, 0)},
        {away[0], at(345, 0), at(345, 0)},
        {away[2], at(245, 26), at(245, 26)},
        {away[3], at(117, 42), at(10, 0) + Vector2{12, 34}},
        {away[4], at(157, -42), at(157, -42)},
        {away[5], at(35, 0), at(10, 0)},
    };
    for (const auto& s : spots) {
        expect_near(s.player->spawn_position, s.spawn, s.player->fullname + " spawn");
        expect_near(s.player->formation_position, s.spawn, s.player->fullname + " formation");
        expect_near(s.player->kickoff_position, s.kickoff, s.player->fullname + " kick-off");
    }
}

TEST_F(ActorsContainerField, HomeTakersWalkToTheirSpotsAndTheFieldThenReportsReady) {
    Player* striker = container->squad_home[5];
    Player* away_striker = container->squad_away[5];
    // The striker still has 25 to walk, from at(-35, 0) to at(-10, 0), so the field cannot be
    // ready after one step.
    services.step();
    EXPECT_EQ(striker->current_state_id, Player::State::RESETING);
    EXPECT_FALSE(container->is_ready_for_kickoff_reset());
    const double start_distance = striker->get_position().distance_to(striker->kickoff_position);
    services.step(10);
    EXPECT_LT(striker->get_position().distance_to(striker->kickoff_position), start_distance);
    // He has a kick-off spot of his own at at(10, 0), yet does not walk to it here.
    expect_near(away_striker->get_position(), away_striker->spawn_position,
                "away side waits on its spawn");

    // Three more seconds let the walk finish; players must then stand exactly on their spots and
    // face the goal.
    services.step(180);
    EXPECT_TRUE(container->is_ready_for_kickoff_reset());
    for (const Player* p : container->squad_home) {
        expect_near(p->get_position(), p->kickoff_position, p->fullname + " on his kick-off spot");
        EXPECT_TRUE(p->is_facing_target_goal()) << p->fullname;
    }
}

// The weights fit (1 - rank / 10)^10: 1, then about 0.349, 0.107 and 0.028. The plain midfielder's
// home spot is nearer the ball than the holding one's, but as a human he takes no rank; otherwise
// the holding one would drop to 0.8^10.
TEST_F(ActorsContainerField, OnDutyWeightsRankByHomeSpotAndSkipHumansAndKeepers) {
    const auto& home = container->squad_home;
    // 0.42 matches none of the rank weights, so a refresh that touched the human would show.
    home[3]->set_control_scheme(Player::ControlScheme::P1);
    home[3]->weight_on_duty_steering = 0.42;

    services.step(6);  // 100 ms: too early for the first refresh
    EXPECT_EQ(home[5]->weight_on_duty_steering, 0.0);

    services.step(7);
    // The holding midfielder standing on the ball still ranks by his home spot.
    home[4]->set_position(Player::FIELD_CENTER + Vector2{1, 0});
    // The first refresh comes after step 6 and, as the pause test shows, by step 14. With any such
    // period one falls in steps 14 to 26, after the move.
    services.step(13);
    EXPECT_DOUBLE_EQ(home[5]->weight_on_duty_steering, 1.0);
    EXPECT_NEAR(home[4]->weight_on_duty_steering, std::pow(0.9, 10), 1e-12);
    std::vector<double> backs = {home[1]->weight_on_duty_steering,
                                 home[2]->weight_on_duty_steering};
    // The backs' home spots are equally far from the ball, 26 either side of the centre line, so
    // the test leaves open which of them ranks first.
    std::sort(backs.begin(), backs.end());
    EXPECT_NEAR(backs[0], std::pow(0.7, 10), 1e-12);
    EXPECT_NEAR(backs[1], std::pow(0.8, 10), 1e-12);
    EXPECT_EQ(home[3]->weight_on_duty_steering, 0.42);
    EXPECT_EQ(home[0]->weight_on_duty_steering, 0.0);
}

// Nor does the paused time count toward the refresh: the weights follow play.
TEST_F(ActorsContainerField, NothingRefreshesWhileTheTreeIsPaused) {
    services.tree.set_paused(true);
    // 500 ms, far longer than a refresh needs in play. If it counted, the 6 steps after unpausing
    // would already set a weight.
    services.step(30);
    EXPECT_EQ(container->squad_home[5]->weight_on_duty_steering, 0.0);
    services.tree.set_paused(false);
    services.step(6);  // 100 ms of play
    EXPECT_EQ(container->squad_home[5]->weight_on_duty_steering, 0.0);
    services.step(8);
    EXPECT_DOUBLE_EQ(container->squad_home[5]->weight_on_duty_steering, 1.0);
}

}  // namespace
}  // namespace game
