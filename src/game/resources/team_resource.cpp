#include "game/resources/team_resource.h"

#include "engine/core/utf8.h"
#include "game/resources/entry_reader.h"
#include "game/utils/game_settings.h"

namespace game {

namespace reader = entry_reader;

TeamResource& TeamResource::load_from_dict(const engine::Dictionary& data) {
    country = reader::text(data, "country", "");
    display_name = reader::text(data, "display_name", country);
    display_name_en = reader::text(data, "display_name_en", capitalize_id(country));
    tactic = reader::text(data, "tactic", "balanced");
    attack_bias = reader::real(data, "attack_bias", 1.0);
    defense_bias = reader::real(data, "defense_bias", 1.0);
    spirit_bias = reader::real(data, "spirit_bias", 1.0);
    command_ai_profile = reader::text(data, "command_ai_profile", "balanced");
    attack_command_bias = normalize_float_dictionary(data.get("attack_command_bias"));
    defense_command_bias = normalize_float_dictionary(data.get("defense_command_bias"));
    keeper_command_bias = normalize_float_dictionary(data.get("keeper_command_bias"));
    generated_asset_jobs = normalize_string_array(data.get("generated_asset_jobs"));
    return *this;
}

std::string TeamResource::get_display_name(const std::string& language_code) const {
    std::string language = language_code;
    if (language.empty() && GameSettings::instance() != nullptr) {
        language = GameSettings::instance()->get_language_code();
    }
    if (language == GameSettings::LANGUAGE_EN && !reader::trim(display_name_en).empty()) {
        return display_name_en;
    }
    if (!reader::trim(display_name).empty()) return display_name;
    return country;
}

std::vector<std::string> TeamResource::normalize_string_array(const engine::Variant& values) {
    return reader::text_list(values);
}

std::map<std::string, double> TeamResource::normalize_float_dictionary(
    const engine::Variant& values) {
    return reader::real_map(values);
}

std::string TeamResource::capitalize_id(const std::string& id) {
    std::string out;
    size_t start = 0;
    while (start <= id.size()) {
        size_t end = id.find('_', start);
        if (end == std::string::npos) end = id.size();
        const std::string word = id.substr(start, end - start);
        if (!word.empty()) {
            if (!out.empty()) out += ' ';
            out += engine::utf8::to_upper_ascii(word.substr(0, 1)) +
                   engine::utf8::to_lower_ascii(word.substr(1));
        }
        start = end + 1;
    }
    return out;
}

}  // namespace game
