/*
 * Keeps a single stream player on the track last asked for and starts it when it is silent. A
 * request sets the stream and `current_music`; if playback did not begin, or has ended, the next
 * deliberate press in `input` starts that same track. Handles come from the audio server through
 * one look-up that remembers failures.
 */
#include "game/scenes/audio/music_player.h"

#include "engine/input/input_event.h"

namespace game {

namespace {
MusicPlayer* live_instance = nullptr;
}

MusicPlayer::MusicPlayer() : engine::MusicStreamPlayer("MusicPlayer") {}

// Also on destruction, so a node freed without leaving the tree never lingers as the instance.
MusicPlayer::~MusicPlayer() {
    if (live_instance == this) live_instance = nullptr;
}

MusicPlayer* MusicPlayer::instance() {
    return live_instance;
}

void MusicPlayer::enter_tree() {
    live_instance = this;
    set_process_mode(ProcessMode::ALWAYS);
    load_tracks();
}

void MusicPlayer::exit_tree() {
    // If another player has registered since, its entry must survive this one's leaving.
    if (live_instance == this) live_instance = nullptr;
    engine::MusicStreamPlayer::exit_tree();
}

void MusicPlayer::load_tracks() {
    // The handles are dropped on purpose: the call is made to load each file early and to note
    // failures.
    for (const auto& entry : MUSIC_MAP) track_handle(entry.first);
}

engine::MusicHandle MusicPlayer::track_handle(Music music) {
    auto track = MUSIC_MAP.find(music);
    // The map test comes first, so NONE never gets an entry in `failed_`; a first request inserts
    // false there.
    if (track == MUSIC_MAP.end() || failed_[music]) return {};
    engine::MusicHandle handle = engine::AudioServer::singleton().load_music(track->second);
    if (!handle.is_valid()) failed_[music] = true;
    return handle;
}

void MusicPlayer::play_music(Music music) {
    if (music == Music::NONE) {
        stop();
        set_stream({});
        current_music = Music::NONE;
        return;
    }
    if (!MUSIC_MAP.contains(music)) return;
    // An invalid stream is set up again even for the same track.
    if (music != current_music || !get_stream().is_valid()) {
        // Changing the stream ends whatever the old one was playing.
        stop();
        set_stream(track_handle(music));
        current_music = music;
    }
    set_volume_db(MUSIC_VOLUME_DB);
    if (!is_playing()) start_from_beginning();
}

void MusicPlayer::start_from_beginning() {
    // The handle is asked for again, so one from before a server reset is not replayed.
    set_stream(track_handle(current_music));
    play();
}

bool MusicPlayer::is_audio_unlock_event(const engine::InputEvent& event) {
    using Type = engine::InputEvent::Type;
    switch (event.type) {
        case Type::KEY:
            return event.pressed && !event.echo;
        case Type::MOUSE_BUTTON:
        case Type::PAD_BUTTON:
        case Type::TOUCH:
            return event.pressed;
        default:
            return false;
    }
}

void MusicPlayer::input(engine::InputEvent& event) {
    // Presses matter only while a chosen track is silent; otherwise each one would restart the
    // music.
    if (current_music == Music::NONE || is_playing()) return;
    if (is_audio_unlock_event(event)) start_from_beginning();
}

}  // namespace game
