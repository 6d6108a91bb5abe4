// Where each carrier intent sends the carrier, and the steering values that go with it.
#include "game/systems/ai/carrier/carrier_route_resolver.h"

#include <gtest/gtest.h>

#include "game/systems/ai/carrier/carrier_field.h"
#include "game/systems/ai/carrier/carrier_intent_registry.h"

namespace game {
namespace {

using engine::Array;
using engine::Dictionary;
using engine::Variant;
using engine::Vector2;
using testing::CarrierField;
using Resolver = CarrierRouteResolver;

// The defaults describe a calm situation: no opponents, a teammate ahead and no pressure. A test
// then names just the condition it is about.
Dictionary snapshot_toward(Vector2 goal, double forward, Array opponents = {},
                           bool forward_teammate = true, double pressure = 0.0) {
    return Dictionary{{"target_goal_position", goal},
                      {"forward", forward},
                      {"opponents", opponents},
                      {"has_forward_teammate", forward_teammate},
                      {"carrier_pressure", pressure}};
}

Vector2 target_of(const Dictionary& route) {
    return route.get("move_target").as_vector2();
}

void expect_near(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// The drive goes 78 forward and closes 0.56 of the gap to the goal's height: 170 + 20 x 0.56 =
// 181.2. The commitment of 560 is the registry's value for the same intent.
TEST(CarrierRouteResolver, DriveAndSidestepTargets) {
    CarrierField c;
    Player* carrier = c.carrier_at({400, 170});
    const Dictionary route =
        Resolver::resolve("drive_center", carrier, snapshot_toward({806, 190}, 1.0));
    expect_near(target_of(route), {478, 181.2});
    EXPECT_DOUBLE_EQ(route.get("spacing_radius").as_real(), 18.0);
    EXPECT_EQ(route.get("commitment_ms").as_int(), 560);
    EXPECT_DOUBLE_EQ(route.get("urgency").as_real(), 0.92);

    // More pressure from above than below: he slides down.
    CarrierField d;
    // He stands below the centre line at 190, so with nobody near he would slide up. Going down to
    // 228 shows that the opponents outweigh that rule.
    Player* holder = d.carrier_at({400, 200});
    // One opponent is 36 above him and the other 60 below. Smaller y is up, and the nearer man
    // presses harder.
    const Array opponents{Variant(d.place("SPAIN", {400, 164})),
                          Variant(d.place("SPAIN", {400, 260}))};
    // At a pressure of 0.12 the step is 36 forward and 28 sideways. At 0.7 the forward part
    // shrinks to 14 while the sideways part stays at 28.
    expect_near(
        target_of(Resolver::resolve("draw_pressure", holder,
                                    snapshot_toward({806, 190}, 1.0, opponents, true, 0.12))),
        {436, 228});
    // Pressed hard, the draw is a short step.
    expect_near(
        target_of(Resolver::resolve("draw_pressure", holder,
                                    snapshot_toward({806, 190}, 1.0, opponents, true, 0.7))),
        {414, 228});
}

TEST(CarrierRouteResolver, WithNobodyCloseHeSlidesTowardTheCentreLine) {
    struct Case {
        double y;
        double sign;
    };
    // A sign of -1 means up and 1 means down. Standing exactly on 190 counts as below the line, so
    // the result is never zero here.
    const Case cases[] = {{190, -1}, {189.99, 1}, {300, -1}, {80, 1}};
    for (const Case& k : cases) {
        CarrierField c;
        Player* carrier = c.carrier_at({400, k.y});
        // The opponent stands 72.01 below, just out of range. If he were counted he would push the
        // carrier up, and the two cases that expect 1 would fail.
        const Array far{Variant(c.place("SPAIN", {400, k.y + 72.01}))};
        EXPECT_DOUBLE_EQ(
            Resolver::get_pressure_escape_y(carrier, snapshot_toward({806, 190}, 1, far)), k.sign)
            << k.y;
    }
}

// Heights lie at 94 from the centre line for a cross, and at 44 or 94 for a cut-back. A carrier 20
// off the centre gets the inner height (146 or 234), one 10 off gets the outer one (96 or 284). At
// exactly 190 he goes to the upper side.
TEST(CarrierRouteResolver, CutBackAndCrossHeights) {
    struct Case {
        double y;
        double cutback_y;
        double cross_y;
    };
    const Case cases[] = {
        {170, 146, 96}, {180, 96, 96}, {190, 96, 96}, {200, 284, 284}, {210, 234, 284}};
    for (const Case& k : cases) {
        CarrierField c;
        Player* carrier = c.carrier_at({600, k.y});
        const Dictionary snapshot = snapshot_toward({806, 190}, 1.0);
        // Both x values are measured back from the goal at 806, by 66 for the cut-back and 118 for
        // the cross, whatever the carrier's height.
        expect_near(target_of(Resolver::resolve("cutback_setup", carrier, snapshot)),
                    {740, k.cutback_y});
        expect_near(target_of(Resolver::resolve("cross_setup", carrier, snapshot)),
                    {688, k.cross_y});
    }
}

TEST(CarrierRouteResolver, IsolatedForwardCarriesFurtherAndFaster) {
    CarrierField c;
    Player* forward = c.carrier_at({400, 150}, PlayerRole::OFFENSE);
    // The last argument says there is no teammate ahead, which together with the OFFENSE role
    // makes him isolated.
    const Dictionary alone = snapshot_toward({806, 190}, 1.0, {}, false);
    const Dictionary route = Resolver::resolve("wait_for_run", forward, alone);
    // Alone he goes 74 forward instead of 28. The height is the same in both cases: 150 + 40 x
    // 0.45 = 168.
    expect_near(target_of(route), {474, 168});
    EXPECT_DOUBLE_EQ(route.get("urgency").as_real(), 0.96);
    expect_near(
        target_of(Resolver::resolve("wait_for_run", forward, snapshot_toward({806, 190}, 1.0))),
        {428, 168});
    // For an isolated forward 0.96 is a floor over all his candidates. It lifts drive_center from
    // 0.92, while force_depth has 1.08 in the registry already.
    for (const Variant& id : CarrierIntentRegistry::get_attack_candidates(int(PlayerRole::OFFENSE)))
        EXPECT_GE(Resolver::resolve(id.as_string(), forward, alone).get("urgency").as_real(), 0.96)
            << id.as_string();
}

// Four corners, three directions and the 12 midfield candidates give 144 targets. From x = 800 a
// plain drive of 78 would end at 878, so the targets have to be held to the field.
TEST(CarrierRouteResolver, EveryTargetStaysInsideTheField) {
    const Vector2 corners[] = {{50, 60}, {800, 60}, {50, 320}, {800, 320}};
    // Zero is included so that a snapshot without a clear direction still yields a target inside
    // the field.
    const double forwards[] = {1.0, -1.0, 0.0};
    for (const Vector2 at : corners) {
        for (const double forward : forwards) {
            CarrierField c;
            Player* carrier = c.carrier_at(at);
            // The goal at the edge of the box, ahead of or behind him.
            const Dictionary snapshot = snapshot_toward({806, 190}, forward);
            for (const Variant& id :
                 CarrierIntentRegistry::get_attack_candidates(int(PlayerRole::MIDFIELD))) {
                const Vector2 target =
                    target_of(Resolver::resolve(id.as_string(), carrier, snapshot));
                EXPECT_TRUE(target.x >= 44 && target.x <= 806 && target.y >= 54 && target.y <= 326)
                    << id.as_string() << " from " << at.x << "," << at.y << " forward " << forward;
            }
        }
    }
    CarrierField c;
    // Without a carrier, or with an empty snapshot, the route is empty. A caller has to check for
    // that before it reads move_target.
    EXPECT_TRUE(Resolver::resolve("drive_center", nullptr, snapshot_toward({806, 190}, 1)).empty());
    EXPECT_TRUE(Resolver::resolve("drive_center", c.carrier_at({400, 190}), Dictionary()).empty());
}

}  // namespace
}  // namespace game
