/*
 * Plays sounds and music through SDL_mixer, with gains above 1 made possible by two steps that
 * must agree. open() sets up the device and registers post_mix; loads fill the id maps, whose
 * pointers this object owns; the play and gain calls store a gain and then run apply_gains(). That
 * turns the stored gains into mixer volumes and leaves headroom_ for post_mix, which the audio
 * thread runs on the mixed buffers.
 */
#include "engine/audio/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_server.h"

namespace engine {

namespace {
bool try_open_device() {
    return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
}
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !try_open_device()) {
        // No sound device: SDL's dummy driver still lets the mixer run (and time sounds).
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The failed attempt is shut down first, so that the next init chooses a driver afresh;
        // the override priority makes this hint win over an SDL_AUDIODRIVER environment variable.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !try_open_device()) {
            error = std::string("no audio device (") + SDL_GetError() + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(AudioServer::SOUND_CHANNELS);
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // The mixer keeps this raw pointer. It stays valid when the unique_ptr moves, and the
    // destructor unregisters it.
    Mix_SetPostMix(&SdlMixerAudioBackend::post_mix, backend.get());
    backend->apply_gains();
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // The callback goes first, as it reads this object; playback stops before the data it reads is
    // freed.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    for (auto& [id, music] : music_) Mix_FreeMusic(static_cast<Mix_Music*>(music));
    Mix_CloseAudio();
    // No Mix_Quit: it unloads the decoder libraries, which orphans their own allocations.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::load_sound(int id, const std::string& file, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        error = Mix_GetError();
        return false;
    }
    // The old chunk is freed only once the new one has loaded, so a failed load keeps the old
    // sound.
    if (chunks_.count(id) != 0) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunks_[id]));
    chunks_[id] = chunk;
    return true;
}

bool SdlMixerAudioBackend::load_music(int id, const std::string& file, std::string& error) {
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) {
        error = Mix_GetError();
        return false;
    }
    if (music_.count(id) != 0) {
        // Whatever music is playing stops here, even when it has another id.
        Mix_HaltMusic();
        Mix_FreeMusic(static_cast<Mix_Music*>(music_[id]));
    }
    music_[id] = music;
    return true;
}

bool SdlMixerAudioBackend::play_sound(int id, int channel, double gain) {
    auto it = chunks_.find(id);
    if (it == chunks_.end() || channel < 0 || channel >= AudioServer::SOUND_CHANNELS) return false;
    channel_gain_[channel] = gain;
    apply_gains();
    return Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(it->second), 0) == channel;
}

bool SdlMixerAudioBackend::is_channel_playing(int channel) const {
    if (channel < 0 || channel >= AudioServer::SOUND_CHANNELS) return false;
    return Mix_Playing(channel) != 0;
}

void SdlMixerAudioBackend::stop_channel(int channel) {
    // The range check matters: SDL_mixer takes -1 as all channels.
    if (channel >= 0 && channel < AudioServer::SOUND_CHANNELS) Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::set_channel_gain(int channel, double gain) {
    if (channel < 0 || channel >= AudioServer::SOUND_CHANNELS) return;
    channel_gain_[channel] = gain;
    apply_gains();
}

bool SdlMixerAudioBackend::play_music(int id, double gain) {
    auto it = music_.find(id);
    if (it == music_.end()) return false;
    music_gain_ = gain;
    apply_gains();
    // Here 1 means once through, while the 0 in play_sound means no repeats.
    return Mix_PlayMusic(static_cast<Mix_Music*>(it->second), 1) == 0;
}

bool SdlMixerAudioBackend::is_music_playing() const {
    return Mix_PlayingMusic() != 0;
}

void SdlMixerAudioBackend::stop_music() {
    Mix_HaltMusic();
}

void SdlMixerAudioBackend::set_music_gain(double gain) {
    music_gain_ = gain;
    apply_gains();
}

void SdlMixerAudioBackend::apply_gains() {
    double headroom = std::max(1.0, music_gain_);
    // With gains of 2.0 and 1.0 the headroom is 2.0, the volumes are 128 and 64, and post_mix
    // doubles the mix again. A channel's last gain counts even after its sound has ended.
    for (double g : channel_gain_) headroom = std::max(headroom, g);
    auto volume = [headroom](double gain) {
        return std::clamp(static_cast<int>(gain / headroom * MIX_MAX_VOLUME + 0.5), 0,
                          MIX_MAX_VOLUME);
    };
    SDL_LockAudio();
    headroom_ = static_cast<float>(headroom);
    SDL_UnlockAudio();
    for (int c = 0; c < AudioServer::SOUND_CHANNELS; ++c) Mix_Volume(c, volume(channel_gain_[c]));
    Mix_VolumeMusic(volume(music_gain_));
}

void SdlMixerAudioBackend::post_mix(void* self, unsigned char* stream, int length) {
    float headroom = static_cast<SdlMixerAudioBackend*>(self)->headroom_;
    if (headroom <= 1.0f) return;
    auto* samples = reinterpret_cast<int16_t*>(stream);
    int count = length / static_cast<int>(sizeof(int16_t));
    for (int i = 0; i < count; ++i) {
        float v = samples[i] * headroom;
        // At headroom 2.0 a sample of 20000 becomes 40000 and is clipped to 32767; unclipped it
        // would not fit in 16 bits.
        samples[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
}

}  // namespace engine
