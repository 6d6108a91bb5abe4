/*
 * Turns a stream of frame views into findings. Each observed frame first settles which match it
 * belongs to, then updates the play count, the body and stall checks, and last the test for a run
 * that no longer moves on. Excursions from the box are gathered per player and become findings
 * only when a match or the run ends. Once the run is done, further frames are ignored; finish()
 * closes whatever is still open.
 */
#include "play_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soak {

namespace {

std::string point(engine::Vector2 at) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.1f,%.1f", at.x, at.y);
    return text;
}

bool finite(engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The edges count as inside: with a right edge of 806 and a tolerance of 0.5, x = 806.5 still
// passes.
bool inside_box(engine::Vector2 at) {
    const double t = PlayChecker::BOX_TOLERANCE;
    return at.x >= PlayChecker::BOX_X_MIN - t && at.x <= PlayChecker::BOX_X_MAX + t &&
           at.y >= PlayChecker::BOX_Y_MIN - t && at.y <= PlayChecker::BOX_Y_MAX + t;
}

}  // namespace

void PlayChecker::add(const FrameView& view, const std::string& kind, const std::string& detail) {
    findings_.push_back({kind, view.frame, view.match, detail});
}

void PlayChecker::observe(const FrameView& view) {
    if (done_) return;
    // This comes before the checks so that the new match's first frame is counted in the new
    // match. Match 0 means no match screen yet.
    if (view.match != match_ && view.match > 0) start_match(view);

    if (view.on_field && !match_over_) {
        if (view.phase == FrameView::Phase::GAME_OVER) {
            match_over_ = true;
            ++matches_finished_;
            // The pause test stands first, so a paused frame does not raise the count. With a
            // bound of 60000 the finding comes on play frame 60001.
            last_progress_frame_ = view.frame;
        } else if (!view.paused && ++play_frames_ > limits_.match_frames) {
            add(view, "no_game_over",
                "no game over after " + std::to_string(limits_.match_frames) + " frames of play (" +
                    std::to_string(view.frame - match_started_frame_) + " frames with the menus)" +
                    (view.overtime ? ", still in overtime" : ""));
            report_outside();
            done_ = true;
            return;
        }
    }
    if (view.on_field) {
        check_bodies(view);
        check_stall(view);
    }

    // The run also begins at the main menu, so the menu ends it only after a finished match.
    if (view.at_main_menu && matches_finished_ > 0) {
        report_outside();
        done_ = true;
        return;
    }
    // Menus, the bracket and the screens between matches: each must lead on within a minute.
    const bool in_match = view.on_field && !match_over_;
    if (in_match) {
        // The wait is measured from the last frame in a match. With a bound of 3600, a game over
        // in frame 10000 gives "stuck" in frame 13601 if nothing follows. Paused frames count
        // here.
        last_progress_frame_ = view.frame;
    } else if (view.frame - last_progress_frame_ > limits_.menu_frames) {
        add(view, "stuck",
            matches_started_ == 0 ? "no match started"
                                  : "no next match and no way back to the main menu");
        report_outside();
        done_ = true;
    }
}

void PlayChecker::start_match(const FrameView& view) {
    // Must run before match_ changes, because the old match's excursions are stamped with it.
    report_outside();
    match_ = view.match;
    ++matches_started_;
    match_started_frame_ = view.frame;
    play_frames_ = 0;
    last_progress_frame_ = view.frame;
    match_over_ = false;
    non_finite_reported_ = false;
    outside_.clear();
    still_frames_ = 0;
    stall_reported_ = false;
}

void PlayChecker::check_bodies(const FrameView& view) {
    std::string non_finite;
    if (!finite(view.ball_position) || !finite(view.ball_velocity) ||
        !std::isfinite(view.ball_height)) {
        non_finite =
            "ball at " + point(view.ball_position) + " moving " + point(view.ball_velocity);
    }
    for (const PlayerView& player : view.players) {
        if (!finite(player.position) || !finite(player.velocity) || !std::isfinite(player.height)) {
            // Only the first bad body is named, the ball before the players.
            if (non_finite.empty())
                non_finite = player.name + " at " + point(player.position) + " moving " +
                             point(player.velocity);
            // A NaN position fails the box comparisons and would otherwise be booked as an
            // excursion.
            continue;
        }
        if (!player.in_play || inside_box(player.position)) continue;
        // The largest of four signed distances is the one to the side he crossed: x = 810 against
        // an edge of 806 gives 4, the others being negative. The tolerance is not subtracted.
        const double beyond =
            std::max({BOX_X_MIN - player.position.x, player.position.x - BOX_X_MAX,
                      BOX_Y_MIN - player.position.y, player.position.y - BOX_Y_MAX});
        // The first access creates a zeroed entry. Frames add up over separate trips outside, so
        // they need not be consecutive.
        Excursion& excursion = outside_[player.name];
        if (excursion.frames == 0) excursion.first_frame = view.frame;
        ++excursion.frames;
        if (beyond > excursion.worst) {
            excursion.worst = beyond;
            excursion.worst_at = player.position;
            excursion.worst_frame = view.frame;
        }
    }
    if (!non_finite.empty() && !non_finite_reported_) {
        non_finite_reported_ = true;
        add(view, "non_finite", non_finite);
    }
}

void PlayChecker::report_outside() {
    for (const auto& [name, excursion] : outside_) {
        char text[200];
        std::snprintf(text, sizeof(text),
                      "%s outside for %lld frames, furthest at %s (%.1f outside) in frame %lld",
                      name.c_str(), static_cast<long long>(excursion.frames),
                      point(excursion.worst_at).c_str(), excursion.worst,
                      static_cast<long long>(excursion.worst_frame));
        findings_.push_back({"outside_box", excursion.first_frame, match_, text});
    }
    // Emptying the map lets several end paths call this without reporting an excursion twice.
    outside_.clear();
}

void PlayChecker::finish(const FrameView& view, bool out_of_frames) {
    // A run stopped for another reason gets no finding of its own, only its open excursions.
    if (!done_ && out_of_frames) {
        const bool in_match = view.on_field && !match_over_;
        add(view, in_match ? "no_game_over" : "stuck",
            "the run's frame bound came first, " + std::to_string(play_frames_) +
                " frames of play into the match");
    }
    done_ = true;
    report_outside();
}

void PlayChecker::check_stall(const FrameView& view) {
    if (view.phase != FrameView::Phase::LIVE) {
        still_frames_ = 0;
        stall_reported_ = false;
        still_anchor_ = view.ball_position;
        return;
    }
    // A menu or an impact pause holds the ball where it is: those frames are not play.
    if (view.paused) return;
    // Distance is taken from the anchor, not from the previous frame, so a slow roll is not a
    // stall: at 0.3 a frame the ball is 1.2 away after four frames and the count restarts.
    if (view.ball_carried || !finite(view.ball_position) ||
        (view.ball_position - still_anchor_).length() > STILL_RADIUS) {
        still_frames_ = 0;
        stall_reported_ = false;
        still_anchor_ = view.ball_position;
        return;
    }
    ++still_frames_;
    // With a limit of 300 this fires on the 301st still frame, then stays quiet until the ball
    // moves, is carried or live play stops.
    if (still_frames_ > limits_.stall_frames && !stall_reported_) {
        stall_reported_ = true;
        add(view, "stall",
            "ball still at " + point(view.ball_position) + " for " + std::to_string(still_frames_) +
                " frames of play" + (view.overtime ? " in overtime" : ""));
    }
}

}  // namespace soak
