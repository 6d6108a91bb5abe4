// UI: the HUD itself. The scene's fixed widgets and the goal and full-time banners with their
// animations, the start-up (the modal-host group, the bus connections), the per-frame update,
// the naming rules of every HUD text, the fixed match information (score, flags, clock, the
// match-state line, the carrier line) and the bus handlers that feed them. The popups and their
// coordination live in the ui_*.cpp files beside this one.
#include "game/scenes/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/core/math_util.h"
#include "engine/core/scene_tree.h"
#include "engine/core/utf8.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/texture_rect.h"
#include "game/resources/command_resource.h"
#include "game/resources/entry_reader.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/scenes/ui/ui_parts.h"
#include "game/utils/data_loader.h"
#include "game/utils/flag_helper.h"
#include "game/utils/score_helper.h"
#include "game/utils/time_helper.h"

namespace game {

namespace {

using namespace ui_parts;
using engine::Color;
using engine::Vector2;
using entry_reader::trim;

// Bus handlers write what they hear into members such as current_ball_carrier and the
// pending_goal_* fields, and process() turns those members and the match controller's present
// values into label texts each frame. A goal takes two events: goal_scored leaves its context
// behind, and score_changed reads it, plays the banner and clears it. The constructor makes the
// fixed widgets and animations, while ready() fills them, connects the bus and adds the remaining
// widgets, so process() must not run before ready(). Methods that need the manager, the match or
// the bus test for null and then mostly leave the labels as they were.
const Color WHITE{1, 1, 1, 1};
const Color OVERTIME_CLOCK_COLOR{1, 0.9f, 0.2f, 1};
const Color SPRINT_WARNING_COLOR{1.0f, 0.34f, 0.28f, 1};
const Color SPRINT_COLOR{0.62f, 0.9f, 1.0f, 1};
const Color MATCH_STATE_COLOR{1, 0.86f, 0.3f, 1};

// Where the goal banner rests, and how far above it "goal_appear" brings it in from.
constexpr double BANNER_Y = 62.0;
// An int, because the slide's offsets are worked out in whole pixels.
constexpr int BANNER_SLIDE = 24;

// The pointer is borrowed from the manager and is null without a manager or a match. Callers fetch
// it anew for each use and test it, so none of them holds on to an old match.
const Match* current_match() {
    GameManager* manager = GameManager::instance();
    return manager != nullptr ? manager->current_match.get() : nullptr;
}

}  // namespace

// Both members share one coordinator, so a popup activated through one name is active through the
// other too. Replacing just one of them would split the popup state.
UI::UI() : engine::CanvasLayer("UI") {
    auto coordinator = std::make_shared<PopupCoordinator>();
    modal_coordinator = coordinator;
    popup_coordinator = coordinator;
    build_scene();
}

UI::~UI() = default;

// The scene's fixed widgets: the score board at the top, the carrier line at the bottom
// left, the goal banner in the middle.
void UI::build_scene() {
    // The board is centred in the 280-wide view: (280 - 128) / 2 = 76. The flags mirror each other
    // 3 pixels inside its edges: the home flag starts at 76 + 3 = 79, and the away flag ends at
    // 187 + 14 = 201, with the board's edge at 204.
    make_panel(*this, "ScoreBoard", {76, 1}, {128, 13}, BAR_COLOR, BAR_BORDER_COLOR);
    home_flag_texture = make_child<engine::TextureRect>("HomeFlagTexture");
    home_flag_texture->set_position({79, 3});
    home_flag_texture->set_size({14, 9});
    home_flag_texture->set_stretch_mode(engine::TextureRect::StretchMode::SCALE);
    away_flag_texture = make_child<engine::TextureRect>("AwayFlagTexture");
    away_flag_texture->set_position({187, 3});
    away_flag_texture->set_size({14, 9});
    away_flag_texture->set_stretch_mode(engine::TextureRect::StretchMode::SCALE);
    home_country_label = make_label(*this, "HomeCountryLabel", {95, 1}, {24, 13}, Align::LEFT);
    away_country_label = make_label(*this, "AwayCountryLabel", {161, 1}, {24, 13}, Align::RIGHT);
    score_label = make_label(*this, "ScoreLabel", {118, 1}, {44, 13}, Align::CENTER, 9);

    // Wide enough for "OVERTIME!".
    make_panel(*this, "ClockBoard", {112, 13}, {56, 11}, BAR_COLOR, BAR_BORDER_COLOR);
    time_label = make_label(*this, "TimeLabel", {112, 13}, {56, 11}, Align::CENTER);

    player_label = make_label(*this, "PlayerLabel", {3, 166}, {160, 12}, Align::LEFT, 9);

    // The x given here is the one set_banner_offset() keeps, and only y moves during the
    // animations.
    goal_banner = make_panel(*this, "GoalBanner", {40, BANNER_Y}, {200, 40},
                             {0.05f, 0.06f, 0.1f, 0.88f}, {1, 0.84f, 0.3f, 1});
    goal_banner->hide();
    goal_scorer_label =
        make_label(*goal_banner, "GoalScorerLabel", {4, 4}, {192, 18}, Align::CENTER, 12);
    goal_scorer_label->set_font_color({1, 0.9f, 0.35f, 1});
    goal_scorer_label->set_clip_text(true);
    goal_scorer_label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);
    // This title has the same place and size as the scorer line, so just one of the two may be
    // visible. The first key of each drop-in animation makes that choice.
    full_time_label =
        make_label(*goal_banner, "FullTimeLabel", {4, 4}, {192, 18}, Align::CENTER, 12);
    full_time_label->set_text("FULL TIME");
    full_time_label->hide();
    score_info_label =
        make_label(*goal_banner, "ScoreInfoLabel", {4, 23}, {192, 13}, Align::CENTER);
    score_info_label->set_clip_text(true);
    score_info_label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);

    // build_animations() adds to this player, so it has to exist first.
    animation_player = make_child<engine::AnimationPlayer>();
    build_animations();
}

// The offset counts from the resting place, and negative values lie above it: -24 puts the banner
// at y 38, 0 at y 62.
void UI::set_banner_offset(int offset) {
    goal_banner->set_position({goal_banner->get_position().x, BANNER_Y + offset});
}

// "goal_appear" drops the banner in with the scorer line; "game_over" drops it in with the
// full-time title and stays; "goal_hide" takes it away.
void UI::build_animations() {
    // Both entrances share this builder and differ just in the line they show. The key captures
    // full_time by value because it runs when the animation plays, long after the builder has
    // returned.
    auto drop_in = [this](engine::Animation& animation, bool full_time) {
        animation.add_method_key(0.0, *this, [this, full_time] {
            goal_scorer_label->set_visible(!full_time);
            full_time_label->set_visible(full_time);
            goal_banner->show();
        });
        const size_t slide =
            animation.add_value_track([this](int offset) { set_banner_offset(offset); });
        // Seven keys run from 0 to 0.24 s, inside the 0.3 s length, with offsets -24, -20, -16 and
        // so on to 0. The product comes before the integer division: for i = 1 it is 24 * 1 / 6 =
        // 4, whereas i / steps on its own would be 0 until the last key. A step count that does
        // not divide 24 would make the slide uneven.
        const int steps = 6;
        for (int i = 0; i <= steps; ++i) {
            animation.add_value_key(slide, 0.04 * i, -BANNER_SLIDE + BANNER_SLIDE * i / steps);
        }
    };
    drop_in(animation_player->add_animation("goal_appear", engine::Animation(0.3)), false);
    drop_in(animation_player->add_animation("game_over", engine::Animation(0.3)), true);
    engine::Animation& hide = animation_player->add_animation("goal_hide", engine::Animation(0.1));
    // The offset goes back to 0 together with the hiding, so the hidden banner waits at its
    // resting place.
    hide.add_method_key(0.0, *this, [this] {
        goal_banner->hide();
        set_banner_offset(0);
    });
}

// match_state_label is null until build_match_state_line() has run, and refresh_match_state_line()
// uses it without a test. Both must therefore stay in this order: ready() to its end, then the
// first process().
void UI::ready() {
    add_to_group(CommandMode::COMMAND_MODAL_HOST_GROUP);
    refresh_score();
    refresh_flags();
    refresh_clock();
    possession_hud_name.clear();
    player_label->set_text("");
    shown_carrier_line.reset();
    connect_events();
    build_match_state_line();
    build_popup_widgets();
}

// Without a bus the HUD still works from polled values: clock, match-state line and popup expiry
// go on, but no carrier, goal or popup event reaches it.
void UI::connect_events() {
    GameEvents* events = GameEvents::instance();
    if (events == nullptr) return;
    events->ball_possessed.connect(this, &UI::on_ball_possessed);
    events->ball_released.connect(this, &UI::on_ball_released);
    events->goal_scored.connect(this, &UI::on_goal_scored);
    events->score_changed.connect(this, &UI::on_score_changed);
    events->team_reset.connect(this, &UI::on_team_reset);
    events->game_over.connect(this, &UI::on_game_over);
    events->command_action_played.connect(this, &UI::on_command_action_played);
    events->command_menu_opened.connect(this, &UI::on_command_menu_opened);
    events->command_menu_closed.connect(this, &UI::on_command_menu_closed);
    events->command_aerial_duel_started.connect(this, &UI::on_command_aerial_duel_started);
    events->command_duel_started.connect(this, &UI::on_command_duel_started);
    events->command_duel_resolved.connect(this, &UI::on_command_duel_resolved);
    events->command_duel_breakdown_resolved.connect(this, &UI::on_command_duel_breakdown_resolved);
    events->command_foul_called.connect(this, &UI::on_command_foul_called);
    events->command_free_kick_awarded.connect(this, &UI::on_command_free_kick_awarded);
    events->command_penalty_kick_awarded.connect(this, &UI::on_command_penalty_kick_awarded);
    events->command_throw_in_awarded.connect(this, &UI::on_command_throw_in_awarded);
    events->command_goal_kick_awarded.connect(this, &UI::on_command_goal_kick_awarded);
    events->command_corner_kick_awarded.connect(this, &UI::on_command_corner_kick_awarded);
    events->command_shot_attempt_resolved.connect(this, &UI::on_command_shot_attempt_resolved);
}

// The line sits right below the clock board, whose lower edge is at 13 + 11 = 24. It stays hidden
// until there is a text for it.
void UI::build_match_state_line() {
    match_state_label = make_label(*this, "MatchStateLabel", {90, 24}, {100, 11}, Align::CENTER);
    match_state_label->set_font_color(MATCH_STATE_COLOR);
    match_state_label->hide();
}

// The elapsed time is not needed here: the clock comes from the manager's time_left and the sprint
// flash from now_msec().
void UI::process(double /*delta*/) {
    refresh_clock();
    refresh_match_state_line();
    refresh_carrier_line();
    process_popup_expiry();
}

// Naming ---------------------------------------------------------------------------------

std::string UI::get_player_display_name(const Player* player, const std::string& fallback) {
    // The name is trimmed before the test, so a name made of blanks counts as missing and shows
    // the fallback.
    if (player == nullptr) return fallback;
    const std::string name = trim(player->get_display_name());
    return name.empty() ? fallback : name;
}

// The title comes from the data loader when there is one, else from the command's own
// display_name. Either way a blank result gives the fallback, so callers get an empty text only if
// they pass an empty fallback.
std::string UI::get_command_display_name(const CommandResource* command,
                                         const std::string& fallback) {
    if (command == nullptr) return fallback;
    DataLoader* data = DataLoader::instance();
    const std::string title =
        trim(data != nullptr ? data->get_command_title(command) : command->display_name);
    return title.empty() ? fallback : title;
}

// A plain cut would turn "SPAIN" into "SPA", hence the exception. It matches that exact spelling;
// every other name takes the general path, as "FRANCE" to "FRA". Names shorter than three
// characters stay short.
std::string UI::get_country_code(const std::string& country) {
    if (country == "SPAIN") return "ESP";
    return engine::utf8::to_upper_ascii(engine::utf8::truncate(country, 3));
}

// Fixed match information ----------------------------------------------------------------

void UI::refresh_score() {
    if (const Match* match = current_match()) {
        score_label->set_text(ScoreHelper::get_score_text(*match));
    }
}

// Without a match the textures and codes are left as they are, not blanked.
void UI::refresh_flags() {
    const Match* match = current_match();
    if (match == nullptr) return;
    home_flag_texture->set_texture(FlagHelper::get_texture(match->country_home));
    away_flag_texture->set_texture(FlagHelper::get_texture(match->country_away));
    home_country_label->set_text(get_country_code(match->country_home));
    away_country_label->set_text(get_country_code(match->country_away));
}

void UI::refresh_clock() {
    GameManager* manager = GameManager::instance();
    if (manager == nullptr) return;
    // Nothing here sets the flag back, so the clock goes on reading as overtime after the state
    // has moved on, for example once the match is over.
    if (manager->current_state.as<GameStateOvertime>() != nullptr) has_reached_overtime = true;
    // The clock stops a hair below zero whenever time runs out, also when the match is
    // decided in normal time: only a match that went to overtime reads "OVERTIME!".
    const bool overtime = manager->time_left < 0.0 && has_reached_overtime;
    // In normal time a time_left of -0.01 is raised to 0 and reads as a clock that has run out. In
    // overtime the negative value is passed on, since it is what tells the overtime face from the
    // ordinary one.
    const TimeHelper::ClockFace face = TimeHelper::get_clock_face(
        overtime ? manager->time_left : std::max(0.0, manager->time_left));
    // The clock changes its face once a second: the text is not formatted every frame.
    if (!shown_clock_face || *shown_clock_face != face) {
        time_label->set_text(TimeHelper::get_time_text(face));
        shown_clock_face = face;
    }
    // The colour is set outside the test above, so it is right even on frames where the face stays
    // the same.
    time_label->set_font_color(overtime ? OVERTIME_CLOCK_COLOR : WHITE);
}

// An empty result means the line is hidden. Overtime is tested first because it has its own text
// whatever the score or the time left.
std::string UI::get_match_state_text() const {
    GameManager* manager = GameManager::instance();
    const Match* match = current_match();
    if (manager == nullptr || match == nullptr) return "";
    if (manager->current_state.as<GameStateOvertime>() != nullptr) return "GOLDEN GOAL";
    // This is the share of the match still to play. For a length of 120 s, 30 s left gives 0.25
    // and no line, and the line appears from 21.6 s (0.18) down. The lower bound of 1.0 keeps a
    // zero length from dividing by zero, and the clamp turns a time below zero into 0, so the line
    // stays on after time runs out.
    const double ratio = engine::clampd(
        manager->time_left / std::max(1.0, manager->get_match_duration_sec()), 0.0, 1.0);
    if (ratio > MATCH_PRESSURE_WINDOW_RATIO) return "";

    // The text is written from one side's point of view: the first entry of player_setup, else the
    // carrier's country, else the home side. With an empty first entry the text can thus change
    // sides as the ball does.
    std::string focus = manager->player_setup[0];
    if (focus.empty()) {
        const Player* carrier = current_ball_carrier.get();
        focus = carrier != nullptr ? carrier->country : match->country_home;
    }
    // Stays 0 when the focus is neither of the two sides, which then reads "NEXT GOAL" like a
    // level score.
    int64_t difference = 0;
    if (focus == match->country_home) {
        difference = match->goals_home - match->goals_away;
    } else if (focus == match->country_away) {
        difference = match->goals_away - match->goals_home;
    }
    // The difference keeps its own minus sign, while the plus below is part of the format. At 1-3
    // the home side reads "CHASE -2" and the away side "PROTECT +2".
    if (difference < 0) return format("CHASE %d", {difference});
    if (difference > 0) return format("PROTECT +%d", {difference});
    return "NEXT GOAL";
}

void UI::refresh_match_state_line() {
    const std::string text = get_match_state_text();
    match_state_label->set_text(text);
    match_state_label->set_visible(!text.empty());
}

// Guts are held within 0 and the player's maximum and then rounded, 41.5 to 42. Rounding before
// the comparison in refresh_carrier_line() means that a drift from 41.6 to 42.3 is no change and
// causes no new text.
UI::CarrierLine UI::get_carrier_line(const Player& carrier) {
    const double guts =
        engine::round_half_up(engine::clampd(carrier.spirit, 0.0, carrier.max_spirit));
    return {get_player_display_name(&carrier), static_cast<int64_t>(guts)};
}

std::string UI::format_carrier_line(const CarrierLine& line) {
    return format("%s G%d", {line.name, line.guts});
}

// With no carrier this gives the stored name: empty after a release, or "Player" if possession was
// reported with a null player.
std::string UI::get_carrier_text() const {
    const Player* carrier = current_ball_carrier.get();
    if (carrier == nullptr) return possession_hud_name;
    return format_carrier_line(get_carrier_line(*carrier));
}

void UI::refresh_carrier_line() {
    const Player* carrier = current_ball_carrier.get();
    if (carrier == nullptr) {
        player_label->set_text(possession_hud_name);
        // The label no longer shows a carrier line, so the remembered one must go. Otherwise the
        // same player returning with the same guts would compare equal and the label would never
        // be set again.
        shown_carrier_line.reset();
    } else {
        // Name and guts change far less often than frames pass: formatted only when they do.
        CarrierLine line = get_carrier_line(*carrier);
        // An empty optional differs from every line, so the first frame with a carrier sets the
        // text.
        if (shown_carrier_line != line) {
            player_label->set_text(format_carrier_line(line));
            shown_carrier_line = std::move(line);
        }
    }
    Color tint = WHITE;
    // The refused-sprint warning wins over the sprint colour when both apply. The tint is worked
    // out every frame, apart from the text, because it flashes while the text stands still.
    if (carrier != nullptr) {
        if (carrier->is_sprint_feedback_active()) {
            // Whole steps of 90 ms alternate: 0 to 89 ms is the warning colour, 90 to 179 ms is
            // white, and so on.
            const bool even_step = (now_msec() / SPRINT_WARNING_FLASH_MS) % 2 == 0;
            tint = even_step ? SPRINT_WARNING_COLOR : WHITE;
        } else if (carrier->sprint_active) {
            tint = SPRINT_COLOR;
        }
    }
    player_label->set_font_color(tint);
}

// Match events ---------------------------------------------------------------------------

void UI::on_ball_possessed(Player* player) {
    // The last_* copies are kept beside the live reference for crediting a goal later. A null
    // player is stored as "Player" with an empty country, and the empty country keeps that name
    // out of the credit in on_goal_scored().
    current_ball_carrier = player;
    possession_hud_name = get_player_display_name(player);
    last_ball_carrier = possession_hud_name;
    last_ball_carrier_country = player != nullptr ? player->country : "";
    refresh_carrier_line();
}

// last_ball_carrier and its country are left standing on purpose: a shot releases the ball before
// it goes in, and the goal handlers still need to know who had it.
void UI::on_ball_released() {
    current_ball_carrier.reset();
    possession_hud_name.clear();
    refresh_carrier_line();
}

// This only records the context and shows nothing. It has to arrive before the score_changed of
// the same goal, which uses the record and clears it.
void UI::on_goal_scored(const std::string& country_scored_on, const std::string& scoring_country,
                        Player* scorer, const CommandPtr& command) {
    has_pending_goal_context = true;
    // The null test keeps the fallback "Command" out of the event line: a goal without a command
    // stores an empty name, and no suffix is added.
    pending_goal_command_name = command != nullptr ? get_command_display_name(command.get()) : "";
    // The banner never credits a player of the side that conceded: their touch last makes it
    // their own goal, and otherwise it names the scoring side's player.
    std::string last_touch = get_last_touch_country();
    // The field's ruling comes first, then the scorer's country, then the last carrier's. If all
    // are empty, the goal is not taken for an own goal.
    if (last_touch.empty())
        last_touch = scorer != nullptr ? scorer->country : last_ball_carrier_country;
    pending_goal_is_own_goal = !last_touch.empty() && last_touch == country_scored_on;
    // Cleared before the early return, so an own goal cannot carry a name from before.
    pending_goal_scorer_name.clear();
    if (pending_goal_is_own_goal) return;
    // If "SPAIN" concedes and the scorer is null or Spanish, the last carrier is named, provided
    // that player's country is known and is not "SPAIN". When no branch finds a name it stays
    // empty, and on_score_changed() writes "Scorer".
    if (scorer != nullptr && scorer->country != country_scored_on) {
        pending_goal_scorer_name = get_player_display_name(scorer);
    } else if (!last_ball_carrier_country.empty() &&
               last_ball_carrier_country != country_scored_on) {
        pending_goal_scorer_name = trim(last_ball_carrier);
    } else if (const DataLoader* data = DataLoader::instance();
               data != nullptr && !scoring_country.empty()) {
        // The scoring side touched it last, but none of theirs is known by name.
        pending_goal_scorer_name = data->get_team_display_name(scoring_country);
    }
}

// The field is looked up through its group on each call, so no pointer to it can go stale. No
// tree, no node in the group or a node of another type all lead to the empty text.
std::string UI::get_last_touch_country() const {
    engine::SceneTree* tree = get_tree();
    const auto* field = tree != nullptr ? dynamic_cast<const ActorsContainer*>(
                                              tree->get_first_node_in_group(ActorsContainer::GROUP))
                                        : nullptr;
    return field != nullptr ? field->get_ball_last_touch_country() : "";
}

std::string UI::get_own_goal_text() const {
    const DataLoader* data = DataLoader::instance();
    return data != nullptr ? data->get_localized_text(OWN_GOAL_TEXT_KEY, OWN_GOAL_FALLBACK_TEXT)
                           : OWN_GOAL_FALLBACK_TEXT;
}

void UI::on_score_changed() {
    GameManager* manager = GameManager::instance();
    const Match* match = current_match();
    // Once time is up a goal gets neither banner nor event line, but the steps after this block
    // still run.
    if (manager != nullptr && match != nullptr && !manager->is_time_up()) {
        const bool own_goal = has_pending_goal_context && pending_goal_is_own_goal;
        std::string scorer = has_pending_goal_context ? pending_goal_scorer_name : "";
        // The last carrier is a substitute only when no goal_scored came before. With a context,
        // an empty name means that on_goal_scored() already turned that carrier down, so it must
        // not come back here.
        if (scorer.empty() && !has_pending_goal_context) scorer = trim(last_ball_carrier);
        if (scorer.empty()) scorer = "Scorer";
        const std::string goal_text = own_goal ? get_own_goal_text() : scorer;
        goal_scorer_label->set_text(own_goal ? goal_text : format("%s SCORED!", {scorer}));
        score_info_label->set_text(ScoreHelper::get_current_score_info(*match));
        animation_player->play("goal_appear");
        // Scorer "Kai" with the command "Volley" gives "GOAL: Kai / Volley", followed by the
        // score. An own goal puts its own text in place of the name.
        std::string event = format("GOAL: %s", {goal_text});
        if (has_pending_goal_context && !pending_goal_command_name.empty()) {
            event += format(" / %s", {pending_goal_command_name});
        }
        show_event(event + " " + ScoreHelper::get_score_text(*match));
    }
    // The context is cleared whether or not a banner was shown, or it would be credited to the
    // next score change.
    has_pending_goal_context = false;
    pending_goal_is_own_goal = false;
    pending_goal_scorer_name.clear();
    pending_goal_command_name.clear();
    refresh_score();
}

void UI::on_team_reset() {
    const Match* match = current_match();
    // Before the first goal there is no goal banner to take away, so a reset at the start plays
    // nothing.
    if (match != nullptr && match->has_someone_scored()) animation_player->play("goal_hide");
}

void UI::on_game_over(const std::string& country_winner) {
    const Match* match = current_match();
    if (match != nullptr) score_info_label->set_text(ScoreHelper::get_final_score_info(*match));
    animation_player->play("game_over");

    // The event's winner counts first, then the one the match holds; if both are empty the match
    // is a draw.
    std::string winner = trim(country_winner);
    if (winner.empty() && match != nullptr) winner = match->winner;
    DataLoader* data = DataLoader::instance();
    // The draw text is final, while a winner is still a country key that the loader turns into a
    // team name. The two cases must stay apart so that "DRAW" is never looked up as a team.
    // Without a loader the key itself is shown.
    if (winner.empty()) {
        winner = data != nullptr ? data->get_localized_text("ui.match.draw", "DRAW") : "DRAW";
    } else if (data != nullptr) {
        winner = data->get_team_display_name(winner);
    }
    const std::string score = match != nullptr ? ScoreHelper::get_score_text(*match) : "";
    show_event(format("FULL TIME: %s", {winner}) + " " + score);
}

}  // namespace game
