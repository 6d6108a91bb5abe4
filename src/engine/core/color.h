/*
 * Holds a plain float colour whose constexpr operations return new values and do not clamp; the
 * range is applied only on conversion to bytes or text.
 */
#pragma once
// RGBA colour with channels in 0..1.

#include <cstdint>
#include <string>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // A byte survives the trip: 128 becomes about 0.502, and r8() rounds it back to 128.
    static constexpr Color from_rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb" or "#rrggbbaa" (the '#' is optional); `fallback` for anything else.
    static Color from_html(const std::string& text, Color fallback = Color(1.0f, 1.0f, 1.0f, 1.0f));
    static bool is_html_color(const std::string& text);

    uint8_t r8() const;
    uint8_t g8() const;
    uint8_t b8() const;
    uint8_t a8() const;
    std::string to_html(bool with_alpha = false) const;

    // `t` is not limited to 0..1, so 2 overshoots `to` by the full distance.
    constexpr Color lerp(const Color& to, float t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
    // Exact float comparison, with no tolerance.
    constexpr bool operator==(const Color& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

}  // namespace engine
