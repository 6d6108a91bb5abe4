#pragma once
// PlayChecker: what the soak asks of every frame of a run, as the frame reader saw it after
// the frame's processing. It keeps count of the matches and reports, once each:
//   outside_box   a player in play outside the player box (x 44..806, y 54..326): one finding
//                 per player and match, told when the match screen is gone (or the run ends),
//                 with how long and how far
//   non_finite    a position, velocity or height of the ball or a player that is NaN or infinite
//   stall         the ball still (within a pixel) and without a carrier for more than 5 s of
//                 live play (in play or overtime, the tree not paused)
//   no_game_over  a match that has not reached game over within its bound of frames of play
//   stuck         no match starts (or, after one, the main menu is not reached) for a minute
// The run is over when the game is back at the main menu after a match, or on no_game_over and
// stuck, after which nothing more would happen.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "game/scenes/characters/player.h"

namespace soak {

struct PlayerView {
    std::string name;  // COUNTRY/Alias, as the event log writes it
    engine::Vector2 position;
    engine::Vector2 velocity;
    double height = 0.0;
    bool in_play = true;  // false once sent off
};

struct FrameView {
    enum class Phase { NONE, LIVE, GAME_OVER, OTHER };

    int64_t frame = 0;
    bool at_main_menu = false;
    // Counts the match screens of the run: 0 before the first, then 1, 2, ...
    int64_t match = 0;
    bool on_field = false;  // a match screen with its field
    Phase phase = Phase::NONE;
    bool overtime = false;
    bool paused = false;
    engine::Vector2 ball_position;
    engine::Vector2 ball_velocity;
    double ball_height = 0.0;
    bool ball_carried = false;
    std::vector<PlayerView> players;
};

struct Finding {
    std::string kind;
    int64_t frame = 0;
    int64_t match = 0;
    std::string detail;
};

class PlayChecker {
public:
    // The player box of the field.
    static constexpr double BOX_X_MIN = game::Player::PLAYER_FIELD_X_MIN;
    static constexpr double BOX_X_MAX = game::Player::PLAYER_FIELD_X_MAX;
    static constexpr double BOX_Y_MIN = game::Player::PLAYER_FIELD_Y_MIN;
    static constexpr double BOX_Y_MAX = game::Player::PLAYER_FIELD_Y_MAX;
    // Rounding room for a clamped position.
    static constexpr double BOX_TOLERANCE = 0.5;
    static constexpr double STILL_RADIUS = 1.0;
    static constexpr int64_t FRAMES_PER_SEC = 60;

    struct Limits {
        int64_t stall_frames = 5 * FRAMES_PER_SEC;
        // Frames of play, the tree not paused: a menu waits for the human as long as he
        // likes. Regulation is at most 10,800; golden-goal overtime has no limit of its own,
        // and between two sides that rarely score (an idle human whose keeper catches what
        // comes) it has been seen to run some 11 minutes of play before its goal.
        int64_t match_frames = 60000;
        int64_t menu_frames = 60 * FRAMES_PER_SEC;
    };

    PlayChecker() : PlayChecker(Limits{}) {}
    explicit PlayChecker(Limits limits) : limits_(limits) {}

    // Looks at one frame; the findings it makes are appended to findings().
    void observe(const FrameView& view);
    // The run ended: what is still open (the excursions of a match cut short) is reported;
    // a run that ran out of frames before it was done is a finding of its own.
    void finish(const FrameView& view, bool out_of_frames);

    bool done() const { return done_; }
    const std::vector<Finding>& findings() const { return findings_; }
    int64_t matches_started() const { return matches_started_; }
    int64_t matches_finished() const { return matches_finished_; }

private:
    void start_match(const FrameView& view);
    void check_bodies(const FrameView& view);
    void check_stall(const FrameView& view);
    void add(const FrameView& view, const std::string& kind, const std::string& detail);
    // One finding per player who left the box in the match: when, how long, how far.
    void report_outside();

    struct Excursion {
        int64_t first_frame = 0;
        int64_t frames = 0;
        double worst = 0.0;
        engine::Vector2 worst_at;
        int64_t worst_frame = 0;
    };

    Limits limits_;
    std::vector<Finding> findings_;
    bool done_ = false;
    int64_t matches_started_ = 0;
    int64_t matches_finished_ = 0;

    int64_t match_ = 0;
    int64_t match_started_frame_ = 0;
    int64_t play_frames_ = 0;
    bool match_over_ = false;
    int64_t last_progress_frame_ = 0;
    bool non_finite_reported_ = false;
    std::map<std::string, Excursion> outside_;

    engine::Vector2 still_anchor_;
    int64_t still_frames_ = 0;
    bool stall_reported_ = false;
};

}  // namespace soak
