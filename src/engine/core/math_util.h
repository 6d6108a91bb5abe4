#pragma once
// Small numeric helpers shared by the game's rules.

#include <algorithm>
#include <cmath>

namespace engine {

// Rounds to the nearest integer; an exact half goes upward (2.5 -> 3, -2.5 -> -2).
inline double round_half_up(double x) { return std::floor(x + 0.5); }
// Rounds to the nearest integer; an exact half goes away from zero (2.5 -> 3, -2.5 -> -3).
inline double round_half_away(double x) { return std::round(x); }
// Rounds to a multiple of `step` (0.01 for scores), halves upward. Guards against binary
// representation turning 0.125 into 0.12499999.
inline double round_to_step(double x, double step) {
    if (step <= 0.0) return x;
    double scaled = x / step;
    double nudged = scaled + 1e-9;
    return round_half_up(nudged) * step;
}
inline double clampd(double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); }
inline double lerpd(double from, double to, double t) { return from + (to - from) * t; }
inline double move_toward(double from, double to, double delta) {
    if (std::fabs(to - from) <= delta) return to;
    return from + (to > from ? delta : -delta);
}
inline double inverse_lerp(double from, double to, double v) { return from == to ? 0.0 : (v - from) / (to - from); }
inline double deg_to_rad(double d) { return d * M_PI / 180.0; }
inline double rad_to_deg(double r) { return r * 180.0 / M_PI; }
inline bool is_equal_approx(double a, double b, double eps = 1e-6) { return std::fabs(a - b) <= eps; }
inline double signd(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }
// Decibels to a linear gain factor and back.
inline double db_to_linear(double db) { return std::pow(10.0, db / 20.0); }
inline double linear_to_db(double lin) { return lin <= 0.0 ? -80.0 : 20.0 * std::log10(lin); }

}  // namespace engine
