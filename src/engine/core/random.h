#pragma once
// Seedable random numbers with a fixed, platform-independent mapping (same seed, same game).
// Tests can script the next results: scripted values are returned as they stand (held to
// the asked range) before the generator is used again.

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { set_seed(seed); }

    // The process-wide generator (seeded from the command line).
    static Random& global();

    void set_seed(uint64_t seed);
    uint64_t get_seed() const { return seed_; }
    // Counts the seedings: a stream derived from this generator starts again when it is seeded
    // again, also with the same seed.
    uint64_t get_seed_serial() const { return seed_serial_; }
    // Reseeds from the global generator (for objects that own a generator of their own).
    void randomize();

    uint32_t randi();
    // Real in [0, 1).
    double randf();
    double randf_range(double from, double to);
    // Integer in [from, to], both included.
    int64_t randi_range(int64_t from, int64_t to);
    // Normal distribution (Box-Muller).
    double randfn(double mean = 0.0, double deviation = 1.0);

    void script(const std::vector<double>& values) { scripted_.insert(scripted_.end(), values.begin(), values.end()); }
    void clear_script() { scripted_.clear(); }
    size_t scripted_left() const { return scripted_.size(); }

private:
    bool take_scripted(double& out);

    uint64_t seed_ = 0;
    uint64_t seed_serial_ = 0;
    std::mt19937_64 engine_;
    std::deque<double> scripted_;
};

}  // namespace engine
