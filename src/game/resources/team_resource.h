#pragma once
// TeamResource: the profile of one country's side from the teams file: display names in both
// languages, a tactic label, three biases and the CPU's command-choice profile with its bias
// tables. Shared and never changed after loading.

#include <map>
#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/resource.h"
#include "engine/core/variant.h"

namespace game {

class RangeReport;

class TeamResource : public engine::Resource {
  public:
    std::string country;
    std::string display_name;
    std::string display_name_en;
    std::string tactic = "balanced";
    double attack_bias = 1.0;
    double defense_bias = 1.0;
    double spirit_bias = 1.0;
    std::string command_ai_profile = "balanced";
    // Added to the CPU's score of a command, looked up by command id and by base action.
    std::map<std::string, double> attack_command_bias;
    std::map<std::string, double> defense_command_bias;
    std::map<std::string, double> keeper_command_bias;
    std::vector<std::string> generated_asset_jobs;

    // Fills every field from one team entry; every key is optional. Numbers are held to sane
    // limits; those that had to be are noted in `report`.
    TeamResource& load_from_dict(const engine::Dictionary& data, RangeReport* report = nullptr);

    // `display_name_en` for "en" when it is not blank, else `display_name` when not blank, else
    // the country id. An empty code means the current settings language.
    std::string get_display_name(const std::string& language_code = "") const;

    static std::vector<std::string> normalize_string_array(const engine::Variant& values);
    static std::map<std::string, double> normalize_float_dictionary(const engine::Variant& values);
    // "SOUTH_KOREA" -> "South Korea": words at underscores, each with a capital first letter.
    static std::string capitalize_id(const std::string& id);
};

}  // namespace game
