/*
 * Turns one dictionary entry of team data into a filled profile and picks the name to show for it.
 * The country is read first, because the report subject and both fallback names are built from it.
 * Reading, cleaning and limiting of values is left to the entry_reader helpers, so this code
 * mainly decides keys, defaults and limits. The settings singleton is consulted only when the
 * caller names no language.
 */
#include "game/resources/team_resource.h"

#include "engine/core/utf8.h"
#include "game/resources/entry_reader.h"
#include "game/utils/game_settings.h"

namespace game {

namespace reader = entry_reader;

namespace {
// Sane limits of a team entry's numbers; a value outside them is held to the nearer limit and
// reported. The biases are factors on the CPU's command scores and the cup's strengths (the
// shipped ones lie near 1); the bias tables add points to a command score of some tens.
constexpr reader::Limits BIAS_LIMITS{0, 5};
constexpr reader::Limits COMMAND_BIAS_LIMITS{-100, 100};
}  // namespace

TeamResource& TeamResource::load_from_dict(const engine::Dictionary& data, RangeReport* report) {
    country = reader::text(data, "country", "");
    // Prefix for each reported number: country BRAZIL and key attack_bias give: team "BRAZIL"
    // attack_bias.
    const std::string subject = "team \"" + country + "\" ";
    auto bias = [&](const char* key) {
        return reader::real_within(data, key, 1.0, BIAS_LIMITS, report, subject + key);
    };
    auto command_bias = [&](const char* key) {
        // The table is a separate map, so holding its values leaves `data` as it was. The command
        // id is added to the subject, so a report names the exact entry.
        std::map<std::string, double> table = normalize_float_dictionary(data.get(key));
        for (auto& [id, value] : table) {
            value = reader::hold(value, COMMAND_BIAS_LIMITS, report, subject + key + " " + id);
        }
        return table;
    };
    // The fallbacks differ: without names, SOUTH_KOREA shows as SOUTH_KOREA here but as South
    // Korea in English.
    display_name = reader::text(data, "display_name", country);
    display_name_en = reader::text(data, "display_name_en", capitalize_id(country));
    tactic = reader::text(data, "tactic", "balanced");
    attack_bias = bias("attack_bias");
    defense_bias = bias("defense_bias");
    spirit_bias = bias("spirit_bias");
    command_ai_profile = reader::text(data, "command_ai_profile", "balanced");
    attack_command_bias = command_bias("attack_command_bias");
    defense_command_bias = command_bias("defense_command_bias");
    keeper_command_bias = command_bias("keeper_command_bias");
    generated_asset_jobs = normalize_string_array(data.get("generated_asset_jobs"));
    return *this;
}

std::string TeamResource::get_display_name(const std::string& language_code) const {
    std::string language = language_code;
    // With no settings instance the code stays empty and the choice falls through to
    // `display_name`.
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
    // For SOUTH_KOREA, `end` is 5, then 11, and `start` becomes 12, which ends the loop. Doubled,
    // leading or trailing underscores give empty words, which are skipped, so no extra spaces
    // appear; an empty id gives an empty string.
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
