#pragma once
// The SDL_mixer sound system: SOUND_CHANNELS mixer channels and one music stream.
//
// SDL_mixer cannot play louder than unity, so the mix is scaled down by a common headroom
// (the largest gain asked for) and a post-mix step multiplies it back up, clipping.

#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // Null with a one-line reason when no audio device (not even SDL's dummy one) opens.
    static std::unique_ptr<SdlMixerAudioBackend> open(std::string& error);
    ~SdlMixerAudioBackend() override;

    std::string name() const override { return "sdl_mixer"; }
    bool load_sound(int id, const std::string& file, std::string& error) override;
    bool load_music(int id, const std::string& file, std::string& error) override;
    bool play_sound(int id, int channel, double gain) override;
    bool is_channel_playing(int channel) const override;
    void stop_channel(int channel) override;
    void set_channel_gain(int channel, double gain) override;
    bool play_music(int id, double gain) override;
    bool is_music_playing() const override;
    void stop_music() override;
    void set_music_gain(double gain) override;

private:
    SdlMixerAudioBackend() = default;
    void apply_gains();
    static void post_mix(void* self, unsigned char* stream, int length);

    std::map<int, void*> chunks_;  // Mix_Chunk*
    std::map<int, void*> music_;   // Mix_Music*
    double channel_gain_[4] = {1.0, 1.0, 1.0, 1.0};
    double music_gain_ = 1.0;
    // Read by the audio thread.
    volatile float headroom_ = 1.0f;
};

}  // namespace engine
