/*
 * Starts one track through the shared server; afterwards stop() and volume changes reach the
 * stream only while that track holds it, so another track is left alone.
 */
#include "engine/audio/music_stream_player.h"

namespace engine {

void MusicStreamPlayer::set_volume_db(double volume_db) {
    volume_db_ = volume_db;
    if (is_playing()) AudioServer::singleton().set_music_volume_db(volume_db_);
}

bool MusicStreamPlayer::play() {
    AudioServer& server = AudioServer::singleton();
    if (!stream_.is_valid()) return false;
    // Set first, so the track starts at this player's volume.
    server.set_music_volume_db(volume_db_);
    return server.play_music(stream_);
}

void MusicStreamPlayer::stop() {
    if (is_playing()) AudioServer::singleton().stop_music();
}

bool MusicStreamPlayer::is_playing() const {
    const AudioServer& server = AudioServer::singleton();
    return stream_.is_valid() && server.current_music() == stream_ && server.is_music_playing();
}

}  // namespace engine
