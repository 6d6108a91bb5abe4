#include "random_player.h"

#include <algorithm>
#include <sstream>

namespace soak {

namespace {

constexpr const char* LEFT = "p1_left";
constexpr const char* RIGHT = "p1_right";
constexpr const char* UP = "p1_up";
constexpr const char* DOWN = "p1_down";
constexpr const char* SHOOT = "p1_shoot";
constexpr const char* PASS = "p1_pass";
constexpr const char* DIRECTIONS[] = {LEFT, RIGHT, UP, DOWN};

// A new screen takes input from its first frame; a little room keeps the walk readable.
constexpr int64_t SCREEN_GAP_FRAMES = 12;
constexpr int64_t MOVE_GAP_FRAMES = 4;
// An idle human answers now and then: the kick-off after a goal against him, an open card hand.
constexpr int64_t IDLE_ANSWER_FRAMES = 300;

}  // namespace

RandomPlayer::Plan RandomPlayer::plan_for(uint64_t seed) {
    std::mt19937_64 random(seed);
    Plan plan;
    plan.path = seed % 2 == 0 ? Path::FRIENDLY : Path::CUP;
    plan.style = random() % 4 == 0 ? Style::IDLE : Style::ACTIVE;
    plan.chinese = random() % 5 == 0;
    return plan;
}

const char* RandomPlayer::path_name(Path path) {
    return path == Path::CUP ? "cup" : "friendly";
}

const char* RandomPlayer::style_name(Style style) {
    return style == Style::IDLE ? "idle" : "active";
}

RandomPlayer::RandomPlayer(uint64_t seed) : plan_(plan_for(seed)), random_(seed ^ 0x5eed50a4ULL) {}

int64_t RandomPlayer::below(int64_t n) {
    return n <= 1 ? 0 : static_cast<int64_t>(random_() % static_cast<uint64_t>(n));
}

void RandomPlayer::tap(int64_t frame, const char* action) {
    lines_.push_back({frame, std::to_string(frame) + " tap " + action});
}

void RandomPlayer::hold(int64_t from, int64_t to, const char* action) {
    lines_.push_back({from, std::to_string(from) + " press " + action});
    lines_.push_back({to, std::to_string(to) + " release " + action});
}

int64_t RandomPlayer::walk_menus() {
    int64_t frame = SCREEN_GAP_FRAMES;
    if (plan_.chinese) {
        // Down to the language toggle, switch it, and back up to the first item.
        for (const char* step : {DOWN, DOWN, RIGHT, UP, UP}) {
            tap(frame, step);
            frame += MOVE_GAP_FRAMES;
        }
    }
    if (plan_.path == Path::CUP) {
        tap(frame, RIGHT);
        frame += MOVE_GAP_FRAMES;
    }
    tap(frame, SHOOT);
    frame += SCREEN_GAP_FRAMES;
    // The human's team, then (friendly) the CPU's, each after a few moves over the flags.
    const int picks = plan_.path == Path::FRIENDLY ? 2 : 1;
    for (int pick = 0; pick < picks; ++pick) {
        for (int64_t moves = below(6); moves > 0; --moves) {
            tap(frame, DIRECTIONS[below(4)]);
            frame += MOVE_GAP_FRAMES;
        }
        tap(frame, SHOOT);
        frame += SCREEN_GAP_FRAMES;
    }
    // The cup's bracket waits for shoot before the first match.
    if (plan_.path == Path::CUP) {
        tap(frame, SHOOT);
        frame += SCREEN_GAP_FRAMES;
    }
    return frame;
}

void RandomPlayer::play_active(int64_t from, int64_t to) {
    int64_t frame = from;
    while (frame < to) {
        const int64_t roll = below(100);
        if (roll < 35) {
            // A run in one direction or a diagonal, with a shot or a pass on the way now and then.
            const int64_t length = 10 + below(80);
            const int64_t first = below(4);
            hold(frame, frame + length, DIRECTIONS[first]);
            if (below(3) == 0) {
                // Left or right goes with up or down, and the other way round.
                const int64_t second = first < 2 ? 2 + below(2) : below(2);
                hold(frame, frame + length, DIRECTIONS[second]);
            }
            for (int64_t kicks = below(3); kicks > 0; --kicks)
                tap(frame + 1 + below(length), below(2) == 0 ? SHOOT : PASS);
            frame += length + 1 + below(10);
        } else if (roll < 55) {
            tap(frame, SHOOT);
            frame += 3 + below(30);
        } else if (roll < 70) {
            tap(frame, PASS);
            frame += 3 + below(30);
        } else if (roll < 85) {
            // Leafing through a card hand or a list.
            tap(frame, DIRECTIONS[below(4)]);
            frame += 3 + below(15);
        } else {
            frame += 20 + below(150);
        }
    }
}

void RandomPlayer::play_idle(int64_t from, int64_t to) {
    for (int64_t frame = from + below(IDLE_ANSWER_FRAMES); frame < to;
         frame += IDLE_ANSWER_FRAMES) {
        tap(frame, SHOOT);
    }
}

std::string RandomPlayer::write_script(int64_t frames) {
    lines_.clear();
    const int64_t play_from = walk_menus();
    if (plan_.style == Style::IDLE) {
        play_idle(play_from, frames - 1);
    } else {
        play_active(play_from, frames - 1);
    }
    // Nothing is pressed past the end; the run quits there.
    lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                                [frames](const Line& line) { return line.frame >= frames - 1; }),
                 lines_.end());
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const Line& a, const Line& b) { return a.frame < b.frame; });
    std::ostringstream out;
    out << "# soak: " << path_name(plan_.path) << ", " << style_name(plan_.style) << " human"
        << (plan_.chinese ? ", in Chinese" : "") << "\n";
    for (const Line& line : lines_) out << line.text << "\n";
    out << (frames - 1) << " quit\n";
    return out.str();
}

}  // namespace soak
