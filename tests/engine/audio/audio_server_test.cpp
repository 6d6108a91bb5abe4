/*
 * Checks how AudioServer hands out channels, applies music volume, treats missing files and
 * records plays, using its null backend. Time comes from Clock, so a test ends a sound by setting
 * the clock forward by the sound's length. The sounds are silent WAV files written to scratch
 * paths before they are loaded. All tests use the one server singleton, directly or through the
 * stream players, so a setting changed in one test can reach the next.
 */
#include "engine/audio/audio_server.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/music_stream_player.h"
#include "engine/audio/sound_stream_player.h"
#include "engine/core/clock.h"
#include "support/scratch_file.h"

using namespace engine;

namespace {

// A silent mono 8-bit WAV of `msec` milliseconds at 8000 Hz.
std::string write_wav(const ScratchFile& file, int msec) {
    const auto& path = file.path();
    // 8000 one-byte samples a second are 8 bytes a millisecond: 100 ms gives 800 bytes.
    uint32_t data = 8 * msec;
    // Writes the integer's bytes as they lie in memory, which is the order WAV wants on a
    // little-endian host.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 of them
    // count, plus the samples.
    u32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);     // PCM
    u16(out, 1);     // mono
    u32(out, 8000);  // sample rate
    u32(out, 8000);  // byte rate
    u16(out, 1);     // block align
    u16(out, 8);     // bits
    out.write("data", 4);
    u32(out, data);
    // 8-bit WAV samples are unsigned and rest at 128 (0x80); zero bytes would be the lowest level,
    // not the middle.
    out << std::string(data, '\x80');
    return path.string();
}

class AudioServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.use_null_backend();
        // The start time that the tests add sound lengths to, as in 1000 + 500.
        Clock::reset(1000);
        short_sound = server.load_sound(write_wav(short_file, 100));
        long_sound = server.load_sound(write_wav(long_file, 500));
    }
    // One file per process: ctest runs the cases of this file side by side.
    ScratchFile short_file{"audio_server_test_short", ".wav"};
    ScratchFile long_file{"audio_server_test_long", ".wav"};
    AudioServer& server = AudioServer::singleton();
    SoundHandle short_sound;
    SoundHandle long_sound;
};

}  // namespace

TEST_F(AudioServerTest, FifthSoundIsDroppedWhileFourChannelsPlay) {
    ASSERT_TRUE(short_sound.is_valid());
    // Channels are given out from the lowest free number, so the returned channel equals the loop
    // counter.
    for (int i = 0; i < AudioServer::SOUND_CHANNELS; ++i)
        EXPECT_EQ(server.play_sound(long_sound), i);
    EXPECT_EQ(server.first_free_channel(), -1);
    EXPECT_EQ(server.play_sound(short_sound), -1);
    // The refused fifth sound leaves no record.
    EXPECT_EQ(server.plays().size(), 4u);

    // A busy channel asked for by number is not interrupted either.
    EXPECT_EQ(server.play_sound(short_sound, 2), -1);

    // Exactly start plus length: a channel is free at the very millisecond its sound ends.
    Clock::reset(1000 + 500);  // the long sounds have ended
    EXPECT_EQ(server.play_sound(short_sound), 0);
    EXPECT_EQ(server.plays().back().path, server.sound_path(short_sound));
    EXPECT_EQ(server.plays().back().at_msec, 1500);
}

TEST_F(AudioServerTest, SoundPlayerKnowsWhenItsChannelPlaysAnotherSound) {
    SoundStreamPlayer first, second;
    first.set_stream(short_sound);
    first.set_channel(1);
    second.set_stream(long_sound);
    second.set_channel(1);
    EXPECT_TRUE(first.play());
    // Both players are set to channel 1, and the later one does not cut off the sound already
    // there.
    EXPECT_FALSE(second.play());
    EXPECT_TRUE(first.is_playing());
    Clock::reset(1000 + 100);
    EXPECT_FALSE(first.is_playing());
    EXPECT_TRUE(second.play());
    // Channel 1 is busy again, but with the other player's sound, so asking only whether the
    // channel is busy would give the wrong answer here.
    EXPECT_FALSE(first.is_playing());
    EXPECT_TRUE(second.is_playing());
}

TEST_F(AudioServerTest, MusicVolumeInDecibelsMayExceedUnity) {
    ScratchFile track_file{"audio_server_test_track", ".wav"};
    MusicHandle track = server.load_music(write_wav(track_file, 10));
    ASSERT_TRUE(track.is_valid());
    // Loading a path that is already loaded gives back the same handle.
    EXPECT_EQ(server.load_music(server.music_path(track)), track);

    MusicStreamPlayer player;
    player.set_stream(track);
    player.set_volume_db(8.0);
    EXPECT_TRUE(player.play());
    EXPECT_TRUE(player.is_playing());
    // Gain is 10^(dB / 20): 8 dB gives 10^0.4 = 2.511886, which must not be cut down to 1.
    EXPECT_NEAR(server.get_music_gain(), 2.511886, 1e-6);
    EXPECT_DOUBLE_EQ(server.plays().back().volume_db, 8.0);
    EXPECT_EQ(server.plays().back().kind, AudioPlay::Kind::MUSIC);

    // Set while the track plays, and the gain follows without another play(): 10^(-0.3) =
    // 0.501187.
    player.set_volume_db(-6.0);
    EXPECT_NEAR(server.get_music_gain(), 0.501187, 1e-6);
    player.stop();
    EXPECT_FALSE(server.is_music_playing());
}

TEST_F(AudioServerTest, MissingFilesGiveInvalidHandlesThatPlayNothing) {
    // The load errors go to stderr; capturing them keeps the test output quiet and lets the
    // message be checked.
    testing::internal::CaptureStderr();
    SoundHandle sound = server.load_sound("assets/sfx/no-such-sound.wav");
    MusicHandle music = server.load_music("assets/music/no-such-track.mp3");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound.is_valid());
    EXPECT_FALSE(music.is_valid());
    EXPECT_NE(err.find("could not find or load assets/sfx/no-such-sound.wav"), std::string::npos);
    EXPECT_EQ(server.play_sound(sound), -1);
    EXPECT_FALSE(server.play_music(music));
    EXPECT_TRUE(server.plays().empty());
}

// The game runs with the record off: thousands of plays over a long run leave nothing behind,
// while the sounds still play and free their channels as before.
TEST_F(AudioServerTest, PlaysAreRecordedOnlyWhileAsked) {
    ASSERT_TRUE(server.is_recording_plays());
    EXPECT_EQ(server.play_sound(short_sound), 0);
    server.set_recording_plays(false);
    // Switching the record off also drops the play already noted above.
    EXPECT_TRUE(server.plays().empty());
    for (int i = 0; i < 1000; ++i) {
        // Each turn moves the clock by 100 ms, the length of the short sound, so channel 0 is free
        // again every time.
        Clock::reset(2000 + 100 * i);
        EXPECT_EQ(server.play_sound(short_sound), 0);
        server.play_music(server.load_music(server.sound_path(long_sound)));
    }
    EXPECT_TRUE(server.plays().empty());
    EXPECT_TRUE(server.is_music_playing());

    server.reset();  // a reset keeps the switch
    EXPECT_FALSE(server.is_recording_plays());
    // The server outlives this test, so the switch is put back on for tests that read plays().
    server.set_recording_plays(true);
    // Loaded again after the reset, and the old handle is not used any further.
    short_sound = server.load_sound(short_file.string());
    EXPECT_EQ(server.play_sound(short_sound), 0);
    EXPECT_EQ(server.plays().size(), 1u);
}
