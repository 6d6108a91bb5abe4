/*
 * Plays a sound through the AudioServer and remembers the channel and its serial, so that a later
 * stop or volume change reaches only this player's own sound.
 */
#include "engine/audio/sound_stream_player.h"

namespace engine {

void SoundStreamPlayer::set_volume_db(double volume_db) {
    volume_db_ = volume_db;
    if (is_playing()) AudioServer::singleton().set_channel_volume_db(playing_channel_, volume_db_);
}

bool SoundStreamPlayer::play() {
    AudioServer& server = AudioServer::singleton();
    int used = server.play_sound(stream_, channel_, volume_db_);
    if (used < 0) return false;
    playing_channel_ = used;
    playing_serial_ = server.channel_serial(used);
    return true;
}

void SoundStreamPlayer::stop() {
    if (is_playing()) AudioServer::singleton().stop_channel(playing_channel_);
    playing_channel_ = -1;
}

bool SoundStreamPlayer::is_playing() const {
    const AudioServer& server = AudioServer::singleton();
    // A serial other than the one noted in play() means the channel has moved on to another sound,
    // which counts as not playing.
    return playing_channel_ >= 0 && server.channel_serial(playing_channel_) == playing_serial_ &&
           server.is_channel_playing(playing_channel_);
}

}  // namespace engine
