/*
 * Tests that a line of text is drawn into textures once per distinct key and that the kept line is
 * handed back afterwards. A test builds its own cache on the fixture's software renderer, asks for
 * lines, closes frames with end_frame() and reads lines_drawn() to tell a hit from a redraw. The
 * size and repeated look-ups then show which lines were dropped. The cache is local to the test
 * body, so it is gone before TearDown() destroys the renderer.
 */
#include "engine/render/sdl/text_texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/font.h"

using namespace engine;

namespace {

using Key = TextTextureCache::Key;

Key key(const std::string& text) {
    Key k;
    k.text = text;
    k.font_size = 10;
    k.outline_size = 1;
    k.anchor = 0.5;
    k.scale = 3;
    return k;
}

// A software renderer on a surface: textures without a window.
class TextTextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Font::default_font().is_available()) << "fonts-wqy-zenhei is needed";
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    // Runs even when SetUp() stopped at a failed assertion, hence the null checks; the renderer
    // goes first because it draws into the surface.
    void TearDown() override {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

// A label that blinks (shown one frame, hidden the next) or stands still keeps its picture.
TEST_F(TextTextureCacheTest, AnUnchangedLineIsDrawnOnceAcrossFrames) {
    TextTextureCache cache(renderer_);
    const TextTextureCache::Line* first = cache.line(key("PRESS ANY KEY"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->fill.texture, nullptr);
    EXPECT_NE(first->outline.texture, nullptr);
    cache.end_frame();
    cache.end_frame();  // a frame without it
    EXPECT_EQ(cache.line(key("PRESS ANY KEY")), first);
    cache.end_frame();
    EXPECT_EQ(cache.lines_drawn(), 1);
}

TEST_F(TextTextureCacheTest, AChangedTextOrStyleIsDrawnAnew) {
    struct Case {
        const char* what;
        // Edits one field of a key that otherwise equals the first, so a redraw can only come from
        // that field.
        std::function<void(Key&)> change;
    };
    const std::vector<Case> cases = {
        {"text", [](Key& k) { k.text = "02 : 58"; }},
        {"Chinese text", [](Key& k) { k.text = "上半场"; }},
        {"font size", [](Key& k) { k.font_size = 12; }},
        {"outline", [](Key& k) { k.outline_size = 0; }},
        {"alignment", [](Key& k) { k.anchor = 1.0; }},
        {"scale", [](Key& k) { k.scale = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextTextureCache cache(renderer_);
        const TextTextureCache::Line* shown = cache.line(key("02 : 59"));
        ASSERT_NE(shown, nullptr);
        cache.end_frame();
        Key changed = key("02 : 59");
        c.change(changed);
        const TextTextureCache::Line* redrawn = cache.line(changed);
        ASSERT_NE(redrawn, nullptr);
        EXPECT_NE(redrawn, shown);
        EXPECT_EQ(cache.lines_drawn(), 2);
        // The line as it was is still kept.
        EXPECT_EQ(cache.line(key("02 : 59")), shown);
        EXPECT_EQ(cache.lines_drawn(), 2);
    }
}

TEST_F(TextTextureCacheTest, KeepsItsCapacityButNeverDropsTheLastFramesLines) {
    TextTextureCache cache(renderer_, 3);
    const std::vector<std::string> names = {"Kane", "Saka", "Rice", "Foden", "Stones"};
    // A screen of more lines than the capacity is not drawn anew next frame.
    for (int frame = 0; frame < 2; ++frame) {
        for (const std::string& name : names) ASSERT_NE(cache.line(key(name)), nullptr);
        cache.end_frame();
        // All five were used in the frame just ended, so none is dropped though the capacity is 3.
        EXPECT_EQ(cache.size(), names.size());
    }
    EXPECT_EQ(cache.lines_drawn(), 5);
    // Once fewer are shown, the others go.
    for (const char* name : {"Kane", "Saka", "Rice"}) cache.line(key(name));
    // Foden and Stones were not used in this frame, so closing it brings five lines down to the
    // capacity of three.
    cache.end_frame();
    EXPECT_EQ(cache.size(), 3u);
    for (const char* name : {"Kane", "Saka", "Rice"}) cache.line(key(name));
    EXPECT_EQ(cache.lines_drawn(), 5);
    // Stones was dropped above, so this look-up draws it: five becomes six.
    cache.line(key("Stones"));
    EXPECT_EQ(cache.lines_drawn(), 6);
}

TEST_F(TextTextureCacheTest, TheLineUnusedLongestGoesFirst) {
    TextTextureCache cache(renderer_, 3);
    // One name per frame gives each line a different last use; closing Foden's frame finds four
    // lines and drops Kane, the oldest.
    for (const char* name : {"Kane", "Saka", "Rice", "Foden"}) {
        cache.line(key(name));
        cache.end_frame();
    }
    EXPECT_EQ(cache.size(), 3u);
    // The survivors are asked for first: three hits leave the count at the four original draws,
    // and Kane then makes five.
    for (const char* name : {"Saka", "Rice", "Foden"}) cache.line(key(name));
    EXPECT_EQ(cache.lines_drawn(), 4);
    cache.line(key("Kane"));
    EXPECT_EQ(cache.lines_drawn(), 5);
}

TEST_F(TextTextureCacheTest, AnEmptyLineHasNoPictureAndIsNotKept) {
    TextTextureCache cache(renderer_);
    EXPECT_EQ(cache.line(key("")), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}
