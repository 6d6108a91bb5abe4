/*
 * Imitates a sound device without making any sound. Loading a sound works out its length from the
 * WAV chunks, and playing it only notes the clock time at which the channel becomes free. No timer
 * runs: a channel is busy while the clock is short of that time. Music is just a flag, and its
 * files are only checked for opening.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/clock.h"

namespace engine {

namespace {
uint32_t read_u32(const unsigned char* p) {
    // Little-endian; the cast keeps the top byte from being shifted into an int's sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
}  // namespace

int64_t NullAudioBackend::wav_length_msec(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return -1;
    uint32_t byte_rate = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        uint32_t size = read_u32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= bytes.size()) {
            byte_rate = read_u32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The data chunk ends the search, so the byte rate must have come from a fmt chunk
            // before it.
            if (byte_rate == 0) return -1;
            uint64_t available = std::min<uint64_t>(size, bytes.size() - pos - 8);
            // 44100 bytes at 88200 bytes a second give 500 ms; a cut-off file counts only the
            // bytes it has.
            return static_cast<int64_t>(available * 1000 / byte_rate);
        }
        // An odd-sized chunk is followed by a pad byte: a size of 5 moves pos by 14.
        pos += 8 + size + (size & 1);
    }
    return -1;
}

bool NullAudioBackend::load_sound(int id, const std::string& file, std::string& error) {
    int64_t length = wav_length_msec(file);
    if (length < 0) {
        error = "not a readable WAV file";
        return false;
    }
    sound_length_msec_[id] = length;
    return true;
}

bool NullAudioBackend::load_music(int, const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    return true;
}

// Overwrites the channel's end time without a busy test; AudioServer makes that test first.
bool NullAudioBackend::play_sound(int id, int channel, double) {
    auto it = sound_length_msec_.find(id);
    if (it == sound_length_msec_.end() || channel < 0 || channel >= AudioServer::SOUND_CHANNELS)
        return false;
    // At least one millisecond, so a sound played this frame still counts as playing.
    channel_busy_until_msec_[channel] = Clock::ticks_msec() + std::max<int64_t>(1, it->second);
    return true;
}

bool NullAudioBackend::is_channel_playing(int channel) const {
    if (channel < 0 || channel >= AudioServer::SOUND_CHANNELS) return false;
    // A 500 ms sound started at 1000 is still playing at 1499 and free at 1500.
    return Clock::ticks_msec() < channel_busy_until_msec_[channel];
}

void NullAudioBackend::stop_channel(int channel) {
    if (channel >= 0 && channel < AudioServer::SOUND_CHANNELS)
        channel_busy_until_msec_[channel] = IDLE;
}

bool NullAudioBackend::play_music(int, double) {
    music_playing_ = true;
    return true;
}

}  // namespace engine
