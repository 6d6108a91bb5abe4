#pragma once
// RandomPlayer: the soak's human. From a seed it writes an input script that walks from the
// main menu into a friendly or into the World Cup (now and then in Chinese), picks teams with a
// few random moves, and then plays: an active player runs about, shoots, passes and leafs
// through the command menus at random; an idle one only kicks off and answers menus with
// shoot now and then. The same seed always gives the same script, so a finding is replayed
// with the script file and the seed alone.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace soak {

class RandomPlayer {
public:
    enum class Path { FRIENDLY, CUP };
    enum class Style { ACTIVE, IDLE };

    struct Plan {
        Path path = Path::FRIENDLY;
        Style style = Style::ACTIVE;
        bool chinese = false;
    };

    // Even seeds play a friendly, odd ones the cup; a quarter of the humans are idle and a
    // fifth switch the language first.
    static Plan plan_for(uint64_t seed);
    static const char* path_name(Path path);
    static const char* style_name(Style style);

    explicit RandomPlayer(uint64_t seed);

    // The script's text: input for frames 0 .. frames-1, then quit.
    std::string write_script(int64_t frames);

    const Plan& plan() const { return plan_; }

private:
    struct Line {
        int64_t frame;
        std::string text;
    };

    // Uniform in 0 .. n-1, from the generator's raw output (the same on every compiler).
    int64_t below(int64_t n);
    void tap(int64_t frame, const char* action);
    void hold(int64_t from, int64_t to, const char* action);
    // Returns the first frame after the menus.
    int64_t walk_menus();
    void play_active(int64_t from, int64_t to);
    void play_idle(int64_t from, int64_t to);

    Plan plan_;
    std::mt19937_64 random_;
    std::vector<Line> lines_;
};

}  // namespace soak
