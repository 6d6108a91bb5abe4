/*
 * Builds a player record from plain values, settling the derived stats once at construction, and
 * picks which of the two stored names to show for a language.
 */
#include "game/resources/player_resource.h"

#include <algorithm>
#include <utility>

#include "game/resources/entry_reader.h"
#include "game/utils/game_settings.h"

namespace game {

// Zero is a real shot or head value; only a negative one means "not given". With power 150, a shot
// of -1 becomes 150 while a shot of 0 stays 0. A scale of 1.3 is stored as 1.12. The fallbacks
// read the parameters, not the members, so they do not depend on the order in which members are
// initialised.
PlayerResource::PlayerResource(std::string name, std::string alias, PlayerSkinColor skin,
                               PlayerRole player_role, double speed_value, double power_value,
                               double technique_value, double defense_value, double spirit,
                               double guts_regen, std::string portrait, int stars,
                               std::vector<std::string> commands,
                               std::vector<std::string> special_moves, std::string note,
                               double scale, std::string hair, std::string hair_tint,
                               double shot_value, double head_value)
    : full_name(std::move(name)),
      alias_en(std::move(alias)),
      skin_color(skin),
      role(player_role),
      speed(speed_value),
      power(power_value),
      shot(shot_value >= 0.0 ? shot_value : power_value),
      head(head_value >= 0.0 ? head_value : power_value),
      technique(technique_value),
      defense(defense_value),
      max_spirit(spirit),
      max_guts(spirit),
      guts_regen_per_sec(guts_regen),
      portrait_path(std::move(portrait)),
      role_note(std::move(note)),
      star_rating(stars),
      body_scale(std::clamp(scale, MIN_BODY_SCALE, MAX_BODY_SCALE)),
      hair_style(std::move(hair)),
      hair_color(std::move(hair_tint)),
      command_ids(std::move(commands)),
      special_move_ids(std::move(special_moves)) {}

std::string PlayerResource::get_display_name(const std::string& language_code) const {
    std::string language = language_code;
    // Without a settings instance the code stays empty and the full name is returned.
    if (language.empty() && GameSettings::instance() != nullptr) {
        language = GameSettings::instance()->get_language_code();
    }
    // Trimming serves only the blank test; the alias itself is returned with its outer blanks.
    if (language == GameSettings::LANGUAGE_EN && !entry_reader::trim(alias_en).empty()) {
        return alias_en;
    }
    return full_name;
}

}  // namespace game
