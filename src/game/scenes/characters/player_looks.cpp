// Player: how a player looks on the field — the sprite's kit and hair, the name label and the
// guts bar built on entering the tree, the control marker of his scheme, the name shown in each
// language, and the per-frame flips, particles and guts-bar colours.

#include <algorithm>

#include "engine/physics/area.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/scenes/characters/player.h"
#include "game/utils/game_settings.h"

namespace game {

namespace {

const engine::Color GUTS_BAR_BACKGROUND{0.03f, 0.035f, 0.045f, 0.86f};
const engine::Color GUTS_REFUSED{1.0f, 0.26f, 0.18f};
const engine::Color GUTS_SPRINTING{0.28f, 0.78f, 1.0f};
const engine::Color GUTS_LOW{1.0f, 0.24f, 0.18f};
const engine::Color GUTS_MEDIUM{1.0f, 0.82f, 0.22f};
const engine::Color GUTS_HIGH{0.35f, 0.92f, 0.52f};
const engine::Color SPRINT_PARTICLE_TINT{0.58f, 0.92f, 1.0f, 1.0f};
constexpr double SPRINT_PARTICLE_SPEED_SCALE = 1.35;

// Text made only of whitespace gives an empty string. The + 1 is there because last is the index
// of a kept character: "  ab " has first 2 and last 3, so two characters are taken.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

const std::map<Player::ControlScheme, std::string> Player::CONTROL_SCHEME_MAP = {
    {ControlScheme::CPU, "assets/art/props/cpu.png"},
    {ControlScheme::P1, "assets/art/props/1p.png"},
    {ControlScheme::P2, "assets/art/props/2p.png"},
};

// The keys are the values hair_style may hold, and each one names its mask file: "buzz_cut" leads
// to "buzz_cut_mask.png". build_hair_sprite() gives no hair to a style that isn't listed, so a new
// style needs both its name here and its file.
const std::map<std::string, std::string> Player::HAIR_STYLE_TEXTURE_PATHS = [] {
    std::map<std::string, std::string> paths;
    for (const char* style :
         {"afro_curl", "buzz_cut", "cropped_fade", "curly_top", "long_back", "long_curl",
          "medium_wave", "short_spike", "side_part", "swept_back"}) {
        paths[style] = std::string("assets/art/characters/hair/") + style + "_mask.png";
    }
    return paths;
}();

const std::map<std::string, int> Player::TEAM_KIT_PALETTE_INDEX = {
    {"FRANCE", 1},  {"ARGENTINA", 2}, {"BRAZIL", 3},   {"SPAIN", 4},
    {"ENGLAND", 5}, {"GERMANY", 6},   {"PORTUGAL", 7}, {"NORWAY", 8},
};

// Accepts the colour with or without the leading '#', so "3a2b1c" becomes "#3a2b1c". Blank text
// gives opaque white, which is neutral as a tint.
engine::Color Player::parse_hair_color(const std::string& hex) {
    std::string text = trim(hex);
    if (text.empty()) return {1, 1, 1, 1};
    if (text[0] != '#') text = "#" + text;
    return engine::Color::from_html(text);
}

void Player::build_name_label() {
    // Makes a second call harmless: no second label is created.
    if (name_label != nullptr) return;
    name_label = make_child<engine::Label>("NameLabel");
    name_label->set_position(NAME_LABEL_OFFSET);
    name_label->set_size({NAME_LABEL_WIDTH, NAME_LABEL_HEIGHT});
    name_label->set_scale(NAME_LABEL_SCALE);
    name_label->set_horizontal_alignment(engine::Label::HorizontalAlignment::CENTER);
    name_label->set_vertical_alignment(engine::Label::VerticalAlignment::CENTER);
    name_label->set_z_index(30);
    name_label->set_font_color({1, 1, 1, 1});
    name_label->set_outline_color({0, 0, 0, 0.95f});
    name_label->set_text(get_display_name());
    // Has to come after the label is created, since apply_name_label_style() uses name_label
    // without checking it.
    apply_name_label_style();
}

void Player::build_guts_bar() {
    // The background pointer stands for both rectangles. apply_body_scale_visuals() checks only
    // this one before moving the fill too, so the two must be created together.
    if (stamina_bar_background != nullptr) return;
    stamina_bar_background = make_child<engine::ColorRect>("GutsBarBackground");
    stamina_bar_background->set_position(STAMINA_BAR_OFFSET);
    stamina_bar_background->set_size({STAMINA_BAR_WIDTH, STAMINA_BAR_HEIGHT});
    stamina_bar_background->set_color(GUTS_BAR_BACKGROUND);
    stamina_bar_background->set_z_index(29);
    stamina_bar_fill = make_child<engine::ColorRect>("GutsBarFill");
    // The fill sits one unit inside the background on each side, hence the 2 taken off its width
    // and height. update_guts_bar() relies on the same inset when it resizes the fill.
    stamina_bar_fill->set_position(STAMINA_BAR_OFFSET + engine::Vector2{1.0, 1.0});
    stamina_bar_fill->set_size({STAMINA_BAR_WIDTH - 2.0, STAMINA_BAR_HEIGHT - 2.0});
    stamina_bar_fill->set_z_index(30);
    // Both start hidden, and update_guts_bar() decides when they appear.
    stamina_bar_background->hide();
    stamina_bar_fill->hide();
}

void Player::build_hair_sprite() {
    // Build the hair after the body sprite: its frame grid and position are copied from there
    // once, with a 1 by 1 grid as the fallback.
    if (hair_sprite != nullptr || hair_style.empty()) return;
    auto found = HAIR_STYLE_TEXTURE_PATHS.find(hair_style);
    if (found == HAIR_STYLE_TEXTURE_PATHS.end()) return;
    auto texture = engine::TextureCache::singleton().get(found->second);
    // An unusable texture leaves hair_sprite null, so the player simply has no hair layer. The
    // other methods here check the pointer for that reason.
    if (!texture || texture->get_width() == 0 || texture->get_height() == 0) return;
    hair_sprite = make_child<engine::Sprite>("HairSprite");
    hair_sprite->set_texture(std::move(texture));
    hair_sprite->set_centered(false);
    hair_sprite->set_hframes(player_sprite != nullptr ? player_sprite->get_hframes() : 1);
    hair_sprite->set_vframes(player_sprite != nullptr ? player_sprite->get_vframes() : 1);
    hair_sprite->set_offset(HAIR_SPRITE_OFFSET);
    hair_sprite->set_z_index(2);
    hair_sprite->set_self_modulate(hair_color);
    if (player_sprite != nullptr) hair_sprite->set_position(player_sprite->get_position());
}

void Player::apply_body_scale_visuals() {
    // The clamped value is written back, so later readers of body_scale also see it within its
    // limits.
    body_scale = std::clamp(body_scale, BODY_SCALE_MIN, BODY_SCALE_MAX);
    const double visual = get_body_visual_scale();
    // Only the height is stretched. Hair takes the same scale so that it stays on the head.
    player_sprite->set_scale({1.0, visual});
    if (hair_sprite != nullptr) hair_sprite->set_scale({1.0, visual});
    // The marker hangs from the player, not from the stretched body: unscaled, it keeps its
    // size whatever the body's height.
    control_sprite->set_scale({1.0, 1.0});
    if (name_label != nullptr) {
        // The label moves with the body's height: at a visual scale of 1.1 and a factor of 40, its
        // y drops by 4 from the base. A scale of 1.0 leaves it at the base.
        name_label->set_position(
            {NAME_LABEL_OFFSET.x,
             NAME_LABEL_BASE_Y - (visual - 1.0) * NAME_LABEL_VISUAL_SCALE_Y_OFFSET});
    }
    if (stamina_bar_background != nullptr) {
        // The guts bar, unlike the label, keeps a fixed height for every body scale.
        stamina_bar_background->set_position({STAMINA_BAR_OFFSET.x, STAMINA_BAR_BASE_Y});
        stamina_bar_fill->set_position({STAMINA_BAR_OFFSET.x + 1.0, STAMINA_BAR_BASE_Y + 1.0});
    }
}

// Reads skin_color and country at the moment of the call, so a later change to either shows only
// once this runs again.
void Player::apply_kit_texture() {
    // The colour-replacing pass: skin row by skin number, kit row by country.
    player_sprite->set_texture(engine::TextureCache::singleton().get_recolored(
        SPRITE_SHEET_PATH, SKIN_PALETTE_PATH, TEAM_PALETTE_PATH, static_cast<int>(skin_color),
        get_team_kit_palette_index(country)));
}

void Player::set_control_texture() {
    // A scheme without an entry in the map leaves the marker's present texture in place.
    auto found = CONTROL_SCHEME_MAP.find(control_scheme);
    if (found != CONTROL_SCHEME_MAP.end()) {
        control_sprite->set_texture(engine::TextureCache::singleton().get(found->second));
    }
}

// Names ------------------------------------------------------------------------------------

std::string Player::get_display_name(const std::string& language_code) const {
    // Asked for every player every frame: the language and the alias are read in place.
    const std::string* language = &language_code;
    // An empty code means the language from the settings. If there are no settings it stays empty,
    // which doesn't match "en", so the full name is returned.
    if (language->empty()) {
        if (const GameSettings* settings = GameSettings::instance())
            language = &settings->get_language_code();
    }
    // An alias of nothing but whitespace counts as none, which keeps the label from going blank in
    // English.
    const bool has_alias = alias_en.find_first_not_of(" \t\r\n") != std::string::npos;
    if (*language == "en" && has_alias) return alias_en;
    return fullname;
}

void Player::apply_name_label_style() {
    const GameSettings* settings = GameSettings::instance();
    // The language is stored along with the style chosen for it. Without settings the English
    // sizes apply.
    name_label_language_ = settings != nullptr ? settings->get_language_code() : "en";
    const bool chinese = name_label_language_ == "zh_cn";
    name_label->set_font_size(chinese ? NAME_LABEL_FONT_SIZE_ZH : NAME_LABEL_FONT_SIZE_EN);
    name_label->set_outline_size(chinese ? NAME_LABEL_OUTLINE_SIZE_ZH : NAME_LABEL_OUTLINE_SIZE_EN);
}

void Player::refresh_name_label_text() {
    if (name_label == nullptr) return;
    std::string text = get_display_name();
    // Comparing first means the label is touched only when the name really changes. The style is
    // set again with it, since a new language may be what changed the name.
    if (text != name_label->get_text()) {
        name_label->set_text(std::move(text));
        apply_name_label_style();
    }
}

void Player::update_visuals_and_particles() {
    // A heading with x of exactly 0 counts as facing right.
    const bool mirrored = heading.x < 0.0;
    player_sprite->set_flip_h(mirrored);
    shadow_sprite->set_flip_h(mirrored);
    const double side = mirrored ? -1.0 : 1.0;
    // These nodes are mirrored through a negative x scale, which carries whatever hangs from them
    // to the other side. A horizontal flip of the picture would not move the areas.
    tackle_damage_emitter_area->set_scale({side, 1.0});
    opponent_detection_area->set_scale({side, 1.0});
    root_particles->set_scale({side, 1.0});
    if (hair_sprite != nullptr) hair_sprite->show();
    // A human's marker is always on, while a CPU player shows his only as long as he has the ball.
    control_sprite->set_visible(has_ball() || control_scheme != ControlScheme::CPU);
    // Particles start at 85% of the base speed: 68 for a speed of 80. The speed > 0 test is needed
    // because a standing player with speed 0 would otherwise pass, as 0 >= 0.
    run_particles->set_emitting(get_velocity().length() >= 0.85 * speed && speed > 0.0);
    run_particles->set_speed_scale(sprint_active ? SPRINT_PARTICLE_SPEED_SCALE : 1.0);
    run_particles->set_modulate(sprint_active ? SPRINT_PARTICLE_TINT : engine::Color{1, 1, 1, 1});
}

void Player::update_guts_bar() {
    const bool shown = is_active_for_play() && max_spirit > 0.0 && has_ball();
    stamina_bar_background->set_visible(shown);
    stamina_bar_fill->set_visible(shown);
    if (!shown) return;
    // The max keeps a max_spirit below 1 from inflating the ratio, and the clamp keeps the fill
    // inside its frame. Spirit 30 of 120 gives 0.25: a quarter of the inner width, in the medium
    // colour.
    const double ratio = std::clamp(spirit / std::max(1.0, max_spirit), 0.0, 1.0);
    stamina_bar_fill->set_size({(STAMINA_BAR_WIDTH - 2.0) * ratio, STAMINA_BAR_HEIGHT - 2.0});
    // The order sets the priority: a refused sprint hides the sprint colour, and both hide the
    // level colours.
    if (is_sprint_feedback_active()) {
        stamina_bar_fill->set_color(GUTS_REFUSED);
    } else if (sprint_active) {
        stamina_bar_fill->set_color(GUTS_SPRINTING);
    } else {
        // Each limit belongs to the lower band, so exactly 0.22 is still low and exactly 0.48
        // still medium.
        stamina_bar_fill->set_color(ratio <= 0.22   ? GUTS_LOW
                                    : ratio <= 0.48 ? GUTS_MEDIUM
                                                    : GUTS_HIGH);
    }
}

}  // namespace game
