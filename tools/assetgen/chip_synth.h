#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small chiptune synthesizer: square, triangle and noise voices, a sequencer that plays
// the four music tracks from their chord progressions, and the game's sound effects.
// Output is mono 16-bit PCM; every sample is computed from integers and doubles in a fixed
// order, so the same build writes the same bytes every time.
class ChipSynth {
  public:
    static constexpr int MUSIC_RATE = 44100;
    static constexpr int SFX_RATE = 22050;

    // Names: "menu", "tournament", "gameplay", "win". Returns a loop at least 30 s long whose
    // last sample runs into its first without a click (note tails wrap to the start).
    static std::vector<std::int16_t> music(const std::string& name);
    // Names: "bounce", "hurt", "pass", "power-shot", "shoot", "tackle", "ui-navigate",
    // "ui-select", "whistle".
    static std::vector<std::int16_t> sound(const std::string& name);
    static const std::vector<std::string>& music_names();
    static const std::vector<std::string>& sound_names();

    static std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples, int rate);
};
