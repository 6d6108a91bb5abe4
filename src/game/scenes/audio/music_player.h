#pragma once
// MusicPlayer: plays one music track at a time, chosen by the screens. Asking for the track
// that already plays lets it play on; asking for one that is not playing starts it from the
// beginning. It runs in the always-process mode, so music (and the first key press that
// starts a track the platform held back) goes on while the tree is paused.
//
// Global singleton: see GameSettings for the instance() pattern.

#include <map>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/audio/music_stream_player.h"

namespace engine {
class InputEvent;
}

namespace game {

class MusicPlayer : public engine::MusicStreamPlayer {
  public:
    enum class Music { NONE, GAMEPLAY, MENU, TOURNAMENT, WIN };

    static constexpr double MUSIC_VOLUME_DB = 8.0;
    static inline const std::map<Music, std::string> MUSIC_MAP = {
        {Music::GAMEPLAY, "assets/music/gameplay.mp3"},
        {Music::MENU, "assets/music/menu.mp3"},
        {Music::TOURNAMENT, "assets/music/tournament.mp3"},
        {Music::WIN, "assets/music/win.mp3"},
    };

    MusicPlayer();
    ~MusicPlayer() override;

    static MusicPlayer* instance();

    void play_music(Music music);
    // A deliberate press (key without repeat, mouse button, pad button, touch): what a
    // browser-like platform needs before it lets audio start.
    static bool is_audio_unlock_event(const engine::InputEvent& event);

    Music current_music = Music::NONE;

  protected:
    void enter_tree() override;
    void exit_tree() override;
    void input(engine::InputEvent& event) override;

  private:
    // The track's handle. The server keeps what it loaded by path, so asking again costs a
    // look-up and survives the server being reset or switched to another back end; a file
    // that failed once is not asked for again (one error line, not one per request).
    engine::MusicHandle track_handle(Music music);
    void load_tracks();
    void start_from_beginning();

    std::map<Music, bool> failed_;
};

}  // namespace game
