/*
 * Checks that a decision request is a snapshot of the moment it was made: setup stores the context
 * and stamps the time, and the calls made on it afterwards add the other participants.
 */
#include "game/systems/command/decision_request.h"

#include <gtest/gtest.h>

#include "game/scenes/command_mode/command_mode_field.h"

namespace game {
namespace {

using testing::CommandModeField;

TEST(DecisionRequest, SetupKeepsItsOwnCopyOfTheContextAndTheTimeItWasMade) {
    CommandModeField field;
    Player* carrier = field.spawn("FRANCE", {300, 190});
    engine::Dictionary context;
    engine::Array nested{1};
    context.set(DecisionRequest::CONTEXT_SOURCE, "field_event_detector");
    context.set("nested", nested);

    auto request = DecisionRequest::build();
    request->setup(DecisionRequest::KIND_CONTACT_DUEL, carrier, context).with_attacker(carrier);
    // Both the dictionary and the array inside it change after setup. The nested array grows to
    // two entries, so a request that shared it would report 2 below where 1 is expected.
    context.set(DecisionRequest::CONTEXT_SOURCE, "changed later");
    nested.push_back(2);

    EXPECT_EQ(request->kind, "contact_duel");
    EXPECT_EQ(request->actor.get(), carrier);
    EXPECT_EQ(request->attacker.get(), carrier);
    EXPECT_EQ(request->trigger_context.get(DecisionRequest::CONTEXT_SOURCE).as_string(),
              "field_event_detector");
    EXPECT_EQ(request->trigger_context.get("nested").as_array().size(), 1u);
    EXPECT_EQ(request->created_msec, CommandModeField::now());
}

TEST(DecisionRequest, DefendersHoldPlayersOnlyInTheirOrder) {
    CommandModeField field;
    Player* first = field.spawn("SPAIN", {320, 190});
    Player* second = field.spawn("SPAIN", {330, 200});
    auto request = DecisionRequest::build();
    // Five values go in and the two players stay. Since second comes out before first, the order
    // is the caller's and not that of spawning.
    request->with_defenders(engine::Array{second, field.ball, 7, engine::Variant(), first});

    ASSERT_EQ(request->defenders.size(), 2u);
    EXPECT_EQ(request->defenders[0].as_object<Player>(), second);
    EXPECT_EQ(request->defenders[1].as_object<Player>(), first);
}

}  // namespace
}  // namespace game
