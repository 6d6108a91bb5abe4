#pragma once
// The silent sound system: nothing is heard, but a sound keeps its channel busy for the
// length of its WAV data on the simulation clock, and music plays until it is stopped.

#include <cstdint>
#include <limits>
#include <map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_server.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "null"; }
    bool load_sound(int id, const std::string& file, std::string& error) override;
    bool load_music(int id, const std::string& file, std::string& error) override;
    bool play_sound(int id, int channel, double gain) override;
    bool is_channel_playing(int channel) const override;
    void stop_channel(int channel) override;
    void set_channel_gain(int, double) override {}
    bool play_music(int id, double gain) override;
    bool is_music_playing() const override { return music_playing_; }
    void stop_music() override { music_playing_ = false; }
    void set_music_gain(double) override {}

    // Length of a WAV file's sample data in milliseconds; -1 when it is no readable WAV.
    static int64_t wav_length_msec(const std::string& file);

private:
    std::map<int, int64_t> sound_length_msec_;
    static constexpr int64_t IDLE = std::numeric_limits<int64_t>::min();
    int64_t channel_busy_until_msec_[AudioServer::SOUND_CHANNELS] = {IDLE, IDLE, IDLE, IDLE};
    bool music_playing_ = false;
};

}  // namespace engine
