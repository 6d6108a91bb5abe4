#include "game/scenes/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/core/clock.h"
#include "engine/core/math_util.h"
#include "engine/core/text_format.h"
#include "engine/core/utf8.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/line.h"
#include "engine/render/panel.h"
#include "engine/render/texture_rect.h"
#include "game/resources/command_resource.h"
#include "game/resources/entry_reader.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/game_manager/game_states/game_state_overtime.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/utils/data_loader.h"
#include "game/utils/flag_helper.h"
#include "game/utils/game_settings.h"
#include "game/utils/score_helper.h"
#include "game/utils/time_helper.h"

namespace game {

namespace {

using Align = engine::Label::HorizontalAlignment;
using VAlign = engine::Label::VerticalAlignment;
using engine::Color;
using engine::Vector2;
using entry_reader::trim;

const Color WHITE{1, 1, 1, 1};
const Color OVERTIME_CLOCK_COLOR{1, 0.9f, 0.2f, 1};
const Color SPRINT_WARNING_COLOR{1.0f, 0.34f, 0.28f, 1};
const Color SPRINT_COLOR{0.62f, 0.9f, 1.0f, 1};
const Color MATCH_STATE_COLOR{1, 0.86f, 0.3f, 1};
const Color BAR_COLOR{0.03f, 0.04f, 0.07f, 0.78f};
const Color BAR_BORDER_COLOR{0.75f, 0.78f, 0.85f, 0.9f};
const Color ATTACK_WON_PANEL_COLOR{0.04f, 0.035f, 0.02f, 0.9f};
const Color DEFENSE_WON_PANEL_COLOR{0.02f, 0.03f, 0.045f, 0.9f};
const Color ATTACK_WON_BORDER_COLOR{1, 0.76f, 0.3f, 1};
const Color DEFENSE_WON_BORDER_COLOR{0.45f, 0.72f, 1, 1};
const Color DETAIL_COLOR{0.78f, 0.8f, 0.86f, 1};
constexpr double FULLSCREEN_BACKDROP_DARKEN = 0.55;
constexpr float FULLSCREEN_BACKDROP_OPACITY = 0.72f;
constexpr float SPEED_LINE_OPACITY = 0.32f;
constexpr std::array<double, 3> SPEED_LINE_LIGHTEN = {0.65, 0.77, 0.89};
// The first frame of the player sheet, the last picture a cut-in can fall back on.
constexpr int SHEET_FRAME_SIZE = 32;

// Where the goal banner rests, and how far above it "goal_appear" brings it in from.
constexpr double BANNER_Y = 62.0;
constexpr int BANNER_SLIDE = 24;
// The event log's lower edge, just above the carrier line.
constexpr double EVENT_LOG_BOTTOM = 164.0;
constexpr double EVENT_LOG_MAX_HEIGHT = 44.0;

int64_t now_msec() {
    return engine::Clock::ticks_msec();
}

engine::Label* make_label(engine::Node& parent, const char* name, Vector2 position, Vector2 size,
                          Align align, int font_size = 8) {
    auto* label = parent.make_child<engine::Label>(name);
    label->set_position(position);
    label->set_size(size);
    label->set_font_size(font_size);
    label->set_outline_size(1);
    label->set_horizontal_alignment(align);
    label->set_vertical_alignment(VAlign::CENTER);
    return label;
}

engine::Panel* make_panel(engine::Node& parent, const char* name, Vector2 position, Vector2 size,
                          Color color, Color border) {
    auto* panel = parent.make_child<engine::Panel>(name);
    panel->set_position(position);
    panel->set_size(size);
    panel->set_bg_color(color);
    panel->set_border_color(border);
    panel->set_border_width(1);
    return panel;
}

std::string format(const std::string& pattern, const std::vector<engine::Variant>& values) {
    return engine::format_text(pattern, values);
}

// The text of a detail entry: a player by name, a command by title, anything else as text.
std::string detail_text(const engine::Dictionary& detail, const std::string& key,
                        const std::string& fallback) {
    const engine::Variant value = detail.get(key);
    if (value.is_nil()) return fallback;
    if (const Player* player = value.as_object<Player>()) {
        return UI::get_player_display_name(player, fallback);
    }
    if (auto command = value.as_resource<CommandResource>()) {
        return UI::get_command_display_name(command.get(), fallback);
    }
    if (value.type() == engine::Variant::Type::OBJECT ||
        value.type() == engine::Variant::Type::RESOURCE) {
        return fallback;  // freed, or of another kind
    }
    const std::string text = trim(value.is_string() ? value.as_string() : value.to_string());
    return text.empty() ? fallback : text;
}

int64_t breakdown_number(const engine::Dictionary& part, const char* key) {
    return static_cast<int64_t>(engine::round_half_away(part.get(key).as_real(0.0)));
}

Color lightened(const Color& color, double amount, float alpha) {
    auto channel = [amount](float c) { return static_cast<float>(std::min(1.0, c + amount)); };
    return {channel(color.r), channel(color.g), channel(color.b), alpha};
}

Color darkened(const Color& color, double share, float alpha) {
    return {static_cast<float>(color.r * share), static_cast<float>(color.g * share),
            static_cast<float>(color.b * share), alpha};
}

const Match* current_match() {
    GameManager* manager = GameManager::instance();
    return manager != nullptr ? manager->current_match.get() : nullptr;
}

}  // namespace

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

    goal_banner = make_panel(*this, "GoalBanner", {40, BANNER_Y}, {200, 40},
                             {0.05f, 0.06f, 0.1f, 0.88f}, {1, 0.84f, 0.3f, 1});
    goal_banner->hide();
    goal_scorer_label =
        make_label(*goal_banner, "GoalScorerLabel", {4, 4}, {192, 18}, Align::CENTER, 12);
    goal_scorer_label->set_font_color({1, 0.9f, 0.35f, 1});
    goal_scorer_label->set_clip_text(true);
    goal_scorer_label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);
    full_time_label =
        make_label(*goal_banner, "FullTimeLabel", {4, 4}, {192, 18}, Align::CENTER, 12);
    full_time_label->set_text("FULL TIME");
    full_time_label->hide();
    score_info_label =
        make_label(*goal_banner, "ScoreInfoLabel", {4, 23}, {192, 13}, Align::CENTER);
    score_info_label->set_clip_text(true);
    score_info_label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);

    animation_player = make_child<engine::AnimationPlayer>();
    build_animations();
}

void UI::set_banner_offset(int offset) {
    goal_banner->set_position({goal_banner->get_position().x, BANNER_Y + offset});
}

// "goal_appear" drops the banner in with the scorer line; "game_over" drops it in with the
// full-time title and stays; "goal_hide" takes it away.
void UI::build_animations() {
    auto drop_in = [this](engine::Animation& animation, bool full_time) {
        animation.add_method_key(0.0, *this, [this, full_time] {
            goal_scorer_label->set_visible(!full_time);
            full_time_label->set_visible(full_time);
            goal_banner->show();
        });
        const size_t slide =
            animation.add_value_track([this](int offset) { set_banner_offset(offset); });
        const int steps = 6;
        for (int i = 0; i <= steps; ++i) {
            animation.add_value_key(slide, 0.04 * i, -BANNER_SLIDE + BANNER_SLIDE * i / steps);
        }
    };
    drop_in(animation_player->add_animation("goal_appear", engine::Animation(0.3)), false);
    drop_in(animation_player->add_animation("game_over", engine::Animation(0.3)), true);
    engine::Animation& hide = animation_player->add_animation("goal_hide", engine::Animation(0.1));
    hide.add_method_key(0.0, *this, [this] {
        goal_banner->hide();
        set_banner_offset(0);
    });
}

void UI::ready() {
    add_to_group(COMMAND_MODAL_HOST_GROUP);
    refresh_score();
    refresh_flags();
    refresh_clock();
    possession_hud_name.clear();
    player_label->set_text("");
    connect_events();
    build_match_state_line();
    build_popup_widgets();
}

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

void UI::build_match_state_line() {
    match_state_label = make_label(*this, "MatchStateLabel", {90, 24}, {100, 11}, Align::CENTER);
    match_state_label->set_font_color(MATCH_STATE_COLOR);
    match_state_label->hide();
}

void UI::build_popup_widgets() {
    event_log_panel =
        make_panel(*this, "EventLogPanel", {2, 122}, {164, 44}, BAR_COLOR, BAR_BORDER_COLOR);
    event_log_label = make_label(*event_log_panel, "EventLogLabel", {3, 1}, {158, 40}, Align::LEFT);
    event_log_label->set_vertical_alignment(VAlign::TOP);
    event_log_label->set_clip_text(true);
    event_log_panel->hide();

    event_label = make_label(*this, "EventLabel", {30, 140}, {220, 24}, Align::CENTER, 9);
    event_label->set_autowrap(true);
    event_label->set_vertical_alignment(VAlign::BOTTOM);
    event_label->hide();

    duel_result_panel = make_panel(*this, "DuelResultPanel", {56, 52}, {168, 50},
                                   DEFENSE_WON_PANEL_COLOR, DEFENSE_WON_BORDER_COLOR);
    duel_result_title_label = make_label(*duel_result_panel, "DuelResultTitleLabel", {4, 2},
                                         {160, 13}, Align::CENTER, 10);
    duel_result_attack_label =
        make_label(*duel_result_panel, "DuelResultAttackLabel", {6, 16}, {156, 10}, Align::LEFT);
    duel_result_defense_label =
        make_label(*duel_result_panel, "DuelResultDefenseLabel", {6, 26}, {156, 10}, Align::LEFT);
    duel_result_detail_label = make_label(*duel_result_panel, "DuelResultDetailLabel", {6, 37},
                                          {156, 10}, Align::CENTER, 7);
    duel_result_detail_label->set_font_color(DETAIL_COLOR);
    for (engine::Label* label : {duel_result_title_label, duel_result_attack_label,
                                 duel_result_defense_label, duel_result_detail_label}) {
        label->set_clip_text(true);
        label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);
    }
    duel_result_panel->hide();

    cutin_backdrop = make_child<engine::ColorRect>("CutinBackdrop");
    cutin_backdrop->set_size({VIEWPORT_WIDTH, VIEWPORT_HEIGHT});
    cutin_backdrop->hide();
    for (int i = 0; i < FULLSCREEN_CINEMATIC_LINE_COUNT; ++i) {
        auto* line = make_child<engine::Line>("CutinSpeedLine" + std::to_string(i));
        // Tilted streaks across the screen, spread over its height.
        const double y = 10.0 + i * 22.0;
        const double x = (i % 2 == 0) ? -20.0 : 30.0;
        line->set_points({{x, y + 18.0}, {x + 260.0, y - 18.0}});
        line->set_width(i % 3 == 0 ? 2.0 : 1.0);
        line->hide();
        cutin_speed_lines[static_cast<size_t>(i)] = line;
    }
    cutin_panel = make_panel(*this, "CutinPanel", {16, 112}, {248, 50},
                             CommandResource::DEFAULT_ACCENT_COLOR, {1, 1, 1, 0.9f});
    cutin_portrait = cutin_panel->make_child<engine::TextureRect>("CutinPortrait");
    cutin_portrait->set_position({4, 4});
    cutin_portrait->set_size({42, 42});
    cutin_portrait->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_CENTERED);
    cutin_player_label =
        make_label(*cutin_panel, "CutinPlayerLabel", {52, 3}, {192, 11}, Align::LEFT);
    cutin_command_label =
        make_label(*cutin_panel, "CutinCommandLabel", {52, 14}, {192, 18}, Align::LEFT, 12);
    cutin_command_label->set_font_color({1, 0.92f, 0.45f, 1});
    cutin_beat_label =
        make_label(*cutin_panel, "CutinBeatLabel", {52, 33}, {192, 13}, Align::LEFT, 9);
    for (engine::Label* label : {cutin_player_label, cutin_command_label, cutin_beat_label}) {
        label->set_clip_text(true);
        label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);
    }
    cutin_panel->hide();
}

void UI::process(double /*delta*/) {
    refresh_clock();
    refresh_match_state_line();
    refresh_carrier_line();
    process_popup_expiry();
}

// Naming ---------------------------------------------------------------------------------

std::string UI::get_player_display_name(const Player* player, const std::string& fallback) {
    if (player == nullptr) return fallback;
    const std::string name = trim(player->get_display_name());
    return name.empty() ? fallback : name;
}

std::string UI::get_command_display_name(const CommandResource* command,
                                         const std::string& fallback) {
    if (command == nullptr) return fallback;
    DataLoader* data = DataLoader::instance();
    const std::string title =
        trim(data != nullptr ? data->get_command_title(command) : command->display_name);
    return title.empty() ? fallback : title;
}

std::string UI::get_country_code(const std::string& country) {
    if (country == "SPAIN") return "ESP";
    return engine::utf8::to_upper_ascii(engine::utf8::truncate(country, 3));
}

std::string UI::compact_event_log_line(const std::string& text) {
    const std::string trimmed = trim(text);
    std::string line;
    for (size_t i = 0; i < trimmed.size(); ++i) {
        line += trimmed[i];
        if (trimmed[i] == ' ' && i + 1 < trimmed.size() && trimmed[i + 1] == ' ') ++i;
    }
    if (engine::utf8::length(line) > EVENT_LOG_MAX_CHARS) {
        line = engine::utf8::truncate(line, EVENT_LOG_MAX_CHARS - 3) + "...";
    }
    return line;
}

// Fixed match information ----------------------------------------------------------------

void UI::refresh_score() {
    if (const Match* match = current_match()) {
        score_label->set_text(ScoreHelper::get_score_text(*match));
    }
}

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
    if (manager->current_state.as<GameStateOvertime>() != nullptr) has_reached_overtime = true;
    // The clock stops a hair below zero whenever time runs out, also when the match is
    // decided in normal time: only a match that went to overtime reads "OVERTIME!".
    const bool overtime = manager->time_left < 0.0 && has_reached_overtime;
    time_label->set_text(TimeHelper::get_time_text(overtime ? manager->time_left
                                                            : std::max(0.0, manager->time_left)));
    time_label->set_font_color(overtime ? OVERTIME_CLOCK_COLOR : WHITE);
}

std::string UI::get_match_state_text() const {
    GameManager* manager = GameManager::instance();
    const Match* match = current_match();
    if (manager == nullptr || match == nullptr) return "";
    if (manager->current_state.as<GameStateOvertime>() != nullptr) return "GOLDEN GOAL";
    const double ratio = engine::clampd(
        manager->time_left / std::max(1.0, manager->get_match_duration_sec()), 0.0, 1.0);
    if (ratio > MATCH_PRESSURE_WINDOW_RATIO) return "";

    std::string focus = manager->player_setup[0];
    if (focus.empty()) {
        const Player* carrier = current_ball_carrier.get();
        focus = carrier != nullptr ? carrier->country : match->country_home;
    }
    int64_t difference = 0;
    if (focus == match->country_home) {
        difference = match->goals_home - match->goals_away;
    } else if (focus == match->country_away) {
        difference = match->goals_away - match->goals_home;
    }
    if (difference < 0) return format("CHASE %d", {difference});
    if (difference > 0) return format("PROTECT +%d", {difference});
    return "NEXT GOAL";
}

void UI::refresh_match_state_line() {
    const std::string text = get_match_state_text();
    match_state_label->set_text(text);
    match_state_label->set_visible(!text.empty());
}

std::string UI::get_carrier_text() const {
    const Player* carrier = current_ball_carrier.get();
    if (carrier == nullptr) return possession_hud_name;
    const double guts =
        engine::round_half_up(engine::clampd(carrier->spirit, 0.0, carrier->max_spirit));
    return format("%s G%d", {get_player_display_name(carrier), static_cast<int64_t>(guts)});
}

void UI::refresh_carrier_line() {
    player_label->set_text(get_carrier_text());
    const Player* carrier = current_ball_carrier.get();
    Color tint = WHITE;
    if (carrier != nullptr) {
        if (carrier->is_sprint_feedback_active()) {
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
    current_ball_carrier = player;
    possession_hud_name = get_player_display_name(player);
    last_ball_carrier = possession_hud_name;
    refresh_carrier_line();
}

void UI::on_ball_released() {
    current_ball_carrier.reset();
    possession_hud_name.clear();
    refresh_carrier_line();
}

void UI::on_goal_scored(const std::string& /*country_scored_on*/,
                        const std::string& /*scoring_country*/, Player* scorer,
                        const CommandPtr& command) {
    has_pending_goal_context = true;
    pending_goal_scorer_name = scorer != nullptr ? get_player_display_name(scorer) : "";
    pending_goal_command_name = command != nullptr ? get_command_display_name(command.get()) : "";
}

void UI::on_score_changed() {
    GameManager* manager = GameManager::instance();
    const Match* match = current_match();
    if (manager != nullptr && match != nullptr && !manager->is_time_up()) {
        std::string scorer = has_pending_goal_context ? pending_goal_scorer_name : "";
        if (scorer.empty()) scorer = trim(last_ball_carrier);
        if (scorer.empty()) scorer = "Scorer";
        goal_scorer_label->set_text(format("%s SCORED!", {scorer}));
        score_info_label->set_text(ScoreHelper::get_current_score_info(*match));
        animation_player->play("goal_appear");
        std::string event = format("GOAL: %s", {scorer});
        if (has_pending_goal_context && !pending_goal_command_name.empty()) {
            event += format(" / %s", {pending_goal_command_name});
        }
        show_event(event + " " + ScoreHelper::get_score_text(*match));
    }
    has_pending_goal_context = false;
    pending_goal_scorer_name.clear();
    pending_goal_command_name.clear();
    refresh_score();
}

void UI::on_team_reset() {
    const Match* match = current_match();
    if (match != nullptr && match->has_someone_scored()) animation_player->play("goal_hide");
}

void UI::on_game_over(const std::string& country_winner) {
    const Match* match = current_match();
    if (match != nullptr) score_info_label->set_text(ScoreHelper::get_final_score_info(*match));
    animation_player->play("game_over");

    std::string winner = trim(country_winner);
    if (winner.empty() && match != nullptr) winner = match->winner;
    DataLoader* data = DataLoader::instance();
    if (winner.empty()) {
        winner = data != nullptr ? data->get_localized_text("ui.match.draw", "DRAW") : "DRAW";
    } else if (data != nullptr) {
        winner = data->get_team_display_name(winner);
    }
    const std::string score = match != nullptr ? ScoreHelper::get_score_text(*match) : "";
    show_event(format("FULL TIME: %s", {winner}) + " " + score);
}

void UI::on_command_action_played(Player* player, const CommandPtr& command) {
    const std::string line =
        get_player_display_name(player) + ": " + get_command_display_name(command.get());
    if (command != nullptr && command->is_special) {
        append_event_log(line, false);
        show_special_cutin(player, command);
    } else {
        append_event_log(line, true);
        close_special_cutin();
    }
}

void UI::on_command_menu_opened(Player* /*player*/, const std::string& /*prompt*/) {
    activate_popup(ModalCoordinator::POPUP_COMMAND_MENU);
}

void UI::on_command_menu_closed() {
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_COMMAND_MENU)) {
        close_active_popup(ModalCoordinator::POPUP_COMMAND_MENU);
    }
}

void UI::on_command_aerial_duel_started(Player* attacker, const Players& defenders,
                                        Ball* /*ball*/) {
    std::string names;
    for (const Player* defender : defenders) {
        if (defender == nullptr) continue;
        if (!names.empty()) names += " + ";
        names += get_player_display_name(defender);
    }
    if (names.empty()) names = "Defense";
    show_event(format("Air ball: %s vs %s", {get_player_display_name(attacker, "Attack"), names}));
}

void UI::on_command_duel_started(Player* /*attacker*/, const Players& /*defenders*/) {
    hide_event_text();
}

void UI::on_command_duel_resolved(Player* attacker, const CommandPtr& attack_command,
                                  int64_t attack_score, const Players& defenders,
                                  const Commands& defense_commands, int64_t defense_score,
                                  bool attacker_won) {
    std::string winner;
    if (attacker_won) {
        winner = get_player_display_name(attacker, "Attack");
    } else {
        const auto first = std::find_if(defenders.begin(), defenders.end(),
                                        [](const Player* p) { return p != nullptr; });
        winner = get_player_display_name(first != defenders.end() ? *first : nullptr, "Defense");
    }
    std::string defense_names;
    for (const CommandPtr& command : defense_commands) {
        if (command == nullptr) continue;
        if (!defense_names.empty()) defense_names += " + ";
        defense_names += get_command_display_name(command.get(), "Defense");
    }
    if (defense_names.empty()) defense_names = "Defense";

    const std::string title = format("%s wins", {winner});
    const std::string attack_text = format(
        "ATK  %s  %d", {get_command_display_name(attack_command.get(), "Attack"), attack_score});
    const std::string defense_text = format("DEF  %s  %d", {defense_names, defense_score});
    hide_event_text();
    append_event_log(format("%s %d-%d", {title, attack_score, defense_score}), true);
    show_duel_result(title, attack_text, defense_text, attacker_won);
}

void UI::on_command_duel_breakdown_resolved(Player* /*attacker*/,
                                            const CommandPtr& /*attack_command*/,
                                            const Players& /*defenders*/,
                                            const Commands& /*defense_commands*/,
                                            const engine::Dictionary& result) {
    if (!feedback_enabled() || !duel_result_panel->is_visible()) return;
    const engine::Variant breakdown_value = result.get("score_breakdown");
    if (!breakdown_value.is_dictionary()) return;
    const engine::Dictionary breakdown = breakdown_value.as_dictionary();
    std::vector<std::string> sections;
    if (breakdown.get("attack").is_dictionary()) {
        const engine::Dictionary attack = breakdown.get("attack").as_dictionary();
        sections.push_back(format("ATK B%d C%d M%d", {breakdown_number(attack, "base_score"),
                                                      breakdown_number(attack, "context_bonus"),
                                                      breakdown_number(attack, "matchup_bonus")}));
    }
    if (breakdown.get("defense").is_dictionary()) {
        const engine::Dictionary defense = breakdown.get("defense").as_dictionary();
        sections.push_back(format(
            "DEF B%d C%d M%d S%d",
            {breakdown_number(defense, "base_score"), breakdown_number(defense, "context_bonus"),
             breakdown_number(defense, "matchup_bonus"),
             breakdown_number(defense, "support_pressure")}));
    }
    if (sections.empty()) return;
    std::string text = sections[0];
    for (size_t i = 1; i < sections.size(); ++i) text += " / " + sections[i];
    last_duel_result_detail_text = text;
    duel_result_detail_label->set_text(text);
    duel_result_detail_label->show();
    duel_result_until = now_msec() + DUEL_RESULT_DURATION_MS;
}

void UI::on_command_foul_called(Player* offender, const CommandPtr& command, Player* /*victim*/,
                                const std::string& card) {
    std::string card_part;
    if (card == "yellow" || card == "red") card_part = " / " + engine::utf8::to_upper_ascii(card);
    show_event(format("FOUL: %s / %s%s",
                      {get_player_display_name(offender, "Defense"),
                       get_command_display_name(command.get(), "Challenge"), card_part}));
}

namespace {
std::string restart_text(const char* title, const Player* taker) {
    return std::string(title) + ": " + UI::get_player_display_name(taker, "Restart");
}
}  // namespace

void UI::on_command_free_kick_awarded(Player* taker, Player* /*offender*/, Vector2 /*position*/) {
    show_event(restart_text("FREE KICK", taker));
}

void UI::on_command_penalty_kick_awarded(Player* taker, Player* /*offender*/,
                                         Vector2 /*position*/) {
    show_event(restart_text("PENALTY", taker));
}

void UI::on_command_throw_in_awarded(Player* taker, Vector2 /*position*/,
                                     const std::string& /*last_touch_country*/) {
    show_event(restart_text("THROW IN", taker));
}

void UI::on_command_goal_kick_awarded(Player* taker, Vector2 /*position*/,
                                      const std::string& /*last_touch_country*/) {
    show_event(restart_text("GOAL KICK", taker));
}

void UI::on_command_corner_kick_awarded(Player* taker, Vector2 /*position*/,
                                        const std::string& /*last_touch_country*/) {
    show_event(restart_text("CORNER KICK", taker));
}

void UI::on_command_shot_attempt_resolved(Player* attacker, const CommandPtr& command,
                                          Ball* /*ball*/, const std::string& outcome,
                                          const engine::Dictionary& detail) {
    auto shooter_and_shot = [&](const char* title) {
        return format("%s: %s / %s", {title, get_player_display_name(attacker, "Shooter"),
                                      get_command_display_name(command.get(), "Shot")});
    };
    auto keeper_save = [&](const char* title, const char* command_fallback) {
        return format("%s: %s / %s", {title, detail_text(detail, "keeper", "Keeper"),
                                      detail_text(detail, "keeper_command", command_fallback)});
    };
    std::string text;
    if (outcome == "goal") {
        text = shooter_and_shot("GOAL");
    } else if (outcome == "catch") {
        text = keeper_save("SAVE", "Catch");
    } else if (outcome == "spectacular_save") {
        text = keeper_save("SUPER SAVE", "Save");
    } else if (outcome == "parry_rebound") {
        text = keeper_save("PARRY", "Save");
    } else if (outcome == "blocked") {
        text = format("BLOCK: %s / %s", {detail_text(detail, "blocker", "Defense"),
                                         detail_text(detail, "block_command", "Block")});
    } else if (outcome == "miss") {
        text = shooter_and_shot("MISS");
    } else if (outcome == "corner_deflection") {
        text = "DEFLECTED: CORNER";
        const std::string country = detail_text(detail, "last_touch_country", "");
        if (!country.empty()) text += " / " + country;
    } else {
        text = "SHOT: " + engine::utf8::to_upper_ascii(outcome);
    }
    show_event(text);
}

// Popups ---------------------------------------------------------------------------------

bool UI::feedback_enabled() const {
    GameSettings* settings = GameSettings::instance();
    return settings != nullptr && settings->are_debug_feedback_popups_enabled();
}

bool UI::cutin_enabled() const {
    GameSettings* settings = GameSettings::instance();
    return settings != nullptr && settings->is_special_cutin_enabled();
}

bool UI::activate_popup(const std::string& popup_id) {
    const bool opened = modal_coordinator->open_popup(popup_id);
    if (opened) apply_popup_focus();
    return opened;
}

void UI::close_active_popup(const std::string& popup_id) {
    modal_coordinator->close_popup(popup_id);
    if (feedback_enabled() && modal_coordinator->get_active_popup_id().empty() &&
        !event_log_lines.empty()) {
        modal_coordinator->open_popup(ModalCoordinator::POPUP_EVENT_LOG);
    }
    apply_popup_focus();
}

void UI::apply_popup_focus() {
    const ModalCoordinator& coordinator = *modal_coordinator;
    if (!coordinator.is_active(ModalCoordinator::POPUP_EVENT)) event_label->hide();
    if (!coordinator.is_active(ModalCoordinator::POPUP_DUEL_RESULT)) hide_duel_result_widgets();
    if (!coordinator.is_active(ModalCoordinator::POPUP_SPECIAL_CUTIN)) hide_cutin_widgets();
    if (coordinator.is_active(ModalCoordinator::POPUP_EVENT)) restore_event_popup();
    if (coordinator.is_active(ModalCoordinator::POPUP_DUEL_RESULT)) restore_duel_result_popup();
    refresh_event_log();
}

void UI::show_event(const std::string& text) {
    last_event_text = text;
    append_event_log(text, false);
    if (!feedback_enabled()) {
        hide_event_text();
        return;
    }
    if (!activate_popup(ModalCoordinator::POPUP_EVENT)) {
        refresh_event_log();
        return;
    }
    restore_event_popup();
}

void UI::restore_event_popup() {
    if (!feedback_enabled() || last_event_text.empty()) return;
    event_label->set_text(last_event_text);
    event_label->show();
    if (event_until <= now_msec()) event_until = now_msec() + EVENT_DURATION_MS;
}

void UI::hide_event_text() {
    event_label->hide();
    event_until = 0;
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_EVENT)) {
        close_active_popup(ModalCoordinator::POPUP_EVENT);
    } else {
        modal_coordinator->remove_queued_popup(ModalCoordinator::POPUP_EVENT);
    }
}

void UI::append_event_log(const std::string& text, bool take_focus) {
    const std::string line = compact_event_log_line(text);
    if (line.empty()) return;
    event_log_lines.push_back(line);
    while (event_log_lines.size() > EVENT_LOG_MAX_LINES) {
        event_log_lines.erase(event_log_lines.begin());
    }
    if (!feedback_enabled()) {
        refresh_event_log();
        return;
    }
    const std::string& active = modal_coordinator->get_active_popup_id();
    if (take_focus && (active.empty() || active == ModalCoordinator::POPUP_EVENT_LOG)) {
        activate_popup(ModalCoordinator::POPUP_EVENT_LOG);
        return;
    }
    refresh_event_log();
}

void UI::refresh_event_log() {
    std::string text;
    for (const std::string& line : event_log_lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    event_log_label->set_text(text);
    // The panel fits its lines and grows upward from its place above the carrier line.
    event_log_label->set_size({event_log_label->get_size().x, EVENT_LOG_MAX_HEIGHT});
    const double text_height = std::max(8.0, event_log_label->get_text_size().y);
    event_log_label->set_size({event_log_label->get_size().x, text_height});
    event_log_panel->set_size({event_log_panel->get_size().x, text_height + 3});
    event_log_panel->set_position(
        {event_log_panel->get_position().x, EVENT_LOG_BOTTOM - text_height - 3});
    event_log_panel->set_visible(feedback_enabled() && !event_log_lines.empty() &&
                                 modal_coordinator->is_active(ModalCoordinator::POPUP_EVENT_LOG));
}

void UI::show_duel_result(const std::string& title, const std::string& attack_text,
                          const std::string& defense_text, bool attacker_won) {
    last_duel_result_title = title;
    last_duel_result_attack_text = attack_text;
    last_duel_result_defense_text = defense_text;
    last_duel_result_detail_text.clear();
    last_duel_result_attacker_won = attacker_won;
    if (!feedback_enabled() || !activate_popup(ModalCoordinator::POPUP_DUEL_RESULT)) {
        hide_duel_result_widgets();
        return;
    }
    restore_duel_result_popup();
}

void UI::restore_duel_result_popup() {
    if (!feedback_enabled() || last_duel_result_title.empty()) return;
    const bool won = last_duel_result_attacker_won;
    duel_result_panel->set_bg_color(won ? ATTACK_WON_PANEL_COLOR : DEFENSE_WON_PANEL_COLOR);
    duel_result_panel->set_border_color(won ? ATTACK_WON_BORDER_COLOR : DEFENSE_WON_BORDER_COLOR);
    duel_result_title_label->set_text(last_duel_result_title);
    duel_result_title_label->set_font_color(won ? ATTACK_WON_BORDER_COLOR
                                                : DEFENSE_WON_BORDER_COLOR);
    duel_result_attack_label->set_text(last_duel_result_attack_text);
    duel_result_defense_label->set_text(last_duel_result_defense_text);
    duel_result_detail_label->set_text(last_duel_result_detail_text);
    duel_result_detail_label->set_visible(!last_duel_result_detail_text.empty());
    duel_result_panel->show();
    if (duel_result_until <= now_msec()) duel_result_until = now_msec() + DUEL_RESULT_DURATION_MS;
}

void UI::hide_duel_result_widgets() {
    duel_result_panel->hide();
}

void UI::close_duel_result() {
    hide_duel_result_widgets();
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_DUEL_RESULT)) {
        close_active_popup(ModalCoordinator::POPUP_DUEL_RESULT);
    } else {
        modal_coordinator->remove_queued_popup(ModalCoordinator::POPUP_DUEL_RESULT);
    }
}

void UI::hide_cutin_widgets() {
    cutin_panel->hide();
    cutin_backdrop->hide();
    for (engine::Line* line : cutin_speed_lines) line->hide();
}

void UI::show_special_cutin(Player* player, const CommandPtr& command) {
    last_cutin_player_name = get_player_display_name(player);
    last_cutin_command_name = get_command_display_name(command.get());
    last_cutin_cinematic_key = command != nullptr ? command->cinematic_key : "";
    last_cutin_layout = command != nullptr ? command->cinematic_layout : "panel";
    last_cutin_text = last_cutin_player_name + ": " + last_cutin_command_name;
    last_cutin_duration_ms = std::max<int64_t>(
        MIN_CUTIN_DURATION_MS, command != nullptr ? command->cinematic_duration_ms
                                                  : CommandResource::DEFAULT_CINEMATIC_DURATION_MS);
    last_cutin_beats.clear();
    if (command != nullptr) {
        for (const std::string& beat : command->cinematic_beats) {
            std::string trimmed = trim(beat);
            if (!trimmed.empty()) last_cutin_beats.push_back(std::move(trimmed));
        }
    }
    if (last_cutin_beats.empty()) {
        std::string key = last_cutin_cinematic_key;
        std::replace(key.begin(), key.end(), '_', ' ');
        last_cutin_beats.push_back(engine::utf8::to_upper_ascii(key));
    }

    if (!cutin_enabled()) {
        hide_cutin_widgets();
        last_cutin_beat_text.clear();
        cutin_until = 0;
        if (modal_coordinator->is_active(ModalCoordinator::POPUP_SPECIAL_CUTIN)) {
            close_active_popup(ModalCoordinator::POPUP_SPECIAL_CUTIN);
        }
        return;
    }
    // A cut-in never waits: one that cannot show now is skipped.
    if (!modal_coordinator->can_open_popup(ModalCoordinator::POPUP_SPECIAL_CUTIN)) return;
    if (!activate_popup(ModalCoordinator::POPUP_SPECIAL_CUTIN)) return;

    cutin_started_at = now_msec();
    const Color accent = command != nullptr ? command->cinematic_accent_color
                                            : CommandResource::DEFAULT_ACCENT_COLOR;
    const bool fullscreen = last_cutin_layout == "fullscreen";
    cutin_backdrop->set_color(
        darkened(accent, FULLSCREEN_BACKDROP_DARKEN, FULLSCREEN_BACKDROP_OPACITY));
    cutin_backdrop->set_visible(fullscreen);
    for (size_t i = 0; i < cutin_speed_lines.size(); ++i) {
        cutin_speed_lines[i]->set_default_color(lightened(
            accent, SPEED_LINE_LIGHTEN[i % SPEED_LINE_LIGHTEN.size()], SPEED_LINE_OPACITY));
        cutin_speed_lines[i]->set_visible(fullscreen);
    }
    cutin_panel->set_bg_color(accent);
    cutin_player_label->set_text(last_cutin_player_name);
    cutin_command_label->set_text(last_cutin_command_name);
    load_cutin_portrait(player, command.get());
    cutin_panel->show();
    cutin_until = cutin_started_at + last_cutin_duration_ms;
    refresh_cutin_beat();
}

void UI::load_cutin_portrait(const Player* player, const CommandResource* command) {
    std::shared_ptr<const engine::Texture> picture;
    if (player != nullptr && !player->portrait_path.empty()) {
        picture = FlagHelper::load_image_texture(player->portrait_path);
    }
    if (!picture && command != nullptr && !command->icon_path.empty()) {
        picture = FlagHelper::load_image_texture(command->icon_path);
    }
    if (!picture) {
        // The whole sheet is unreadable at portrait size; its first frame shows a player.
        if (auto sheet = FlagHelper::load_image_texture(SPRITE_SHEET_PATH)) {
            picture = engine::Texture::from_image(
                sheet->get_image().sub_image(0, 0, SHEET_FRAME_SIZE, SHEET_FRAME_SIZE),
                SPRITE_SHEET_PATH);
        }
    }
    cutin_portrait->set_texture(picture);
}

std::string UI::get_current_cutin_beat() const {
    if (last_cutin_beats.empty()) return "";
    const int64_t elapsed = std::max<int64_t>(0, now_msec() - cutin_started_at);
    const double progress = engine::clampd(
        static_cast<double>(elapsed) / std::max<int64_t>(1, last_cutin_duration_ms), 0.0, 0.999);
    const auto count = static_cast<int64_t>(last_cutin_beats.size());
    const int64_t index =
        std::clamp<int64_t>(static_cast<int64_t>(std::floor(progress * count)), 0, count - 1);
    return last_cutin_beats[static_cast<size_t>(index)];
}

void UI::refresh_cutin_beat() {
    last_cutin_beat_text = get_current_cutin_beat();
    cutin_beat_label->set_text(last_cutin_beat_text);
}

void UI::close_special_cutin() {
    hide_cutin_widgets();
    last_cutin_beat_text.clear();
    last_cutin_layout.clear();
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_SPECIAL_CUTIN)) {
        close_active_popup(ModalCoordinator::POPUP_SPECIAL_CUTIN);
    }
}

void UI::process_popup_expiry() {
    const int64_t now = now_msec();
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_EVENT) && now > event_until) {
        event_label->hide();
        close_active_popup(ModalCoordinator::POPUP_EVENT);
    }
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_DUEL_RESULT) &&
        now > duel_result_until) {
        close_duel_result();
    }
    if (cutin_panel->is_visible()) refresh_cutin_beat();
    if (modal_coordinator->is_active(ModalCoordinator::POPUP_SPECIAL_CUTIN) && now > cutin_until) {
        close_special_cutin();
    }
}

}  // namespace game
