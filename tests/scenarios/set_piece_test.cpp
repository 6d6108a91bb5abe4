// Set pieces in a seeded friendly, France (the human) against Argentina: a restart keeps its
// distances however long the human takes it, and a penalty whose taker beats the keeper goes
// in, with no defender waiting on the spot to collect it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/decision_request.h"
#include "game/systems/command/decision_session.h"
#include "seeded_friendly.h"

namespace game {
namespace {

using engine::Vector2;
using testing::SeededFriendly;

// Ten seconds of the human's restart left untaken.
constexpr int HOLD_FRAMES = 600;
constexpr double MIN_DISTANCE = 42.0;
// How far a held player may still stand inside his distance: the rounding of a position.
constexpr double TOLERANCE = 1e-6;
// A penalty's shot has this long to go in.
constexpr int PENALTY_WATCH_FRAMES = 240;

class SetPieces : public SeededFriendly {
protected:
    Player* outfielder_of(const ActorsContainer::Squad& squad, Player::Role role) const {
        for (Player* player : squad)
            if (player->role == role && player->is_active_for_play()) return player;
        return nullptr;
    }

    static bool in_player_box(const Player* player) {
        const Vector2 at = player->get_global_position();
        return at.x >= Player::PLAYER_FIELD_X_MIN - TOLERANCE &&
               at.x <= Player::PLAYER_FIELD_X_MAX + TOLERANCE &&
               at.y >= Player::PLAYER_FIELD_Y_MIN - TOLERANCE &&
               at.y <= Player::PLAYER_FIELD_Y_MAX + TOLERANCE;
    }

    // The human takes his pending restart with its first card and first target.
    void take_restart_with_first_card() {
        tap("p1_shoot");
        ASSERT_TRUE(mode->is_active) << "his restart menu opens";
        tap("p1_shoot");
        const auto session = mode->get_active_decision_session();
        ASSERT_TRUE(session);
        ASSERT_GT(step_until(
                      [&] {
                          return !mode->is_active ||
                                 session->phase == DecisionSession::PHASE_RESTART_TARGET;
                      },
                      120),
                  0);
        step(2);  // the new menu lets the frame of its opening pass
        if (mode->is_active) tap("p1_shoot");
        step_until([&] { return !mode->is_active; }, 120);
    }
};

enum class Kind { FREE_KICK, GOAL_KICK, CORNER };

void PrintTo(Kind kind, std::ostream* out) {
    *out << (kind == Kind::FREE_KICK   ? "free kick"
             : kind == Kind::GOAL_KICK ? "goal kick"
                                       : "corner");
}

class HumanRestartHeldOpen : public SetPieces, public ::testing::WithParamInterface<Kind> {
protected:
    // Awards the restart to the human's side; answers its spot.
    Vector2 award(Kind kind) {
        if (kind == Kind::FREE_KICK) {
            // Fouled in front of the Argentine box, where their defenders want to press him.
            Player* taker = outfielder_of(field->squad_home, Player::Role::OFFENSE);
            const Vector2 spot{640.0, 150.0};
            taker->set_global_position(spot);
            mode->begin_free_kick(taker, outfielder_of(field->squad_away, Player::Role::DEFENSE),
                                  spot);
            return mode->get_pending_free_kick().position;
        }
        if (kind == Kind::GOAL_KICK) {
            send_ball_out_beside(field->goal_home, keeper_of(field->squad_home),
                                 field->squad_away.front()->country);
            return mode->get_pending_goal_kick().position;
        }
        // Out beside the Argentine goal off an Argentine.
        const Goal* goal = field->goal_away;
        ball->carrier = nullptr;
        ball->set_position(
            {goal->get_goal_line_x() + 8.0, goal->get_bottom_target_position().y + 40.0});
        ball->tumble({60.0, 0.0}, "", nullptr, field->squad_away.front()->country);
        step_until([&] { return mode->get_pending_corner_kick().pending; }, 30);
        return mode->get_pending_corner_kick().position;
    }
};

// The human stands over the ball for ten seconds: the Argentines keep playing (they move), but
// none comes within 42 of the spot; a wall member or a marker keeps no nearer than where the
// award put him. No one leaves the player box, and the restart is still his to take.
TEST_P(HumanRestartHeldOpen, NoOpponentComesWithin42OfTheSpot) {
    const Vector2 spot = award(GetParam());
    ASSERT_TRUE(mode->has_pending_restart()) << "the restart is awarded";
    const Player* taker = ball->carrier.get();
    ASSERT_NE(taker, nullptr);
    ASSERT_NE(taker->control_scheme, ControlScheme::CPU) << "the human takes it";

    // Whom the award put nearer than the others may come, and how near.
    std::map<const Player*, double> allowed;
    for (const Player* player : field->squad_away) allowed[player] = MIN_DISTANCE;
    auto allow_where_put = [&](const Player* player) {
        if (player != nullptr)
            allowed[player] =
                std::min(MIN_DISTANCE, player->get_global_position().distance_to(spot));
    };
    for (const auto& member : field->free_kick_wall_defenders) allow_where_put(member.get());
    for (const auto& [marker, unused] : field->goal_kick_defense_original_formations)
        allow_where_put(marker.get());
    for (const auto& [marker, unused] : field->corner_kick_defense_original_formations)
        allow_where_put(marker.get());

    std::map<const Player*, Vector2> start;
    for (const Player* player : field->squad_away) start[player] = player->get_global_position();
    std::ostringstream nearest;
    double worst = 1e9;
    bool left_box = false;
    for (int frame = 0; frame < HOLD_FRAMES; ++frame) {
        step(1);
        for (const Player* player : field->squad_away) {
            if (!player->is_active_for_play()) continue;
            const double margin = player->get_global_position().distance_to(spot) - allowed[player];
            if (margin < worst) {
                worst = margin;
                nearest.str("");
                nearest << player->fullname << " at frame " << frame;
            }
        }
        for (const auto* squad : {&field->squad_home, &field->squad_away})
            for (const Player* player : *squad) left_box = left_box || !in_player_box(player);
    }
    EXPECT_GE(worst, -TOLERANCE) << nearest.str() << " came " << -worst << " too near";
    EXPECT_FALSE(left_box) << "a player left the player box";
    double moved = 0.0;
    for (const Player* player : field->squad_away)
        moved = std::max(moved, player->get_global_position().distance_to(start[player]));
    EXPECT_GT(moved, 10.0) << "the opponents are held out, not frozen";
    ASSERT_TRUE(mode->has_pending_restart()) << "the restart waits for the human";

    take_restart_with_first_card();
    EXPECT_FALSE(mode->has_pending_restart()) << "the restart is taken";
}

INSTANTIATE_TEST_SUITE_P(ByKind, HumanRestartHeldOpen,
                         ::testing::Values(Kind::FREE_KICK, Kind::GOAL_KICK, Kind::CORNER),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::FREE_KICK   ? "FreeKick"
                                    : info.param == Kind::GOAL_KICK ? "GoalKick"
                                                                    : "Corner";
                         });

// A penalty is given with the offender standing on the spot and a teammate of his in the
// shot's way, as after a foul in the box. The keeper is made too weak to stop the kick: the
// taker beats him, and the ball must go in, not to a defender who was left on the spot.
class PenaltyBeatingTheKeeper : public SetPieces {
protected:
    void award_penalty(const ActorsContainer::Squad& attackers,
                       const ActorsContainer::Squad& defenders) {
        taker = outfielder_of(attackers, Player::Role::OFFENSE);
        ASSERT_NE(taker, nullptr);
        Goal* goal = taker->target_goal.get();
        const double out = goal == field->goal_home ? 1.0 : -1.0;
        const double line = goal->get_goal_line_x();
        const double middle = goal->get_center_target_position().y;
        taker->set_global_position({line + out * 70.0, middle + 20.0});
        taker->shot = 99.0;
        keeper = keeper_of(defenders);
        keeper->defense = 0.0;
        keeper->head = 0.0;
        keeper->speed = 0.0;
        Player* offender = outfielder_of(defenders, Player::Role::DEFENSE);
        Player* covering = outfielder_of(defenders, Player::Role::MIDFIELD);
        offender->set_global_position({line + out * 64.0, middle});
        covering->set_global_position({line + out * 30.0, middle + 4.0});
        defending_country = keeper->country;

        GameEvents* events = GameEvents::instance();
        events->command_duel_resolved.connect([this](Player* attacker, const auto&, int64_t,
                                                     const auto&, const auto&, int64_t,
                                                     bool attacker_won) {
            if (attacker == taker && attacker_won) keeper_beaten = true;
        });
        events->ball_possessed.connect([this](Player* player) {
            if (player != nullptr && player->country == defending_country && player != keeper &&
                !keeper_beaten && outfield_touch.empty())
                outfield_touch = player->fullname;
        });
        mode->begin_penalty_kick(taker, offender);
        ASSERT_TRUE(mode->is_penalty_kick_pending_for(taker));
    }

    void expect_goal_for_the_taker() {
        step_until([&] { return !goals_against.empty(); }, PENALTY_WATCH_FRAMES);
        EXPECT_TRUE(keeper_beaten) << "the taker beats the keeper";
        EXPECT_EQ(outfield_touch, "") << "a defender had the ball before the keeper played";
        ASSERT_EQ(goals_against.size(), 1u) << "the penalty goes in";
        EXPECT_EQ(goals_against.front(), defending_country);
    }

    Player* taker = nullptr;
    Player* keeper = nullptr;
    std::string defending_country;
    bool keeper_beaten = false;
    std::string outfield_touch;
};

TEST_F(PenaltyBeatingTheKeeper, ACpuTakersKickGoesIn) {
    ASSERT_NO_FATAL_FAILURE(award_penalty(field->squad_away, field->squad_home));
    // The human saves for his own keeper: he picks the first card of the save.
    const int opened = step_until(
        [&] {
            const auto session = mode->get_active_decision_session();
            return session && session->kind == DecisionRequest::KIND_KEEPER_SAVE;
        },
        180);
    ASSERT_GT(opened, 0) << "the kick comes at the human's keeper";
    step(2);  // the new menu lets the frame of its opening pass
    tap("p1_shoot");
    expect_goal_for_the_taker();
}

// A keeper beaten in a duel just before is shut out of decisions for a while; the penalty that
// follows is still his to save: its kick meets him in a save duel, not an empty goal.
TEST_F(PenaltyBeatingTheKeeper, AKeeperJustBeatenInADuelStillFacesThePenalty) {
    Player* own_keeper = keeper_of(field->squad_home);
    mode->apply_failed_decision_cooldown(own_keeper);
    ASSERT_TRUE(mode->is_failed_decision_locked(own_keeper));
    ASSERT_NO_FATAL_FAILURE(award_penalty(field->squad_away, field->squad_home));
    const int opened = step_until(
        [&] {
            const auto session = mode->get_active_decision_session();
            return !goals_against.empty() ||
                   (session && session->kind == DecisionRequest::KIND_KEEPER_SAVE);
        },
        180);
    ASSERT_GT(opened, 0);
    EXPECT_TRUE(goals_against.empty()) << "the kick went in with no save for the keeper";
}

TEST_F(PenaltyBeatingTheKeeper, AHumanTakersKickGoesIn) {
    ASSERT_NO_FATAL_FAILURE(award_penalty(field->squad_home, field->squad_away));
    ASSERT_NE(taker->control_scheme, ControlScheme::CPU);
    tap("p1_shoot");  // the penalty menu
    ASSERT_TRUE(mode->is_active);
    tap("p1_shoot");  // the shot, then where it goes
    const auto session = mode->get_active_decision_session();
    ASSERT_TRUE(session);
    step_until(
        [&] { return !mode->is_active || session->phase == DecisionSession::PHASE_RESTART_TARGET; },
        120);
    step(2);
    if (mode->is_active) tap("p1_shoot");
    ASSERT_GT(step_until([&] { return !mode->is_active; }, 120), 0) << "the shot is played";
    expect_goal_for_the_taker();
}

}  // namespace
}  // namespace game
