/*
 * Paints the command menus without a window and checks the resulting pixels and the fit of their
 * texts. The fixture builds a tree with data, settings, a green pitch and the overlay; a test sets
 * the look and language, calls show_commands(), moves the highlight and then paints. Painting
 * collects the tree's draw requests into a canvas and hands them to the software renderer. The
 * order matters: settings come before show_commands(), which fixes the look, and refresh_options()
 * comes after a direct change of the selected index.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/canvas.h"
#include "engine/render/color_rect.h"
#include "engine/render/font.h"
#include "engine/render/label.h"
#include "engine/render/sdl/software_frame_renderer.h"
#include "engine/render/viewport.h"
#include "game/scenes/command_mode/card_command_presenter.h"
#include "game/scenes/command_mode/command_overlay.h"
#include "overlay_field.h"
#include "support/scratch_file.h"

namespace game {
namespace {

using engine::Vector2;

// The menus painted over a pitch-green screen with the shipped commands, texts and art, as a
// player sees them. SOCCER_OVERLAY_SHOT_DIR keeps the pictures for a look by eye.
class CommandOverlayPicture : public ::testing::Test {
protected:
    // The pitch fills the whole logical screen, so a pixel that no menu covers reads as pitch
    // colour. The player stays outside the tree, since the menus need only his name and guts.
    void SetUp() override {
        engine::Node* root = tree.get_root();
        data = root->make_child<DataLoader>();
        settings = root->make_child<GameSettings>();
        auto* pitch = root->make_child<engine::ColorRect>("Pitch");
        pitch->set_size({280, 180});
        pitch->set_color({0.18f, 0.5f, 0.22f, 1});
        overlay = root->make_child<CommandOverlay>();
        player = testing::MenuServices::player("Decider", 24.0, "Rico Alvarez");
    }

    // An id the data does not know is left out without a word, so a caller who relies on positions
    // should check the size first.
    engine::Array attack_options() const {
        engine::Array options;
        for (const char* id : {"pass", "special_drive_pass", "dribble", "special_genius_dribble",
                               "shoot", "special_tiger_shot", "one_two"})
            if (auto command = data->get_command(id)) options.push_back(command);
        return options;
    }

    // Tests get the frame at logical size, so their pixel coordinates are the menu's own. Only the
    // saved picture is enlarged, and only if the environment variable names a folder.
    engine::Image paint(const std::string& name) {
        engine::Image frame = paint_at(1);
        if (const char* dir = std::getenv("SOCCER_OVERLAY_SHOT_DIR"))
            frame.scaled(4).save_png(std::string(dir) + "/" + name + ".png");
        return frame;
    }

    // The screen as a window `scale` times the logical size paints it.
    engine::Image paint_at(int scale) {
        // The canvas is filled anew for each picture, so it shows the tree as it stands at this
        // moment.
        engine::Canvas canvas;
        canvas.collect(tree);
        std::string error;
        engine::Image frame = engine::SoftwareFrameRenderer::render(
            canvas.requests(), engine::Viewport::LOGICAL_WIDTH, engine::Viewport::LOGICAL_HEIGHT,
            engine::Viewport::CLEAR_COLOR, error, scale);
        // An empty frame is how the renderer reports failure; the reason is in error.
        EXPECT_FALSE(frame.empty()) << error;
        return frame;
    }

    // The pitch colour 0.18, 0.5, 0.22 comes out near 46, 128, 56 of 255. The limits leave some
    // room for rounding around it.
    static bool is_pitch(const engine::Image::Rgba& pixel) {
        return pixel.r < 60 && pixel.g > 110 && pixel.g < 140 && pixel.b < 70;
    }

    // The tree owns the nodes and the plain pointers below only refer to them. The player is no
    // part of the tree, so the fixture owns him.
    engine::SceneTree tree;
    DataLoader* data = nullptr;
    GameSettings* settings = nullptr;
    CommandOverlay* overlay = nullptr;
    std::unique_ptr<Player> player;
};

TEST_F(CommandOverlayPicture, HandCoversOnlyTheBottomOfThePitch) {
    const engine::Array options = attack_options();
    // All seven must be there, or the positions used below would mean other cards.
    ASSERT_EQ(options.size(), 7u);
    overlay->show_commands("Choose", player.get(), options, ControlScheme::P1);
    overlay->move_selection(1);
    // The samples go down to y 90, just above the back button, whose top is at 99.
    const engine::Image frame = paint("card_hand");
    // The upper field stays in view; the highlighted card wears its yellow frame.
    for (int y = 0; y < 95; y += 5)
        for (int x = 0; x < 280; x += 7)
            ASSERT_TRUE(is_pitch(frame.get_pixel(x, y))) << x << "," << y;
    // The second card is highlighted and so starts at x 19 + 42 = 61, which makes this pixel part
    // of its left edge.
    const auto edge = frame.get_pixel(61, 140);
    EXPECT_GT(edge.r, 200);
    EXPECT_GT(edge.g, 180);
    EXPECT_LT(edge.b, 100);
}

// Basic commands come first and specials after them, from index 15 on. The title test below picks
// its last picture by that index, so a new basic command in the middle would shift it.
engine::Array shipped_commands(const DataLoader& data) {
    engine::Array all;
    for (const char* id : {"pass",
                           "shoot",
                           "one_two",
                           "dribble",
                           "tackle",
                           "intercept",
                           "charge",
                           "keeper_catch",
                           "keeper_punch",
                           "keeper_dive",
                           "header",
                           "volley",
                           "chest_control",
                           "air_intercept",
                           "jump_block",
                           "special_tiger_shot",
                           "special_eagle_shot",
                           "special_genius_dribble",
                           "special_burst_dribble",
                           "special_scissor_tackle",
                           "special_power_charge",
                           "special_perfect_cut",
                           "special_tiger_header",
                           "special_genius_volley",
                           "special_overhead_kick",
                           "special_route_one",
                           "special_la_pausa",
                           "special_iron_wall_block",
                           "special_drive_pass",
                           "special_miracle_save",
                           "special_sliding_block"})
        if (auto command = data.get_command(id)) all.push_back(command);
    return all;
}

// Every title stands whole inside its card's title panel, as the hand lays it out and as a 4x
// window paints it: no line is cut, none is wider than the panel, and no white of a title
// shows on or beyond the frame of a card (the highlighted card's title and frame are yellow).
TEST_F(CommandOverlayPicture, EveryShippedCardTitleFitsItsCardInBothLanguages) {
    const engine::Array all = shipped_commands(*data);
    ASSERT_FALSE(all.empty());
    engine::Font& font = engine::Font::default_font();
    for (const char* language : {GameSettings::LANGUAGE_EN, GameSettings::LANGUAGE_ZH_CN}) {
        // The language is set before show_commands(), so the cards are built with titles in that
        // language.
        settings->set_language_code(language);
        overlay->show_commands("", player.get(), all, ControlScheme::P1);
        for (size_t i = 0; i < all.size(); ++i) {
            // Each command is highlighted in turn, so every title is checked on a large card as
            // well as on the small ones around it.
            overlay->selected_index = static_cast<int>(i);
            overlay->refresh_options();
            for (size_t k = 0; k < overlay->visible_card_models.size(); ++k) {
                // Slot k shows model k of the visible window, not command k of the whole list.
                const auto& slot = overlay->card_slots[k];
                const engine::Dictionary card = overlay->visible_card_models[k].as_dictionary();
                const std::string title =
                    card.get(CardCommandPresenter::CARD_DISPLAY_TITLE).as_string();
                SCOPED_TRACE(std::string(language) + " " + title);
                std::string shown;
                for (const std::string& line : slot.title->get_visible_lines()) {
                    shown += line;
                    EXPECT_LE(font.measure(line, slot.title->get_font_size()).x,
                              slot.title_panel->get_size().x - 1);
                }
                // The lines put together must give the whole title again; a line cut off or ending
                // in "…" would not.
                EXPECT_EQ(shown, title) << "the title is cut";
            }
            // One highlight in five is enough for the pixels: 5 shows cards 3 to 7 and 10 shows 8
            // to 12, so the painted windows join without a gap.
            if (i % 5 != 0) continue;
            // The cards as a 4x window paints them: no title white outside a card's frame.
            const engine::Image frame = paint_at(4);
            for (const engine::Variant& entry : overlay->visible_card_layout) {
                const engine::Dictionary layout = entry.as_dictionary();
                // The highlighted card has a yellow title and frame, so the search for white says
                // nothing about it.
                if (layout.get(CommandOverlay::LAYOUT_SELECTED).as_bool()) continue;
                const Vector2 at = layout.get(CommandOverlay::LAYOUT_POSITION).as_vector2();
                const Vector2 size = layout.get(CommandOverlay::LAYOUT_SIZE).as_vector2();
                // The band from 50 to 82 percent of the card's height, in window pixels. A plain
                // card at y 125 and 47 high gives rows 594 to 653.
                const int top = static_cast<int>((at.y + size.y * 0.5) * 4);
                const int bottom = static_cast<int>((at.y + size.y * 0.82) * 4);
                const int inner_left = static_cast<int>((at.x + 1) * 4);
                const int inner_right = static_cast<int>((at.x + size.x - 1) * 4);
                for (int y = top; y < bottom; ++y) {
                    // Only the strips beside the card's inside are searched, 12 window pixels or 3
                    // logical ones each. For the first card they end at x 56.5, short of the next
                    // card, which starts at 61 even when highlighted.
                    for (int x = inner_left - 12; x < inner_right + 12; ++x) {
                        if (x >= inner_left && x < inner_right) continue;
                        const auto pixel = frame.get_pixel(x, y);
                        ASSERT_FALSE(pixel.r > 200 && pixel.g > 200 && pixel.b > 200)
                            << language << " card at " << at.x << ": title ink at " << x << ","
                            << y;
                    }
                }
            }
        }
        // The first special command in the middle of the hand, with two basic cards before it and
        // two specials from it on to the right.
        overlay->selected_index = 15;
        overlay->refresh_options();
        paint(std::string("card_hand_") + language);
    }
}

TEST_F(CommandOverlayPicture, EveryShippedDescriptionFitsTheListInBothLooksAndLanguages) {
    const engine::Array all = shipped_commands(*data);
    player->spirit = 100.0;  // every command's own description, none about low guts
    // Without the card menu the overlay shows a list, and the pixel setting below chooses which of
    // the two.
    settings->set_card_command_menu_enabled(false);
    engine::Font& font = engine::Font::default_font();
    for (bool pixel : {true, false}) {
        settings->set_pixel_command_menu_enabled(pixel);
        for (const char* language : {GameSettings::LANGUAGE_EN, GameSettings::LANGUAGE_ZH_CN}) {
            settings->set_language_code(language);
            overlay->show_commands("", player.get(), all, ControlScheme::P1);
            for (size_t i = 0; i < all.size(); ++i) {
                overlay->selected_index = static_cast<int>(i);
                overlay->refresh_options();
                const engine::Label& text = *overlay->description_label;
                // The text is wrapped again with the label's own font size and width; the lines
                // times the line height must not exceed the label's height.
                const auto lines =
                    font.wrap(text.get_text(), text.get_font_size(), text.get_size().x);
                EXPECT_LE(lines.size() * font.line_height(text.get_font_size()), text.get_size().y)
                    << language << (pixel ? " pixel: " : " clear: ") << text.get_text();
            }
        }
    }
}

TEST_F(CommandOverlayPicture, ListLooksPaintTheirRows) {
    settings->set_card_command_menu_enabled(false);
    for (bool pixel : {true, false}) {
        settings->set_pixel_command_menu_enabled(pixel);
        // Only the pixel list shows a countdown, so only it gets a deadline; 0 means none.
        overlay->show_commands("Choose Command", player.get(), attack_options(), ControlScheme::P1,
                               true, pixel ? engine::Clock::ticks_msec() + 2600 : 0);
        overlay->move_selection(2);
        // Index 2 is within the first four rows, so the list has not scrolled and row slot 2 is
        // the highlighted one.
        const engine::Image frame = paint(pixel ? "pixel_list" : "clear_list");
        // Something is written on the highlighted row's band.
        const auto& slot = overlay->row_slots[2];
        const engine::Vector2 at = slot.root->get_position();
        // Counts pixels with strong red in an area of 80 x 8. The pitch has a red of about 46, so
        // bare pitch adds nothing to the count.
        int bright = 0;
        for (int x = static_cast<int>(at.x); x < static_cast<int>(at.x) + 80; ++x)
            for (int y = static_cast<int>(at.y); y < static_cast<int>(at.y) + 8; ++y)
                if (frame.get_pixel(x, y).r > 200) ++bright;
        EXPECT_GT(bright, 10) << (pixel ? "pixel" : "clear");
    }
}

}  // namespace
}  // namespace game
