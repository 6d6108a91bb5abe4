#pragma once
// UI: the HUD of the match screen, drawn on its own layer above the field and freed with the
// screen. It shows the fixed match information (score, clock, both flags with a three-letter
// code, the ball carrier's name and guts, the late-match line, the goal and full-time
// banners) and the optional feedback popups (event line, event log, duel result, special-move
// cut-in), of which the ModalCoordinator lets one at a time hold the screen. Everything it
// shows comes from the GameEvents bus and the match controller; it reads no input.
//
// It also hosts command mode's on-screen parts: it joins the group "command_modal_host", and
// command mode puts its overlay and shot-aim display under it, so they draw in this layer.
//
// The popups are gated by two switches of GameSettings, read at every use: feedback popups
// (event line, event log, duel result) and special cut-ins. With a switch off the HUD still
// keeps the log and the last texts; it only shows nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/object_ref.h"
#include "engine/core/vector2.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/label.h"
#include "game/scenes/ui/popup_coordinator.h"
#include "game/utils/time_helper.h"

namespace engine {
class AnimationPlayer;
class ColorRect;
class Line;
class Node2D;
class Panel;
class TextureRect;
}  // namespace engine

namespace game {

class Player;
class Ball;
class CommandResource;

class UI : public engine::CanvasLayer {
public:
    using CommandPtr = std::shared_ptr<const CommandResource>;
    using Players = std::vector<Player*>;
    using Commands = std::vector<CommandPtr>;

    // The HUD itself (ui.cpp) -----------------------------------------------------------------
    // The share of the match length at whose end the match-state line shows.
    static constexpr double MATCH_PRESSURE_WINDOW_RATIO = 0.18;
    static constexpr double VIEWPORT_WIDTH = 280.0;
    static constexpr double VIEWPORT_HEIGHT = 180.0;
    // The refused-sprint warning flashes at this step.
    static constexpr int64_t SPRINT_WARNING_FLASH_MS = 90;
    // The goal banner's line for a goal the conceding side put in.
    static constexpr const char* OWN_GOAL_TEXT_KEY = "ui.match.own_goal";
    static constexpr const char* OWN_GOAL_FALLBACK_TEXT = "OWN GOAL!";

    UI();
    ~UI() override;

    // Naming rules of every HUD text: a missing player or command shows the fallback.
    static std::string get_player_display_name(const Player* player,
                                               const std::string& fallback = "Player");
    static std::string get_command_display_name(const CommandResource* command,
                                                const std::string& fallback = "Command");
    // "SPAIN" reads "ESP"; else the first three characters, upper-cased.
    static std::string get_country_code(const std::string& country);

    // Texts worked out every frame.
    std::string get_match_state_text() const;
    std::string get_carrier_text() const;

    // Widgets of the HUD's scene.
    engine::Label* score_label = nullptr;
    engine::Label* time_label = nullptr;
    engine::TextureRect* home_flag_texture = nullptr;
    engine::TextureRect* away_flag_texture = nullptr;
    engine::Label* home_country_label = nullptr;
    engine::Label* away_country_label = nullptr;
    engine::Label* player_label = nullptr;
    engine::Panel* goal_banner = nullptr;
    engine::Label* goal_scorer_label = nullptr;
    engine::Label* score_info_label = nullptr;
    engine::Label* full_time_label = nullptr;
    engine::AnimationPlayer* animation_player = nullptr;
    // Built when ready.
    engine::Label* match_state_label = nullptr;

    // Match information.
    // The match went to golden-goal overtime (the clock reads "OVERTIME!" from then on).
    bool has_reached_overtime = false;
    // What the clock label shows now; none before the first refresh.
    std::optional<TimeHelper::ClockFace> shown_clock_face;
    // What the carrier label shows while someone has the ball; none otherwise.
    struct CarrierLine {
        std::string name;
        int64_t guts = 0;
        bool operator==(const CarrierLine&) const = default;
    };
    std::optional<CarrierLine> shown_carrier_line;
    engine::ObjectRef<Player> current_ball_carrier;
    std::string possession_hud_name;
    std::string last_ball_carrier;
    std::string last_ball_carrier_country;
    bool has_pending_goal_context = false;
    // The goal was the conceding side's own: the banner credits no one.
    bool pending_goal_is_own_goal = false;
    std::string pending_goal_scorer_name;
    std::string pending_goal_command_name;

    // Popup focus (ui_popup_focus.cpp) --------------------------------------------------------
    bool activate_popup(const std::string& popup_id);
    void close_active_popup(const std::string& popup_id);
    void apply_popup_focus();

    // One coordinator under two names.
    std::shared_ptr<PopupCoordinator> modal_coordinator;
    std::shared_ptr<PopupCoordinator> popup_coordinator;

    // Event line and event log (ui_event_popups.cpp) ------------------------------------------
    static constexpr size_t EVENT_LOG_MAX_LINES = 4;
    static constexpr size_t EVENT_LOG_MAX_CHARS = 36;
    static constexpr int64_t EVENT_DURATION_MS = 1600;

    // Trimmed, double blanks halved in one pass, cut to 33 characters and "..." past 36.
    static std::string compact_event_log_line(const std::string& text);

    void show_event(const std::string& text);
    void hide_event_text();
    void append_event_log(const std::string& text, bool take_focus = true);
    void refresh_event_log();
    void restore_event_popup();

    engine::Panel* event_log_panel = nullptr;
    engine::Label* event_log_label = nullptr;
    engine::Label* event_label = nullptr;

    std::string last_event_text;
    int64_t event_until = 0;
    std::vector<std::string> event_log_lines;
    // The last text of the log that was measured, at the label's width, and its height.
    std::string event_log_measured_text;
    double event_log_measured_width = -1.0;
    double event_log_measured_height = 0.0;

    // Duel result (ui_duel_result.cpp) --------------------------------------------------------
    static constexpr int64_t DUEL_RESULT_DURATION_MS = 1800;

    void show_duel_result(const std::string& title, const std::string& attack_text,
                          const std::string& defense_text, bool attacker_won);
    void close_duel_result();
    void restore_duel_result_popup();

    engine::Panel* duel_result_panel = nullptr;
    engine::Label* duel_result_title_label = nullptr;
    engine::Label* duel_result_attack_label = nullptr;
    engine::Label* duel_result_defense_label = nullptr;
    engine::Label* duel_result_detail_label = nullptr;

    std::string last_duel_result_title;
    std::string last_duel_result_attack_text;
    std::string last_duel_result_defense_text;
    std::string last_duel_result_detail_text;
    bool last_duel_result_attacker_won = false;
    int64_t duel_result_until = 0;

    // Special-move cut-in (ui_special_cutin.cpp) ----------------------------------------------
    static constexpr int64_t MIN_CUTIN_DURATION_MS = 250;
    static constexpr int FULLSCREEN_CINEMATIC_LINE_COUNT = 8;

    void show_special_cutin(Player* player, const CommandPtr& command);
    void close_special_cutin();
    // The beat that the running cut-in shows now.
    std::string get_current_cutin_beat() const;

    engine::ColorRect* cutin_backdrop = nullptr;
    std::array<engine::Line*, FULLSCREEN_CINEMATIC_LINE_COUNT> cutin_speed_lines{};
    engine::Panel* cutin_panel = nullptr;
    engine::TextureRect* cutin_portrait = nullptr;
    engine::Label* cutin_player_label = nullptr;
    engine::Label* cutin_command_label = nullptr;
    engine::Label* cutin_beat_label = nullptr;

    std::string last_cutin_player_name;
    std::string last_cutin_command_name;
    std::string last_cutin_text;
    std::string last_cutin_cinematic_key;
    std::string last_cutin_layout;
    int64_t last_cutin_duration_ms = 0;
    std::vector<std::string> last_cutin_beats;
    std::string last_cutin_beat_text;
    int64_t cutin_started_at = 0;
    int64_t cutin_until = 0;

protected:
    void ready() override;
    void process(double delta) override;

private:
    // The HUD itself.
    void build_scene();
    void build_animations();
    void build_match_state_line();
    void connect_events();
    void refresh_score();
    void refresh_flags();
    void refresh_clock();
    void refresh_match_state_line();
    void refresh_carrier_line();
    static CarrierLine get_carrier_line(const Player& carrier);
    static std::string format_carrier_line(const CarrierLine& line);
    void set_banner_offset(int offset);

    void on_ball_possessed(Player* player);
    void on_ball_released();
    void on_goal_scored(const std::string& country_scored_on, const std::string& scoring_country,
                        Player* scorer, const CommandPtr& command);
    // Whose touch the ball had last, as the field rules on it; "" off a match field.
    std::string get_last_touch_country() const;
    std::string get_own_goal_text() const;
    void on_score_changed();
    void on_team_reset();
    void on_game_over(const std::string& country_winner);

    // Popup focus.
    void build_popup_widgets();
    bool feedback_enabled() const;
    bool cutin_enabled() const;
    void process_popup_expiry();

    void on_command_menu_opened(Player* player, const std::string& prompt);
    void on_command_menu_closed();

    // Event line and event log.
    void build_event_widgets();

    void on_command_aerial_duel_started(Player* attacker, const Players& defenders, Ball* ball);
    void on_command_duel_started(Player* attacker, const Players& defenders);
    void on_command_foul_called(Player* offender, const CommandPtr& command, Player* victim,
                                const std::string& card);
    void on_command_free_kick_awarded(Player* taker, Player* offender, engine::Vector2 position);
    void on_command_penalty_kick_awarded(Player* taker, Player* offender, engine::Vector2 position);
    void on_command_throw_in_awarded(Player* taker, engine::Vector2 position,
                                     const std::string& last_touch_country);
    void on_command_goal_kick_awarded(Player* taker, engine::Vector2 position,
                                      const std::string& last_touch_country);
    void on_command_corner_kick_awarded(Player* taker, engine::Vector2 position,
                                        const std::string& last_touch_country);
    void on_command_shot_attempt_resolved(Player* attacker, const CommandPtr& command, Ball* ball,
                                          const std::string& outcome,
                                          const engine::Dictionary& detail);

    // Duel result.
    void build_duel_result_widgets();
    void hide_duel_result_widgets();

    void on_command_duel_resolved(Player* attacker, const CommandPtr& attack_command,
                                  int64_t attack_score, const Players& defenders,
                                  const Commands& defense_commands, int64_t defense_score,
                                  bool attacker_won);
    void on_command_duel_breakdown_resolved(Player* attacker, const CommandPtr& attack_command,
                                            const Players& defenders,
                                            const Commands& defense_commands,
                                            const engine::Dictionary& result);

    // Special-move cut-in.
    void build_cutin_widgets();
    void hide_cutin_widgets();
    void refresh_cutin_beat();
    void load_cutin_portrait(const Player* player, const CommandResource* command);

    void on_command_action_played(Player* player, const CommandPtr& command);
};

}  // namespace game
