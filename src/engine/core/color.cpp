/*
 * Converts colours between 0..1 floats, bytes and hex text. The two HTML readers share parse_html,
 * and to_html writes from the same rounded bytes that r8() and its siblings return.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `out` is written only on success, after every digit has been checked.
bool parse_html(const std::string& text, Color& out) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Six digits leave the last channel at 255, which is opaque.
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = hex_value(s[i * 2]);
        int lo = hex_value(s[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        // The digits "80" give 8 * 16 + 0 = 128.
        channels[i] = hi * 16 + lo;
    }
    out = Color::from_rgba8(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                            static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3]));
    return true;
}

// Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Color Color::from_html(const std::string& text, Color fallback) {
    Color c;
    return parse_html(text, c) ? c : fallback;
}

bool Color::is_html_color(const std::string& text) {
    Color c;
    return parse_html(text, c);
}

uint8_t Color::r8() const { return to8(r); }
uint8_t Color::g8() const { return to8(g); }
uint8_t Color::b8() const { return to8(b); }
uint8_t Color::a8() const { return to8(a); }

std::string Color::to_html(bool with_alpha) const {
    static const char* digits = "0123456789abcdef";
    std::string out = "#";
    for (uint8_t v : {r8(), g8(), b8()}) {
        // The high four bits give the first digit: 128 is written as 80.
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    if (with_alpha) {
        out += digits[a8() >> 4];
        out += digits[a8() & 15];
    }
    return out;
}

}  // namespace engine
