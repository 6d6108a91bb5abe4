/*
 * Checks how sound effects share a fixed set of four channels. Each effect is played through the
 * player node and then looked up in the audio server's log, which records the channel and the
 * path. Frames are stepped by hand, so a test decides when effects have had time to end.
 */
#include "game/scenes/audio/sound_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"

namespace game {
namespace {

using Sound = SoundPlayer::Sound;

class SoundPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Clock::reset();
        audio().use_null_backend();
        player = tree.get_root()->make_child<SoundPlayer>();
    }
    void TearDown() override { audio().reset(); }

    static engine::AudioServer& audio() { return engine::AudioServer::singleton(); }

    // Gives the channels in the order the effects were started; a dropped effect leaves no entry.
    std::vector<int> sound_channels() const {
        std::vector<int> channels;
        for (const auto& play : audio().plays()) {
            if (play.kind == engine::AudioPlay::Kind::SOUND) channels.push_back(play.channel);
        }
        return channels;
    }

    engine::SceneTree tree;
    SoundPlayer* player = nullptr;
};

TEST_F(SoundPlayerTest, FifthSoundOfAFrameIsDroppedAndFreedChannelsAreReused) {
    // Five effects meet four channels with no frame between them, so HURT finds none free and is
    // dropped, not queued.
    for (Sound sound : {Sound::BOUNCE, Sound::PASS, Sound::SHOT, Sound::WHISTLE, Sound::HURT})
        player->play(sound);
    EXPECT_EQ(sound_channels(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(player->find_first_available_player(), nullptr);

    // Every effect is far shorter than this.
    for (int frame = 0; frame < 600; ++frame) tree.step(1.0 / 60.0);
    // With all channels free again the search returns the first child, so the next effect goes to
    // channel 0.
    EXPECT_EQ(player->find_first_available_player(), player->get_child(0));
    player->play(Sound::HURT);
    EXPECT_EQ(sound_channels(), (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(SoundPlayerTest, PlaysWhileTheTreeIsPaused) {
    tree.set_paused(true);
    tree.step(1.0 / 60.0);
    EXPECT_TRUE(player->can_process());
    player->play(Sound::UI_SELECT);
    ASSERT_EQ(audio().plays().size(), 1u);
    EXPECT_EQ(audio().plays()[0].path, "assets/sfx/ui-select.wav");
}

}  // namespace
}  // namespace game
