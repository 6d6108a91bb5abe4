#pragma once
// PlayerResource: one squad player as the data store builds him from the squads file: names,
// looks, role, the stats every duel and movement rule reads, guts, star rating and the ids of his
// commands and special moves. Shared and never changed after loading.

#include <string>
#include <vector>

#include "engine/core/resource.h"
#include "game/resources/player_types.h"

namespace game {

class PlayerResource : public engine::Resource {
  public:
    static constexpr double MIN_BODY_SCALE = 0.9;
    static constexpr double MAX_BODY_SCALE = 1.12;

    // A shot or head below 0 is taken from power; guts equal spirit; body scale is clamped.
    explicit PlayerResource(std::string name = "", std::string alias = "",
                            PlayerSkinColor skin = PlayerSkinColor::MEDIUM,
                            PlayerRole player_role = PlayerRole::MIDFIELD,
                            double speed_value = 75.0, double power_value = 150.0,
                            double technique_value = 75.0, double defense_value = 75.0,
                            double spirit = 100.0, double guts_regen = 5.0,
                            std::string portrait = "", int stars = 1,
                            std::vector<std::string> commands = {},
                            std::vector<std::string> special_moves = {}, std::string note = "",
                            double scale = 1.0, std::string hair = "", std::string hair_tint = "",
                            double shot_value = -1.0, double head_value = -1.0);

    // The English alias for "en" when it is not blank, else the full name. An empty code means
    // the current settings language.
    std::string get_display_name(const std::string& language_code = "") const;

    std::string full_name;
    std::string alias_en;
    PlayerSkinColor skin_color = PlayerSkinColor::MEDIUM;
    PlayerRole role = PlayerRole::MIDFIELD;
    double speed = 75.0;
    double power = 150.0;
    double shot = 150.0;
    double head = 150.0;
    double technique = 75.0;
    double defense = 75.0;
    double max_spirit = 100.0;
    double max_guts = 100.0;
    double guts_regen_per_sec = 5.0;
    std::string portrait_path;
    // Searched for formation keywords when players are ordered into slots.
    std::string role_note;
    int star_rating = 1;
    double body_scale = 1.0;
    std::string hair_style;
    std::string hair_color;
    std::vector<std::string> command_ids;
    std::vector<std::string> special_move_ids;
};

}  // namespace game
