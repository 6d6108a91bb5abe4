/*
 * Checks how a Player looks and moves: kit and skin colours, hair, body scale, name label, bars,
 * facing and the field limits. The PlayerLooks cases spawn players between two goals into the tree
 * of a FieldServices and read their child nodes directly, calling services.step() first where a
 * value is refreshed by an update. The PlayerBody cases use PlayerField instead, where whole
 * frames run so that velocity, steering and contact with the ball take part. Kit sheets and hair
 * masks go through the one shared TextureCache, so the fixture empties it after each case.
 */
#include "game/scenes/characters/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/physics/area.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/resources/player_resource.h"
#include "game/scenes/characters/player_field.h"
#include "game/scenes/field_fixture.h"
#include "game/scenes/goal/goal.h"

namespace game {
namespace {

using engine::Vector2;

class PlayerLooks : public ::testing::Test {
protected:
    // The tree owns both goals; the fixture keeps plain pointers that are good only while services
    // lives. The x of the away goal, 806, is also the right-hand limit that the clamp case
    // expects.
    void SetUp() override {
        engine::Node* root = services.tree.get_root();
        home_goal = root->make_child<Goal>(Goal::Side::HOME);
        home_goal->set_position({44, 190});
        away_goal = root->make_child<Goal>(Goal::Side::AWAY);
        away_goal->set_position({806, 190});
    }

    // The cache is a singleton and outlives the fixture. Without this, the empty picture that the
    // hair case stores for a mask would still be there for later cases.
    void TearDown() override { engine::TextureCache::singleton().clear(); }

    // A player of `country` attacking the away goal from (300, 190), entered into the tree.
    Player* spawn(const std::string& country, PlayerResource data, Goal* target = nullptr) {
        // The body is initialised before it enters the tree, and ownership then passes to the
        // tree. The returned pointer is for reading and steering only and must not be deleted.
        auto body = std::make_unique<Player>();
        Goal* attacked = target != nullptr ? target : away_goal;
        // The goal he defends is whichever one he does not attack, so passing home_goal as the
        // target swaps both and turns him to the left.
        body->initialize({300, 190}, {300, 190}, nullptr,
                         attacked == away_goal ? home_goal : away_goal, attacked, data, country);
        return services.tree.get_root()->add_child(std::move(body));
    }

    // The two names differ so that a label shows which language was used. By default there is no
    // hair, no hair colour and a neutral scale, so each case sets only what it checks.
    static PlayerResource record(PlayerSkinColor skin = PlayerSkinColor::MEDIUM,
                                 std::string hair = "", std::string hair_color = "",
                                 double body_scale = 1.0) {
        PlayerResource data("全名", "Alias", skin, PlayerRole::MIDFIELD);
        data.hair_style = std::move(hair);
        data.hair_color = std::move(hair_color);
        data.body_scale = body_scale;
        return data;
    }

    testing::FieldServices services;
    Goal* home_goal = nullptr;
    Goal* away_goal = nullptr;
};

TEST_F(PlayerLooks, EveryKitGetsItsOwnRecolouredSheet) {
    // ATLANTIS stands for a country without a kit of its own, which gets row 0.
    struct Case {
        std::string country;
        int kit_row;
    } cases[] = {{"FRANCE", 1},  {"ARGENTINA", 2}, {"BRAZIL", 3}, {"SPAIN", 4},   {"ENGLAND", 5},
                 {"GERMANY", 6}, {"PORTUGAL", 7},  {"NORWAY", 8}, {"ATLANTIS", 0}};
    std::set<const engine::Texture*> sheets;
    for (const auto& c : cases) {
        EXPECT_EQ(Player::get_team_kit_palette_index(c.country), c.kit_row) << c.country;
        Player* player = spawn(c.country, record(PlayerSkinColor::DARK));
        // Asking the cache with the same paths, skin and row must give the very texture the sprite
        // holds, so a player built with another skin or row fails the comparison below.
        auto expected = engine::TextureCache::singleton().get_recolored(
            Player::SPRITE_SHEET_PATH, Player::SKIN_PALETTE_PATH, Player::TEAM_PALETTE_PATH,
            static_cast<int>(PlayerSkinColor::DARK), c.kit_row);
        ASSERT_TRUE(expected) << c.country;
        EXPECT_EQ(player->player_sprite->get_texture(), expected) << c.country;
        sheets.insert(expected.get());
    }
    // The set counts addresses: nine countries must give nine separate sheets, row 0 included.
    EXPECT_EQ(sheets.size(), std::size(cases)) << "each kit row is its own picture";

    // The kit pixels really change: two kits differ somewhere on the sheet.
    const auto& france = spawn("FRANCE", record())->player_sprite->get_texture()->get_image();
    const auto& spain = spawn("SPAIN", record())->player_sprite->get_texture()->get_image();
    bool differs = false;
    // Both loops stop at the first differing pixel. The bounds come from one image only, which is
    // enough because both are recoloured from the same sheet.
    for (int y = 0; y < france.height() && !differs; ++y) {
        for (int x = 0; x < france.width() && !differs; ++x)
            differs = !(france.get_pixel(x, y) == spain.get_pixel(x, y));
    }
    EXPECT_TRUE(differs);
}

TEST_F(PlayerLooks, HairNeedsAStyleWithAMaskThatLoads) {
    // The colour has spaces around it and no leading hash, yet must come out as #aa3311, so the
    // record text is tidied before it is parsed.
    Player* styled = spawn("FRANCE", record(PlayerSkinColor::LIGHT, "afro_curl", " aa3311 "));
    ASSERT_NE(styled->hair_sprite, nullptr);
    EXPECT_EQ(styled->hair_sprite->get_name(), "HairSprite");
    EXPECT_EQ(styled->hair_sprite->get_self_modulate().to_html(), "#aa3311");
    EXPECT_EQ(styled->hair_sprite->get_offset(), Vector2(-16, -32));
    EXPECT_EQ(styled->hair_sprite->get_hframes(), Player::SPRITE_HFRAMES);

    // No sprite is made at all in these cases, so code that uses hair_sprite must allow for null.
    EXPECT_EQ(spawn("FRANCE", record(PlayerSkinColor::LIGHT, ""))->hair_sprite, nullptr);
    EXPECT_EQ(spawn("FRANCE", record(PlayerSkinColor::LIGHT, "mohawk"))->hair_sprite, nullptr);
    // A mask that loads as an empty picture draws nothing.
    engine::TextureCache::singleton().add(Player::HAIR_STYLE_TEXTURE_PATHS.at("buzz_cut"),
                                          engine::Image());
    EXPECT_EQ(spawn("FRANCE", record(PlayerSkinColor::LIGHT, "buzz_cut"))->hair_sprite, nullptr);
    EXPECT_EQ(spawn("FRANCE", record())->hair_color.to_html(), "#ffffff") << "no colour: white";
}

TEST_F(PlayerLooks, BodyScaleStretchesTheBodyButNotTheMarker) {
    // The stored scale is capped at 1.12, as the 1.3 record shows, while the drawn scale is spread
    // wider: 1.12 is drawn at 1.3 and 0.9 at 0.82.
    struct Case {
        double record_scale;
        double stored;
        double visual;
    } cases[] = {{1.12, 1.12, 1.3}, {0.9, 0.9, 0.82}, {1.3, 1.12, 1.3}, {1.0, 1.0, 1.0}};
    for (const auto& c : cases) {
        Player* player = spawn("FRANCE", record(PlayerSkinColor::LIGHT, "", "", c.record_scale));
        EXPECT_DOUBLE_EQ(player->body_scale, c.stored) << c.record_scale;
        EXPECT_NEAR(player->player_sprite->get_scale().y, c.visual, 1e-12) << c.record_scale;
        EXPECT_EQ(player->control_sprite->get_global_scale(), Vector2(1, 1))
            << c.record_scale << ": the marker keeps its size";
        // The label moves with the top of the body, 32 units for each whole unit of scale. At 1.3
        // it sits at -59 - 0.3 * 32 = -68.6, and at 0.82 it drops to -53.24.
        EXPECT_NEAR(player->name_label->get_position().y, -59.0 - (c.visual - 1.0) * 32.0, 1e-12);
    }
    EXPECT_DOUBLE_EQ(Player::get_body_visual_scale_for(0.5), 0.82);
}

TEST_F(PlayerLooks, NameLabelFollowsTheLanguage) {
    Player* player = spawn("FRANCE", record());
    services.step();
    EXPECT_EQ(player->name_label->get_text(), "Alias");
    EXPECT_EQ(player->name_label->get_font_size(), 7);
    EXPECT_EQ(player->name_label->get_outline_size(), 1);

    // The language changes while the player is already in the tree; text, font size and outline
    // must all follow after the next step.
    services.settings->set_language_code("zh_cn");
    services.step();
    EXPECT_EQ(player->name_label->get_text(), "全名");
    EXPECT_EQ(player->name_label->get_font_size(), 10);
    EXPECT_EQ(player->name_label->get_outline_size(), 2);
    // An explicit language code wins over the current setting, which is still Chinese here.
    EXPECT_EQ(player->get_display_name("en"), "Alias");
}

TEST_F(PlayerLooks, GutsBarHiddenWithoutTheBallAndMarkerOnlyForHumans) {
    Player* player = spawn("FRANCE", record());
    services.step();
    EXPECT_FALSE(player->stamina_bar_background->is_visible());
    EXPECT_FALSE(player->stamina_bar_fill->is_visible());
    EXPECT_FALSE(player->control_sprite->is_visible());
    player->set_control_scheme(Player::ControlScheme::P1);
    services.step();
    EXPECT_TRUE(player->control_sprite->is_visible());
    EXPECT_EQ(player->control_sprite->get_texture(),
              engine::TextureCache::singleton().get("assets/art/props/1p.png"));
}

TEST_F(PlayerLooks, HeadingMirrorsSpritesAndAreas) {
    // The home goal lies to the left of x 300, so the heading is -1 before any movement.
    Player* leftward = spawn("SPAIN", record(), home_goal);
    EXPECT_EQ(leftward->heading, Vector2(-1, 0));
    services.step();
    EXPECT_TRUE(leftward->player_sprite->is_flipped_h());
    EXPECT_EQ(leftward->tackle_damage_emitter_area->get_scale().x, -1.0);
    EXPECT_EQ(leftward->opponent_detection_area->get_scale().x, -1.0);

    leftward->set_velocity({30, 0});
    // The heading is taken from the velocity at the moment of the call, so the velocity has to be
    // set first.
    leftward->set_heading();
    EXPECT_EQ(leftward->heading, Vector2(1, 0));
    leftward->set_velocity({});
    leftward->set_heading();
    EXPECT_EQ(leftward->heading, Vector2(1, 0)) << "standing keeps the heading";
}

TEST_F(PlayerLooks, FieldClampsStopOnlyTheOutwardVelocity) {
    Player* player = spawn("FRANCE", record());
    // The vertical limits are 54 and 326. In the first row y 330 goes back to 326 and the outward
    // 20 is cleared, while the sideways 5 stays; in the second the inward -20 is kept. The last
    // row stands exactly on the limit: nothing is moved, the call returns false and even an
    // outward velocity is left alone.
    struct Case {
        Vector2 position;
        Vector2 velocity;
        bool moved;
        Vector2 position_after;
        Vector2 velocity_after;
    } cases[] = {
        {{300, 330}, {5, 20}, true, {300, 326}, {5, 0}},
        {{300, 330}, {5, -20}, true, {300, 326}, {5, -20}},
        {{300, 50}, {0, -3}, true, {300, 54}, {0, 0}},
        {{300, 326}, {0, 9}, false, {300, 326}, {0, 9}},
    };
    for (const auto& c : cases) {
        player->set_position(c.position);
        player->set_velocity(c.velocity);
        EXPECT_EQ(player->clamp_to_field_y(), c.moved);
        EXPECT_EQ(player->get_position(), c.position_after);
        EXPECT_EQ(player->get_velocity(), c.velocity_after);
    }
    player->set_position({900, 190});
    EXPECT_TRUE(player->clamp_to_field_x());
    EXPECT_EQ(player->get_position(), Vector2(806, 190));
}

TEST(PlayerBody, OutsideCommandRunsTooTheFieldBoxHoldsEveryWalk) {
    struct Case {
        const char* what;
        Vector2 from;
        Vector2 velocity;  // per second: one frame takes him 20 past the edge
        Vector2 expected;
    };
    // At 60 frames a second 1560 is 26 per frame, so from x 800 he would reach 826 against a limit
    // of 806. The corner row breaks both limits in the same frame, and both must hold.
    const Case cases[] = {
        {"past the right edge", {800, 190}, {1560, 0}, {806, 190}},
        {"past the left edge", {50, 190}, {-1560, 0}, {44, 190}},
        {"out over a corner", {800, 60}, {1560, -1560}, {806, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::PlayerField f;
        Player* player = f.spawn("FRANCE", c.from);
        f.step();
        player->set_control_scheme(Player::ControlScheme::P1);  // no input: he goes as he is sent
        player->set_velocity(c.velocity);
        f.step();
        EXPECT_NEAR(player->get_global_position().x, c.expected.x, 1e-9);
        EXPECT_NEAR(player->get_global_position().y, c.expected.y, 1e-9);
        // Shows that the limits held him without a command run in progress.
        EXPECT_FALSE(player->has_command_run());
    }
}

TEST(PlayerBody, AKeepersHandsStopTheBallButNotTheOtherPlayers) {
    testing::PlayerField f;
    // A human keeper who stands still, with a loose ball behind him on the line of his hands.
    Player* keeper = f.spawn("SPAIN", {760, 190}, PlayerRole::GOALIE);
    Player* runner = f.spawn("FRANCE", {700, 190});
    f.step();
    keeper->set_control_scheme(Player::ControlScheme::P1);
    f.ball->set_position({797, 190});
    runner->weight_on_duty_steering = 1.0;  // straight at the ball, head-on into the hands
    // The loop ends as soon as somebody has the ball; the 240 frames only keep a blocked runner
    // from hanging the test.
    for (int frame = 0; frame < 240 && f.ball->carrier.get() == nullptr; ++frame) f.step();
    EXPECT_EQ(f.ball->carrier.get(), runner) << "stuck at x " << runner->get_global_position().x;

    // A locked loose ball rolled at the hands, clear of his body, stops at them.
    f.ball->carrier = nullptr;
    // The ball is 9 below the keeper's y, so that it meets his hands and not his body.
    f.ball->set_position({700, 199});
    f.ball->switch_state(Ball::State::FREEFORM, BallStateData::build().set_lock_duration(2000));
    // The runner is moved away and his steering weight set to zero, so he cannot disturb the roll.
    runner->set_position({600, 300});
    runner->weight_on_duty_steering = 0.0;
    f.step();
    f.ball->velocity = {240, 0};
    // The largest x over all frames is kept, so a ball that passes the keeper and comes back still
    // fails. Unhindered and without slowing, 240 a second for 60 frames would carry it from 700 to
    // 940, well past him at 760.
    double furthest = 0.0;
    for (int frame = 0; frame < 60; ++frame) {
        f.step();
        furthest = std::max(furthest, f.ball->get_global_position().x);
    }
    EXPECT_LT(furthest, keeper->get_global_position().x);
}

}  // namespace
}  // namespace game
