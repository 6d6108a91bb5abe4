/*
 * Checks the list of draw requests that Canvas::collect builds from a scene tree. The tests set up
 * nodes, collect, and read order, rectangles, source regions and text from requests(), so nothing
 * has to be drawn on a screen. Each collect builds the list anew, which lets a test change a node
 * and collect again with the same canvas. The label layout test works on labels outside a tree,
 * and the camera smoothing test reads the camera itself.
 */
#include "engine/render/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/color_rect.h"
#include "engine/render/font.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture_rect.h"

using namespace engine;

namespace {

// The name travels into DrawRequest::node_name, by which the ordering test tells the requests
// apart. With relative set, z is added to the parent's z; otherwise it stands alone.
ColorRect* rect(Node* parent, const std::string& name, int z = 0, bool relative = true) {
    auto* r = parent->make_child<ColorRect>(name);
    r->set_size({4, 4});
    r->set_z_index(z);
    r->set_z_relative(relative);
    return r;
}

std::vector<std::string> names(const Canvas& canvas) {
    std::vector<std::string> out;
    for (const DrawRequest& r : canvas.requests()) out.push_back(r.node_name);
    return out;
}

std::shared_ptr<Texture> texture(int w, int h) {
    return Texture::from_image(Image(w, h, {255, 255, 255, 255}));
}

}  // namespace

TEST(Canvas, SortsByLayerThenZIndexThenTreeOrder) {
    SceneTree tree;
    Node* root = tree.get_root();
    // Made first but on the highest layer, so its rectangle must come last: tree order counts only
    // between requests equal in layer and z.
    auto* hud_high = root->make_child<CanvasLayer>("HudHigh");
    hud_high->set_layer(5);
    rect(hud_high, "on_layer_5");
    auto* world = root->make_child<Node2D>("World");
    world->set_z_index(2);
    rect(world, "child_relative_z1", 1);         // 2 + 1 = 3
    rect(world, "child_absolute_z1", 1, false);  // 1
    rect(root, "first_at_z0");
    rect(root, "second_at_z0");
    rect(root, "below", -1);
    auto* hud = root->make_child<CanvasLayer>("Hud");
    // Even z -100 does not bring this below the world's rectangles, because the layer is compared
    // before z.
    rect(hud, "on_layer_1", -100);

    Canvas canvas;
    canvas.collect(tree);
    EXPECT_EQ(names(canvas),
              (std::vector<std::string>{"below", "first_at_z0", "second_at_z0", "child_absolute_z1",
                                        "child_relative_z1", "on_layer_1", "on_layer_5"}));
}

TEST(Canvas, HiddenNodesDrawNothingBelowThem) {
    SceneTree tree;
    auto* group = tree.get_root()->make_child<Node2D>("Group");
    rect(group, "inside");
    auto* layer = tree.get_root()->make_child<CanvasLayer>("Layer");
    rect(layer, "on_layer");
    // Three ways to vanish: this rectangle is hidden itself, the others through a hidden parent
    // node and a hidden layer.
    rect(tree.get_root(), "hidden")->hide();
    group->hide();
    layer->hide();

    Canvas canvas;
    canvas.collect(tree);
    EXPECT_TRUE(canvas.requests().empty());
}

TEST(Canvas, MirroredSpriteFlipsItsFrameAndOffset) {
    SceneTree tree;
    auto* body = tree.get_root()->make_child<Node2D>("Body");
    body->set_position({100, 50});
    auto* sprite = body->make_child<Sprite>("Sprite");
    sprite->set_texture(texture(64, 32));  // 4 x 1 frames of 16 x 32
    sprite->set_hframes(4);
    // Frame 2 is the third from the left and starts at 2 * 16 = 32 in the texture.
    sprite->set_frame(2);
    sprite->set_offset({10, 0});

    Canvas canvas;
    canvas.collect(tree);
    ASSERT_EQ(canvas.requests().size(), 1u);
    // A copy, since it is compared with the mirrored request after the next collect has rebuilt
    // the list.
    DrawRequest upright = canvas.requests()[0];
    EXPECT_EQ(upright.rect, Rect2(102, 34, 16, 32));  // centred: 100 + 10 - 8
    EXPECT_EQ(upright.source, Rect2(32, 0, 16, 32));
    EXPECT_FALSE(upright.flip_h);

    // Mirroring about the body puts the sprite's centre at 100 - 10 = 90, so its left edge is 90 -
    // 8 = 82. The rectangle keeps a positive width; the mirroring shows in flip_h instead.
    body->set_scale({-1, 1});
    canvas.collect(tree);
    DrawRequest mirrored = canvas.requests()[0];
    EXPECT_EQ(mirrored.rect, Rect2(82, 34, 16, 32));  // the offset points the other way
    EXPECT_EQ(mirrored.source, upright.source);
    EXPECT_TRUE(mirrored.flip_h);

    sprite->set_flip_h(true);  // flipping a mirrored sprite shows it upright again
    canvas.collect(tree);
    EXPECT_FALSE(canvas.requests()[0].flip_h);
}

TEST(Canvas, CameraMovesTheWorldButNotCanvasLayers) {
    SceneTree tree;
    auto* camera = tree.get_root()->make_child<Camera>("Camera");
    camera->set_position({500, 300});
    // The camera looks at (510, 300), which lands at (140, 90) in the picture. The rectangle at
    // (510, 290) lies 10 above that point, hence (140, 80), while the one on the layer keeps its
    // own coordinates.
    camera->set_offset({10, 0});
    rect(tree.get_root(), "world")->set_position({510, 290});
    auto* hud = tree.get_root()->make_child<CanvasLayer>("Hud");
    rect(hud, "hud")->set_position({5, 5});

    Canvas canvas;
    canvas.collect(tree);
    ASSERT_EQ(canvas.requests().size(), 2u);
    EXPECT_EQ(canvas.requests()[0].rect.position, Vector2(140, 80));
    EXPECT_EQ(canvas.requests()[1].rect.position, Vector2(5, 5));
}

TEST(Canvas, CameraSmoothingClosesOnItsTarget) {
    SceneTree tree;
    auto* camera = tree.get_root()->make_child<Camera>("Camera");
    camera->set_position_smoothing_enabled(true);
    camera->set_position_smoothing_speed(6.0);
    // This step runs with the camera still at the origin, so the smoothed centre starts from 0 and
    // the next step brings it to 100 * 6 * 0.1 = 60.
    tree.step(1.0 / 60.0);
    camera->set_position({100, 0});
    tree.step(0.1);  // 6 per second for 0.1 s: 60% of the way
    EXPECT_NEAR(camera->get_screen_center_position().x, 60.0, 1e-9);
    // Resetting jumps to the target at once, without another step.
    camera->reset_smoothing();
    EXPECT_EQ(camera->get_screen_center_position(), Vector2(100, 0));
}

TEST(Canvas, TextureRectKeepAspectCoveredCropsTheMiddle) {
    SceneTree tree;
    auto* portrait = tree.get_root()->make_child<TextureRect>("Portrait");
    portrait->set_texture(texture(40, 20));
    portrait->set_size({10, 10});
    // Covering a 10 by 10 box with 40 by 20 takes the larger scale, 10 / 20 = 0.5. The box then
    // shows 20 by 20 of the texture, and the 20 spare pixels of width are cut evenly, 10 from each
    // side.
    portrait->set_stretch_mode(TextureRect::StretchMode::KEEP_ASPECT_COVERED);

    Canvas canvas;
    canvas.collect(tree);
    ASSERT_EQ(canvas.requests().size(), 1u);
    EXPECT_EQ(canvas.requests()[0].rect, Rect2(0, 0, 10, 10));
    EXPECT_EQ(canvas.requests()[0].source, Rect2(10, 0, 20, 20));
}

TEST(Canvas, LabelCentresItsTextAndCutsWhatDoesNotFit) {
    SceneTree tree;
    auto* label = tree.get_root()->make_child<Label>("NameLabel");
    label->set_position({-52, -59});
    label->set_size({104, 18});
    label->set_font_size(10);
    label->set_horizontal_alignment(Label::HorizontalAlignment::CENTER);
    label->set_vertical_alignment(Label::VerticalAlignment::CENTER);
    label->set_text("Pelé");

    Canvas canvas;
    canvas.collect(tree);
    ASSERT_EQ(canvas.requests().size(), 1u);
    // This reference is read only before the next collect, which rebuilds the list it points into.
    const DrawRequest& centred = canvas.requests()[0];
    // The expected place is worked out from the font's own measures, so the test does not depend
    // on which font is found. The floor keeps text on whole pixels: a width of 21 would give (104
    // - 21) / 2 = 41.5, so 41.
    double width = Font::default_font().measure("Pelé", 10).x;
    double height = Font::default_font().line_height(10);
    EXPECT_EQ(centred.text, "Pelé");
    EXPECT_EQ(centred.rect.position,
              Vector2(-52 + std::floor((104 - width) / 2), -59 + std::floor((18 - height) / 2)));

    label->set_text("Sebastião Rodrigues dos Santos Filho");
    label->set_text_overrun_behavior(Label::OverrunBehavior::TRIM_ELLIPSIS);
    canvas.collect(tree);
    ASSERT_EQ(canvas.requests().size(), 1u);
    const std::string& cut = canvas.requests()[0].text;
    EXPECT_LE(Font::default_font().measure(cut, 10).x, 104);
    // The ellipsis is one character but three bytes in UTF-8, so the last three bytes are
    // compared.
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(cut.rfind("Sebastião", 0), 0u);
}

// A label keeps its layout between frames: each change that moves its lines lays it out
// anew, as a label made with the new settings lays it out.
TEST(Canvas, ALabelLaysItsTextOutAnewWhenItChanges) {
    struct Case {
        const char* what;
        std::function<void(Label&)> change;
    };
    const std::vector<Case> cases = {
        {"text", [](Label& l) { l.set_text("Sebastião Rodrigues dos Santos"); }},
        {"box",
         [](Label& l) {
             l.set_size({30, 40});
         }},
        {"font size", [](Label& l) { l.set_font_size(7); }},
        {"wrap", [](Label& l) { l.set_autowrap(true); }},
        {"clipping", [](Label& l) { l.set_clip_text(false); }},
        {"overrun",
         [](Label& l) { l.set_text_overrun_behavior(Label::OverrunBehavior::TRIM_ELLIPSIS); }},
    };
    auto set_up = [](Label& label) {
        label.set_text("Dinis Portela G126");
        label.set_size({60, 12});
        label.set_font_size(10);
        label.set_clip_text(true);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The label shown is laid out before the change and again after it; fresh is first laid
        // out with the change already made, so it has no earlier layout to reuse.
        Label shown, fresh;
        set_up(shown);
        const std::vector<std::string> before = shown.get_visible_lines();  // laid out once
        c.change(shown);
        set_up(fresh);
        c.change(fresh);
        // Without this check a case that moves no line would pass even if the old layout had been
        // kept.
        ASSERT_NE(fresh.get_visible_lines(), before) << "the change moves no line";
        EXPECT_EQ(shown.get_visible_lines(), fresh.get_visible_lines());
        EXPECT_EQ(shown.get_text_size(), fresh.get_text_size());
    }
}

TEST(Canvas, ParticlesFollowTheirMirrorAndDieOut) {
    SceneTree tree;
    auto* root = tree.get_root()->make_child<Node2D>("RootParticles");
    root->set_position({100, 50});
    root->set_scale({-1, 1});
    auto* dust = root->make_child<Particles>("RunParticles");
    dust->set_amount(4);
    dust->set_lifetime(1.0);
    // No spread and equal lowest and highest speeds leave nothing to chance in the motion, so each
    // particle must follow the parent's mirroring to the left.
    dust->set_spread(0);
    dust->set_initial_velocity(20, 20);
    // 36 steps make 0.6 s. An amount of 4 over a lifetime of 1 s gives 4 * 0.6 = 2.4, so two whole
    // particles are out and none has reached its end.
    for (int i = 0; i < 36; ++i) tree.step(1.0 / 60.0);
    EXPECT_EQ(dust->get_live_count(), 2u);  // 4 per second for 0.6 s

    Canvas canvas;
    canvas.collect(tree);
    ASSERT_EQ(canvas.requests().size(), 2u);
    for (const DrawRequest& r : canvas.requests())
        EXPECT_LT(r.rect.position.x, 100);  // blown to the left

    dust->set_emitting(false);
    // Emission has to stop first, or new particles would replace the old. 61 steps are just over
    // the lifetime of 1 s, enough for the youngest to die too.
    for (int i = 0; i < 61; ++i) tree.step(1.0 / 60.0);
    EXPECT_EQ(dust->get_live_count(), 0u);
}
