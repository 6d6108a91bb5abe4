// The player record's construction rules and its display name by language.
#include "game/resources/player_resource.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "game/utils/game_settings.h"

namespace {

using game::PlayerResource;
using game::PlayerRole;
using game::PlayerSkinColor;

// Fixes the fields the tests don't vary. Of these, 150.0 is the power that an unset shot or head
// is expected to take over.
PlayerResource make(double spirit, double scale, double shot, double head,
                    const std::string& alias = "") {
    return PlayerResource("Full Name", alias, PlayerSkinColor::DARK, PlayerRole::OFFENSE, 80.0,
                          150.0, 90.0, 95.0, spirit, 6.0, "p.png", 3, {"pass"}, {"special"}, "note",
                          scale, "buzz_cut", "#000000", shot, head);
}

TEST(PlayerResourceTest, ConstructionRules) {
    // A scale of 1.3 is cut to the upper limit 1.12, and the one spirit value of 130 fills both
    // max_spirit and max_guts.
    const PlayerResource unset = make(130.0, 1.3, -1.0, -1.0);
    EXPECT_EQ(unset.shot, 150.0);  // taken from power
    EXPECT_EQ(unset.head, 150.0);
    EXPECT_EQ(unset.max_spirit, 130.0);
    EXPECT_EQ(unset.max_guts, 130.0);
    EXPECT_DOUBLE_EQ(unset.body_scale, 1.12);

    // The lower limit works the same way: a scale of 0.5 is raised to 0.9.
    const PlayerResource zero = make(100.0, 0.5, 0.0, 0.0);
    EXPECT_EQ(zero.shot, 0.0);  // 0 is a rating, not the marker
    EXPECT_EQ(zero.head, 0.0);
    EXPECT_DOUBLE_EQ(zero.body_scale, 0.9);

    EXPECT_EQ(PlayerResource().guts_regen_per_sec, 5.0);
}

TEST(PlayerResourceTest, DisplayNameByLanguage) {
    // The alias is used only for "en" and only if it holds more than blanks. The blank check
    // doesn't trim the result, so " Padded " keeps its spaces.
    const struct {
        const char* alias;
        const char* language;
        const char* expected;
    } cases[] = {
        {"Alias Name", "en", "Alias Name"}, {"Alias Name", "zh_cn", "Full Name"},
        {"Alias Name", "", "Full Name"},    {"Alias Name", "fr", "Full Name"},
        {"   ", "en", "Full Name"},         {" Padded ", "en", " Padded "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.alias) + "/" + c.language);
        EXPECT_EQ(make(100, 1, -1, -1, c.alias).get_display_name(c.language), c.expected);
    }
}

TEST(PlayerResourceTest, EmptyLanguageFollowsTheSettingsNode) {
    // With no language argument the name depends on the settings node in the tree, so changing its
    // code from "en" to "zh_cn" changes the answer.
    engine::SceneTree tree;
    auto* settings = tree.get_root()->make_child<game::GameSettings>();
    settings->set_language_code("en");
    EXPECT_EQ(make(100, 1, -1, -1, "Alias Name").get_display_name(), "Alias Name");
    settings->set_language_code("zh_cn");
    EXPECT_EQ(make(100, 1, -1, -1, "Alias Name").get_display_name(), "Full Name");
}

}  // namespace
