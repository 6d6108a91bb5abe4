/*
 * Checks what happens when one state node replaces another under the same owner: the old one must
 * leave the tree before the new one enters, or its exit would undo what the new entry set up. The
 * first tests use a minimal owner whose states write their entries and exits to a log. The last
 * one runs a table of switches on the game's own ball and player states and looks at what is left
 * after the hand-over.
 */
#include "game/scenes/state_handover.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/player_field.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/render/particles.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/characters/character_states/player_state_hurt.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/ui/ui.h"

namespace game {
namespace {

using engine::Vector2;

// A state that writes its entry and exit into a shared log; its exit may switch its owner.
class LoggedState : public engine::Node {
public:
    // Keeps a reference to the log and no copy, so the log has to outlive the state.
    LoggedState(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log) {}
    std::function<void()> on_exit;

protected:
    void enter_tree() override { log_.push_back("enter " + tag_); }
    void exit_tree() override {
        // Written before on_exit runs, so anything logged because of a switch made there comes
        // after this line.
        log_.push_back("exit " + tag_);
        if (on_exit) on_exit();
    }

private:
    std::string tag_;
    std::vector<std::string>& log_;
};

// The smallest owner: switches as the game's owners do, handing over at the end of the frame.
class Owner : public engine::Node {
public:
    // The fresh state becomes current at once but enters the tree later. Until then the handover
    // holds it. The deferred call passes on both the state it was made for and whatever is current
    // by the time it runs, so a state replaced in the meantime can be told from the one that
    // should enter.
    LoggedState* switch_to(const std::string& tag, std::vector<std::string>& log) {
        LoggedState* fresh = handover.hold(std::make_unique<LoggedState>(tag, log));
        current = fresh;
        call_deferred([this, fresh] { handover.hand_over(*this, fresh, current); });
        return fresh;
    }
    engine::ObjectRef<LoggedState> current;
    StateHandover<LoggedState> handover;
};

class StateHandoverOrder : public ::testing::Test {
protected:
    void step() { tree.step(1.0 / 60.0); }
    // Declared before the tree and so destroyed after it: states still in the tree hold references
    // to this log.
    std::vector<std::string> log;
    engine::SceneTree tree;
    // Built from the tree, so it must stay declared after it.
    Owner* owner = tree.get_root()->make_child<Owner>();
};

TEST_F(StateHandoverOrder, TheReplacedStateLeavesBeforeItsSuccessorEnters) {
    owner->switch_to("a", log);
    step();
    owner->switch_to("b", log);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
    EXPECT_EQ(owner->get_child_count(), 1u);
}

TEST_F(StateHandoverOrder, AStateReplacedInItsOwnFrameNeverEnters) {
    owner->switch_to("a", log);
    owner->switch_to("b", log);
    step();
    // Neither an entry nor an exit of "a": both switches fell in one frame, and by its end only
    // "b" was current.
    EXPECT_EQ(log, (std::vector<std::string>{"enter b"}));
}

TEST_F(StateHandoverOrder, AnExitThatSwitchesAgainLeavesOnlyTheLastState) {
    LoggedState* first = owner->switch_to("a", log);
    step();
    // In the second step "a" leaves to make room for "b", and its exit makes "c" current. "b" is
    // then dropped without ever entering, and "c" enters within the same step.
    first->on_exit = [this] { owner->switch_to("c", log); };
    owner->switch_to("b", log);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter c"}));
    EXPECT_EQ(owner->current.get()->get_parent(), owner);
    EXPECT_EQ(owner->get_child_count(), 1u);
}

// The game's own machines: a state switched into its own kind, or into the next one, keeps
// what its entry set up, although the state it replaces undoes that on its exit.
struct HandoverCase {
    const char* name;
    // Brings about the state that will be replaced; second then makes the switch under test, and
    // expect looks at the result right after the hand-over.
    std::function<void(testing::PlayerField&, Player*, Player*)> first;
    std::function<void(testing::PlayerField&, Player*, Player*)> second;
    std::function<void(testing::PlayerField&, Player*, Player*, const UI&)> expect;
};

TEST(StateHandover, TheNewStatesEntryOutlivesTheOldStatesExit) {
    const Vector2 up_field{200.0, 0.0};
    const std::vector<HandoverCase> cases = {
        {"ball carried to carried: the HUD names the new carrier",
         [](auto& f, Player* a, Player*) { f.carry(a); },
         [](auto& f, Player*, Player* b) { f.carry(b); },
         [](auto&, Player*, Player* b, const UI& ui) {
             EXPECT_EQ(ui.current_ball_carrier.get(), b);
             // Searching backwards from position 0 can match only at the start, so this asks
             // whether the label begins with the carrier's name.
             EXPECT_EQ(ui.player_label->get_text().rfind(UI::get_player_display_name(b), 0), 0u)
                 << ui.player_label->get_text();
         }},
        {"header to hurt: the knock's hop stays",
         [](auto&, Player* a, Player*) { a->switch_state(Player::State::HEADER); },
         [](auto&, Player* a, Player*) {
             a->get_hurt({-1.0, 0.0});
         },
         [](auto&, Player* a, Player*, const UI&) {
             // Still the full starting velocity. Had the header's exit run after the hurt state's
             // entry, it would have cleared the hop.
             EXPECT_EQ(a->height_velocity, PlayerStateHurt::HURT_HEIGHT_VELOCITY);
             EXPECT_GT(a->height, 0.0);
         }},
        {"hurt to hurt: the second knock's hop stays",
         [](auto&, Player* a, Player*) {
             a->get_hurt({-1.0, 0.0});
         },
         [](auto&, Player* a, Player*) {
             a->get_hurt({1.0, 0.0});
         },
         [](auto&, Player* a, Player*, const UI&) {
             EXPECT_EQ(a->height_velocity, PlayerStateHurt::HURT_HEIGHT_VELOCITY);
             EXPECT_GT(a->height, 0.0);
         }},
        {"tackling to tackling: the new slide can still hurt",
         [](auto&, Player* a, Player*) { a->switch_state(Player::State::TACKLING); },
         [](auto&, Player* a, Player*) { a->switch_state(Player::State::TACKLING); },
         [](auto&, Player* a, Player*, const UI&) {
             // The first slide's exit turns monitoring off, so it is on here only if that exit
             // came before the second slide's entry.
             EXPECT_TRUE(a->tackle_damage_emitter_area->is_monitoring());
         }},
        {"shot to shot: the new shot trails its particles",
         [up_field](auto& f, Player* a, Player*) {
             f.ball->shoot(up_field, a, nullptr, f.away_goal);
         },
         [up_field](auto& f, Player*, Player* b) {
             // Another player shoots while the first shot is still on, which replaces one shot
             // state by another.
             f.ball->shoot(up_field, b, nullptr, f.away_goal);
         },
         [](auto& f, Player*, Player*, const UI&) {
             EXPECT_EQ(f.ball->current_state_id, Ball::State::SHOT);
             EXPECT_TRUE(f.ball->shot_particles->is_emitting());
         }},
    };
    for (const HandoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new field for each case, so no state, position or running hop carries over from the
        // case before.
        testing::PlayerField f;
        const UI* ui = f.services.tree.get_root()->make_child<UI>();
        Player* a = f.spawn("FRANCE", {300, 190});
        Player* b = f.spawn("FRANCE", {340, 200});
        f.ball->set_position({310, 194});
        f.step();
        c.first(f, a, b);
        f.step(2);  // attached at the end of the frame, running in the next
        c.second(f, a, b);
        f.step();  // the hand-over at the end of this frame
        c.expect(f, a, b, *ui);
    }
}

}  // namespace
}  // namespace game
