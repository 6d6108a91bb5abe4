#pragma once
// AudioServer: the one place that plays sound. Short sounds (WAV) play on a fixed pool of
// sound channels; music (MP3/OGG) plays on one stream. Volumes are in decibels; music may go
// above unity gain. Two back ends: a null one that plays nothing but keeps a record of every
// play (headless runs and tests), and SDL_mixer for a real sound device.
//
// A null sound "plays" for the length of its WAV data on the simulation clock
// (Clock::ticks_msec), so channels fill up and free themselves as they would with a device.
// Null music plays until it is stopped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

// Handle of a loaded sound; invalid when loading failed.
struct SoundHandle {
    int id = -1;
    bool is_valid() const { return id >= 0; }
    bool operator==(const SoundHandle&) const = default;
};

// Handle of a loaded music stream; invalid when loading failed.
struct MusicHandle {
    int id = -1;
    bool is_valid() const { return id >= 0; }
    bool operator==(const MusicHandle&) const = default;
};

// One play, as the null back end records it (the SDL back end records them too).
struct AudioPlay {
    enum class Kind { SOUND, MUSIC };
    Kind kind = Kind::SOUND;
    std::string path;  // the file the sound or music was loaded from
    int channel = -1;  // sound channel; -1 for music
    double volume_db = 0.0;
    int64_t at_msec = 0;  // Clock::ticks_msec() when it started
};

class AudioServer {
public:
    static constexpr int SOUND_CHANNELS = 4;
    // Passing this as the channel picks the first free channel.
    static constexpr int ANY_CHANNEL = -1;

    static AudioServer& singleton();

    AudioServer();
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // Back end selection. Everything loaded before is forgotten (handles become invalid).
    void use_null_backend();
    // Opens SDL_mixer (with SDL's dummy audio driver when there is no device). On failure
    // prints one line on stderr, falls back to the null back end and returns false.
    bool use_sdl_backend();
    // "null" or "sdl_mixer".
    std::string backend_name() const;

    // Loading (paths go through paths::resolve). A failure prints one line on stderr and
    // returns an invalid handle; playing an invalid handle does nothing. Loading the same
    // path twice returns the same handle.
    SoundHandle load_sound(const std::string& path);
    MusicHandle load_music(const std::string& path);
    // The file a handle was loaded from ("" for an invalid handle).
    std::string sound_path(SoundHandle sound) const;
    std::string music_path(MusicHandle music) const;

    // Sounds. Plays on `channel` (0 .. SOUND_CHANNELS-1) or on the first free one with
    // ANY_CHANNEL; a busy channel is not interrupted. Returns the channel used, or -1 when
    // the sound was dropped (no free channel, bad handle or channel).
    int play_sound(SoundHandle sound, int channel = ANY_CHANNEL, double volume_db = 0.0);
    bool is_channel_playing(int channel) const;
    void stop_channel(int channel);
    void set_channel_volume_db(int channel, double volume_db);
    // The first channel not playing, or -1 when all are busy.
    int first_free_channel() const;
    // How many sounds a channel has started; tells a player whether the channel still
    // plays its own sound.
    uint64_t channel_serial(int channel) const;

    // Music: one stream. Playing a new track replaces the current one, from the start.
    bool play_music(MusicHandle music);
    bool is_music_playing() const;
    void stop_music();
    // The gain may exceed unity (e.g. +8 dB).
    void set_music_volume_db(double volume_db);
    double get_music_volume_db() const { return music_volume_db_; }
    // The linear gain actually applied to the music (1.0 at 0 dB).
    double get_music_gain() const;
    // The track last started (invalid before any).
    MusicHandle current_music() const { return current_music_; }

    // Every play since the last clear, oldest first, while plays are recorded. Only tests read
    // the record: it is on from the start for them, and the game turns it off, since a run of
    // many matches would otherwise keep every sound it ever played.
    const std::vector<AudioPlay>& plays() const { return plays_; }
    void clear_plays() { plays_.clear(); }
    // Turning it off also drops what was recorded. reset() leaves the switch as it is.
    void set_recording_plays(bool on);
    bool is_recording_plays() const { return recording_plays_; }

    // Stops everything and forgets all loaded sounds and music (tests start from here).
    void reset();

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioPlay> plays_;
    bool recording_plays_ = true;
    std::vector<std::string> sound_paths_;
    std::vector<std::string> music_paths_;
    double channel_volume_db_[SOUND_CHANNELS] = {};
    uint64_t channel_serial_[SOUND_CHANNELS] = {};
    MusicHandle current_music_;
    double music_volume_db_ = 0.0;
};

}  // namespace engine
