/*
 * Builds a fixed scene from pictures made in code. The sheet and its two palettes go into the
 * shared TextureCache first, because the recolouring that follows looks them up by path and would
 * otherwise try to load files. The nodes are then placed at fixed coordinates, so the colours
 * expected at a given point follow from the numbers here.
 */
#include "engine/render/test_card.h"

#include "engine/core/scene_tree.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

constexpr const char* SHEET = "test-card/sheet";
constexpr const char* SKIN_PALETTE = "test-card/skin-palette";
constexpr const char* TEAM_PALETTE = "test-card/team-palette";

Image::Rgba rgba(const Color& c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

// Two 16 x 16 frames: the first plain white, the second skin keys on its left half and kit
// keys on its right half, so the frame, the recolouring and the mirroring all show.
void register_pictures() {
    TextureCache& cache = TextureCache::singleton();
    const Image::Rgba skin_key{255, 0, 255, 255};
    const Image::Rgba kit_key{0, 255, 255, 255};
    Image sheet(32, 16, {255, 255, 255, 255});
    sheet.fill_rect(16, 0, 8, 16, skin_key);
    sheet.fill_rect(24, 0, 8, 16, kit_key);
    cache.add(SHEET, sheet);

    // One column per key colour: row 0 holds the key, the rows below its replacements. The card
    // asks for row 2, so a wrong row would show as the lighter brown of row 1.
    Image skin(1, 3);
    skin.set_pixel(0, 0, skin_key);
    skin.set_pixel(0, 1, {200, 150, 100, 255});
    skin.set_pixel(0, 2, rgba(TestCard::SKIN));
    cache.add(SKIN_PALETTE, skin);

    // Here the wanted colour is in row 1 and green in row 2, so mixing up the skin and kit rows
    // changes both halves.
    Image team(1, 3);
    team.set_pixel(0, 0, kit_key);
    team.set_pixel(0, 1, rgba(TestCard::KIT));
    team.set_pixel(0, 2, {0, 200, 0, 255});
    cache.add(TEAM_PALETTE, team);
}

}  // namespace

// Each construction registers the pictures anew, which drops the cache's recoloured copies, so a
// second card gets a freshly made texture.
TestCard::TestCard() : Node2D("TestCard") {
    register_pictures();

    auto* camera = make_child<Camera>("Camera");
    // The middle of the 280 x 180 background.
    camera->set_position({140, 90});

    auto* background = make_child<ColorRect>("Background");
    background->set_size({280, 180});
    background->set_color(BACKGROUND);
    background->set_z_index(-10);

    // Rows 2 and 1 must stay in step with where register_pictures() puts SKIN and KIT. The cache
    // holds the result only weakly; the two sprites keep it alive.
    auto texture = TextureCache::singleton().get_recolored(SHEET, SKIN_PALETTE, TEAM_PALETTE, 2, 1);
    // Upright at x 40..72: skin on the left, kit on the right.
    auto* player = make_child<Sprite>("Player");
    player->set_texture(texture);
    player->set_hframes(2);
    // Frame 1 starts at x 16 of the sheet. Doubled, its 8 pixels of skin cover x 40..56 and its 8
    // of kit 56..72.
    player->set_frame(1);
    player->set_centered(false);
    player->set_position({40, 40});
    player->set_scale({2, 2});
    // Mirrored at x 88..120: kit on the left, skin on the right.
    auto* mirrored = make_child<Sprite>("MirroredPlayer");
    mirrored->set_texture(texture);
    mirrored->set_hframes(2);
    mirrored->set_frame(1);
    mirrored->set_centered(false);
    // The negative scale runs the frame leftwards from its position, so 120 is the right edge and
    // the skin covers x 104..120.
    mirrored->set_position({120, 40});
    mirrored->set_scale({-2, 2});

    auto* english = make_child<Label>("EnglishLabel");
    english->set_text(ENGLISH);
    english->set_font_size(12);
    english->set_font_color(ENGLISH_TEXT);
    english->set_position({10, 100});

    auto* chinese = make_child<Label>("ChineseLabel");
    chinese->set_text(CHINESE);
    chinese->set_font_size(12);
    chinese->set_font_color(CHINESE_TEXT);
    chinese->set_position({10, 130});

    auto* spaced = make_child<Label>("SpacedLabel");
    spaced->set_text(SPACED);
    spaced->set_font_size(SPACED_FONT_SIZE);
    spaced->set_font_color(ENGLISH_TEXT);
    spaced->set_outline_size(SPACED_OUTLINE);
    spaced->set_outline_color({0, 0, 0, 1});
    spaced->set_position(SPACED_POSITION);

    auto* hud = make_child<CanvasLayer>("Hud");
    auto* panel = hud->make_child<Panel>("Panel");
    // Covers x 200..260 and y 10..40 in the canvas layer's coordinates.
    panel->set_position({200, 10});
    panel->set_size({60, 30});
    panel->set_bg_color(PANEL);
    panel->set_border_color(PANEL_BORDER);
    panel->set_border_width(2);
}

void TestCard::build(SceneTree& tree) {
    tree.get_root()->make_child<TestCard>();
}

}  // namespace engine
