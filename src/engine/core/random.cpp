/*
 * Draws from a 64-bit Mersenne Twister, unless scripted values are waiting, which are used up
 * first. Raw output is mapped by hand, as the standard distributions may differ between libraries.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

Random& Random::global() {
    static Random instance(1);
    return instance;
}

void Random::set_seed(uint64_t seed) {
    seed_ = seed;
    ++seed_serial_;
    engine_.seed(seed);
}

void Random::randomize() { set_seed((static_cast<uint64_t>(global().randi()) << 32) | global().randi()); }

bool Random::take_scripted(double& out) {
    if (scripted_.empty()) return false;
    out = scripted_.front();
    scripted_.pop_front();
    return true;
}

uint32_t Random::randi() {
    double s;
    if (take_scripted(s)) return static_cast<uint32_t>(std::max(0.0, s));
    return static_cast<uint32_t>(engine_() >> 32);
}

double Random::randf() {
    double s;
    if (take_scripted(s)) return std::clamp(s, 0.0, 1.0);
    // The top 53 bits, as many as a double holds exactly, divided by 2^53: the largest result is 1
    // - 2^-53, still below 1.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

double Random::randf_range(double from, double to) {
    double s;
    if (take_scripted(s)) return std::clamp(s, std::min(from, to), std::max(from, to));
    return from + (to - from) * randf();
}

int64_t Random::randi_range(int64_t from, int64_t to) {
    if (from > to) std::swap(from, to);
    double s;
    if (take_scripted(s)) return std::clamp(static_cast<int64_t>(std::llround(s)), from, to);
    // Both ends count: 3 to 5 gives a span of 3, and remainders 0 to 2 map to 3 to 5.
    uint64_t span = static_cast<uint64_t>(to - from) + 1;
    if (span == 0) return static_cast<int64_t>(engine_());
    return from + static_cast<int64_t>(engine_() % span);
}

double Random::randfn(double mean, double deviation) {
    double s;
    if (take_scripted(s)) return s;
    // The floor keeps log() from reaching minus infinity and holds results within about 7.4
    // deviations of the mean.
    double u1 = std::max(randf(), 1e-12);
    double u2 = randf();
    return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

}  // namespace engine
