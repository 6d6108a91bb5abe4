/*
 * Checks who steers a player and what follows from it: which control scheme is stored, when
 * possession may pass to the human, when a high ball is chested, and when a human keeper clears
 * the ball. The first fixture names the human's country, which the scheme lookup compares with the
 * player's own. The clearance fixture builds on it with command data and a listener that records
 * each announced pass route. Most tests set the ball's carrier directly and call one player
 * method; the clearance runs step a whole frame instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/resources/command_resource.h"
#include "player_field.h"

namespace game {
namespace {

using engine::Vector2;
using testing::PlayerField;
using Scheme = Player::ControlScheme;
using State = Player::State;

class PlayerControl : public ::testing::Test {
protected:
    void SetUp() override { field.services.manager->player_setup = {"FRANCE", ""}; }
    // The texture cache is a singleton that outlives the fixture, so it is emptied here to keep
    // one test's textures out of the next.
    void TearDown() override { engine::TextureCache::singleton().clear(); }

    PlayerField field;
};

// Asking for P2 must leave CPU in the field and the CPU picture over the player, so code that
// reads the scheme back never meets P2 here.
TEST_F(PlayerControl, TheSecondSchemeIsStoredAsTheCpus) {
    Player* player = field.spawn("FRANCE", {300, 190});
    auto& textures = engine::TextureCache::singleton();
    player->set_control_scheme(Scheme::P1);
    EXPECT_EQ(player->control_sprite->get_texture(), textures.get("assets/art/props/1p.png"));
    player->set_control_scheme(Scheme::P2);
    EXPECT_EQ(player->control_scheme, Scheme::CPU);
    EXPECT_EQ(player->control_sprite->get_texture(), textures.get("assets/art/props/cpu.png"));
}

// A player is the human's only if his country equals the configured one and neither is empty. With
// the ball at his feet and the scheme still the CPU's, hand-over is due exactly when that lookup
// gives something other than CPU.
TEST_F(PlayerControl, OnlyTheHumansCountryIsHandedToHim) {
    struct Case {
        std::string human_country;
        std::string player_country;
        Scheme configured;
    } cases[] = {
        {"FRANCE", "FRANCE", Scheme::P1},
        {"FRANCE", "SPAIN", Scheme::CPU},
        {"", "FRANCE", Scheme::CPU},  // a CPU-only match
        {"FRANCE", "", Scheme::CPU},
    };
    for (const auto& c : cases) {
        field.services.manager->player_setup = {c.human_country, ""};
        Player* player = field.spawn("FRANCE", {300, 190});
        // The country is changed after spawning because spawn also picks the goals from it; this
        // way the cases differ in nothing but the name compared.
        player->country = c.player_country;
        field.ball->carrier = player;
        EXPECT_EQ(player->get_configured_human_control_scheme(), c.configured)
            << c.human_country << "/" << c.player_country;
        EXPECT_EQ(player->should_transfer_possession_to_human(), c.configured != Scheme::CPU)
            << c.human_country << "/" << c.player_country;
    }
}

// Walks one keeper through the conditions in turn: no ball, a blocked hand-over, the block lifted
// once a teammate carries the ball, then a scheme that is already P1. The order matters, since
// each stage starts from the block and carrier left by the one before.
TEST_F(PlayerControl, HandOverNeedsACpuCarrierWhoseHandOverIsFree) {
    Player* keeper = field.spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    Player* mate = field.spawn("FRANCE", {300, 190});
    EXPECT_FALSE(keeper->should_transfer_possession_to_human()) << "without the ball";

    field.ball->carrier = keeper;
    mate->block_human_control_transfer_for_loose_goalie_possession();
    EXPECT_FALSE(mate->is_human_control_transfer_blocked_for_possession()) << "keepers only";
    keeper->block_human_control_transfer_for_loose_goalie_possession();
    EXPECT_FALSE(keeper->should_transfer_possession_to_human());
    // Without a field container to ask, the keeper stays the CPU's.
    EXPECT_FALSE(keeper->ensure_human_control_for_possession());

    keeper->update_possession_control_transfer_block();
    EXPECT_TRUE(keeper->is_human_control_transfer_blocked_for_possession()) << "still his ball";
    field.ball->carrier = mate;
    // The block is released by the update, not by the change of carrier itself, so the update has
    // to run after the ball moves on.
    keeper->update_possession_control_transfer_block();
    EXPECT_FALSE(keeper->is_human_control_transfer_blocked_for_possession());

    keeper->set_control_scheme(Scheme::P1);
    field.ball->carrier = keeper;
    EXPECT_FALSE(keeper->should_transfer_possession_to_human()) << "already the human's";

    // With no ball to look at, nobody can tell the possession ended.
    keeper->block_human_control_transfer_for_loose_goalie_possession();
    keeper->ball = nullptr;
    keeper->update_possession_control_transfer_block();
    EXPECT_TRUE(keeper->is_human_control_transfer_blocked_for_possession());
}

// The limit is exclusive: at a height of 10.0 the player stays in MOVING, at 10.5 he goes to
// CHEST_CONTROL.
TEST_F(PlayerControl, OnlyAHighBallIsTakenOnTheChest) {
    struct Case {
        double height;
        State state;
    } cases[] = {{10.0, State::MOVING}, {10.5, State::CHEST_CONTROL}};
    for (const auto& c : cases) {
        Player* player = field.spawn("FRANCE", {300, 190});
        field.ball->height = c.height;
        player->control_ball();
        EXPECT_EQ(player->current_state_id, c.state) << c.height;
    }
}

class GoalieClearance : public PlayerControl {
protected:
    void SetUp() override {
        PlayerControl::SetUp();
        field.use_command_data();
        // The lambda writes to the fixture's members through this. A null command is stored as an
        // empty id, so a route without a command shows up as a failed comparison and not as a
        // crash.
        field.services.events->command_pass_route_started.connect(
            [this](Ball*, const std::string& owner, Player* target,
                   const GameEvents::CommandPtr& command, Vector2, double, double) {
                ++routes;
                route_owner = owner;
                route_target = target;
                route_command = command ? command->id : "";
            });
    }

    Player* human_keeper(Vector2 at) {
        Player* keeper = field.spawn("FRANCE", at, PlayerRole::GOALIE);
        keeper->set_control_scheme(Scheme::P1);
        // Carrying comes last, so the keeper is already the human's when the ball enters its
        // CARRIED state.
        field.carry(keeper);
        return keeper;
    }

    int routes = 0;
    std::string route_owner;
    Player* route_target = nullptr;
    std::string route_command;
};

// The receiver is the eligible teammate closest to the halfway point at (425, 190). The one at
// (420, 120) is about 70 away and beats the one at (300, 190), which is 125 away. The opponent at
// (424, 190) and the second keeper at (425, 190) are nearer still, but are passed over for their
// side and role.
TEST_F(GoalieClearance, AHumanKeeperLeavingHisAreaClearsTowardsTheHalfwayLine) {
    Player* keeper = human_keeper({150, 190});
    field.spawn("FRANCE", {200, 190});  // not far enough ahead
    field.spawn("FRANCE", {300, 190});
    Player* nearest_to_target = field.spawn("FRANCE", {420, 120});
    field.spawn("SPAIN", {424, 190});
    field.spawn("FRANCE", {425, 190}, PlayerRole::GOALIE);
    field.step();

    EXPECT_EQ(routes, 1);
    EXPECT_EQ(route_owner, "FRANCE");
    EXPECT_EQ(route_target, nearest_to_target);
    EXPECT_EQ(route_command, "pass");
    EXPECT_EQ(field.ball->carrier.get(), nullptr);
    EXPECT_GT(field.ball->velocity.x, 0.0);
    // Keeper and goal centres share y = 190, so a clearance aimed along that height has no
    // vertical part.
    EXPECT_NEAR(field.ball->velocity.normalized().y, 0.0, 1e-9) << "level with the goal centres";
    EXPECT_EQ(keeper->current_state_id, State::RECOVERING);
    EXPECT_EQ(keeper->get_velocity(), Vector2());
}

// The only teammate is the one too close ahead, so the route is announced with a null target and
// the ball still leaves the keeper. Listeners to this signal must accept a null player.
TEST_F(GoalieClearance, AClearanceFliesEvenWithNobodyToReceiveIt) {
    human_keeper({150, 190});
    field.spawn("FRANCE", {200, 190});
    field.step();
    EXPECT_EQ(routes, 1);
    EXPECT_EQ(route_target, nullptr);
    EXPECT_EQ(field.ball->carrier.get(), nullptr);
}

// Every case breaks one condition of the clearance and leaves the ball with the keeper. The routes
// counter is not reset between cases, so it must stay at zero throughout.
TEST_F(GoalieClearance, TheKeeperKeepsTheBallWhereNoClearanceIsDue) {
    struct Case {
        const char* what;
        Vector2 at;
        std::function<void(Player*, PlayerField&)> arrange;
    } cases[] = {
        {"inside his area", {130, 250}, [](Player*, PlayerField&) {}},
        {"a CPU keeper",
         {150, 190},
         [](Player* k, PlayerField&) { k->control_scheme = Scheme::CPU; }},
        {"command mode",
         {150, 190},
         [](Player*, PlayerField& f) { f.command_mode->is_active = true; }},
        {"not moving",
         {150, 190},
         [](Player* k, PlayerField&) { k->switch_state(State::TACKLING); }},
        {"ball on the bottom bound",
         {150, 300},
         [](Player*, PlayerField& f) {
             f.ball->set_position({150, 326});
         }},
    };
    for (const auto& c : cases) {
        Player* keeper = human_keeper(c.at);
        c.arrange(keeper, field);
        // Called directly instead of stepping a frame, so neither the ball nor the state arranged
        // above is moved on before the check.
        keeper->process_goalie_penalty_area_clearance();
        EXPECT_EQ(field.ball->carrier.get(), keeper) << c.what;
        EXPECT_EQ(routes, 0) << c.what;
        // The field is shared by all cases; command mode left on would hold back the clearance in
        // the next one for the wrong reason.
        field.command_mode->is_active = false;
    }
}

}  // namespace
}  // namespace game
