// The outfield behaviour's movement: which steering sources apply in each situation, the
// limit of the summed force, the carrier's fallback attack target and the shared geometry.
#include "game/scenes/characters/ai/ai_behavior_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/scenes/characters/player_field.h"
#include "game/utils/data_loader.h"

namespace game {
namespace {

using testing::PlayerField;

// An outfield behaviour whose brains answer with the decisions a test gives them.
class ScriptedField : public AIBehaviorField {
public:
    engine::Dictionary carrier_decision;
    engine::Dictionary off_ball_decision;

protected:
    engine::Dictionary evaluate_carrier_intent() override { return carrier_decision; }
    engine::Dictionary evaluate_off_ball_intent() override { return off_ball_decision; }
};

AIBehaviorField* field_ai(Player* player) {
    return dynamic_cast<AIBehaviorField*>(player->current_ai_behavior.get());
}

double full_speed(const Player* player) {
    return player->speed * player->get_current_movement_speed_multiplier();
}

void expect_velocity(const Player* player, engine::Vector2 expected) {
    EXPECT_NEAR(player->get_velocity().x, expected.x, 1e-6);
    EXPECT_NEAR(player->get_velocity().y, expected.y, 1e-6);
}

TEST(AIBehaviorField, LooseBallPullsInCloseByAndCrowdingPushesOut) {
    struct Case {
        const char* what;
        int side_near_ball;  // FRANCE players 40 from the ball, the tested one included
        double on_duty;
        double expected_speed;  // toward the ball; speed 100
    };
    const Case cases[] = {
        {"alone near the ball", 1, 0.0, 100.0},
        {"two of his side: density 1/2", 2, 0.0, 50.0},
        {"three of his side: density 2/3", 3, 0.0, 100.0 / 3.0},
        {"on duty as well: capped at length 1", 1, 1.0, 100.0},
        {"on duty 0.3487 with two: 1 + 0.3487 - 0.5", 2, 0.3487, 84.87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerField f;
        Player* tested = f.spawn("FRANCE", {385, 190});
        const engine::Vector2 others[] = {{425, 230}, {425, 150}};
        for (int i = 1; i < c.side_near_ball; ++i) f.spawn("FRANCE", others[i - 1]);
        f.spawn("SPAIN", {465, 190});  // the other side never crowds him
        f.step(2);
        tested->weight_on_duty_steering = c.on_duty;
        field_ai(tested)->perform_ai_movement();
        expect_velocity(tested, {c.expected_speed, 0.0});
    }
}

TEST(AIBehaviorField, OpponentsBallSendsAnIdleDefenderBackToHisFormationSpot) {
    struct Case {
        double distance;
        double expected_speed;
    };
    const Case cases[] = {{0, 0}, {30, 0}, {65, 50}, {100, 100}, {180, 100}};
    for (const Case& c : cases) {
        PlayerField f;
        Player* defender = f.spawn("FRANCE", {300 + c.distance, 190}, PlayerRole::DEFENSE);
        defender->formation_position = {300, 190};
        defender->weight_on_duty_steering = 1.0;  // no pull to the ball while they have it
        f.carry(f.spawn("SPAIN", {600, 100}));
        field_ai(defender)->perform_ai_movement();
        expect_velocity(defender, {-c.expected_speed, 0.0});
    }
}

TEST(AIBehaviorField, CarrierWithoutDecisionRunsAtHisProfilesAttackTarget) {
    PlayerField f;
    f.services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) + "/ai");
    const engine::Vector2 goal = f.away_goal->get_center_target_position();
    struct Case {
        const char* name;
        engine::Vector2 at;
        engine::Vector2 target;
    };
    const Case cases[] = {
        {"no profile", {300, 190}, goal},
        {"左路", {300, 190}, {goal.x, goal.y + (102 - goal.y) * 0.72}},
        {"右路", {300, 190}, {goal.x, goal.y + (278 - goal.y) * 0.72}},
        {"右路", {goal.x - 100, 190}, {goal.x, goal.y + (278 - goal.y) * 0.46}},
        {"肋部", {300, 190}, {goal.x, goal.y - 32}},
        {"肋部", {300, 200}, {goal.x, goal.y + 32}},
        {"肋部", {goal.x - 100, 190}, goal},
        {"平庸", {300, 190}, goal},
    };
    Player* carrier = f.spawn("FRANCE", {300, 190}, PlayerRole::OFFENSE);
    f.carry(carrier);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at x " + std::to_string(c.at.x));
        carrier->fullname = c.name;
        carrier->set_position(c.at);
        const engine::Vector2 target = field_ai(carrier)->get_carrier_attack_target();
        EXPECT_NEAR(target.x, c.target.x, 1e-9);
        EXPECT_NEAR(target.y, c.target.y, 1e-9);
    }

    carrier->fullname = "no profile";
    carrier->set_position({300, 190});
    field_ai(carrier)->perform_ai_movement();
    expect_velocity(carrier, engine::Vector2{0.86 * full_speed(carrier), 0.0});
}

TEST(AIBehaviorField, BrainDecisionsSteerButTheSumNeverExceedsLengthOne) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {300, 190});
    Player* mate = f.spawn("FRANCE", {200, 100});
    ScriptedField ai;
    ai.setup(carrier, f.ball, carrier->opponent_detection_area, carrier->teammate_detection_area);
    f.carry(carrier);
    ai.carrier_decision.set(AIBehaviorField::KEY_MOVE_TARGET, engine::Vector2{300, 40})
        .set(AIBehaviorField::KEY_URGENCY, 3.0);
    EXPECT_NEAR(ai.get_carrier_steering_force().length(), 1.12, 1e-9);
    ai.perform_ai_movement();
    expect_velocity(carrier, {0.0, -full_speed(carrier)});

    ScriptedField mate_ai;
    mate_ai.setup(mate, f.ball, mate->opponent_detection_area, mate->teammate_detection_area);
    struct Case {
        const char* what;
        const char* style;
        engine::Vector2 target;
        engine::Vector2 velocity;
    };
    const Case cases[] = {
        {"sprint from afar", "sprint", {200, 300}, {0, 100}},
        {"standing on the target", "sprint", {200, 100}, {0, 0}},
        {"hold from afar", "hold", {400, 100}, {62, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mate_ai.off_ball_decision.set(AIBehaviorField::KEY_TARGET_POSITION, c.target)
            .set(AIBehaviorField::KEY_ARRIVAL_STYLE, c.style);
        mate_ai.perform_ai_movement();
        expect_velocity(mate, c.velocity);
    }
}

TEST(AIBehaviorField, WithoutAnOffBallDecisionTheCarriersTeammateKeepsHisFormationOffset) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {400, 190});
    Player* mate = f.spawn("FRANCE", {320, 118});
    carrier->formation_position = {400, 190};
    mate->formation_position = {300, 100};
    f.carry(carrier);
    // Destination: the carrier less 80 % of their formation offset = (320, 118).
    field_ai(mate)->perform_ai_movement();
    expect_velocity(mate, {0, 0});
    mate->set_position({320, 118 + 45});
    field_ai(mate)->perform_ai_movement();
    expect_velocity(mate, {0, -60});  // 0.2 inside 30, 1 beyond 60
}

TEST(AIBehaviorField, Geometry) {
    using F = AIBehaviorField;
    EXPECT_DOUBLE_EQ(F::get_distance_to_segment({5, 3}, {0, 0}, {10, 0}), 3.0);
    EXPECT_DOUBLE_EQ(F::get_distance_to_segment({13, 4}, {0, 0}, {10, 0}), 5.0) << "past the end";
    EXPECT_DOUBLE_EQ(F::get_distance_to_segment({-3, 4}, {0, 0}, {10, 0}), 5.0) << "before it";
    EXPECT_DOUBLE_EQ(F::get_distance_to_segment({3, 4}, {0, 0}, {0.01, 0.01}), 5.0)
        << "a segment of squared length 0.0002 is its start";
    const engine::Vector2 clamped = F::clamp_to_playable_field({0, 400});
    EXPECT_EQ(clamped, (engine::Vector2{44, 326}));
    EXPECT_EQ(F::clamp_to_playable_field({900, 10}), (engine::Vector2{806, 54}));
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("late_arrival", 42.0), 0.34);
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("late_arrival", 42.5), 0.82);
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("hold_or_sprint", 72.0), 0.52);
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("hold_or_sprint", 73.0), 1.05);
    EXPECT_DOUBLE_EQ(F::get_off_ball_arrival_urgency("unknown", 10.0), 0.9);
}

}  // namespace
}  // namespace game
