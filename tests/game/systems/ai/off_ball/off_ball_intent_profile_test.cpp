// The off-ball catalogue by role, and the preference profiles: role defaults leaned by the
// player's attributes, archetypes, and entries of the profiles file taken as they are.
#include "game/systems/ai/off_ball/off_ball_intent_profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/scene_tree.h"
#include "game/scenes/characters/player.h"
#include "game/systems/ai/off_ball/off_ball_intent_registry.h"
#include "game/utils/data_loader.h"

namespace game {
namespace {

using Registry = OffBallIntentRegistry;

// Flattens the attack intents into an ordered map, so one comparison checks the values and also
// fails on an intent too many or too few.
std::map<std::string, double> intents_of(const engine::Dictionary& profile) {
    std::map<std::string, double> values;
    for (const auto& [id, value] : profile.get("attack_intents").as_dictionary())
        values[id] = value.as_real();
    return values;
}

// The cases fill this by position, so the order of the fields matters. The defaults are low enough
// to trigger no lean, which leaves each case to raise just the attributes it is about. Heading
// starts at 150, unlike the 75 of the other three ratings.
struct Attributes {
    PlayerRole role;
    double speed = 75, technique = 75, head = 150, defense = 75, body_scale = 1.0;
};

// The country is the same for everyone here, so it is the name that tells players apart when the
// profiles file is searched.
std::unique_ptr<Player> make_player(const Attributes& a, const std::string& name = "无名") {
    auto player = std::make_unique<Player>();
    player->country = "FRANCE";
    player->fullname = name;
    player->role = a.role;
    player->speed = a.speed;
    player->technique = a.technique;
    player->head = a.head;
    player->defense = a.defense;
    player->body_scale = a.body_scale;
    return player;
}

// Order is part of the contract, not only membership: when two intents score the same, the brain
// picks the earlier candidate. Moving a row in the table can therefore change which run is chosen.
TEST(OffBallIntentRegistry, CandidatesFollowTheRoleInTableOrder) {
    EXPECT_TRUE(Registry::get_attack_candidates(PlayerRole::GOALIE).empty());
    EXPECT_THAT(Registry::get_attack_candidates(PlayerRole::DEFENSE),
                testing::ElementsAre("support_short", "recycle_option", "rest_defense"));
    const auto forward = Registry::get_attack_candidates(PlayerRole::OFFENSE);
    const auto midfielder = Registry::get_attack_candidates(PlayerRole::MIDFIELD);
    EXPECT_EQ(forward.size(), 16u);
    EXPECT_EQ(midfielder.size(), 17u);
    EXPECT_THAT(forward, testing::Not(testing::Contains("rest_defense")));
    EXPECT_THAT(midfielder, testing::Not(testing::Contains("near_post_run")));
    EXPECT_EQ(midfielder.front(), "support_short");
    EXPECT_EQ(midfielder.back(), "rest_defense");
}

// An unknown id has no data row, yet the getters still answer with 600 ms, a radius of 18 and a
// jog, so callers need no check of their own before asking.
TEST(OffBallIntentRegistry, UnknownIdsFallBackAndGroupsOverlapOnlyOnTheChannelRuns) {
    EXPECT_EQ(Registry::get_intent_data("moonwalk"), nullptr);
    EXPECT_EQ(Registry::get_commitment_ms("moonwalk"), 600);
    EXPECT_DOUBLE_EQ(Registry::get_spacing_radius("moonwalk"), 18.0);
    EXPECT_EQ(Registry::get_arrival_style("moonwalk"), "jog");
    EXPECT_EQ(Registry::get_commitment_ms("box_crash"), 920);
    EXPECT_EQ(Registry::get_arrival_style("wide_isolation_left"), "hold_or_sprint");
    for (const auto& intent : Registry::intents()) {
        // The three yes-or-no answers add up as integers to the number of groups an intent belongs
        // to. A new intent in the table must fall into exactly one group, or this loop fails; the
        // two channel runs count twice and rest defence not at all.
        const int groups = Registry::is_finishing_intent(intent.id) +
                           Registry::is_wide_intent(intent.id) +
                           Registry::is_central_organizer_intent(intent.id);
        const bool channel = intent.id == "left_channel_run" || intent.id == "right_channel_run";
        EXPECT_EQ(groups, channel ? 2 : intent.id == "rest_defense" ? 0 : 1) << intent.id;
    }
}

// A bias is added to the role's default, or to 35 where the role has none. Speed 95 adds 10 to the
// shoulder run, so a forward goes from 68 to 78 and a defender from 35 to 45. Heading 180 lifts a
// forward's box crash from 70 to 78 and his near-post run from 35 to 41.
TEST(OffBallIntentProfile, DefaultsLeanByAttributesAndBiasesOnMissingIntentsStartAt35) {
    struct Case {
        const char* name;
        Attributes attributes;
        std::map<std::string, double> expected;
    };
    const Case cases[] = {
        {"fast defender with defence 170",
         {PlayerRole::DEFENSE, 95, 75, 150, 170},
         {{"recycle_option", 84},
          {"rest_defense", 94},
          {"support_short", 58},
          {"shoulder_run", 45},
          {"diagonal_run", 43}}},
        {"heading forward",
         {PlayerRole::OFFENSE, 75, 75, 180, 75},
         {{"box_crash", 78},
          {"near_post_run", 41},
          {"shoulder_run", 68},
          {"diagonal_run", 64},
          {"drop_to_receive", 54},
          {"penalty_spot_attack", 64}}},
        {"fast heading forward",
         {PlayerRole::OFFENSE, 95, 75, 180, 75},
         {{"box_crash", 78},
          {"near_post_run", 41},
          {"shoulder_run", 78},
          {"diagonal_run", 72},
          {"drop_to_receive", 54},
          {"penalty_spot_attack", 64}}},
        {"a defensive forward gets no rest-defence bias",
         {PlayerRole::OFFENSE, 75, 75, 150, 170},
         {{"box_crash", 70},
          {"shoulder_run", 68},
          {"diagonal_run", 64},
          {"drop_to_receive", 54},
          {"penalty_spot_attack", 64}}},
        {"goalkeeper", {PlayerRole::GOALIE, 95, 190, 180, 170}, {}},
    };
    for (const Case& c : cases) {
        auto player = make_player(c.attributes);
        const engine::Dictionary profile =
            OffBallIntentProfile::build_default_profile(player.get());
        if (c.attributes.role == PlayerRole::GOALIE) {
            // A keeper has no defaults; only the biases that apply to every role remain.
            EXPECT_EQ(intents_of(profile).count("shoulder_run"), 1u) << c.name;
            // The checks on the whole map, the source and the defence intents are skipped for the
            // keeper.
            continue;
        }
        EXPECT_EQ(intents_of(profile), c.expected) << c.name;
        EXPECT_EQ(profile.get("source").as_string(), "default") << c.name;
        EXPECT_TRUE(profile.get("defense_intents").as_dictionary().empty()) << c.name;
    }
}

// Several players fit more than one rule, which pins the order. A forward with speed 95 and
// heading 178 is a finisher before he is a wide runner, and one with speed 92 and technique 190 is
// a wide runner before he is a creator. For midfielders a defence of 130 still makes a creator,
// while 131 makes a connector.
TEST(OffBallIntentProfile, ArchetypesTakeTheFirstMatchingRule) {
    struct Case {
        Attributes attributes;
        const char* archetype;
    };
    const Case cases[] = {
        {{PlayerRole::DEFENSE, 99, 200}, "rest_defense"},
        {{PlayerRole::MIDFIELD, 75, 150, 150, 130}, "creator"},
        {{PlayerRole::MIDFIELD, 75, 150, 150, 131}, "connector"},
        {{PlayerRole::OFFENSE, 95, 75, 178}, "box_finisher"},
        {{PlayerRole::OFFENSE, 95, 75, 150, 75, 1.06}, "box_finisher"},
        {{PlayerRole::OFFENSE, 92, 190}, "wide_runner"},
        {{PlayerRole::OFFENSE, 75, 188}, "central_creator"},
        {{PlayerRole::OFFENSE}, "forward"},
        {{PlayerRole::GOALIE}, "unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OffBallIntentProfile::infer_archetype(make_player(c.attributes).get()),
                  c.archetype);
    }
    EXPECT_EQ(OffBallIntentProfile::infer_archetype(nullptr), "unknown");
}

// The source has its own word here, so a missing player can be told from a role default and from a
// file entry.
TEST(OffBallIntentProfile, WithoutAPlayerTheProfileIsEmpty) {
    const engine::Dictionary profile = OffBallIntentProfile::build_for_player(nullptr);
    EXPECT_EQ(profile.get("source").as_string(), "empty");
    EXPECT_EQ(profile.get("archetype").as_string(), "unknown");
    EXPECT_TRUE(intents_of(profile).empty());
}

TEST(OffBallIntentProfile, FileEntriesAreClampedAndGetNoDefaultsOrBiases) {
    engine::SceneTree tree;
    // The loader has to be in the tree before any profile is built, because the profile code is
    // handed only the player and finds the file data through it.
    tree.get_root()->make_child<DataLoader>(std::string(SOCCER_TEST_DATA_DIR) + "/off_ball");

    // A strong header with a configured entry: the file's values alone, clamped.
    auto crasher = make_player({PlayerRole::OFFENSE, 95, 75, 180}, "抢点");
    // Speed 95 and heading 180 would add a shoulder run and lift the box crash under the defaults.
    // Neither shows up, and the values at 100 and 0 are the two ends of the clamp.
    engine::Dictionary profile = OffBallIntentProfile::build_for_player(crasher.get());
    EXPECT_EQ(profile.get("source").as_string(), "configured");
    EXPECT_EQ(profile.get("archetype").as_string(), "box_finisher");
    EXPECT_EQ(intents_of(profile),
              (std::map<std::string, double>{
                  {"box_crash", 100}, {"near_post_run", 0}, {"made_up_run", 50}}));

    auto organiser = make_player({PlayerRole::MIDFIELD}, "组织");
    profile = OffBallIntentProfile::build_for_player(organiser.get());
    // The archetype test gives midfielders only creator or connector, so this one is taken from
    // the entry and not inferred from attributes.
    EXPECT_EQ(profile.get("archetype").as_string(), "regista");
    EXPECT_EQ(intents_of(profile), (std::map<std::string, double>{{"support_short", 61}}));
    EXPECT_DOUBLE_EQ(profile.get("defense_intents").as_dictionary().get("press").as_real(), 100.0);

    // Intents in a shape other than an object count as none.
    auto scribbler = make_player({PlayerRole::MIDFIELD}, "乱填");
    profile = OffBallIntentProfile::build_for_player(scribbler.get());
    // Having an entry is what counts as configured, even when nothing usable is in it. Such a
    // player ends up with no intents and does not fall back to his role's defaults.
    EXPECT_EQ(profile.get("source").as_string(), "configured");
    EXPECT_TRUE(intents_of(profile).empty());
    EXPECT_TRUE(profile.get("defense_intents").as_dictionary().empty());

    // No entry: the role defaults.
    auto stranger = make_player({PlayerRole::MIDFIELD}, "路人");
    // Same country and role as the two before him, but his name has no entry, so the lookup needs
    // the name to match as well.
    EXPECT_EQ(OffBallIntentProfile::build_for_player(stranger.get()).get("source").as_string(),
              "default");
}

}  // namespace
}  // namespace game
