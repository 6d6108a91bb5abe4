/*
 * Drives one player through his states in a small tree and checks how states replace one another,
 * how long the timed ones last and what ends them. A switch changes the player's state id at once,
 * but the new state node is attached and the old one freed during the next step, so the tests step
 * the tree between a switch and any check of nodes, animations or time. The signals team_reset and
 * kickoff_started reach the state through the shared event bus. The last two tests need no tree:
 * they cover the factory and the data object handed to a state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "game/resources/player_resource.h"
#include "game/scenes/characters/character_states/player_state.h"
#include "game/scenes/characters/character_states/player_state_factory.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/field_fixture.h"
#include "game/scenes/goal/goal.h"

namespace game {
namespace {

using engine::Vector2;
using State = Player::State;

class PlayerStateMachine : public ::testing::Test {
protected:
    // The goals come first because the player is initialized with both of them. He gets no ball,
    // so these tests stay with states that can run without one.
    void SetUp() override {
        engine::Node* root = services.tree.get_root();
        own_goal = root->make_child<Goal>(Goal::Side::HOME);
        own_goal->set_position({44, 190});
        target_goal = root->make_child<Goal>(Goal::Side::AWAY);
        target_goal->set_position({806, 190});
        PlayerResource data("Tester", "", PlayerSkinColor::MEDIUM, PlayerRole::MIDFIELD, 60.0);
        auto body = std::make_unique<Player>();
        body->initialize({300, 190}, {400, 190}, nullptr, own_goal, target_goal, data, "FRANCE");
        player = root->add_child(std::move(body));
        services.step();  // the reset state from entering the tree is attached now
    }

    // Looks at the real children instead of `current_state`, so a state that was replaced but
    // stayed in the tree would show up as a second entry.
    std::vector<PlayerState*> state_children() const {
        std::vector<PlayerState*> states;
        for (engine::Node* child : player->get_children()) {
            if (auto* state = dynamic_cast<PlayerState*>(child)) states.push_back(state);
        }
        return states;
    }

    testing::FieldServices services;
    // These pointers own nothing: the nodes belong to the tree inside `services`, which lives as
    // long as the fixture.
    Goal* own_goal = nullptr;
    Goal* target_goal = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerStateMachine, LastSwitchOfAFrameWinsAndTheOthersNeverRun) {
    // An ObjectRef turns false when its object is freed, which lets the test watch the old node go
    // without touching freed memory.
    engine::ObjectRef<PlayerState> reset_state = player->current_state;
    ASSERT_TRUE(reset_state);
    EXPECT_EQ(reset_state->get_name(), "PlayerStateMachine: 14");

    player->switch_state(State::HURT);
    engine::ObjectRef<PlayerState> hurt_state = player->current_state;
    player->switch_state(State::CHEST_CONTROL);
    EXPECT_EQ(player->current_state_id, State::CHEST_CONTROL);
    services.step();

    EXPECT_FALSE(reset_state) << "the old state node is freed";
    EXPECT_FALSE(hurt_state) << "a state replaced in its own frame is dropped";
    const auto states = state_children();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], player->current_state.get());
    EXPECT_EQ(states[0]->get_name(), "PlayerStateMachine: 9");
    EXPECT_EQ(player->animation_player->get_current_animation(), "chest_control");
}

TEST_F(PlayerStateMachine, AReplacedStateCannotSwitchThePlayer) {
    // A plain pointer is enough here: no step runs before its last use, so the replaced state has
    // not been freed yet.
    PlayerState* old_state = player->current_state.get();
    player->switch_state(State::DIVING);
    old_state->transition_state(State::MOVING);
    EXPECT_EQ(player->current_state_id, State::DIVING);

    // The current one can.
    player->current_state->transition_state(State::RECOVERING);
    EXPECT_EQ(player->current_state_id, State::RECOVERING);
}

TEST_F(PlayerStateMachine, TeamResetHandledFirstByTheFieldWinsOverTheCelebration) {
    // The field listens to team_reset before any state does and sends the player home.
    const Vector2 field_spot{420, 200};
    // Connected before the celebration exists, so this handler runs first on team_reset. The
    // celebration's own handler follows with the player already in RESETING, and it must not
    // replace that state.
    services.events->team_reset.connect([this, field_spot] {
        player->switch_state(State::RESETING,
                             PlayerStateData::build().set_reset_position(field_spot));
    });
    player->switch_state(State::CELEBRATING);
    // Attaches the celebration, so that it is listening when the reset is emitted.
    services.step();
    services.events->team_reset.emit();
    EXPECT_EQ(player->current_state_id, State::RESETING);
    EXPECT_EQ(player->current_state->state_data.reset_position, field_spot);
    // The celebration still put him on his spawn spot.
    EXPECT_EQ(player->get_position(), player->spawn_position);
}

TEST_F(PlayerStateMachine, TimedStatesHandOver) {
    struct Case {
        State from;
        PlayerStateData data;
        int frames_before;  // still in `from` after these frames
        State to;
    };
    // At 60 frames a second 500 ms are 30 frames and 1000 ms are 60, so each `frames_before` stops
    // one frame short of the end.
    const std::vector<Case> cases = {
        {State::RECOVERING, PlayerStateData::build(), 29, State::MOVING},  // 500 ms default
        {State::RECOVERING, PlayerStateData::build().set_recovery_duration_ms(1000), 59,
         State::MOVING},
        {State::CHEST_CONTROL, PlayerStateData::build(), 29, State::MOVING},
        {State::HURT, PlayerStateData::build(), 59, State::RECOVERING},
        {State::DIVING, PlayerStateData::build(), 29, State::RECOVERING},
    };
    for (const auto& c : cases) {
        player->switch_state(c.from, c.data);
        // The extra frame is the one in which the new state is attached. The two frames after the
        // check carry the time across the limit even if rounding shifts it by one.
        services.step(1 + c.frames_before);
        EXPECT_EQ(player->current_state_id, c.from) << int(c.from);
        services.step(2);
        EXPECT_EQ(player->current_state_id, c.to) << int(c.from);
    }
}

TEST_F(PlayerStateMachine, ResetWalkArrivesOnTheSpotAndTheKickoffReleasesHim) {
    // The home side walks to its kick-off spot, 100 units ahead.
    EXPECT_EQ(player->current_state->state_data.reset_position, Vector2(400, 190));
    EXPECT_FALSE(player->is_ready_for_kickoff());
    // 100 frames are about 1.67 s, so he has to cover the 100 units at some 60 units a second.
    services.step(100);
    EXPECT_EQ(player->get_position(), Vector2(400, 190)) << "put on the spot, not beside it";
    EXPECT_TRUE(player->is_ready_for_kickoff());
    EXPECT_EQ(player->get_velocity(), Vector2());

    // 1.2 units away counts as there at once.
    player->set_position({401.2, 190});
    player->switch_state(State::RESETING, PlayerStateData::build().set_reset_position({400, 190}));
    services.step(2);
    EXPECT_TRUE(player->is_ready_for_kickoff());

    // The state leaves inside the signal's handler, so the new id can be checked without another
    // step.
    services.events->kickoff_started.emit();
    EXPECT_EQ(player->current_state_id, State::MOVING);
}

TEST_F(PlayerStateMachine, AnInactivePlayerIsAlwaysReadyAndCarriesNothing) {
    player->set_active_for_play(false);
    EXPECT_TRUE(player->is_ready_for_kickoff());
    // Taken out of the reset state first, so that the refusal to carry comes from his being
    // inactive and not from the state he is in.
    player->switch_state(State::MOVING);
    services.step();
    EXPECT_FALSE(player->can_carry_ball());
}

TEST(PlayerStateFactory, MakesEveryStateAndStopsOnAnUnknownId) {
    PlayerStateFactory factory;
    // Relies on the ids running from 0 without gaps up to STATE_COUNT, so a state added to the
    // enum fails here until the factory can make it.
    for (int id = 0; id < Player::STATE_COUNT; ++id) {
        EXPECT_TRUE(factory.get_fresh_state(static_cast<State>(id))) << id;
    }
    EXPECT_DEATH(factory.get_fresh_state(static_cast<State>(Player::STATE_COUNT)),
                 "state doesn't exist!");
}

TEST(PlayerStateData, PassTargetAndPointExcludeEachOther) {
    Player receiver;
    // The setter called last wins and undoes the other one, so a pass never has two destinations.
    auto to_point =
        PlayerStateData::build().set_pass_target(&receiver).set_pass_target_position({10, 20});
    EXPECT_FALSE(to_point.pass_target);
    EXPECT_TRUE(to_point.uses_pass_target_position);

    auto to_player =
        PlayerStateData::build().set_pass_target_position({10, 20}).set_pass_target(&receiver);
    EXPECT_EQ(to_player.pass_target.get(), &receiver);
    EXPECT_FALSE(to_player.uses_pass_target_position);

    const auto empty = PlayerStateData::build();
    // -1 stands for "not given" in these fields, which leaves 0 free as a value a caller can
    // really pass.
    EXPECT_EQ(empty.pass_route_lock_duration_ms, -1);
    EXPECT_EQ(empty.pass_route_speed_multiplier, -1.0);
    EXPECT_EQ(empty.recovery_duration_ms, -1);
    EXPECT_EQ(empty.shot_power, 0.0);
    EXPECT_FALSE(empty.uses_shot_target_position);
}

}  // namespace
}  // namespace game
