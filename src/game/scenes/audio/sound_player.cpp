#include "game/scenes/audio/sound_player.h"

#include <string>

namespace game {

namespace {
SoundPlayer* live_instance = nullptr;
}

// The server's pool must hold at least our channels.
static_assert(SoundPlayer::NB_CHANNELS <= engine::AudioServer::SOUND_CHANNELS);

// The four players are children from the start, each on a channel of its own, so the pool's
// order is fixed and one busy player never takes another's channel.
SoundPlayer::SoundPlayer() : engine::Node("SoundPlayer") {
    for (int i = 0; i < NB_CHANNELS; ++i) {
        auto* channel_player =
            make_child<engine::SoundStreamPlayer>("SoundChannel" + std::to_string(i + 1));
        channel_player->set_channel(i);
        players_[static_cast<size_t>(i)] = channel_player;
    }
}

// Also on destruction, so a node freed without leaving the tree never lingers as the instance.
SoundPlayer::~SoundPlayer() {
    if (live_instance == this) live_instance = nullptr;
}

SoundPlayer* SoundPlayer::instance() {
    return live_instance;
}

void SoundPlayer::enter_tree() {
    live_instance = this;
    set_process_mode(ProcessMode::ALWAYS);
    load_sounds();
}

void SoundPlayer::exit_tree() {
    if (live_instance == this) live_instance = nullptr;
}

void SoundPlayer::load_sounds() {
    for (const auto& entry : SOUND_MAP) sound_handle(entry.first);
}

engine::SoundHandle SoundPlayer::sound_handle(Sound sound) {
    auto file = SOUND_MAP.find(sound);
    if (file == SOUND_MAP.end() || failed_[sound]) return {};
    engine::SoundHandle handle = engine::AudioServer::singleton().load_sound(file->second);
    if (!handle.is_valid()) failed_[sound] = true;
    return handle;
}

engine::SoundStreamPlayer* SoundPlayer::find_first_available_player() const {
    for (engine::SoundStreamPlayer* channel_player : players_) {
        if (!channel_player->is_playing()) return channel_player;
    }
    return nullptr;
}

void SoundPlayer::play(Sound sound) {
    const engine::SoundHandle handle = sound_handle(sound);
    if (!handle.is_valid()) return;
    engine::SoundStreamPlayer* channel_player = find_first_available_player();
    if (channel_player == nullptr) return;
    channel_player->set_stream(handle);
    channel_player->play();
}

}  // namespace game
