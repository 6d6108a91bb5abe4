#include "game/resources/command_resource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "game/resources/entry_reader.h"

namespace game {

namespace reader = entry_reader;

namespace {

// Sane limits of the numbers of a command entry; a value outside them is held to the nearer
// limit and reported. The shipped commands lie well inside; the limits keep a wild value (1e308)
// from turning a duel score, a pause or a ball speed into nonsense.
// Power is added to a player's stat in every duel score.
constexpr reader::Limits POWER_LIMITS{0, 200};
// No player holds more guts than this (see the squads' spirit limits).
constexpr reader::Limits GUTS_COST_LIMITS{0, 400};
// Risks are chances in percent.
constexpr reader::Limits PERCENT_LIMITS{0, 100};
constexpr reader::Limits COLOR_CHANNEL_LIMITS{0, 1};
// The cut-in shows while the match pauses for the special: longer would feel like a hang.
constexpr double CINEMATIC_DURATION_MAX_MS = 10000;
constexpr double CINEMATIC_PAUSE_MAX_MS = 5000;
// The same scale as the players' star ratings.
constexpr reader::Limits STAR_RATING_LIMITS{0, 10};
// Speed factors; 0 (or below 0 where the field says so) leaves the reader's default.
constexpr reader::Limits MULTIPLIER_LIMITS{0, 5};
constexpr reader::Limits MARKED_MULTIPLIER_LIMITS{-1, 5};
// Duration overrides in ms; 0 leaves the reader's default.
constexpr reader::Limits OVERRIDE_DURATION_LIMITS{0, 10000};
// Below 0: not set. The flight solver holds a lofted route's lift to at most 48.
constexpr reader::Limits ROUTE_HEIGHT_VELOCITY_LIMITS{-1, 48};
constexpr reader::Limits ROUTE_CUT_DIFFICULTY_LIMITS{0, 400};
// Below 0: the ball's default height; an aerial ball is one of 36 or lower.
constexpr reader::Limits SHOT_HEIGHT_LIMITS{-1, 100};
// Added to the keeper's pressure and position error, which are fractions.
constexpr reader::Limits KEEPER_FACTOR_LIMITS{-1, 1};
// Lane disguise and lane read, on the scale of a stat.
constexpr reader::Limits LANE_BONUS_LIMITS{-100, 100};

// Short hexadecimal forms ("f00", "f008") stand for doubled digits.
std::string expand_short_hex(const std::string& text) {
    std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() != 3 && digits.size() != 4) return digits;
    std::string out;
    for (char c : digits) out += std::string(2, c);
    return out;
}

}  // namespace

CommandResource& CommandResource::load_from_dict(const engine::Dictionary& data,
                                                 RangeReport* report) {
    // Later defaults refer to earlier fields: the id first, the base action before the parent.
    id = reader::text(data, "id", "");
    const std::string subject = "command \"" + id + "\" ";
    auto real = [&](const char* key, double fallback, reader::Limits limits) {
        return reader::real_within(data, key, fallback, limits, report, subject + key);
    };
    auto integer = [&](const char* key, int64_t fallback, reader::Limits limits) {
        return reader::integer_within(data, key, fallback, limits, report, subject + key);
    };
    display_name = reader::text(data, "name", id);
    phase = reader::text(data, "phase", "");
    base_action = reader::text(data, "base_action", "");
    power = real("power", 0.0, POWER_LIMITS);
    guts_cost = real("guts_cost", 0.0, GUTS_COST_LIMITS);
    target_rule = reader::text(data, "target_rule", "");
    beats = normalize_string_array(data.get("beats"));
    weak_to = normalize_string_array(data.get("weak_to"));
    icon_path = reader::text(data, "icon_path", "");
    fx_sheet_path = reader::text(data, "fx_sheet_path", "");
    description = reader::text(data, "description", "");
    foul_risk = real("foul_risk", 0.0, PERCENT_LIMITS);
    yellow_card_risk = real("yellow_card_risk", 0.0, PERCENT_LIMITS);
    red_card_risk = real("red_card_risk", 0.0, PERCENT_LIMITS);
    is_special = reader::flag(data, "is_special", false);
    owner_scope = reader::text(data, "owner_scope", "");
    parent_action = reader::text(data, "parent_action", base_action);
    cinematic_key = reader::text(data, "cinematic_key", id);
    cinematic_layout = reader::text(data, "cinematic_layout", "panel");
    cinematic_accent_color = parse_color(data.get("cinematic_accent_color"), DEFAULT_ACCENT_COLOR);
    for (float* channel : {&cinematic_accent_color.r, &cinematic_accent_color.g,
                           &cinematic_accent_color.b, &cinematic_accent_color.a}) {
        *channel = static_cast<float>(reader::hold(*channel, COLOR_CHANNEL_LIMITS, report,
                                                   subject + "cinematic_accent_color"));
    }
    // Short durations are raised silently (a rule of the record, not a fault of the file).
    cinematic_duration_ms = std::max(MIN_CINEMATIC_DURATION_MS,
                                     integer("cinematic_duration_ms", DEFAULT_CINEMATIC_DURATION_MS,
                                             {-INFINITY, CINEMATIC_DURATION_MAX_MS}));
    cinematic_pause_ms =
        std::max<int64_t>(0, integer("cinematic_pause_ms", 0, {-INFINITY, CINEMATIC_PAUSE_MAX_MS}));
    cinematic_beats = normalize_string_array(data.get("cinematic_beats"));
    min_star_rating = static_cast<int>(integer("min_star_rating", 0, STAR_RATING_LIMITS));
    eligible_roles = normalize_role_id_array(data.get("eligible_roles"));
    set_piece_only = reader::flag(data, "set_piece_only", false);
    route_speed_multiplier = real("route_speed_multiplier", 1.0, MARKED_MULTIPLIER_LIMITS);
    route_lock_duration_ms = integer("route_lock_duration_ms", 0, OVERRIDE_DURATION_LIMITS);
    route_height_velocity = real("route_height_velocity", -1.0, ROUTE_HEIGHT_VELOCITY_LIMITS);
    route_cut_difficulty = real("route_cut_difficulty", 0.0, ROUTE_CUT_DIFFICULTY_LIMITS);
    shot_speed_multiplier = real("shot_speed_multiplier", 1.0, MULTIPLIER_LIMITS);
    shot_height = real("shot_height", -1.0, SHOT_HEIGHT_LIMITS);
    shot_keeper_pressure_bonus = real("shot_keeper_pressure_bonus", 0.0, KEEPER_FACTOR_LIMITS);
    shot_keeper_position_error_bonus =
        real("shot_keeper_position_error_bonus", 0.0, KEEPER_FACTOR_LIMITS);
    shot_disguise_bonus = real("shot_disguise_bonus", 0.0, LANE_BONUS_LIMITS);
    keeper_read_bonus = real("keeper_read_bonus", 0.0, LANE_BONUS_LIMITS);
    dribble_speed_multiplier = real("dribble_speed_multiplier", 0.0, MULTIPLIER_LIMITS);
    dribble_immunity_ms = integer("dribble_immunity_ms", 0, OVERRIDE_DURATION_LIMITS);
    defense_lunge_speed_multiplier = real("defense_lunge_speed_multiplier", 0.0, MULTIPLIER_LIMITS);
    defense_recovery_ms = integer("defense_recovery_ms", 0, OVERRIDE_DURATION_LIMITS);
    one_two_run_speed_multiplier = real("one_two_run_speed_multiplier", 0.0, MULTIPLIER_LIMITS);
    one_two_run_duration_ms = integer("one_two_run_duration_ms", 0, OVERRIDE_DURATION_LIMITS);
    one_two_immunity_ms = integer("one_two_immunity_ms", 0, OVERRIDE_DURATION_LIMITS);
    return *this;
}

bool CommandResource::counters(const std::string& action) const {
    return std::find(beats.begin(), beats.end(), action) != beats.end();
}

bool CommandResource::has_advantage_over(const CommandResource* opposing_command) const {
    if (opposing_command == nullptr) return false;
    if (counters(opposing_command->base_action)) return true;
    const auto& weak = opposing_command->weak_to;
    return std::find(weak.begin(), weak.end(), base_action) != weak.end();
}

std::vector<std::string> CommandResource::normalize_string_array(const engine::Variant& values) {
    return reader::text_list(values);
}

std::vector<std::string> CommandResource::normalize_role_id_array(const engine::Variant& values) {
    std::vector<std::string> out;
    if (!values.is_array()) return out;
    for (const auto& item : values.as_array()) {
        int64_t number = 0;
        std::string text;
        if (reader::integer_part(item, number)) {
            out.push_back(std::to_string(number));
        } else {
            out.push_back(reader::text_form(item, text) ? text : item.to_string());
        }
    }
    return out;
}

engine::Color CommandResource::parse_color(const engine::Variant& value, engine::Color fallback) {
    if (value.is_array()) {
        const engine::Array list = value.as_array();
        if (list.size() >= 3) {
            auto channel = [&](size_t i, float otherwise) {
                return list[i].is_number() ? static_cast<float>(list[i].as_real()) : otherwise;
            };
            return {channel(0, fallback.r), channel(1, fallback.g), channel(2, fallback.b),
                    list.size() >= 4 ? channel(3, fallback.a) : fallback.a};
        }
        return fallback;
    }
    if (value.is_string() && !value.as_string().empty()) {
        return engine::Color::from_html(expand_short_hex(value.as_string()), fallback);
    }
    return fallback;
}

}  // namespace game
