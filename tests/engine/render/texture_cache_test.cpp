/*
 * Tests recoloured copies of a sheet: equal requests share one copy while someone holds it, and it
 * is dropped once nobody does or the sheet is replaced. The fixture fills the process-wide cache
 * with a two-pixel sheet and two palettes whose row 0 holds the colours to replace. It clears the
 * cache before and after, so pictures added by one test do not reach the next.
 */
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

constexpr Image::Rgba SKIN_KEY{255, 0, 255, 255};
constexpr Image::Rgba KIT_KEY{0, 255, 255, 255};

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache.clear();
        Image sheet(2, 1);
        sheet.set_pixel(0, 0, SKIN_KEY);
        sheet.set_pixel(1, 0, KIT_KEY);
        cache.add("sheet", sheet);
        Image skin(1, 2);
        skin.set_pixel(0, 0, SKIN_KEY);
        skin.set_pixel(0, 1, {10, 20, 30, 255});
        cache.add("skin", skin);
        Image team(1, 3);
        team.set_pixel(0, 0, KIT_KEY);
        team.set_pixel(0, 1, {200, 0, 0, 255});
        team.set_pixel(0, 2, {0, 0, 200, 255});
        cache.add("team", team);
    }
    void TearDown() override { cache.clear(); }
    TextureCache& cache = TextureCache::singleton();
};

}  // namespace

TEST_F(TextureCacheTest, RecolouredSheetIsMadeOncePerSkinAndKit) {
    auto first = cache.get_recolored("sheet", "skin", "team", 1, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_image().get_pixel(0, 0), (Image::Rgba{10, 20, 30, 255}));
    EXPECT_EQ(first->get_image().get_pixel(1, 0), (Image::Rgba{0, 0, 200, 255}));
    EXPECT_EQ(cache.get_recolored("sheet", "skin", "team", 1, 2), first);

    auto other_kit = cache.get_recolored("sheet", "skin", "team", 1, 1);
    EXPECT_NE(other_kit, first);
    EXPECT_EQ(other_kit->get_image().get_pixel(1, 0), (Image::Rgba{200, 0, 0, 255}));
}

// Over many matches between ever new kits only the sheets still drawn stay in memory.
TEST_F(TextureCacheTest, ARecolouredSheetNobodyHoldsIsLetGoAndMadeAgain) {
    // The returned owner is a temporary that dies at the end of this statement; expiry shows that
    // the cache itself keeps no owning pointer.
    std::weak_ptr<const Texture> dropped = cache.get_recolored("sheet", "skin", "team", 1, 2);
    EXPECT_TRUE(dropped.expired());
    auto again = cache.get_recolored("sheet", "skin", "team", 1, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_image().get_pixel(1, 0), (Image::Rgba{0, 0, 200, 255}));
}

TEST_F(TextureCacheTest, ReplacingThePictureDropsItsRecolouredCopies) {
    // Held across the replacement, so the old copy is still alive and would be found again if
    // add() left it registered.
    auto before = cache.get_recolored("sheet", "skin", "team", 1, 1);
    cache.add("sheet", Image(2, 1, KIT_KEY));
    auto after = cache.get_recolored("sheet", "skin", "team", 1, 1);
    EXPECT_NE(after, before);
    // Both pixels of the new sheet are the kit key, so the left one takes team row 1; the old
    // sheet gave skin row 1 here.
    EXPECT_EQ(after->get_image().get_pixel(0, 0), (Image::Rgba{200, 0, 0, 255}));
}

TEST_F(TextureCacheTest, MissingFileGivesNullAndIsNotRetried) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.get("assets/art/no-such-picture.png"), nullptr);
    EXPECT_EQ(cache.get("assets/art/no-such-picture.png"), nullptr);
    // Both palettes exist, so null here comes from the sheet alone.
    EXPECT_EQ(cache.get_recolored("assets/art/no-such-picture.png", "skin", "team", 0, 0), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not find or load assets/art/no-such-picture.png"), std::string::npos);
    EXPECT_EQ(err.find("could not find"), err.rfind("could not find"));  // reported once
}
