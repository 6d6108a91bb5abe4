// Shot aim of command mode: the marker's sweep, its point at the goal, the keys and the
// deadline of an aim, and its panel.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/render/viewport.h"
#include "game/resources/command_resource.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/command_mode/command_selection_dispatch.h"
#include "game/scenes/command_mode/shot_aim_hud.h"
#include "game/scenes/goal/goal.h"
#include "game/systems/command/command_target_option.h"
#include "game/systems/command/cpu_shot_lane_choice.h"
#include "game/systems/command/decision_session.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

constexpr const char* SHOT_AIM_LABEL_KEY = "target.area.shot_aim";
constexpr const char* SHOT_AIM_LABEL_FALLBACK = "Aim";
constexpr const char* SHOT_AIM_DESCRIPTION_KEY = "target.area.shot_aim.description";
constexpr const char* SHOT_AIM_DESCRIPTION_FALLBACK = "Shoot at the current marker.";

// Progress of a named point of the panel's goal frame.
constexpr double GOAL_PROGRESS_TOP = 0.142857;
// Top and bottom add up to 1, as do left and right, so the named points lie mirrored about the
// centre at 0.5.
constexpr double GOAL_PROGRESS_BOTTOM = 0.857143;
constexpr double GOAL_PROGRESS_LEFT = 0.147059;
constexpr double GOAL_PROGRESS_RIGHT = 0.852941;

// Back and forth between 0 and 1 with no pause at the edges: 0..1 rises, 1..2 falls.
double bounce(double value) {
    // Maps any number onto one rise and fall of length 2. An input of 1.3 gives 0.7, and 3.3 gives
    // the same.
    double phase = std::fmod(value, 2.0);
    // fmod keeps the sign of its input, and a sweep that starts backwards runs below zero. An
    // input of -0.4 becomes 1.6 and then 0.4, so the marker bounces off the lower edge too.
    if (phase < 0.0) phase += 2.0;
    return phase <= 1.0 ? phase : 2.0 - phase;
}

}  // namespace

// The player and command are tested for null before the later conditions use them. A scheme
// without key input gets no aim, since nobody could press the shot.
bool CommandMode::should_open_shot_aim(const Player* player, const CommandPtr& command) const {
    return player != nullptr && command != nullptr &&
           CpuShotLaneChoice::is_shot_target_command(command.get()) &&
           KeyUtils::is_scheme_input_enabled(player->control_scheme);
}

// Sets the whole state of an aim before anything is computed from it: the position depends on the
// shooter, start, heading and start time, so update_shot_aim_position must come after all four.
void CommandMode::start_shot_aim(Player* player, const CommandPtr& command, ControlScheme scheme,
                                 bool can_cancel) {
    shot_aim_active = true;
    shot_aim_player = player;
    shot_aim_command = command;
    shot_aim_control_scheme = scheme;
    shot_aim_can_cancel = can_cancel;
    shot_aim_visual_mode = SHOT_AIM_VISUAL_HUD;
    // A fresh start and heading on each axis, so no two aims sweep alike.
    engine::Random& random = engine::Random::global();
    shot_aim_hud_start_progress = {random.randf(), random.randf()};
    // Each axis draws its own sign, so the marker can set off along any of the four diagonals.
    shot_aim_hud_direction = {random.randf() < 0.5 ? -1.0 : 1.0, random.randf() < 0.5 ? -1.0 : 1.0};
    shot_aim_started_msec = engine::Clock::ticks_msec();
    // Counted from the same tick as the sweep, so the time-left ratio begins at 1.
    shot_aim_deadline_msec = shot_aim_started_msec + SHOT_AIM_HUD_DURATION_MS;
    // The key press that opened the aim must not fire it in its first frame.
    shot_aim_input_guard_frames = 1;
    update_shot_aim_position();
    show_command_shot_aim_preview();
}

// One frame of an aim: the marker and panel move first, then the keys are read, then the deadline.
// The steps that end the aim return at once, so one frame cannot both shoot and cancel.
void CommandMode::process_shot_aim() {
    if (!shot_aim_active) return;
    update_shot_aim_position();
    update_command_shot_aim_preview();
    // The guarded frame skips the deadline as well as the keys; the marker has already moved by
    // then.
    if (shot_aim_input_guard_frames > 0) {
        --shot_aim_input_guard_frames;
        return;
    }
    // Asked before the cancel key and the deadline: with both keys pressed in one frame the shot
    // wins.
    if (KeyUtils::is_action_just_pressed(shot_aim_control_scheme, KeyUtils::Action::SHOOT)) {
        if (SoundPlayer* sounds = SoundPlayer::instance())
            sounds->play(SoundPlayer::Sound::UI_SELECT);
        resolve_shot_aim(false);
        return;
    }
    // When cancelling is not allowed the press is ignored and the sweep runs on to a shot or the
    // deadline.
    if (shot_aim_can_cancel &&
        KeyUtils::is_action_just_pressed(shot_aim_control_scheme, KeyUtils::Action::PASS)) {
        if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::UI_NAV);
        close_menu(true);
        return;
    }
    if (engine::Clock::ticks_msec() >= shot_aim_deadline_msec) resolve_shot_aim(true);
}

// The argument is not read: a run-out clock shoots at the marker's present place just as a key
// press does. True only when a flow took the shot; without an active aim or a session nothing is
// changed.
bool CommandMode::resolve_shot_aim(bool /*timed_out*/) {
    const SessionPtr session = get_active_decision_session();
    if (!shot_aim_active || !session) return false;
    // Reads the clock again, so the shot goes to where the marker is now and not to where the last
    // frame drew it.
    update_shot_aim_position();
    Player* shooter = shot_aim_player.get();
    // A penalty's aim carries its own id, which lets the receiving flow tell it from an ordinary
    // shot; is_shot_aim_option accepts both.
    const char* id =
        is_penalty_kick_pending_for(shooter) ? PENALTY_SHOT_AIM_OPTION_ID : SHOT_AIM_OPTION_ID;
    const auto option = CommandTargetOption::make_area(
        id, DataLoader::localized(SHOT_AIM_LABEL_KEY, SHOT_AIM_LABEL_FALLBACK), shot_aim_position,
        DataLoader::localized(SHOT_AIM_DESCRIPTION_KEY, SHOT_AIM_DESCRIPTION_FALLBACK));

    // Only the flows whose shots are aimed: a contact duel, an attack or restart, an air ball.
    const std::string phase = session->phase;
    for (const CommandSelectionDispatch::FlowChoices* flow :
         {&selection_dispatch->contact_duel, &selection_dispatch->attack,
          &selection_dispatch->aerial_duel}) {
        if (!flow->is_target_phase(phase)) continue;
        if (flow->on_target_selected && flow->on_target_selected(*this, engine::Variant(option)))
            return true;
        // The phase has found its flow, so a refusal is final and the other flows are not tried.
        break;
    }
    // No flow took the shot: the decision ends without one, so play is never held.
    close_menu();
    return false;
}

bool CommandMode::is_shot_aim_option(const engine::Variant& option) {
    const std::string id = DecisionSession::get_option_id(option);
    return id == SHOT_AIM_OPTION_ID || id == PENALTY_SHOT_AIM_OPTION_ID;
}

// Puts every aim field back to its resting value, so nothing of the old shooter or command carries
// over into the next aim.
void CommandMode::clear_shot_aim() {
    clear_command_shot_aim_preview();
    shot_aim_active = false;
    shot_aim_player = nullptr;
    shot_aim_command = nullptr;
    shot_aim_control_scheme = ControlScheme::CPU;
    shot_aim_can_cancel = true;
    shot_aim_started_msec = 0;
    // Zero also marks that no aim is running: get_shot_aim_time_left_ratio answers 0 for it
    // without looking at the clock.
    shot_aim_deadline_msec = 0;
    shot_aim_input_guard_frames = 0;
    shot_aim_position = engine::NO_POSITION;
    shot_aim_hud_start_progress = {0.5, 0.5};
    shot_aim_hud_direction = {1.0, 1.0};
    shot_aim_visual_mode = SHOT_AIM_VISUAL_HUD;
}

// The place follows from the clock alone and does not depend on the frame rate. One cycle time
// covers one crossing from edge to edge, so there and back takes two. With a start of 0.25,
// heading -1 and half a cycle gone, the sum is -0.25, which bounces to 0.25: the marker has
// touched 0 and is on its way up.
engine::Vector2 CommandMode::get_current_shot_aim_hud_progress() const {
    const double elapsed = static_cast<double>(
        std::max<int64_t>(0, engine::Clock::ticks_msec() - shot_aim_started_msec));
    return {bounce(shot_aim_hud_start_progress.x +
                   shot_aim_hud_direction.x * elapsed / double(SHOT_AIM_HUD_X_CYCLE_MS)),
            bounce(shot_aim_hud_start_progress.y +
                   shot_aim_hud_direction.y * elapsed / double(SHOT_AIM_HUD_Y_CYCLE_MS))};
}

// Turns a place in the panel into a point in the world: across the panel becomes height along the
// goal mouth, and down the panel becomes depth through the goal line. Without a player the result
// is the zero vector; without a target goal it is the player's own position.
engine::Vector2 CommandMode::get_shot_aim_hud_world_position(const Player* player,
                                                             engine::Vector2 progress) const {
    if (player == nullptr) return {};
    const Goal* goal = player->target_goal.get();
    const engine::Vector2 at = player->get_global_position();
    if (goal == nullptr) return at;

    const engine::Vector2 centre = goal->get_center_target_position();
    // Sorted by y, so it does not matter which of the two target points the goal puts higher.
    const double top =
        std::min(goal->get_top_target_position().y, goal->get_bottom_target_position().y);
    const double bottom =
        std::max(goal->get_top_target_position().y, goal->get_bottom_target_position().y);
    // The lower limit of 1 serves only the margin; the final interpolation uses the true distance
    // between the posts.
    const double span = std::max(1.0, bottom - top);

    // The marker in the panel, then its place across the goal frame (lateral) and down it
    // (depth); both run past 0 and 1 where the aim frame reaches beyond the goal.
    const engine::Rect2 aim = ShotAimHud::SHOT_AIM_HUD_AIM_RECT;
    const engine::Rect2 goal_rect = ShotAimHud::SHOT_AIM_HUD_GOAL_RECT;
    const double hx = aim.position.x + aim.size.x * std::clamp(progress.x, 0.0, 1.0);
    const double hy = aim.position.y + aim.size.y * std::clamp(progress.y, 0.0, 1.0);
    // If the goal began at 20 with a width of 80, and the aim frame ran from 10 to 110, its edges
    // would give -0.125 and 1.125. Such values are kept unclamped, so an aim can miss the goal.
    const double lateral = (hx - goal_rect.position.x) / goal_rect.size.x;
    const double depth = (hy - goal_rect.position.y) / goal_rect.size.y;

    double direction = engine::signd(centre.x - at.x);
    // A shooter level with the goal's centre in x gives no direction, so the goal's own position
    // is tried and then plain right. The result is not zero, which would squeeze all depths onto
    // one x.
    if (direction == 0.0) direction = engine::signd(goal->get_global_position().x - at.x);
    if (direction == 0.0) direction = 1.0;
    // The frame's left edge is the post on the shooter's left, whichever way he shoots.
    const double side = direction > 0.0 ? lateral : 1.0 - lateral;
    // The margin grows with the goal but does not fall below 12 world units.
    const double margin = std::max(12.0, SHOT_AIM_HUD_WORLD_X_MARGIN_RATIO * span);
    // With the centre at x 500, margin 12 and a shot to the right, depth 0 lies at 488, 0.5 at 500
    // and 1 at 512. With posts at y 100 and 200, a lateral of 0.2 gives y 120 for a shot to the
    // right and y 180 for one to the left.
    return {centre.x + direction * (-margin + 2.0 * margin * depth), top + (bottom - top) * side};
}

double CommandMode::get_shot_aim_time_left_ratio() const {
    if (shot_aim_deadline_msec == 0) return 0.0;
    const double left = static_cast<double>(shot_aim_deadline_msec - engine::Clock::ticks_msec());
    // Clamped, so a frame that runs past the deadline shows 0 and not a negative rest.
    return std::clamp(left / double(SHOT_AIM_HUD_DURATION_MS), 0.0, 1.0);
}

void CommandMode::update_shot_aim_position() {
    const Player* shooter = shot_aim_player.get();
    // If the shooter is gone the point becomes NO_POSITION, so no stale target from an earlier
    // frame remains.
    shot_aim_position = shooter != nullptr ? get_shot_aim_hud_world_position(
                                                 shooter, get_current_shot_aim_hud_progress())
                                           : engine::NO_POSITION;
}

engine::Vector2 CommandMode::get_shot_aim_hud_goal_progress(const std::string& lane) {
    struct NamedPoint {
        const char* lane;
        engine::Vector2 progress;
    };
    static constexpr NamedPoint POINTS[] = {
        {"top", {0.5, GOAL_PROGRESS_TOP}},
        {"bottom", {0.5, GOAL_PROGRESS_BOTTOM}},
        {"left", {GOAL_PROGRESS_LEFT, 0.5}},
        {"right", {GOAL_PROGRESS_RIGHT, 0.5}},
        {"top_left", {GOAL_PROGRESS_LEFT, GOAL_PROGRESS_TOP}},
        {"top_right", {GOAL_PROGRESS_RIGHT, GOAL_PROGRESS_TOP}},
        {"bottom_left", {GOAL_PROGRESS_LEFT, GOAL_PROGRESS_BOTTOM}},
        {"bottom_right", {GOAL_PROGRESS_RIGHT, GOAL_PROGRESS_BOTTOM}},
    };
    for (const NamedPoint& point : POINTS) {
        if (lane == point.lane) return point.progress;
    }
    // An unknown lane name falls back to the centre of the goal.
    return {0.5, 0.5};
}

// The panel --------------------------------------------------------------------------------

ShotAimHud* CommandMode::ensure_shot_aim_hud() {
    // The panel is created on first need and only hidden between aims, so later aims reuse the
    // same node.
    if (ShotAimHud* existing = shot_aim_hud_node.get()) return existing;
    engine::Node* host = get_command_overlay_host();
    // Without a HUD the aim runs unseen; keys and deadline work all the same.
    if (host == nullptr) return nullptr;
    shot_aim_hud_node = host->make_child<ShotAimHud>();
    return shot_aim_hud_node.get();
}

void CommandMode::position_shot_aim_hud() {
    ShotAimHud* hud = shot_aim_hud_node.get();
    if (hud == nullptr) return;
    // Worked out again at each preview update, so the panel follows a change in the visible width.
    hud->set_position(
        ShotAimHud::get_screen_position(engine::Viewport::singleton().get_visible_size().x));
}

void CommandMode::show_shot_aim_hud_preview() {
    ShotAimHud* hud = ensure_shot_aim_hud();
    if (hud == nullptr) return;
    hud->show();
    update_shot_aim_hud_preview();
}

void CommandMode::update_shot_aim_hud_preview() {
    ShotAimHud* hud = ensure_shot_aim_hud();
    if (hud == nullptr) return;
    hud->show();
    position_shot_aim_hud();
    // The values drawn are stored as well, so the summary reports what the panel showed and not a
    // newer reading of the clock.
    shot_aim_hud_last_progress = get_current_shot_aim_hud_progress();
    shot_aim_hud_last_time_left_ratio = get_shot_aim_time_left_ratio();
    hud->draw_aim(shot_aim_hud_last_progress, shot_aim_hud_last_time_left_ratio);
}

void CommandMode::clear_shot_aim_hud_preview() {
    // Looks at the existing node instead of calling ensure_shot_aim_hud, so clearing does not
    // create a panel just to hide it.
    if (ShotAimHud* hud = shot_aim_hud_node.get()) hud->hide();
    shot_aim_hud_last_progress = {};
    shot_aim_hud_last_time_left_ratio = 0.0;
}

bool CommandMode::is_shot_aim_hud_active() const {
    const ShotAimHud* hud = shot_aim_hud_node.get();
    return hud != nullptr && hud->is_visible();
}

engine::Dictionary CommandMode::get_shot_aim_hud_summary() const {
    const ShotAimHud* hud = shot_aim_hud_node.get();
    engine::Dictionary summary;
    summary.set("active", is_shot_aim_hud_active());
    summary.set("progress", shot_aim_hud_last_progress);
    summary.set("time_left_ratio", shot_aim_hud_last_time_left_ratio);
    // Without a panel the position is the zero vector; the other entries are still filled in.
    summary.set("position", hud != nullptr ? hud->get_marker_position() : engine::Vector2());
    return summary;
}

// Start, heading and start time are all that the sweep needs: together with the clock they fix the
// marker's progress at any moment.
CommandMode::ShotAimSweep CommandMode::get_shot_aim_sweep() const {
    return {shot_aim_hud_start_progress, shot_aim_hud_direction, shot_aim_started_msec};
}

// Leaves the deadline and the stored position alone; the position follows at the next
// update_shot_aim_position.
void CommandMode::set_shot_aim_sweep(const ShotAimSweep& sweep) {
    shot_aim_hud_start_progress = sweep.start_progress;
    shot_aim_hud_direction = sweep.direction;
    shot_aim_started_msec = sweep.started_msec;
}

engine::Dictionary CommandMode::get_shot_aim_motion_summary() const {
    engine::Dictionary summary;
    summary.set("hud_start_progress", shot_aim_hud_start_progress);
    summary.set("hud_direction", shot_aim_hud_direction);
    return summary;
}

}  // namespace game
