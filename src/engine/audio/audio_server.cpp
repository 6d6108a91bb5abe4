/*
 * Hands out handles for loaded files and forwards playing to a replaceable back end, adding path
 * lists, channel choice, decibel volumes and a log of plays. A handle's id is its index in the
 * path list and also the id the back end loaded the file under, so the two must stay in step. It
 * starts on the silent back end until another is chosen. Switching back ends goes through reset(),
 * so files must be loaded again afterwards.
 */
#include "engine/audio/audio_server.h"

#include <algorithm>
#include <iostream>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "engine/platform/paths.h"

namespace engine {

AudioServer& AudioServer::singleton() {
    static AudioServer server;
    return server;
}

AudioServer::AudioServer() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioServer::~AudioServer() = default;

void AudioServer::use_null_backend() {
    backend_.reset();
    backend_ = std::make_unique<NullAudioBackend>();
    reset();
}

bool AudioServer::use_sdl_backend() {
    // The old back end is destroyed before the new one opens, so the two never exist together.
    backend_.reset();
    std::string error;
    auto sdl = SdlMixerAudioBackend::open(error);
    bool ok = sdl != nullptr;
    if (ok) {
        backend_ = std::move(sdl);
    } else {
        std::cerr << "soccer: no sound (" << error << "); playing silently\n";
        backend_ = std::make_unique<NullAudioBackend>();
    }
    reset();
    return ok;
}

std::string AudioServer::backend_name() const {
    return backend_->name();
}

// Calls into backend_ at once, so one must already be in place. Ids start again from 0 afterwards,
// so handles from before must not be kept.
void AudioServer::reset() {
    for (int c = 0; c < SOUND_CHANNELS; ++c) backend_->stop_channel(c);
    backend_->stop_music();
    // A fresh back end of the same kind forgets what was loaded.
    if (backend_->name() == "null") backend_ = std::make_unique<NullAudioBackend>();
    sound_paths_.clear();
    music_paths_.clear();
    plays_.clear();
    std::fill(std::begin(channel_volume_db_), std::end(channel_volume_db_), 0.0);
    std::fill(std::begin(channel_serial_), std::end(channel_serial_), 0);
    current_music_ = {};
    music_volume_db_ = 0.0;
}

SoundHandle AudioServer::load_sound(const std::string& path) {
    // Compares the path as passed in, before paths::resolve, so two spellings of one file get two
    // handles.
    auto known = std::find(sound_paths_.begin(), sound_paths_.end(), path);
    if (known != sound_paths_.end())
        return SoundHandle{static_cast<int>(known - sound_paths_.begin())};
    int id = static_cast<int>(sound_paths_.size());
    std::string error;
    if (!backend_->load_sound(id, paths::resolve(path), error)) {
        std::cerr << "could not find or load " << path << " (" << error << ")\n";
        // Nothing was added to the list, so the next load tries the same id and the ids stay
        // without gaps.
        return {};
    }
    sound_paths_.push_back(path);
    return SoundHandle{id};
}

MusicHandle AudioServer::load_music(const std::string& path) {
    auto known = std::find(music_paths_.begin(), music_paths_.end(), path);
    if (known != music_paths_.end())
        return MusicHandle{static_cast<int>(known - music_paths_.begin())};
    int id = static_cast<int>(music_paths_.size());
    std::string error;
    if (!backend_->load_music(id, paths::resolve(path), error)) {
        std::cerr << "could not find or load " << path << " (" << error << ")\n";
        return {};
    }
    music_paths_.push_back(path);
    return MusicHandle{id};
}

std::string AudioServer::sound_path(SoundHandle sound) const {
    if (sound.id < 0 || sound.id >= static_cast<int>(sound_paths_.size())) return "";
    return sound_paths_[sound.id];
}

std::string AudioServer::music_path(MusicHandle music) const {
    if (music.id < 0 || music.id >= static_cast<int>(music_paths_.size())) return "";
    return music_paths_[music.id];
}

int AudioServer::first_free_channel() const {
    for (int c = 0; c < SOUND_CHANNELS; ++c)
        if (!backend_->is_channel_playing(c)) return c;
    return -1;
}

int AudioServer::play_sound(SoundHandle sound, int channel, double volume_db) {
    // An out-of-range handle has an empty path, so this also guards the indexing below.
    if (sound_path(sound).empty()) return -1;
    if (channel == ANY_CHANNEL) channel = first_free_channel();
    // With all channels busy, ANY_CHANNEL has become -1 here and is dropped by the same range test
    // that refuses channel 4.
    if (channel < 0 || channel >= SOUND_CHANNELS || backend_->is_channel_playing(channel))
        return -1;
    channel_volume_db_[channel] = volume_db;
    if (!backend_->play_sound(sound.id, channel, db_to_linear(volume_db))) return -1;
    // Counted only once the back end has accepted the sound, so a dropped play leaves the serial
    // as it was.
    ++channel_serial_[channel];
    if (recording_plays_) {
        plays_.push_back({AudioPlay::Kind::SOUND, sound_paths_[sound.id], channel, volume_db,
                          Clock::ticks_msec()});
    }
    return channel;
}

void AudioServer::set_recording_plays(bool on) {
    recording_plays_ = on;
    // Swapping with an empty vector lets go of the memory, which clear() would keep.
    if (!on) std::vector<AudioPlay>().swap(plays_);
}

uint64_t AudioServer::channel_serial(int channel) const {
    return channel >= 0 && channel < SOUND_CHANNELS ? channel_serial_[channel] : 0;
}

bool AudioServer::is_channel_playing(int channel) const {
    return backend_->is_channel_playing(channel);
}

void AudioServer::stop_channel(int channel) {
    backend_->stop_channel(channel);
}

void AudioServer::set_channel_volume_db(int channel, double volume_db) {
    if (channel < 0 || channel >= SOUND_CHANNELS) return;
    channel_volume_db_[channel] = volume_db;
    backend_->set_channel_gain(channel, db_to_linear(volume_db));
}

bool AudioServer::play_music(MusicHandle music) {
    // A bad handle returns before the stop, so the current track plays on; past this point the old
    // track is stopped even if the new one fails to start.
    if (music_path(music).empty()) return false;
    backend_->stop_music();
    if (!backend_->play_music(music.id, get_music_gain())) return false;
    current_music_ = music;
    if (recording_plays_) {
        plays_.push_back({AudioPlay::Kind::MUSIC, music_paths_[music.id], -1, music_volume_db_,
                          Clock::ticks_msec()});
    }
    return true;
}

bool AudioServer::is_music_playing() const {
    return backend_->is_music_playing();
}

void AudioServer::stop_music() {
    // current_music_ stays set, so it names the last track started, not one that is still
    // sounding.
    backend_->stop_music();
}

void AudioServer::set_music_volume_db(double volume_db) {
    // Kept as well as sent on, because play_music() takes the gain for later tracks from it.
    music_volume_db_ = volume_db;
    backend_->set_music_gain(get_music_gain());
}

double AudioServer::get_music_gain() const {
    return db_to_linear(music_volume_db_);
}

}  // namespace engine
