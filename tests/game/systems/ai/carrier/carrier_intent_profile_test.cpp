// Carrier preferences: explicit data as written, derived data, and role defaults shaped by
// archetype and ratings.
#include "game/systems/ai/carrier/carrier_intent_profile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/scenes/characters/player.h"
#include "game/scenes/characters/player_field.h"
#include "game/utils/data_loader.h"

namespace game {
namespace {

using engine::Dictionary;
using testing::PlayerField;
using Preferences = std::map<std::string, double>;

// Flattens carrier_intents into a sorted map of plain doubles, so a test can compare by id without
// caring in which order the profile stored its entries.
Preferences preferences_of(const Dictionary& profile) {
    Preferences out;
    for (const auto& [id, value] : profile.get("carrier_intents").as_dictionary())
        out[id] = value.as_real();
    return out;
}

// Equal sizes plus the presence of each expected id mean that the two sets of ids are identical,
// so an extra preference fails as surely as a missing one. The ASSERT lines leave only this
// helper; the calling test goes on with its next check.
void expect_preferences(const Dictionary& profile, const Preferences& expected) {
    const Preferences actual = preferences_of(profile);
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [id, value] : expected) {
        // Must come before at(), which throws on a missing id and would hide which one was absent.
        ASSERT_TRUE(actual.count(id)) << id;
        // A tolerance is needed because imported values are products such as 80 x 0.54, which
        // doubles do not hold exactly.
        EXPECT_NEAR(actual.at(id), value, 1e-9) << id;
    }
}

// A player whose ratings meet no bias rule unless a test says so.
Player* plain(PlayerField& f, PlayerRole role) {
    Player* player = f.spawn("FRANCE", {400, 190}, role);
    // Baseline for the derived values below. A test that raises one rating from here can put the
    // change in the profile down to that rating.
    player->speed = 80;
    player->technique = 150;
    player->shot = 150;
    player->defense = 100;
    return player;
}

// Follows build_for_player through three kinds of player: a forward with strong ratings, a keeper
// and no player at all.
TEST(CarrierIntentProfile, DefaultsShapedByRatings) {
    PlayerField f;
    Player* forward = plain(f, PlayerRole::OFFENSE);
    forward->speed = 94;
    forward->technique = 170;
    forward->shot = 186;
    forward->defense = 90;
    const Dictionary profile = CarrierIntentProfile::build_for_player(forward);
    expect_preferences(profile, {{"force_depth", 84},
                                 {"shoot_window", 79},
                                 {"drive_center", 64},
                                 {"wait_for_run", 58},
                                 {"draw_pressure", 52},
                                 {"wide_drive_left", 40},
                                 {"wide_drive_right", 40}});
    EXPECT_EQ(profile.get("archetype").as_string(), "wide_depth_carrier");
    // This test adds no DataLoader to the tree, so the preferences come from the role defaults and
    // the source says so.
    EXPECT_EQ(profile.get("source").as_string(), "default");

    Player* keeper = f.spawn("FRANCE", {60, 190}, PlayerRole::GOALIE);
    keeper->defense = 190;
    // A keeper has no role defaults, and a defense of 190 does not start a preference for him
    // either, although a bias can start a missing one for an outfield player.
    EXPECT_TRUE(preferences_of(CarrierIntentProfile::build_for_player(keeper)).empty());

    // A null player still yields a readable profile with source and archetype filled in. The
    // country key is left out altogether, so a reader has to test for it with has().
    const Dictionary nobody = CarrierIntentProfile::build_for_player(nullptr);
    EXPECT_EQ(nobody.get("source").as_string(), "empty");
    EXPECT_EQ(nobody.get("archetype").as_string(), "unknown");
    EXPECT_FALSE(nobody.has("country"));
}

TEST(CarrierIntentProfile, DerivedFromOffBallRunsAndArchetypeWords) {
    PlayerField f;
    Player* midfielder = plain(f, PlayerRole::MIDFIELD);
    // There is no carrier_intents key here, so the preferences are derived from the off-ball run
    // and the archetype on top of the midfield defaults.
    const Dictionary entry{{"attack_intents", Dictionary{{"wide_isolation_left", 80}}},
                           {"archetype", "Wide CREATOR"}};
    const Dictionary profile =
        CarrierIntentProfile::normalize_profile(entry, midfielder, "configured");
    // One run feeds two carrier intents: 33.6 for cross_setup is 0.42 of the 80, and
    // wide_drive_left gets its fraction from the same run. The run is on the left, so no
    // wide_drive_right appears.
    expect_preferences(profile, {{"drive_center", 82},
                                 {"draw_pressure", 86},
                                 {"wait_for_run", 76},
                                 {"recycle_hold", 70},
                                 {"attack_half_space_left", 66},
                                 {"attack_half_space_right", 58},
                                 {"wide_drive_left", 67.6},
                                 {"cross_setup", 33.6}});
    // The profile hands the archetype back with its capitals as written in the entry.
    EXPECT_EQ(profile.get("archetype").as_string(), "Wide CREATOR");
    EXPECT_EQ(profile.get("source").as_string(), "configured");
}

TEST(CarrierIntentProfile, ImportAndBiasBounds) {
    PlayerField f;
    Player* defender = plain(f, PlayerRole::DEFENSE);
    const Dictionary entry{
        {"carrier_intents", Dictionary()},  // empty: derived as if absent
        {"archetype", "none_of_the_words"},
        {"attack_intents", Dictionary{{"cutback_arrival", 200},   // 124 -> 100
                                      {"support_short", 10},      // 3.2 into a missing one
                                      {"recycle_option", 20}}}};  // 10.8 never lowers 80
    // The factors are 0.62 for cutback_arrival (200 gives 124), 0.32 for support_short (10 gives
    // 3.2) and 0.54 for recycle_option (20 gives 10.8). The weak 3.2 ends at 28, the same figure
    // the scorer gives an intent without a preference. For recycle_hold the higher value stands
    // and the two are not added.
    expect_preferences(CarrierIntentProfile::normalize_profile(entry, defender, "configured"),
                       {{"recycle_hold", 80},
                        {"drive_center", 56},
                        {"draw_pressure", 50},
                        {"cutback_setup", 100},
                        {"wait_for_run", 28}});

    // Neither key: role defaults, archetype and rating biases; a bias starts a missing one at 35.
    defender->speed = 95;
    const Dictionary bare{{"archetype", "holding"}};
    const Dictionary profile =
        CarrierIntentProfile::normalize_profile(bare, defender, "configured");
    // Compared with the profile above, "holding" comes with recycle_hold up from 80 to 92 and
    // draw_pressure up from 50 to 56, while drive_center stays at 56. The speed of 95 starts
    // force_depth at 35 + 8 = 43 and each wide drive at 35 + 5 = 40.
    expect_preferences(profile, {{"recycle_hold", 92},
                                 {"drive_center", 56},
                                 {"draw_pressure", 56},
                                 {"force_depth", 43},
                                 {"wide_drive_left", 40},
                                 {"wide_drive_right", 40}});
    // The source is the label passed by the caller. It stays "configured" even though the entry
    // held no preferences and the values came from defaults.
    EXPECT_EQ(profile.get("source").as_string(), "configured");
}

TEST(CarrierIntentProfile, ExplicitPreferencesStandAsWritten) {
    PlayerField f;
    Player* forward = plain(f, PlayerRole::OFFENSE);
    forward->speed = 99;  // would bias a derived profile
    const Dictionary entry{
        {"carrier_intents",
         Dictionary{{"shoot_window", 140}, {"recycle_hold", -5}, {"moonwalk", 50}}},
        {"attack_intents", Dictionary{{"box_crash", 90}}}};
    const Dictionary profile =
        CarrierIntentProfile::normalize_profile(entry, forward, "configured");
    // Exactly three ids come out, so neither the box_crash run nor the speed of 99 added anything.
    // Values are still held to 0 to 100 (140 becomes 100, -5 becomes 0), but an id outside the
    // vocabulary passes through.
    expect_preferences(profile, {{"shoot_window", 100}, {"recycle_hold", 0}, {"moonwalk", 50}});
    // The entry names no archetype, so it is inferred from the player even when his preferences
    // are explicit.
    EXPECT_EQ(profile.get("archetype").as_string(), "wide_depth_carrier");
}

TEST(CarrierIntentProfile, ReadsThePlayersEntryFromTheDataStore) {
    PlayerField f;
    // The loader has to be in the tree before build_for_player runs, since the profile is looked
    // up during that call.
    f.services.tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) + "/ai");
    Player* winger = plain(f, PlayerRole::OFFENSE);
    winger->fullname = "左路";
    const Dictionary profile = CarrierIntentProfile::build_for_player(winger);
    EXPECT_EQ(profile.get("source").as_string(), "configured");
    EXPECT_EQ(profile.get("player").as_string(), "左路");
    // left_channel_run 80 x 0.54, then "forward" in the inferred archetype.
    EXPECT_NEAR(preferences_of(profile).at("wide_drive_left"), 43.2, 1e-9);
    EXPECT_NEAR(preferences_of(profile).at("shoot_window"), 82, 1e-9);

    // Same country, role and ratings as the winger, so the name alone decides that no entry is
    // found and the defaults apply.
    Player* stranger = plain(f, PlayerRole::OFFENSE);
    stranger->fullname = "无名";
    EXPECT_EQ(CarrierIntentProfile::build_for_player(stranger).get("source").as_string(),
              "default");
}

}  // namespace
}  // namespace game
