#pragma once
// Easing curves: map a progress 0..1 to an eased 0..1 (BACK and ELASTIC overshoot on the way).

namespace engine {

enum class TransitionType {
    LINEAR,
    SINE,
    QUAD,
    CUBIC,
    QUART,
    QUINT,
    EXPO,
    CIRC,
    BACK,
    ELASTIC,
    BOUNCE
};
enum class EaseType { IN, OUT, IN_OUT, OUT_IN };

namespace easing {

// 0 at t = 0 and 1 at t = 1 for every curve; t is clamped to 0..1.
double apply(TransitionType transition, EaseType ease, double t);

}  // namespace easing

}  // namespace engine
