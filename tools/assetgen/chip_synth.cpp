/*
 * Synthesises all music and sound effects from formulas and returns 16-bit samples, which
 * wav_bytes wraps into a WAV file. music mixes bass, arpeggio, lead and drums into one buffer of
 * doubles that is treated as a loop, while sound shapes a single gliding tone with noise. Both end
 * in to_pcm, which sets the loudness, so gains within a mix matter only relative to each other.
 * The generators start from fixed seeds, not from a clock.
 */
#include "chip_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TAU = 2 * std::numbers::pi;

double note_hz(int midi) {
    // Each 12 semitones double the frequency, counted from note 69 at 440 Hz: note 57 gives 440 /
    // 2 = 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Song {
    double bpm;
    int root;                              // midi note of the key
    std::vector<std::vector<int>> chords;  // semitone offsets from the root, one chord per bar
    unsigned seed;
    double swing;
    bool drums;
};

Song song_for(const std::string& name) {
    // Chords as offsets: I = {0,4,7}, vi = {9,12,16}, IV = {5,9,12}, V = {7,11,14}, ii = {2,5,9},
    // iii = {4,7,11}.
    const std::vector<int> I{0, 4, 7}, ii{2, 5, 9}, iii{4, 7, 11}, IV{5, 9, 12}, V{7, 11, 14},
        vi{9, 12, 16};
    if (name == "menu") return {124, 60, {I, vi, IV, V, I, iii, IV, V}, 11, 0.0, true};
    if (name == "tournament") return {112, 57, {vi, IV, I, V, vi, ii, V, V}, 23, 0.0, true};
    if (name == "gameplay") return {148, 62, {I, I, IV, V, vi, IV, ii, V}, 37, 0.0, true};
    return {132, 65, {I, IV, V, I, vi, IV, V, I}, 53, 0.0, true};  // win
}

double square(double phase, double duty) {
    // The phase counts cycles, not radians, and only its fraction matters. A duty of 0.25 is high
    // for the first quarter of each cycle.
    return std::fmod(phase, 1.0) < duty ? 1.0 : -1.0;
}
double triangle(double phase) {
    const double p = std::fmod(phase, 1.0);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// Adds a note into a circular buffer so tails wrap to the start of the loop.
void add_note(std::vector<double>& buf, std::size_t start, double seconds, double hz, double gain,
              int voice, int rate) {
    const std::size_t n = static_cast<std::size_t>(seconds * rate);
    const std::size_t release = static_cast<std::size_t>(0.03 * rate);
    for (std::size_t i = 0; i < n + release; ++i) {
        const double t = static_cast<double>(i) / rate;
        double env = std::min(1.0, i / (0.004 * rate));  // 4 ms attack: no click at the start
        if (i >= n)
            env *= 1.0 - static_cast<double>(i - n) / release;
        else
            env *= 1.0 - 0.35 * (static_cast<double>(i) / n);
        const double phase = t * hz;
        double s = 0;
        switch (voice) {
            case 0:
                s = square(phase, 0.25);
                break;
            case 1:
                s = triangle(phase);
                break;
            default:
                s = square(phase, 0.125);
                break;
        }
        // Voices are summed and may go beyond 1 here; to_pcm brings the mix into range.
        buf[(start + i) % buf.size()] += s * env * gain;
    }
}

void add_drum(std::vector<double>& buf, std::size_t start, int kind, unsigned& noise, int rate) {
    const double seconds = kind == 0 ? 0.12 : kind == 1 ? 0.10 : 0.03;
    const std::size_t n = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = (1.0 - static_cast<double>(i) / n) * std::min(1.0, i / (0.001 * rate));
        // noise belongs to the caller and advances during the kick too, so each hit continues the
        // sequence and repeated hats differ. The 16 bits used map to -1 up to just below 1.
        noise = noise * 1664525u + 1013904223u;
        const double white = ((noise >> 9) & 0xFFFF) / 32768.0 - 1.0;
        double s = 0;
        if (kind == 0)
            s = std::sin(TAU * (60 + 90 * (1 - t / seconds)) * t) * 0.9;  // kick
        else if (kind == 1)
            s = white * 0.45 + std::sin(TAU * 190 * t) * 0.2;  // snare
        else
            s = white * 0.18;  // hat
        buf[(start + i) % buf.size()] += s * env;
    }
}

std::vector<std::int16_t> to_pcm(const std::vector<double>& buf, double peak_target) {
    // The tiny start value avoids a division by zero for a silent buffer. With a target of 0.7 the
    // loudest sample becomes about 22937, so the cast to 16 bits can't overflow.
    double peak = 1e-9;
    for (double v : buf) peak = std::max(peak, std::abs(v));
    const double k = peak_target / peak;
    std::vector<std::int16_t> out(buf.size());
    for (std::size_t i = 0; i < buf.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(buf[i] * k * 32767.0));
    return out;
}

}  // namespace

const std::vector<std::string>& ChipSynth::music_names() {
    static const std::vector<std::string> names{"menu", "tournament", "gameplay", "win"};
    return names;
}

const std::vector<std::string>& ChipSynth::sound_names() {
    static const std::vector<std::string> names{"bounce",      "hurt",      "pass",
                                                "power-shot",  "shoot",     "tackle",
                                                "ui-navigate", "ui-select", "whistle"};
    return names;
}

std::vector<std::int16_t> ChipSynth::music(const std::string& name) {
    const Song song = song_for(name);
    const double beat = 60.0 / song.bpm;
    const double bar = 4 * beat;
    // Whole chord cycles are added until the loop lasts at least 32 s, so it ends where the
    // harmony starts again. At 124 bpm a bar takes 1.935 s: 16 bars give only 31.0 s, so 24 are
    // used. At 112 bpm 16 bars are enough, with 34.3 s.
    int bars = static_cast<int>(song.chords.size());
    while (bars * bar < 32.0) bars += static_cast<int>(song.chords.size());
    const int rate = MUSIC_RATE;
    // A whole number of sixteenth notes in samples keeps every bar on the same grid.
    const std::size_t step = static_cast<std::size_t>(std::lround(beat / 4 * rate));
    std::vector<double> buf(step * 16 * static_cast<std::size_t>(bars), 0.0);
    // Melody and drums have separate generators, so a change to the drums leaves the tune alone.
    unsigned rng = song.seed, noise = song.seed * 7u + 1u;
    auto roll = [&rng](unsigned n) {
        rng = rng * 1103515245u + 12345u;
        // Uses the upper bits because the low bits of this kind of generator repeat after short
        // periods.
        return (rng >> 16) % n;
    };
    // One melody phrase per chord cycle, repeated with a variation in the second half.
    const std::size_t cycle = song.chords.size();
    // -1 marks a rest and can't clash with a note, as those are 12 or more. Odd steps stay -1
    // because the lead moves in eighths.
    std::vector<std::vector<int>> phrase(cycle, std::vector<int>(16, -1));
    for (std::size_t c = 0; c < cycle; ++c) {
        for (int s = 0; s < 16; s += 2) {
            if (roll(5) == 0) continue;  // rests
            const auto& chord = song.chords[c];
            // A chord tone one octave up, raised by 2 semitones about one time in four: 4 + 2 + 12
            // = 18.
            phrase[c][s] = chord[roll(3)] + (roll(4) == 0 ? 2 : 0) + 12;
        }
    }
    for (int b = 0; b < bars; ++b) {
        const auto& chord = song.chords[b % cycle];
        const std::size_t bar_start = static_cast<std::size_t>(b) * 16 * step;
        // True for each second cycle: bars 8 to 15 of a 24-bar song, while the first and last
        // eight stay plain.
        const bool variation = (b / cycle) % 2 == 1;
        // Bass: root on beats, fifth on the off-beats.
        for (int q = 0; q < 8; ++q) {
            // Two octaves below the key: root 60 with chord {0, 4, 7} alternates between notes 36
            // and 43.
            const int n = song.root - 24 + (q % 2 ? chord[2] : chord[0]);
            add_note(buf, bar_start + q * 2 * step, beat / 2 * 0.9, note_hz(n), 0.34, 1, rate);
        }
        // Arpeggio in sixteenths, quiet.
        for (int s = 0; s < 16; ++s) {
            // Three chord tones, then the same three an octave higher: 60, 64, 67, 72, 76, 79 for
            // root 60 and {0, 4, 7}.
            const int n = song.root + chord[s % 3] + (s / 3 % 2) * 12;
            add_note(buf, bar_start + s * step, beat / 4 * 0.6, note_hz(n), 0.07, 2, rate);
        }
        // Lead.
        for (int s = 0; s < 16; s += 2) {
            int n = phrase[b % cycle][s];
            if (n < 0) continue;
            if (variation && s == 14) n += 2;
            // A note before a rest is held for a whole beat to fill the gap. Step 14 has no next
            // step in its bar and gets half a beat.
            const double len = (s + 2 < 16 && phrase[b % cycle][s + 2] < 0) ? beat : beat / 2;
            add_note(buf, bar_start + s * step, len * 0.92, note_hz(song.root + n), 0.2, 0, rate);
        }
        if (song.drums) {
            for (int s = 0; s < 16; ++s) {
                if (s % 8 == 0) add_drum(buf, bar_start + s * step, 0, noise, rate);
                if (s % 8 == 4) add_drum(buf, bar_start + s * step, 1, noise, rate);
                if (s % 2 == 0) add_drum(buf, bar_start + s * step, 2, noise, rate);
            }
        }
    }
    return to_pcm(buf, 0.7);
}

std::vector<std::int16_t> ChipSynth::sound(const std::string& name) {
    const int rate = SFX_RATE;
    struct Shape {
        double seconds, hz_start, hz_end, noise, duty, vibrato;
    };
    // A name not listed below keeps this shape, a plain 440 Hz square tone of 0.1 s.
    Shape s{0.1, 440, 440, 0, 0.5, 0};
    if (name == "bounce")
        s = {0.09, 220, 90, 0.1, 0.5, 0};
    else if (name == "hurt")
        s = {0.28, 330, 110, 0.25, 0.25, 12};
    else if (name == "pass")
        s = {0.10, 520, 780, 0.15, 0.5, 0};
    else if (name == "power-shot")
        s = {0.35, 900, 120, 0.6, 0.25, 0};
    else if (name == "shoot")
        s = {0.18, 700, 200, 0.4, 0.5, 0};
    else if (name == "tackle")
        s = {0.16, 160, 60, 0.7, 0.5, 0};
    else if (name == "ui-navigate")
        s = {0.05, 880, 880, 0, 0.25, 0};
    else if (name == "ui-select")
        s = {0.16, 660, 1320, 0, 0.25, 0};
    else if (name == "whistle")
        s = {0.55, 2300, 2300, 0.08, 0.5, 28};
    const std::size_t n = static_cast<std::size_t>(s.seconds * rate);
    std::vector<double> buf(n, 0.0);
    unsigned noise = 99u;
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate, k = t / s.seconds;
        // Glides by equal ratios, as pitch is heard: "bounce" is at about 141 Hz halfway from 220
        // to 90, not at the linear middle of 155.
        double hz = s.hz_start * std::pow(s.hz_end / s.hz_start, k);
        if (s.vibrato > 0) hz *= 1.0 + 0.03 * std::sin(TAU * s.vibrato * t);
        if (name == "ui-select" && k > 0.5) hz = s.hz_end;
        // Cycles are added up sample by sample because hz keeps changing; t * hz would give a
        // different pitch during a glide.
        phase += hz / rate;
        noise = noise * 1664525u + 1013904223u;
        const double white = ((noise >> 9) & 0xFFFF) / 32768.0 - 1.0;
        const double tone = name == "whistle" ? std::sin(TAU * phase) : square(phase, s.duty);
        // A 3 ms fade-in, then a decay to zero at the end. Halfway through, the exponent 0.3 keeps
        // the whistle at 0.81, while 1.6 leaves the others at 0.33.
        const double env =
            std::min(1.0, i / (0.003 * rate)) * std::pow(1.0 - k, name == "whistle" ? 0.3 : 1.6);
        buf[i] = (tone * (1 - s.noise) + white * s.noise) * env;
    }
    return to_pcm(buf, 0.8);
}

std::vector<std::uint8_t> ChipSynth::wav_bytes(const std::vector<std::int16_t>& samples, int rate) {
    std::vector<std::uint8_t> out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // Counts the bytes after this field: 36 of header, then the samples. For 100 samples data is
    // 200, this is 236 and the whole file 244 bytes.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // PCM format, then one channel. The factor 2 in the sizes, the block size and the 16 bits all
    // follow from mono 16-bit samples and must change together.
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (std::int16_t v : samples) u16(static_cast<std::uint16_t>(v));
    return out;
}
