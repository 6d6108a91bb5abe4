// Player intent slots (keeping, renewing and announcing the brains' decisions) and the
// ranking of teammates as pass targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/characters/player.h"
#include "game/scenes/characters/player_field.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {
namespace {

using engine::Dictionary;
using engine::Vector2;
using testing::PlayerField;

// Counts the intent and action announcements of the bus.
struct Announcements {
    // The handlers capture `this` and write into the members below, so the object must stay where
    // it was built while the bus can still emit. The tests create it after the PlayerField and
    // before the first decision, which lets the lists start with the very first announcement.
    explicit Announcements(PlayerField& f) {
        GameEvents* events = f.services.events;
        events->carrier_intent_evaluated.connect(
            *f.field, [this](Player*, const std::string& id, Vector2, double, const Dictionary&) {
                intents.push_back(id);
            });
        events->carrier_action_recommended.connect(
            *f.field, [this](Player*, const std::string& type, const engine::Variant&, double,
                             const Dictionary& trace) {
                actions.push_back(type);
                last_action_trace = trace;
            });
        events->off_ball_intent_evaluated.connect(
            *f.field, [this](Player*, const std::string& id, Vector2, double, const Dictionary&) {
                off_ball.push_back(id);
            });
    }
    std::vector<std::string> intents;
    std::vector<std::string> actions;
    std::vector<std::string> off_ball;
    // Each action announcement overwrites it, so a test that wants to inspect an earlier trace has
    // to read it before the next one arrives.
    Dictionary last_action_trace;
};

// Builds a decision in the shape the carrier slot reads. An empty `action` leaves the key out
// altogether, so the decision carries no recommendation and the action signal has nothing to
// announce.
Dictionary carrier_decision(const std::string& id, Vector2 target, double total,
                            Dictionary action = {}) {
    Dictionary decision{{"intent_id", id}, {"move_target", target}, {"total", total}};
    // With this commitment the slot expires 700 ms after the decision that last renewed it, not
    // after the first one.
    decision.set("commitment_ms", int64_t(700));
    if (!action.empty()) decision.set("action", action);
    return decision;
}

// Follows one slot through three rules: the same id within 450 ms updates the data silently, the
// same id at 450 ms is announced again, and a new id is announced at once.
TEST(PlayerIntents, SameIntentRenewsTheSlotButAnnouncesOnlyEvery450Ms) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {400, 190});
    Announcements heard(f);

    // Kept from before the first decision, because a renewal must leave the starting time of the
    // intent alone.
    const int64_t started = f.now();
    carrier->set_current_carrier_intent(carrier_decision("drive_center", {470, 190}, 61.5));
    PlayerField::wait_ms(200);
    carrier->set_current_carrier_intent(carrier_decision("drive_center", {480, 186}, 63.25));
    // The second decision comes 200 ms after the announcement, under the 450 ms limit, so nothing
    // new is heard. The target, score and payload checked below must still be those of the second
    // decision.
    EXPECT_EQ(heard.intents, std::vector<std::string>{"drive_center"});
    EXPECT_EQ(carrier->current_carrier_intent_target, Vector2(480, 186));
    EXPECT_DOUBLE_EQ(carrier->current_carrier_intent_score, 63.25);
    EXPECT_EQ(carrier->current_carrier_intent_since_msec, started);
    // Counted from the renewal: 200 ms for the wait plus 700 ms of commitment puts the end 900 ms
    // after `started`.
    EXPECT_EQ(carrier->current_carrier_intent_until_msec, f.now() + 700);
    EXPECT_EQ(carrier->current_carrier_intent_payload.get("total").as_real(), 63.25);

    // 200 + 250 lands exactly on the limit, so this also fixes the comparison as inclusive: at 450
    // ms the intent is due again.
    PlayerField::wait_ms(250);  // 450 since the announcement
    carrier->set_current_carrier_intent(carrier_decision("drive_center", {480, 186}, 63.25));
    // Just 10 ms after the repeated announcement. A changed id does not wait for the pace, and it
    // restarts the `since` time as well.
    PlayerField::wait_ms(10);
    carrier->set_current_carrier_intent(carrier_decision("force_depth", {500, 190}, 70.0));
    EXPECT_EQ(heard.intents,
              (std::vector<std::string>{"drive_center", "drive_center", "force_depth"}));
    EXPECT_EQ(carrier->current_carrier_intent_since_msec, f.now());
}

// Intents and actions are timed separately. The change of intent at 300 ms is announced, while the
// unchanged pass waits until 450 ms have gone by since its own last announcement.
TEST(PlayerIntents, ActionAnnouncementsKeepTheirOwnPaceAcrossIntentChanges) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {400, 190});
    Player* receiver = f.spawn("FRANCE", {480, 150});
    receiver->fullname = "接应";
    Announcements heard(f);
    // The values just above a round number (75.004 and 560.004) check the rounding in the trace.
    // `route_cut_difficulty` and `lane_risk` are left out on purpose of the defaults checked at
    // the end, and the receiver's intent is given nowhere but inside `window`.
    const Dictionary pass{{"type", "pass"},
                          {"target", engine::Variant(receiver)},
                          {"trigger_score", 75.004},
                          {"trigger_reason", "threat_window"},
                          {"target_position", Vector2(560.004, 170)},
                          {"route_height_velocity", 4.0},
                          {"window", Dictionary{{"intent_id", "diagonal_run"}, {"score", 75.0}}}};

    carrier->set_current_carrier_intent(carrier_decision("wait_for_run", {428, 200}, 60, pass));
    PlayerField::wait_ms(300);
    carrier->set_current_carrier_intent(carrier_decision("drive_center", {478, 190}, 62, pass));
    // At 300 ms the pass is still within its pace, although the intent it came with is new; hence
    // one action against two intents.
    EXPECT_EQ(heard.actions, std::vector<std::string>{"pass"});
    EXPECT_EQ(heard.intents.size(), 2u);
    // 300 + 150 = 450 ms since the pass was first announced, so it is due. The intent was
    // announced 150 ms ago and stays silent.
    PlayerField::wait_ms(150);
    carrier->set_current_carrier_intent(carrier_decision("drive_center", {478, 190}, 62, pass));
    EXPECT_EQ(heard.actions.size(), 2u);

    // This is the trace of the second announcement, so it names `drive_center` and no longer
    // `wait_for_run`.
    const Dictionary& trace = heard.last_action_trace;
    EXPECT_EQ(trace.get("carrier_intent").as_string(), "drive_center");
    EXPECT_EQ(trace.get("target").as_string(), "FRANCE:接应");
    EXPECT_DOUBLE_EQ(trace.get("trigger_score").as_real(), 75.0);
    EXPECT_DOUBLE_EQ(trace.get("target_position").as_dictionary().get("x").as_real(), 560.0);
    EXPECT_DOUBLE_EQ(trace.get("route_height_velocity").as_real(), 4.0);
    // A missing cut difficulty reads as -1, which keeps "not given" apart from a real 0; a missing
    // lane risk reads as plain 0.
    EXPECT_DOUBLE_EQ(trace.get("route_cut_difficulty").as_real(), -1.0);
    EXPECT_EQ(trace.get("receiver_intent").as_string(), "diagonal_run");
    EXPECT_DOUBLE_EQ(trace.get("lane_risk").as_real(), 0.0);
}

TEST(PlayerIntents, DefaultCommitmentAndClearing) {
    PlayerField f;
    Player* runner = f.spawn("FRANCE", {400, 190});
    Announcements heard(f);

    // No commitment given: 600 ms; no target given: where he stands.
    runner->set_current_off_ball_intent(Dictionary{{"intent_id", "box_crash"}, {"total", 55.0}});
    EXPECT_EQ(runner->current_off_ball_intent_until_msec, f.now() + 600);
    EXPECT_EQ(runner->current_off_ball_intent_target, Vector2(400, 190));

    // Clearing has to empty the id, the end time and the payload together; a leftover end time or
    // payload would belong to an intent that no longer exists.
    runner->clear_current_off_ball_intent();
    EXPECT_EQ(runner->current_off_ball_intent_id, "");
    EXPECT_EQ(runner->current_off_ball_intent_until_msec, 0);
    EXPECT_TRUE(runner->current_off_ball_intent_payload.empty());
    runner->clear_current_off_ball_intent();  // already empty: nothing changes
    // Clearing keeps the time of the last announcement. The announcement 100 ms later therefore
    // can't come from an expired pace: it comes from the id differing from the now empty one.
    EXPECT_EQ(runner->current_off_ball_intent_last_emit_msec, f.now());

    // The cleared intent comes back soon after: it counts as new and is announced at once.
    PlayerField::wait_ms(100);
    runner->set_current_off_ball_intent(Dictionary{{"intent_id", "box_crash"}, {"total", 55.0}});
    EXPECT_EQ(heard.off_ball, (std::vector<std::string>{"box_crash", "box_crash"}));
    EXPECT_EQ(runner->current_off_ball_intent_since_msec, f.now());

    // A decision without an id clears the slot.
    runner->set_current_off_ball_intent(Dictionary{{"total", 90.0}});
    // The total of 90 must not reach the slot: without an id the score goes back to 0 along with
    // the rest.
    EXPECT_EQ(runner->current_off_ball_intent_id, "");
    EXPECT_DOUBLE_EQ(runner->current_off_ball_intent_score, 0.0);
}

TEST(PlayerIntents, CarrierTraceReadsThePayload) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {400.004, 190}, PlayerRole::OFFENSE);
    carrier->fullname = "前锋";
    Dictionary decision = carrier_decision("force_depth", {496.126, 190}, 80.2272);
    decision.set("archetype", "forward_carrier");
    decision.set("preference_score", 84.0);
    decision.set("context_summary", Dictionary{{"field_third", "middle"}});
    // Stored as a real number, but the trace has to hand it on as an integer, which the type check
    // at the end covers.
    decision.set("pass_window_count", 2.0);
    carrier->set_current_carrier_intent(decision);

    const Dictionary trace = carrier->get_carrier_intent_trace();
    EXPECT_EQ(trace.get("player").as_string(), "前锋");
    EXPECT_EQ(trace.get("role").as_int(), 3);
    EXPECT_DOUBLE_EQ(trace.get("score").as_real(), 80.23);
    EXPECT_DOUBLE_EQ(trace.get("target").as_dictionary().get("x").as_real(), 496.13);
    EXPECT_DOUBLE_EQ(trace.get("position").as_dictionary().get("x").as_real(), 400.0);
    EXPECT_EQ(trace.get("archetype").as_string(), "forward_carrier");
    // Keys the decision lacks still appear with an empty value of their type: an empty string, 0.0
    // or an empty dictionary. Readers of the trace need no check for presence.
    EXPECT_EQ(trace.get("profile_source").as_string(), "");
    EXPECT_DOUBLE_EQ(trace.get("preference_score").as_real(), 84.0);
    EXPECT_DOUBLE_EQ(trace.get("synergy_score").as_real(), 0.0);
    EXPECT_EQ(trace.get("context").as_dictionary().get("field_third").as_string(), "middle");
    EXPECT_TRUE(trace.get("best_pass_window").as_dictionary().empty());
    EXPECT_EQ(trace.get("pass_window_count").type(), engine::Variant::Type::INT);
    EXPECT_EQ(trace.get("pass_window_count").as_int(), 2);
}

// Checks the sum without any off-ball intent. A clear lane gives 17 + 6.6 - 2 = 21.6, and the lane
// risk takes off up to 30: risk 1 leaves -8.4, and risk 0.64 costs 19.2 and leaves 2.4.
TEST(PassTargets, PriorityOfAReceiver) {
    struct Case {
        const char* what;
        Vector2 opponent;  // none when far away
        double expected;
    };
    // Receiver 425 from the goal centre he attacks, star rating 3, 100 from the carrier.
    const Case cases[] = {
        {"clear lane: 17 + 6.6 - 2", {700, 320}, 21.6},
        {"opponent on the middle of the lane: risk 1", {431, 190}, -8.4},
        {"opponent 19 off the lane", {431, 171}, 21.6},
        {"opponent 10 from the carrier, beside the lane: risk 0.64", {481, 200}, 21.6 - 19.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new field for each case, since an opponent left over from the case before would add
        // his own risk to the lane.
        PlayerField f;
        Player* carrier = f.spawn("FRANCE", {481, 190});
        Player* receiver = f.spawn("FRANCE", {381, 190});
        receiver->star_rating = 3;
        f.spawn("SPAIN", c.opponent);
        EXPECT_NEAR(receiver->get_pass_target_priority_score(carrier), c.expected, 1e-9);
    }
}

TEST(PassTargets, OffBallIntentShapesThePriority) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {481, 190});
    Player* receiver = f.spawn("FRANCE", {381, 190});
    receiver->star_rating = 3;
    // Taken before any intent is set, so the checks below measure just what the intent adds and
    // don't depend on the base formula.
    const double plain = receiver->get_pass_target_priority_score(carrier);
    // A run toward the box: +22, 0.62 x 50, minus 0.08 x 100 to its target.
    receiver->set_current_off_ball_intent(Dictionary{
        {"intent_id", "box_crash"}, {"total", 50.0}, {"target_position", Vector2(481, 190)}});
    EXPECT_NEAR(receiver->get_pass_target_priority_score(carrier), plain + 22 + 31 - 8, 1e-9);
    // A far target costs at most 16; a recycling player loses 8.
    receiver->set_current_off_ball_intent(Dictionary{
        {"intent_id", "rest_defense"}, {"total", 50.0}, {"target_position", Vector2(100, 190)}});
    // The target is 381 - 100 = 281 away, which at 0.08 would cost 22.48; the cap holds it at 16.
    // In total the intent still adds 7, because 0.62 x 50 outweighs the two deductions.
    EXPECT_NEAR(receiver->get_pass_target_priority_score(carrier), plain - 8 + 31 - 16, 1e-9);
}

TEST(PassTargets, CandidatesBestFirstAndTheKeeperOnlyAsLastResort) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {400, 190});
    Player* keeper = f.spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    f.spawn("SPAIN", {500, 190});
    // With no outfield teammate the keeper is the whole list. Once two others are on the field he
    // is left out completely rather than ranked last.
    EXPECT_EQ(carrier->get_pass_target_candidates(), std::vector<Player*>{keeper});

    Player* deep = f.spawn("FRANCE", {300, 190});
    // The lane to him passes about 33 from the opponent at {500, 190}, farther than the 19 that
    // already carries no risk in the priority cases.
    Player* high = f.spawn("FRANCE", {600, 120});
    EXPECT_EQ(carrier->get_pass_target_candidates(), (std::vector<Player*>{high, deep}));
    EXPECT_EQ(carrier->get_best_pass_target(), high);
}

TEST(PassTargets, EqualWorthGoesToTheReceiverNearerTheGoal) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {400, 190});
    Player* short_option = f.spawn("FRANCE", {500, 190});
    Player* deep_option = f.spawn("FRANCE", {700, 190});
    const double gap = deep_option->get_pass_target_priority_score(carrier) -
                       short_option->get_pass_target_priority_score(carrier);
    // The deep option has to be ahead on its own. Otherwise the totals computed below would not
    // lift the short option up to it, and the tie would prove nothing.
    ASSERT_GT(gap, 1.0);
    // Dividing by the weight 0.62 cancels it in the priority, so the intent adds exactly gap +
    // extra. No target position is given, so the target is where he stands and no distance is
    // deducted.
    const auto support = [&](double extra) {
        short_option->set_current_off_ball_intent(
            Dictionary{{"intent_id", "support_short"}, {"total", (gap + extra) / 0.62}});
    };
    support(0.0);
    EXPECT_EQ(carrier->get_pass_target_candidates(),
              (std::vector<Player*>{deep_option, short_option}));
    // Half a point more and the higher priority decides, before nearness to the goal is
    // considered. The id is the same as before, so the ranking has to use the renewed score.
    support(0.5);
    EXPECT_EQ(carrier->get_pass_target_candidates(),
              (std::vector<Player*>{short_option, deep_option}));
}

// The teammate is closer than in the other tests, so it is being sent off that rules him out, and
// the opponent beside him never counts. An empty list turns into a null best target, which callers
// must expect.
TEST(PassTargets, NoTeammateNoTarget) {
    PlayerField f;
    Player* carrier = f.spawn("FRANCE", {400, 190});
    Player* sent_off = f.spawn("FRANCE", {450, 190});
    sent_off->is_sent_off = true;
    f.spawn("SPAIN", {450, 200});
    EXPECT_TRUE(carrier->get_pass_target_candidates().empty());
    EXPECT_EQ(carrier->get_best_pass_target(), nullptr);
}

}  // namespace
}  // namespace game
