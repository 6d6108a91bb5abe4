/*
 * Checks that a country name leads to its flag texture, that a country without a flag file gets
 * the placeholder, and that answers are cached. The first test reads the data folder already set,
 * while the fixture's tests swap in a temporary one holding just the placeholder and put the old
 * folder back afterwards.
 */
#include "game/utils/flag_helper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/paths.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(FlagHelper, CountryFlagIsFoundByLowerCaseName) {
    auto flag = FlagHelper::get_texture("FRANCE");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->get_path(), "assets/art/ui/flags/flag-france.png");
    // Compares pointers, so a second load of the same picture would fail here even with an equal
    // path.
    EXPECT_EQ(FlagHelper::get_texture("FRANCE"), flag);
}

// A data folder of our own, so a flag can appear after the first look-up.
class FlagHelperDataDir : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_dir = engine::paths::data_dir();
        // Process id and test name make the folder unique, so tests running in parallel don't
        // write into each other's data.
        dir = fs::temp_directory_path() /
              ("flag_helper_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "assets/art/ui/flags");
        fs::copy_file(fs::path(SOCCER_SOURCE_DIR) / FlagHelper::PLACEHOLDER_PATH,
                      dir / FlagHelper::PLACEHOLDER_PATH, fs::copy_options::overwrite_existing);
        engine::paths::set_data_dir(dir.string());
    }
    void TearDown() override {
        // The old folder is restored before the temporary one is deleted, so the data folder
        // doesn't point at a removed path.
        engine::paths::set_data_dir(saved_dir);
        fs::remove_all(dir);
    }

    std::string saved_dir;
    fs::path dir;
};

TEST_F(FlagHelperDataDir, MissingFlagGetsThePlaceholderAndKeepsItOnceCached) {
    auto first = FlagHelper::get_texture("ATLANTIS");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_path(), FlagHelper::PLACEHOLDER_PATH);

    // The country's own flag turns up later: the cached placeholder still answers.
    fs::copy_file(fs::path(SOCCER_SOURCE_DIR) / "assets/art/ui/flags/flag-spain.png",
                  dir / "assets/art/ui/flags/flag-atlantis.png");
    EXPECT_EQ(FlagHelper::get_texture("ATLANTIS"), first);
    // The cache is keyed by the country as asked, so another spelling looks again.
    auto other = FlagHelper::get_texture("Atlantis");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->get_path(), "assets/art/ui/flags/flag-atlantis.png");
}

TEST_F(FlagHelperDataDir, ImageTextureOfAMissingOrBrokenFileIsNull) {
    EXPECT_EQ(FlagHelper::load_image_texture("assets/art/ui/flags/flag-nowhere.png"), nullptr);
    std::FILE* f = std::fopen((dir / "assets/art/ui/flags/flag-broken.png").string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_EQ(FlagHelper::load_image_texture("assets/art/ui/flags/flag-broken.png"), nullptr);
    // The placeholder loads from this same folder, which shows the two nulls above come from the
    // files themselves.
    EXPECT_NE(FlagHelper::load_image_texture(FlagHelper::PLACEHOLDER_PATH), nullptr);
}

}  // namespace
}  // namespace game
