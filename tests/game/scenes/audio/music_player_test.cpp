/*
 * Checks when the music player starts, keeps, stops and restarts a track. The fixture runs it in a
 * small scene tree over the audio server's null backend, whose log of plays shows what was started
 * and in which order. Direct play_music calls choose a track; input events sent through the tree
 * can only bring back a chosen track that has stopped. The audio server and the clock are shared
 * by the whole process, so each test sets them up afresh.
 */
#include "game/scenes/audio/music_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"

namespace game {
namespace {

using Music = MusicPlayer::Music;
using engine::InputEvent;

class MusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clock and backend are put in place before the player enters the tree, so nothing it does
        // there can reach a real sound device or an old time.
        engine::Clock::reset();
        audio().use_null_backend();
        player = tree.get_root()->make_child<MusicPlayer>();
    }
    // The server is a singleton that outlives the fixture, so without this reset its log would
    // carry over into the next test.
    void TearDown() override { audio().reset(); }

    static engine::AudioServer& audio() { return engine::AudioServer::singleton(); }

    // The log counts starts, not tracks: a track started twice is listed twice, which is how a
    // restart is told from music that simply played on.
    std::vector<std::string> music_started() const {
        std::vector<std::string> paths;
        for (const auto& play : audio().plays()) {
            if (play.kind == engine::AudioPlay::Kind::MUSIC) paths.push_back(play.path);
        }
        return paths;
    }

    // One frame runs after the event goes in, so the player has had its chance to react before the
    // caller checks.
    void send(InputEvent event) {
        tree.push_input(std::make_unique<InputEvent>(event));
        tree.step(1.0 / 60.0);
    }

    engine::SceneTree tree;
    MusicPlayer* player = nullptr;
};

TEST_F(MusicPlayerTest, SameTrackPlaysOnWhileAnotherTrackStartsFromTheBeginning) {
    // The second request finds the same track still playing and must leave no second entry in the
    // log.
    player->play_music(Music::MENU);
    player->play_music(Music::MENU);
    EXPECT_EQ(music_started(), (std::vector<std::string>{"assets/music/menu.mp3"}));
    EXPECT_DOUBLE_EQ(audio().get_music_volume_db(), MusicPlayer::MUSIC_VOLUME_DB);

    player->play_music(Music::GAMEPLAY);
    EXPECT_EQ(player->current_music, Music::GAMEPLAY);
    EXPECT_TRUE(audio().is_music_playing());
    EXPECT_EQ(music_started(),
              (std::vector<std::string>{"assets/music/menu.mp3", "assets/music/gameplay.mp3"}));

    // A chosen track that has stopped starts again when asked for.
    audio().stop_music();
    player->play_music(Music::GAMEPLAY);
    EXPECT_EQ(music_started().size(), 3u);
}

TEST_F(MusicPlayerTest, NoneStopsTheMusicAndLaterPressesStartNothing) {
    player->play_music(Music::TOURNAMENT);
    player->play_music(Music::NONE);
    EXPECT_FALSE(audio().is_music_playing());
    EXPECT_EQ(player->current_music, Music::NONE);

    // NONE also clears the choice, so this press has nothing to bring back and the count of starts
    // stays at 1.
    send(InputEvent::key(32, true));
    EXPECT_FALSE(audio().is_music_playing());
    EXPECT_EQ(music_started().size(), 1u);
}

TEST_F(MusicPlayerTest, OnlyAFreshPressRestartsAStoppedTrackAlsoWhilePaused) {
    player->play_music(Music::WIN);
    audio().stop_music();
    // Input has to reach the player in a paused tree too, so the pause stays on for the rest of
    // the test.
    tree.set_paused(true);

    // None of these three is a fresh press: a key repeat, a release and a mouse movement.
    send(InputEvent::key(32, true, /*echo=*/true));
    send(InputEvent::key(32, false));
    send(InputEvent::mouse_motion({10, 10}, {1, 0}));
    EXPECT_FALSE(audio().is_music_playing());

    send(InputEvent::key(32, true));
    EXPECT_TRUE(audio().is_music_playing());
    EXPECT_EQ(music_started(),
              (std::vector<std::string>{"assets/music/win.mp3", "assets/music/win.mp3"}));
}

TEST(MusicPlayer, UnlockEventsAreDeliberatePresses) {
    struct Case {
        InputEvent event;
        bool unlocks;
        const char* what;
    };
    const Case cases[] = {
        {InputEvent::key(65, true), true, "key press"},
        {InputEvent::key(65, true, true), false, "key repeat"},
        {InputEvent::key(65, false), false, "key release"},
        {InputEvent::mouse_button(1, true, {}), true, "mouse press"},
        {InputEvent::mouse_button(1, false, {}), false, "mouse release"},
        {InputEvent::mouse_motion({}, {1, 1}), false, "mouse motion"},
        {InputEvent::pad_button_event(0, 0, true), true, "pad press"},
        {InputEvent::pad_button_event(0, 0, false), false, "pad release"},
        {InputEvent::pad_axis(0, 0, 1.0), false, "pad axis"},
        {InputEvent::touch(0, true, {}), true, "touch press"},
        {InputEvent::touch(0, false, {}), false, "touch release"},
        {InputEvent::touch_drag(0, {}, {1, 0}), false, "touch drag"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MusicPlayer::is_audio_unlock_event(c.event), c.unlocks) << c.what;
}

}  // namespace
}  // namespace game
