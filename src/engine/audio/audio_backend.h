#pragma once
// What the AudioServer needs of a sound system. Ids are the server's own handle numbers;
// gains are linear (1.0 is unity; music may go above it).

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;

    // False with a one-line reason when the file cannot be used.
    virtual bool load_sound(int id, const std::string& file, std::string& error) = 0;
    virtual bool load_music(int id, const std::string& file, std::string& error) = 0;

    virtual bool play_sound(int id, int channel, double gain) = 0;
    virtual bool is_channel_playing(int channel) const = 0;
    virtual void stop_channel(int channel) = 0;
    virtual void set_channel_gain(int channel, double gain) = 0;

    virtual bool play_music(int id, double gain) = 0;
    virtual bool is_music_playing() const = 0;
    virtual void stop_music() = 0;
    virtual void set_music_gain(double gain) = 0;
};

}  // namespace engine
