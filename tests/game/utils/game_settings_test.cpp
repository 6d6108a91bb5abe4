/*
 * Covers the language code with its label, the on/off switches with their defaults, and the link
 * between the shared instance and the scene tree. The first two tests use a plain local object
 * with no tree, and the last one puts the node in a tree and takes it out again.
 */
#include "game/utils/game_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.h"

namespace game {
namespace {

TEST(GameSettings, LanguageToggleSetAndLabel) {
    GameSettings settings;
    EXPECT_EQ(settings.get_language_code(), "en");
    EXPECT_EQ(settings.get_language_label(), "EN");

    EXPECT_EQ(settings.toggle_language_code(), "zh_cn");
    EXPECT_EQ(settings.get_language_label(), "ZH");
    EXPECT_EQ(settings.toggle_language_code(), "en");
    EXPECT_EQ(settings.get_language_label(), "EN");

    struct Case {
        const char* asked;
        const char* stored;
    };
    const Case cases[] = {
        {"zh_cn", "zh_cn"}, {"fr", "en"}, {"", "en"}, {"ZH_CN", "en"}, {"en", "en"}};
    for (const Case& c : cases) {
        // Starting from "zh_cn" tells a fall-back from a refusal: "fr" must give "en", not leave
        // the old code standing. "ZH_CN" also ends as "en", so matching is case-sensitive.
        settings.set_language_code("zh_cn");
        settings.set_language_code(c.asked);
        EXPECT_EQ(settings.get_language_code(), c.stored) << c.asked;
    }
}

TEST(GameSettings, SwitchesToggleAndResetToDefaults) {
    GameSettings settings;
    EXPECT_FALSE(settings.are_debug_feedback_popups_enabled());
    EXPECT_FALSE(settings.is_pixel_command_menu_enabled());
    EXPECT_FALSE(settings.is_special_cutin_enabled());
    EXPECT_TRUE(settings.is_card_command_menu_enabled());

    EXPECT_TRUE(settings.toggle_debug_feedback_popups());
    EXPECT_TRUE(settings.toggle_pixel_command_menu());
    EXPECT_TRUE(settings.toggle_special_cutin());
    // Toggles return the new value; this switch starts on, so its first toggle gives false.
    EXPECT_FALSE(settings.toggle_card_command_menu());
    // Moves the language off "en", so the reset has something to undo.
    settings.toggle_language_code();

    settings.reset_defaults();
    EXPECT_FALSE(settings.are_debug_feedback_popups_enabled());
    EXPECT_FALSE(settings.is_pixel_command_menu_enabled());
    EXPECT_FALSE(settings.is_special_cutin_enabled());
    EXPECT_TRUE(settings.is_card_command_menu_enabled());
    EXPECT_EQ(settings.get_language_code(), "en");
}

TEST(GameSettings, InstanceIsTheNodeInTheTree) {
    engine::SceneTree tree;
    EXPECT_EQ(GameSettings::instance(), nullptr);
    auto* settings = tree.get_root()->make_child<GameSettings>();
    EXPECT_EQ(GameSettings::instance(), settings);
    auto removed = tree.get_root()->remove_child(settings);
    EXPECT_EQ(GameSettings::instance(), nullptr);
}

}  // namespace
}  // namespace game
