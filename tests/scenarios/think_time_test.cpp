// How long the human thinks in a menu changes nothing in play: in a seeded friendly, an
// encounter he answers after 0.1, 1, 5 or 30 seconds plays out exactly as it does when the CPU
// answers the same encounter at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/vector2.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/command_context_keys.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"
#include "seeded_friendly.h"

namespace game {
namespace {

using engine::Vector2;

// Who answers the encounter's menu, and after how long.
struct Answer {
    const char* name;
    bool human;
    double think_sec;
};

// The CPU's instant answer first: every human answer must play out as it does.
const Answer ANSWERS[] = {
    {"the CPU at once", false, 0.0},      {"the human after 0.1 s", true, 0.1},
    {"the human after 1 s", true, 1.0},   {"the human after 5 s", true, 5.0},
    {"the human after 30 s", true, 30.0},
};

// What a player sees of the encounter: a goal or who has the ball, and how long it played.
struct Outcome {
    bool goal = false;
    std::string holder;
    Ball::State ball_state = Ball::State::FREEFORM;  // SHOT: the shot was still in flight
    Vector2 watched_at;  // where the player the encounter watches stands at its end
    int64_t play_msec = -1;
    int human_menus = 0;
};

// A fresh seeded friendly, France (the human) against Argentina, for one answer of the table.
class Stage : public testing::SeededFriendly {
public:
    explicit Stage(const Answer& answer) : answer(answer) {}
    void TestBody() override {}
    using SeededFriendly::ball;
    using SeededFriendly::field;
    using SeededFriendly::goals_against;
    using SeededFriendly::keeper_of;
    using SeededFriendly::mode;
    using SeededFriendly::SetUp;
    using SeededFriendly::step;

    // Stands every player but `keep` in a row far up the field, out of the way.
    void clear_the_field(const std::vector<Player*>& keep) {
        double y = 70.0;
        for (const auto* squad : {&field->squad_home, &field->squad_away}) {
            for (Player* player : *squad) {
                if (std::find(keep.begin(), keep.end(), player) != keep.end()) continue;
                player->set_global_position({770.0, y});
                player->set_velocity({});
                y += 22.0;
            }
        }
    }
    // The human controls `player` of France for a human answer; for the CPU's answer no one.
    void hand_the_human(Player* player) {
        for (Player* own : field->squad_home) own->set_control_scheme(ControlScheme::CPU);
        if (answer.human) {
            player->set_control_scheme(ControlScheme::P1);
        } else {
            // The human decides for his keeper whoever he controls: this match is the CPU's.
            GameManager::instance()->player_setup[0].clear();
        }
    }
    // No ratings to win a duel with, and the guts for nothing but the plainest command, so the
    // CPU and the human's highlighted card play the same.
    static void weaken(Player* player) {
        player->defense = player->head = player->speed = 1.0;
        player->spirit = 5.0;
    }
    static std::shared_ptr<const CommandResource> command(const char* id) {
        return DataLoader::instance()->get_command(id);
    }
    void keeper_out_of_play() {
        Player* keeper = keeper_of(field->squad_home);
        keeper->is_sent_off = true;
        keeper->set_global_position({770.0, 330.0});
    }

    // Plays on from now until `done` holds (at most four seconds of play); a human menu that
    // opens on the way is held for the answer's think time, then he plays his highlighted card.
    Outcome play_until(const std::function<bool()>& done, const Player* watched = nullptr) {
        Outcome seen;
        const int64_t from = engine::Clock::play_msec();
        for (int frame = 0; frame < 240 && !done(); ++frame) {
            if (human_menu_open()) {
                EXPECT_TRUE(answer.human) << "a human menu opened for the CPU's answer";
                ++seen.human_menus;
                step(static_cast<int>(answer.think_sec * 60.0));
                // The card he plays leaves the hand before the menu closes.
                tap("p1_shoot");
                for (int i = 0; i < 60 && human_menu_open(); ++i) game.step();
                EXPECT_FALSE(human_menu_open()) << "his card was not played";
                continue;
            }
            game.step();
        }
        seen.goal = !goals_against.empty();
        const Player* holder = ball->carrier.get();
        seen.holder = holder != nullptr ? holder->country + "/" + holder->fullname : "nobody";
        seen.ball_state = ball->current_state_id;
        if (watched != nullptr) seen.watched_at = watched->get_global_position();
        seen.play_msec = engine::Clock::play_msec() - from;
        return seen;
    }
    bool goal_or_held() const { return !goals_against.empty() || ball->carrier.get() != nullptr; }

    const Answer& answer;

private:
    bool human_menu_open() const {
        const auto session = mode->get_active_decision_session();
        return mode->is_active && session && session->control_scheme != ControlScheme::CPU;
    }
};

// Plays `encounter` once for every answer of the table, each in a fresh friendly.
std::vector<Outcome> for_every_answer(const std::function<Outcome(Stage&)>& encounter) {
    std::vector<Outcome> outcomes;
    for (const Answer& answer : ANSWERS) {
        Stage stage(answer);
        stage.SetUp();
        if (::testing::Test::HasFatalFailure()) return outcomes;
        outcomes.push_back(encounter(stage));
    }
    return outcomes;
}

// Every human answer saw what the CPU's instant answer saw, after the same play time.
void expect_same_as_the_cpu(const std::vector<Outcome>& outcomes) {
    ASSERT_EQ(outcomes.size(), std::size(ANSWERS));
    const Outcome& cpu = outcomes.front();
    EXPECT_EQ(cpu.human_menus, 0);
    for (size_t i = 1; i < outcomes.size(); ++i) {
        const Outcome& human = outcomes[i];
        EXPECT_EQ(human.human_menus, 1) << ANSWERS[i].name;
        EXPECT_EQ(human.goal, cpu.goal) << ANSWERS[i].name;
        EXPECT_EQ(human.holder, cpu.holder) << ANSWERS[i].name;
        EXPECT_EQ(human.ball_state, cpu.ball_state) << ANSWERS[i].name << ": the ball's state";
        EXPECT_LT(human.watched_at.distance_to(cpu.watched_at), 0.5) << ANSWERS[i].name;
        EXPECT_EQ(human.play_msec, cpu.play_msec) << ANSWERS[i].name << ": the play time it took";
    }
}

// A shot from `from_x` at the French goal, a little off its centre, at `speed` a second.
void shoot_at_the_french_goal(Stage& s, Player* shooter, double from_x, double speed) {
    const Goal* goal = s.field->goal_home;
    const Vector2 centre = goal->get_center_target_position();
    const Vector2 from{from_x, centre.y + 20.0};
    const Vector2 aim = centre + Vector2{0.0, 6.0};
    shooter->set_global_position(from - Vector2{8.0, 0.0});
    s.ball->carrier = nullptr;
    s.ball->set_global_position(from);
    s.ball->shoot((aim - from).normalized() * speed, shooter, Stage::command("shoot"),
                  s.field->goal_home, aim);
}

// The French keeper cannot stop the shot (his save ratings are nil): he loses the duel, and the
// ball flies on into his net. On the tick counter the second of flight ran on while his hand
// was open, and a shot that had beaten him died in the air.
TEST(ThinkTimeScenario, AShotThatBeatsTheHumansKeeperGoesInHoweverLongHeThinks) {
    const auto outcomes = for_every_answer([](Stage& s) {
        Player* keeper = Stage::keeper_of(s.field->squad_home);
        Player* shooter = s.field->squad_away[5];
        // A forward of his beside the shot's line near goal, as in the match it was first seen
        // in: a live shot flies past him, a dead ball he picks up.
        Player* forward = s.field->squad_away[4];
        // The human plays an outfielder far away; the keeper's save is his all the same.
        Player* far_away = s.field->squad_home[5];
        s.clear_the_field({keeper, shooter, forward});
        s.hand_the_human(far_away);
        Stage::weaken(keeper);
        const Vector2 centre = s.field->goal_home->get_center_target_position();
        keeper->set_global_position(centre + Vector2{14.0, 0.0});
        forward->set_global_position({90.0, centre.y + 19.0});
        shoot_at_the_french_goal(s, shooter, 260.0, 340.0);
        return s.play_until([&s] { return s.goal_or_held(); });
    });
    expect_same_as_the_cpu(outcomes);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_TRUE(outcomes.front().goal) << "a goal where the duel was lost";
}

// A French outfielder in the shot's path loses his block (his ratings are nil); the keeper is
// out of play, so nothing else meets the shot on its way in.
TEST(ThinkTimeScenario, AShotPastTheHumansLostBlockGoesInHoweverLongHeThinks) {
    const auto outcomes = for_every_answer([](Stage& s) {
        Player* blocker = s.field->squad_home[2];
        Player* shooter = s.field->squad_away[5];
        s.clear_the_field({blocker, shooter});
        s.keeper_out_of_play();
        s.hand_the_human(blocker);
        Stage::weaken(blocker);
        const Vector2 centre = s.field->goal_home->get_center_target_position();
        blocker->set_global_position({150.0, centre.y + 30.0});
        shoot_at_the_french_goal(s, shooter, 200.0, 260.0);
        return s.play_until([&s] { return s.goal_or_held(); });
    });
    expect_same_as_the_cpu(outcomes);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_TRUE(outcomes.front().goal) << "a goal past the lost block";
}

// An Argentine free kick in front of the French goal: the wall loses its duel (its ratings are
// nil) and the keeper is out of play, so the kick goes in past the wall.
TEST(ThinkTimeScenario, AFreeKickPastTheHumansLostWallGoesInHoweverLongHeThinks) {
    const auto outcomes = for_every_answer([](Stage& s) {
        Player* taker = s.field->squad_away[5];
        Player* offender = s.field->squad_home[3];
        s.clear_the_field({taker});
        s.keeper_out_of_play();
        const Vector2 centre = s.field->goal_home->get_center_target_position();
        const Vector2 spot{190.0, centre.y + 10.0};
        taker->set_global_position(spot);
        s.mode->begin_free_kick(taker, offender, spot);
        s.step(2);
        std::vector<Player*> wall;
        for (const auto& member : s.field->free_kick_wall_defenders) {
            if (Player* player = member.get()) wall.push_back(player);
        }
        EXPECT_FALSE(wall.empty()) << "a wall stands";
        if (wall.empty()) return Outcome{};
        // The wall steps off the kick's line (the duel is put to it all the same): a ball that
        // beat it flies on to the net instead of off a body, whoever stood still or ran.
        for (Player* member : wall) {
            Stage::weaken(member);
            member->set_global_position(member->get_global_position() + Vector2{0.0, -30.0});
        }
        s.hand_the_human(wall.front());
        EXPECT_TRUE(s.mode->perform_attack_command(taker, Stage::command("shoot")));
        // He holds the ball until his kick leaves it.
        return s.play_until([&s, taker] {
            return !s.goals_against.empty() ||
                   (s.ball->carrier.get() != nullptr && s.ball->carrier.get() != taker);
        });
    });
    expect_same_as_the_cpu(outcomes);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_TRUE(outcomes.front().goal) << "a goal past the lost wall";
}

// An Argentine one-two across the French half, a French outfielder beside its route: his cut
// fails (his ratings are nil), the pass flies on to its receiver, and the passer runs on.
TEST(ThinkTimeScenario, AOneTwoPastTheHumansFailedCutPlaysOnHoweverLongHeThinks) {
    std::string receiver_name;
    const auto outcomes = for_every_answer([&receiver_name](Stage& s) {
        Player* passer = s.field->squad_away[4];
        Player* receiver = s.field->squad_away[5];
        Player* cutter = s.field->squad_home[3];
        receiver_name = receiver->country + "/" + receiver->fullname;
        s.clear_the_field({passer, receiver, cutter});
        s.hand_the_human(cutter);
        Stage::weaken(cutter);
        const Vector2 from{420.0, 150.0};
        const Vector2 to{240.0, 240.0};
        passer->set_global_position(from);
        receiver->set_global_position(to);
        // Beside the route: the ball touches his reach, not his body.
        const Vector2 along = (to - from).normalized();
        cutter->set_global_position(from.lerp(to, 0.45) + Vector2{-along.y, along.x} * 10.0);
        s.ball->set_global_position(from);
        s.ball->carrier = passer;
        s.ball->switch_state(Ball::State::CARRIED);
        s.step(1);
        engine::Dictionary on_the_ground;
        on_the_ground.set(command_context::TARGET, engine::Variant(receiver));
        on_the_ground.set(command_context::ROUTE_HEIGHT_VELOCITY, 0.0);
        EXPECT_TRUE(
            s.mode->perform_attack_command(passer, Stage::command("one_two"), on_the_ground));
        return s.play_until(
            [&s, passer] {
                return s.ball->carrier.get() != nullptr && s.ball->carrier.get() != passer;
            },
            passer);
    });
    expect_same_as_the_cpu(outcomes);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.front().holder, receiver_name) << "the pass reached its receiver";
}

}  // namespace
}  // namespace game
