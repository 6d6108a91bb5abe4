#pragma once
// CommandResource: one command a player can choose in command mode, a base action or a special
// move, read from one entry of the commands file. Shared and never changed after loading; besides
// reading its entry it only answers the two matchup tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/color.h"
#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"

namespace game {

class RangeReport;

class CommandResource : public engine::Resource {
  public:
    static constexpr const char* PHASE_ATTACK = "attack";
    static constexpr const char* PHASE_DEFENSE = "defense";
    static constexpr const char* PHASE_KEEPER = "keeper";
    static constexpr const char* PHASE_AERIAL_ATTACK = "aerial_attack";
    static constexpr const char* PHASE_AERIAL_DEFENSE = "aerial_defense";

    // "dive" is a valid base action as well; players and the command rules name it themselves.
    static constexpr const char* ACTION_PASS = "pass";
    static constexpr const char* ACTION_SHOOT = "shoot";
    static constexpr const char* ACTION_ONE_TWO = "one_two";
    static constexpr const char* ACTION_DRIBBLE = "dribble";
    static constexpr const char* ACTION_TACKLE = "tackle";
    static constexpr const char* ACTION_INTERCEPT = "intercept";
    static constexpr const char* ACTION_CHARGE = "charge";
    static constexpr const char* ACTION_CATCH = "catch";
    static constexpr const char* ACTION_PUNCH = "punch";
    static constexpr const char* ACTION_HEADER = "header";
    static constexpr const char* ACTION_VOLLEY = "volley";
    static constexpr const char* ACTION_OVERHEAD_KICK = "overhead_kick";
    static constexpr const char* ACTION_CHEST_CONTROL = "chest_control";
    static constexpr const char* ACTION_AIR_INTERCEPT = "air_intercept";
    static constexpr const char* ACTION_JUMP_BLOCK = "jump_block";

    static constexpr engine::Color DEFAULT_ACCENT_COLOR{0.02f, 0.025f, 0.045f, 0.96f};
    static constexpr int64_t DEFAULT_CINEMATIC_DURATION_MS = 1800;
    static constexpr int64_t MIN_CINEMATIC_DURATION_MS = 250;

    std::string id;
    std::string display_name;
    std::string phase;
    std::string base_action;
    double power = 0.0;
    double guts_cost = 0.0;
    std::string target_rule;
    std::vector<std::string> beats;
    std::vector<std::string> weak_to;
    std::string icon_path;
    std::string fx_sheet_path;
    std::string description;
    double foul_risk = 0.0;
    double yellow_card_risk = 0.0;
    double red_card_risk = 0.0;
    bool is_special = false;
    std::string owner_scope;
    std::string parent_action;
    std::string cinematic_key;
    std::string cinematic_layout = "panel";
    engine::Color cinematic_accent_color = DEFAULT_ACCENT_COLOR;
    int64_t cinematic_duration_ms = DEFAULT_CINEMATIC_DURATION_MS;
    int64_t cinematic_pause_ms = 0;
    std::vector<std::string> cinematic_beats;
    int min_star_rating = 0;
    // Role texts "0".."3"; empty means every role.
    std::vector<std::string> eligible_roles;
    bool set_piece_only = false;
    double route_speed_multiplier = 1.0;
    int64_t route_lock_duration_ms = 0;
    // Below 0: not set (0 is a valid height).
    double route_height_velocity = -1.0;
    double route_cut_difficulty = 0.0;
    double shot_speed_multiplier = 1.0;
    double shot_height = -1.0;
    double shot_keeper_pressure_bonus = 0.0;
    double shot_keeper_position_error_bonus = 0.0;
    double shot_disguise_bonus = 0.0;
    double keeper_read_bonus = 0.0;
    // 0: the reader's own default applies.
    double dribble_speed_multiplier = 0.0;
    int64_t dribble_immunity_ms = 0;
    double defense_lunge_speed_multiplier = 0.0;
    int64_t defense_recovery_ms = 0;
    double one_two_run_speed_multiplier = 0.0;
    int64_t one_two_run_duration_ms = 0;
    int64_t one_two_immunity_ms = 0;

    // Fills every field from one command entry; every key is optional. Call once, on a fresh
    // record. Numbers are held to sane limits; those that had to be are noted in `report`.
    CommandResource& load_from_dict(const engine::Dictionary& data, RangeReport* report = nullptr);

    bool counters(const std::string& action) const;
    // Not symmetric: two commands can each have the advantage over the other.
    bool has_advantage_over(const CommandResource* opposing_command) const;
    bool has_advantage_over(const std::shared_ptr<CommandResource>& opposing_command) const {
        return has_advantage_over(opposing_command.get());
    }

    static std::vector<std::string> normalize_string_array(const engine::Variant& values);
    // Numbers become the text of their integer part (1 and 1.0 both give "1").
    static std::vector<std::string> normalize_role_id_array(const engine::Variant& values);
    // A list of three or four reals, or a hexadecimal colour text; else the fallback.
    static engine::Color parse_color(const engine::Variant& value, engine::Color fallback);
};

// Commands are shared and never changed after loading; variants and dictionaries hold them as
// plain resources. No command gives an empty variant.
inline engine::Variant command_variant(const std::shared_ptr<const CommandResource>& command) {
    if (!command) return engine::Variant();
    return engine::Variant(std::const_pointer_cast<CommandResource>(command));
}

// A command list as menu options, in its order; a missing command is no option.
inline engine::Array command_options(
    const std::vector<std::shared_ptr<CommandResource>>& commands) {
    engine::Array options;
    for (const auto& command : commands) {
        if (command) options.push_back(command);
    }
    return options;
}

}  // namespace game
