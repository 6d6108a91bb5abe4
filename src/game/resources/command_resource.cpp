#include "game/resources/command_resource.h"

#include <algorithm>

#include "engine/core/array.h"
#include "game/resources/entry_reader.h"

namespace game {

namespace reader = entry_reader;

namespace {

// Short hexadecimal forms ("f00", "f008") stand for doubled digits.
std::string expand_short_hex(const std::string& text) {
    std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() != 3 && digits.size() != 4) return digits;
    std::string out;
    for (char c : digits) out += std::string(2, c);
    return out;
}

}  // namespace

CommandResource& CommandResource::load_from_dict(const engine::Dictionary& data) {
    // Later defaults refer to earlier fields: the id first, the base action before the parent.
    id = reader::text(data, "id", "");
    display_name = reader::text(data, "name", id);
    phase = reader::text(data, "phase", "");
    base_action = reader::text(data, "base_action", "");
    power = reader::real(data, "power", 0.0);
    guts_cost = reader::real(data, "guts_cost", 0.0);
    target_rule = reader::text(data, "target_rule", "");
    beats = normalize_string_array(data.get("beats"));
    weak_to = normalize_string_array(data.get("weak_to"));
    icon_path = reader::text(data, "icon_path", "");
    fx_sheet_path = reader::text(data, "fx_sheet_path", "");
    description = reader::text(data, "description", "");
    foul_risk = reader::real(data, "foul_risk", 0.0);
    yellow_card_risk = reader::real(data, "yellow_card_risk", 0.0);
    red_card_risk = reader::real(data, "red_card_risk", 0.0);
    is_special = reader::flag(data, "is_special", false);
    owner_scope = reader::text(data, "owner_scope", "");
    parent_action = reader::text(data, "parent_action", base_action);
    cinematic_key = reader::text(data, "cinematic_key", id);
    cinematic_layout = reader::text(data, "cinematic_layout", "panel");
    cinematic_accent_color = parse_color(data.get("cinematic_accent_color"), DEFAULT_ACCENT_COLOR);
    cinematic_duration_ms =
        std::max(MIN_CINEMATIC_DURATION_MS,
                 reader::integer(data, "cinematic_duration_ms", DEFAULT_CINEMATIC_DURATION_MS));
    cinematic_pause_ms = std::max<int64_t>(0, reader::integer(data, "cinematic_pause_ms", 0));
    cinematic_beats = normalize_string_array(data.get("cinematic_beats"));
    min_star_rating = static_cast<int>(
        std::clamp<int64_t>(reader::integer(data, "min_star_rating", 0), -1000000, 1000000));
    eligible_roles = normalize_role_id_array(data.get("eligible_roles"));
    set_piece_only = reader::flag(data, "set_piece_only", false);
    route_speed_multiplier = reader::real(data, "route_speed_multiplier", 1.0);
    route_lock_duration_ms = reader::integer(data, "route_lock_duration_ms", 0);
    route_height_velocity = reader::real(data, "route_height_velocity", -1.0);
    route_cut_difficulty = reader::real(data, "route_cut_difficulty", 0.0);
    shot_speed_multiplier = reader::real(data, "shot_speed_multiplier", 1.0);
    shot_height = reader::real(data, "shot_height", -1.0);
    shot_keeper_pressure_bonus = reader::real(data, "shot_keeper_pressure_bonus", 0.0);
    shot_keeper_position_error_bonus = reader::real(data, "shot_keeper_position_error_bonus", 0.0);
    shot_disguise_bonus = reader::real(data, "shot_disguise_bonus", 0.0);
    keeper_read_bonus = reader::real(data, "keeper_read_bonus", 0.0);
    dribble_speed_multiplier = reader::real(data, "dribble_speed_multiplier", 0.0);
    dribble_immunity_ms = reader::integer(data, "dribble_immunity_ms", 0);
    defense_lunge_speed_multiplier = reader::real(data, "defense_lunge_speed_multiplier", 0.0);
    defense_recovery_ms = reader::integer(data, "defense_recovery_ms", 0);
    one_two_run_speed_multiplier = reader::real(data, "one_two_run_speed_multiplier", 0.0);
    one_two_run_duration_ms = reader::integer(data, "one_two_run_duration_ms", 0);
    one_two_immunity_ms = reader::integer(data, "one_two_immunity_ms", 0);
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
