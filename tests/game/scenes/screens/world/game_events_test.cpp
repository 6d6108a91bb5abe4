/*
 * Checks how the signals in GameEvents treat their handlers: a handler belongs to an owning node,
 * runs in connection order, and stops once that node is destroyed or the connection is cut. Each
 * test builds its own GameEvents, connects handlers that write into local variables, emits, and
 * compares those variables. The handlers run inside emit, so results can be read on the very next
 * line without stepping a scene tree.
 */
#include "game/scenes/screens/world/game_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// A listener with a lifetime of its own, like a screen or a game state.
class Listener : public engine::Node {
public:
    // The log is held by reference, so it must outlive the listener; the test declares it before
    // both listeners for that reason.
    explicit Listener(std::vector<std::string>& log, std::string tag)
        : log_(log), tag_(std::move(tag)) {}
    void on_team_scored(const std::string& country) { log_.push_back(tag_ + ":" + country); }

private:
    // Both listeners write to one vector, which makes the order between them visible.
    std::vector<std::string>& log_;
    std::string tag_;
};

TEST(GameEvents, FreedListenerIsNotCalledAgainWhileOthersKeepTheirOrder) {
    GameEvents events;
    std::vector<std::string> log;
    auto first = std::make_unique<Listener>(log, "first");
    auto second = std::make_unique<Listener>(log, "second");
    events.team_scored.connect(first.get(), &Listener::on_team_scored);
    events.team_scored.connect(second.get(), &Listener::on_team_scored);

    events.team_scored.emit("SPAIN");
    // Only the node is destroyed here; no disconnect is called, so the signal itself has to drop
    // the handler.
    first.reset();
    events.team_scored.emit("FRANCE");

    EXPECT_EQ(log, (std::vector<std::string>{"first:SPAIN", "second:SPAIN", "second:FRANCE"}));
    // The count falls from 2 to 1, so the dead connection is gone and not merely skipped.
    EXPECT_EQ(events.team_scored.connection_count(), 1u);
}

TEST(GameEvents, ConnectionTellsWhetherAHandlerIsAlreadyConnected) {
    GameEvents events;
    engine::Node owner;
    int calls = 0;
    engine::Connection kickoff = events.kickoff_started.connect(owner, [&] { ++calls; });
    EXPECT_TRUE(kickoff.connected());
    events.kickoff_started.emit();
    kickoff.disconnect();
    EXPECT_FALSE(kickoff.connected());
    // If the cut handler still ran, calls would reach 2.
    events.kickoff_started.emit();
    EXPECT_EQ(calls, 1);
}

TEST(GameEvents, SignalsCarryTheirArgumentsInOrder) {
    GameEvents events;
    engine::Node owner;

    std::vector<std::string> goal;
    events.goal_scored.connect(owner, [&](const std::string& scored_on, const std::string& scoring,
                                          Player* scorer, const GameEvents::CommandPtr& command) {
        goal = {scored_on, scoring, scorer == nullptr ? "no scorer" : "scorer",
                command ? "command" : "no command"};
    });
    events.goal_scored.emit("SPAIN", "FRANCE", nullptr, nullptr);
    EXPECT_EQ(goal, (std::vector<std::string>{"SPAIN", "FRANCE", "no scorer", "no command"}));

    // The starting values differ from everything emitted below, so a handler that did not run
    // fails the checks.
    int64_t attack = -1, defense = -1;
    size_t defenders = 0, defense_commands = 0;
    bool attacker_won = false;
    events.command_duel_resolved.connect(
        owner, [&](Player*, const GameEvents::CommandPtr&, int64_t a, const GameEvents::Players& d,
                   const GameEvents::Commands& dc, int64_t s, bool won) {
            attack = a;
            defenders = d.size();
            defense_commands = dc.size();
            defense = s;
            attacker_won = won;
        });
    // Null players and commands are enough because the handler looks only at list sizes; 87 and 64
    // differ, so swapped scores would show.
    events.command_duel_resolved.emit(nullptr, nullptr, 87, {nullptr, nullptr}, {nullptr, nullptr},
                                      64, true);
    EXPECT_EQ(attack, 87);
    EXPECT_EQ(defense, 64);
    EXPECT_EQ(defenders, 2u);
    EXPECT_EQ(defense_commands, 2u);
    EXPECT_TRUE(attacker_won);

    engine::Variant shot_id;
    std::string outcome;
    events.command_shot_attempt_resolved.connect(
        owner, [&](Player*, const GameEvents::CommandPtr&, Ball*, const std::string& o,
                   const engine::Dictionary& d) {
            outcome = o;
            shot_id = d.get("shot_context_id");
        });
    engine::Dictionary detail;
    detail.set("shot_context_id", 12);
    events.command_shot_attempt_resolved.emit(nullptr, nullptr, nullptr, "catch", detail);
    EXPECT_EQ(outcome, "catch");
    EXPECT_EQ(shot_id.as_int(), 12);

    engine::Vector2 where;
    bool high = false;
    events.impact_received.connect(owner, [&](engine::Vector2 p, bool h) {
        where = p;
        high = h;
    });
    events.impact_received.emit({40.0, -12.5}, true);
    EXPECT_EQ(where, engine::Vector2(40.0, -12.5));
    EXPECT_TRUE(high);
}

}  // namespace
}  // namespace game
