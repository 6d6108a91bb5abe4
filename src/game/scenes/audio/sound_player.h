#pragma once
// SoundPlayer: short sound effects on a pool of four channels, taken in a fixed order. A
// sound never interrupts another: with every channel busy, a new sound is dropped.
//
// It keeps playing while the tree is paused (always-process mode): the command menu's own
// cursor and confirm sounds are played while command mode holds the match paused.
//
// Global singleton: see GameSettings for the instance() pattern.

#include <array>
#include <map>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/audio/sound_stream_player.h"
#include "engine/core/node.h"

namespace game {

class SoundPlayer : public engine::Node {
  public:
    enum class Sound { BOUNCE, HURT, PASS, POWERSHOT, SHOT, TACKLING, UI_NAV, UI_SELECT, WHISTLE };

    static constexpr int NB_CHANNELS = 4;
    static inline const std::map<Sound, std::string> SOUND_MAP = {
        {Sound::BOUNCE, "assets/sfx/bounce.wav"},
        {Sound::HURT, "assets/sfx/hurt.wav"},
        {Sound::PASS, "assets/sfx/pass.wav"},
        {Sound::POWERSHOT, "assets/sfx/power-shot.wav"},
        {Sound::SHOT, "assets/sfx/shoot.wav"},
        {Sound::TACKLING, "assets/sfx/tackle.wav"},
        {Sound::UI_NAV, "assets/sfx/ui-navigate.wav"},
        {Sound::UI_SELECT, "assets/sfx/ui-select.wav"},
        {Sound::WHISTLE, "assets/sfx/whistle.wav"},
    };

    SoundPlayer();
    ~SoundPlayer() override;

    static SoundPlayer* instance();

    void play(Sound sound);
    // The first of the four players, in creation order, that is not playing; null when all play.
    engine::SoundStreamPlayer* find_first_available_player() const;

  protected:
    void enter_tree() override;
    void exit_tree() override;

  private:
    // As in MusicPlayer: handles are asked of the server by path each time (a look-up of what
    // it already loaded), and a file that failed once is not asked for again.
    engine::SoundHandle sound_handle(Sound sound);
    void load_sounds();

    std::map<Sound, bool> failed_;
    std::array<engine::SoundStreamPlayer*, NB_CHANNELS> players_{};
};

}  // namespace game
