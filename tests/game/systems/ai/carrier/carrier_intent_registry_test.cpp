// The carrier intent vocabulary: candidates by role, tuning values and groups.
#include "game/systems/ai/carrier/carrier_intent_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/resources/player_types.h"

namespace game {
namespace {

// Keeps the order of the array, so comparing the result with a vector checks the order as well as
// the contents.
std::vector<std::string> ids(const engine::Array& array) {
    std::vector<std::string> out;
    for (const engine::Variant& value : array) out.push_back(value.as_string());
    return out;
}

// The registry takes the role as a plain int, which lets a test also pass a number such as 7.
int role(PlayerRole r) {
    return int(r);
}

TEST(CarrierIntentRegistry, CandidatesByRoleInTableOrder) {
    EXPECT_EQ(ids(CarrierIntentRegistry::get_attack_candidates(role(PlayerRole::DEFENSE))),
              (std::vector<std::string>{"drive_center", "draw_pressure", "recycle_hold"}));
    const std::vector<std::string> midfield =
        ids(CarrierIntentRegistry::get_attack_candidates(role(PlayerRole::MIDFIELD)));
    // ASSERT rather than EXPECT, because front() and back() on an empty vector are undefined.
    ASSERT_EQ(midfield.size(), 12u);
    EXPECT_EQ(midfield.front(), "drive_center");
    EXPECT_EQ(midfield.back(), "shoot_window");
    std::vector<std::string> offense =
        ids(CarrierIntentRegistry::get_attack_candidates(role(PlayerRole::OFFENSE)));
    std::vector<std::string> midfield_without_recycle = midfield;
    // std::erase removes by value and keeps the order of the rest. The comparison therefore says
    // that forwards get the midfield list, in the same order, less recycle_hold: 11 ids out of 12.
    std::erase(midfield_without_recycle, "recycle_hold");
    EXPECT_EQ(offense, midfield_without_recycle);

    // A keeper has an empty role key and no candidates. The unlisted number 7 gives an empty list
    // too, not an error.
    EXPECT_EQ(CarrierIntentRegistry::get_role_key(role(PlayerRole::GOALIE)), "");
    EXPECT_TRUE(CarrierIntentRegistry::get_attack_candidates(role(PlayerRole::GOALIE)).empty());
    EXPECT_TRUE(CarrierIntentRegistry::get_attack_candidates(7).empty());
}

TEST(CarrierIntentRegistry, TuningValuesWithDefaultsForUnknownIds) {
    EXPECT_EQ(CarrierIntentRegistry::get_commitment_ms("wait_for_run"), 720);
    EXPECT_DOUBLE_EQ(CarrierIntentRegistry::get_spacing_radius("recycle_hold"), 24.0);
    EXPECT_DOUBLE_EQ(CarrierIntentRegistry::get_urgency("force_depth"), 1.08);
    // An unknown id gets usable middle values, so a caller cannot tell from these three getters
    // that the id is wrong.
    EXPECT_EQ(CarrierIntentRegistry::get_commitment_ms("nutmeg"), 600);
    EXPECT_DOUBLE_EQ(CarrierIntentRegistry::get_spacing_radius("nutmeg"), 18.0);
    EXPECT_DOUBLE_EQ(CarrierIntentRegistry::get_urgency("nutmeg"), 0.8);
    // No defaults are filled in here: an empty row is the sign that an id is unknown.
    EXPECT_TRUE(CarrierIntentRegistry::get_intent_data("nutmeg").empty());
}

TEST(CarrierIntentRegistry, IntentDataIsTheWholeRow) {
    const engine::Dictionary row = CarrierIntentRegistry::get_intent_data("recycle_hold");
    // The key order is part of the check, and roles are stored as names, not as PlayerRole
    // numbers.
    EXPECT_EQ(row.keys(),
              (std::vector<std::string>{"roles", "commitment_ms", "spacing_radius", "urgency"}));
    EXPECT_EQ(ids(row.get("roles").as_array()), (std::vector<std::string>{"midfield", "defense"}));
    // The type is checked apart from the value, so a commitment time stored as a real number would
    // fail here.
    EXPECT_EQ(row.get("commitment_ms").type(), engine::Variant::Type::INT);
    EXPECT_EQ(row.get("commitment_ms").as_int(), 620);
    EXPECT_DOUBLE_EQ(row.get("spacing_radius").as_real(), 24.0);
    EXPECT_DOUBLE_EQ(row.get("urgency").as_real(), 0.54);
}

TEST(CarrierIntentRegistry, Groups) {
    // The groups overlap: draw_pressure counts as both creator and secure, so code that branches
    // on them must not treat them as exclusive.
    EXPECT_TRUE(CarrierIntentRegistry::is_creator_intent("draw_pressure"));
    EXPECT_TRUE(CarrierIntentRegistry::is_secure_intent("draw_pressure"));
    EXPECT_TRUE(CarrierIntentRegistry::is_wide_intent("cutback_setup"));
    // Three known ids that belong to no group, and one unknown id, which must answer false in the
    // same way.
    for (const char* none : {"drive_center", "force_depth", "shoot_window", "nutmeg"}) {
        EXPECT_FALSE(CarrierIntentRegistry::is_wide_intent(none)) << none;
        EXPECT_FALSE(CarrierIntentRegistry::is_creator_intent(none)) << none;
        EXPECT_FALSE(CarrierIntentRegistry::is_secure_intent(none)) << none;
    }
}

TEST(CarrierIntentRegistry, CallersGetCopies) {
    engine::Dictionary row = CarrierIntentRegistry::get_intent_data("drive_center");
    row.set("commitment_ms", int64_t(1));
    // Aims at the nested array as well as the row, since copying the outer dictionary alone may
    // leave its arrays shared.
    row.get("roles").as_array().clear();
    engine::Array candidates =
        CarrierIntentRegistry::get_attack_candidates(int(PlayerRole::DEFENSE));
    candidates.clear();
    // Reads the table afresh after the edits. The time is still 560 and three roles remain, so one
    // caller cannot alter what the next one sees.
    EXPECT_EQ(CarrierIntentRegistry::get_commitment_ms("drive_center"), 560);
    EXPECT_EQ(CarrierIntentRegistry::get_intent_data("drive_center").get("roles").as_array().size(),
              3u);
    EXPECT_EQ(CarrierIntentRegistry::get_attack_candidates(int(PlayerRole::DEFENSE)).size(), 3u);
}

}  // namespace
}  // namespace game
