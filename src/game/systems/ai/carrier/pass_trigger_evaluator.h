#pragma once
// PassTriggerEvaluator: for a CPU ball carrier, lists the pass windows (for every outfield
// teammate: where the ball would go, what kind of pass, how risky the lane, how much room
// and how timely the run, how dangerous the destination, a score 0..100 and three route
// hints for the pass), and recommends an action once his intent is chosen: a clean shot, a
// threat pass, a pressure-release pass, a pass after waiting long enough, or nothing.
// Windows rest on the off-ball intents stored on the teammates. Class-level only.
//
// A window: "receiver", "receiver_label", "intent_id", "intent_score", "target_position",
// "pass_kind", "score", "lane_risk", "lane_safety", "receiver_space", "arrival_alignment",
// "threat_score" and the hints "route_height_velocity", "route_cut_difficulty",
// "route_speed_multiplier". An action: "type" "pass" (with "target", "target_position",
// "pass_kind", the hints and its "window") or "shoot", "trigger_score", "trigger_reason".
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/vector2.h"

namespace game {

class Player;

class PassTriggerEvaluator {
public:
    PassTriggerEvaluator() = delete;

    static constexpr const char* KIND_THROUGH = "through";
    static constexpr const char* KIND_CROSS = "cross";
    static constexpr const char* KIND_CUTBACK = "cutback";
    static constexpr const char* KIND_SWITCH = "switch";
    static constexpr const char* KIND_SHORT = "short";
    static constexpr const char* KIND_RECYCLE = "recycle";
    static constexpr const char* REASON_THREAT_WINDOW = "threat_window";
    static constexpr const char* REASON_PRESSURE_RELEASE = "pressure_release";
    static constexpr const char* REASON_WAIT_TIMEOUT = "wait_timeout";
    static constexpr const char* REASON_CLEAN_SHOT_WINDOW = "clean_shot_window";

    static constexpr double LANE_WIDTH = 24.0;
    static constexpr double SWITCH_MIN_HEIGHT_CHANGE = 92.0;
    static constexpr int64_t WAIT_TIMEOUT_MS = 720;
    static constexpr int64_t THREAT_PASS_LATE_INTENT_MS = 520;

    // Off-ball intent groups as the windows see them.
    static const engine::Array& threat_intents();
    static const engine::Array& safe_intents();
    static const engine::Array& wide_intents();
    static const engine::Array& threat_kinds();
    static const engine::Array& safe_kinds();

    static engine::Array build_windows(const Player* carrier, const engine::Dictionary& snapshot);
    static engine::Dictionary recommend_action(const Player* carrier,
                                               const engine::Dictionary& snapshot,
                                               const std::string& chosen_intent_id);
    static bool should_take_threat_pass(const engine::Dictionary& window,
                                        const std::string& chosen_intent_id, double pressure,
                                        int64_t intent_age_ms, const engine::Dictionary& snapshot);
    static engine::Dictionary build_pass_action(const engine::Dictionary& window,
                                                const std::string& reason);
    static engine::Dictionary build_shoot_action(double shot_quality, const std::string& reason);
    static engine::Dictionary get_best_window(const engine::Array& windows);
    static engine::Dictionary get_best_window_by_kinds(const engine::Array& windows,
                                                       const engine::Array& kinds);

    static engine::Vector2 get_window_destination(const Player* receiver,
                                                  const std::string& intent_id);
    static double estimate_lane_risk(engine::Vector2 start, engine::Vector2 end,
                                     const engine::Array& opponents,
                                     const std::string& carrier_country);
    static double estimate_receiver_space(const Player* receiver, const engine::Array& opponents);
    static double estimate_arrival_alignment(const Player* receiver, const std::string& intent_id,
                                             engine::Vector2 destination);
    static double estimate_window_threat(const Player* receiver, const std::string& intent_id,
                                         engine::Vector2 destination,
                                         engine::Vector2 target_goal_position, double forward);
    static std::string get_pass_kind(const std::string& intent_id, const Player* carrier,
                                     const Player* receiver, engine::Vector2 destination,
                                     const engine::Dictionary& snapshot);
    static double get_tactical_bonus(const std::string& pass_kind, const std::string& intent_id,
                                     const engine::Dictionary& snapshot);
    static double get_route_height_velocity(const std::string& pass_kind);
    static double get_route_cut_difficulty(const std::string& pass_kind, double lane_safety,
                                           double threat);
    static double get_route_speed_multiplier(const std::string& pass_kind);
};

}  // namespace game
