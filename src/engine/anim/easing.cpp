/*
 * Turns a progress value into an eased one by choosing a curve and a direction. The formulas are
 * written once, as ease-ins; the other directions are built from them by flipping and by joining
 * two half-size copies. The public entry clamps its input and settles both ends itself, so the
 * curve formulas need not hit 0 and 1 exactly. Nothing is stored between calls.
 */
#include "engine/anim/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {

constexpr double PI = std::numbers::pi;

// Each curve eases in: 0 -> 1 starting slowly.
double ease_in(TransitionType tr, double t) {
    switch (tr) {
        case TransitionType::LINEAR:
            return t;
        case TransitionType::SINE:
            return 1.0 - std::cos(t * PI / 2.0);
        case TransitionType::QUAD:
            return t * t;
        case TransitionType::CUBIC:
            return t * t * t;
        case TransitionType::QUART:
            return t * t * t * t;
        case TransitionType::QUINT:
            return t * t * t * t * t;
        case TransitionType::EXPO:
            // Gives about 0.001 rather than 0 at t = 0, an end that apply() answers itself.
            return std::pow(2.0, 10.0 * (t - 1.0));
        case TransitionType::CIRC:
            return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case TransitionType::BACK: {
            constexpr double s = 1.70158;
            // Negative below t = s / (s + 1), about 0.63: t = 0.5 gives about -0.088.
            return t * t * ((s + 1.0) * t - s);
        }
        case TransitionType::ELASTIC: {
            if (t <= 0.0 || t >= 1.0) return t;
            return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.075) * (2.0 * PI) / 0.3);
        }
        case TransitionType::BOUNCE: {
            // The mirror of the out-bounce.
            double u = 1.0 - t, out;
            if (u < 1.0 / 2.75) {
                out = 7.5625 * u * u;
            } else if (u < 2.0 / 2.75) {
                // Re-centres u on this arc: t = 0.5 makes u about -0.045, out 0.766 and the result
                // 0.234.
                u -= 1.5 / 2.75;
                out = 7.5625 * u * u + 0.75;
            } else if (u < 2.5 / 2.75) {
                u -= 2.25 / 2.75;
                out = 7.5625 * u * u + 0.9375;
            } else {
                u -= 2.625 / 2.75;
                out = 7.5625 * u * u + 0.984375;
            }
            return 1.0 - out;
        }
    }
    return t;
}

double ease_out(TransitionType tr, double t) {
    // Flips the curve in both axes: QUAD at 0.5 gives 1 - 0.25 = 0.75.
    return 1.0 - ease_in(tr, 1.0 - t);
}

}  // namespace

double apply(TransitionType transition, EaseType ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Exact ends, whatever rounding the curve has inside.
    if (t == 0.0) return 0.0;
    if (t == 1.0) return 1.0;
    switch (ease) {
        case EaseType::IN:
            return ease_in(transition, t);
        case EaseType::OUT:
            return ease_out(transition, t);
        case EaseType::IN_OUT:
            // Each half runs at double speed and half height: QUAD gives 0.125 at t = 0.25 and
            // 0.875 at 0.75.
            return t < 0.5 ? ease_in(transition, t * 2.0) / 2.0
                           : 0.5 + ease_out(transition, t * 2.0 - 1.0) / 2.0;
        case EaseType::OUT_IN:
            return t < 0.5 ? ease_out(transition, t * 2.0) / 2.0
                           : 0.5 + ease_in(transition, t * 2.0 - 1.0) / 2.0;
    }
    return t;
}

}  // namespace engine::easing
