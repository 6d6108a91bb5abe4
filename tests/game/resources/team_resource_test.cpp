// A team entry becomes a profile with the documented defaults; display names by language.
#include "game/resources/team_resource.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/json_variant.h"
#include "game/resources/range_report.h"

namespace {

using game::TeamResource;

// Sends the JSON text through the engine's variant conversion, so a test sees the value types the
// game code would get from it. Malformed text throws in parse and fails the test.
TeamResource load(const std::string& entry) {
    TeamResource team;
    team.load_from_dict(
        engine::variant_from_json(nlohmann::ordered_json::parse(entry)).as_dictionary());
    return team;
}

TEST(TeamResourceTest, CountryOnlyEntryTakesDefaults) {
    const TeamResource team = load(R"({"country": "SPAIN"})");
    // The raw country code stands in for a missing display name, while the English name is made
    // from it: IVORY_COAST loses its underscore and becomes "Ivory Coast".
    EXPECT_EQ(team.display_name, "SPAIN");
    EXPECT_EQ(team.display_name_en, "Spain");
    EXPECT_EQ(team.tactic, "balanced");
    EXPECT_EQ(team.attack_bias, 1.0);
    EXPECT_EQ(team.defense_bias, 1.0);
    EXPECT_EQ(team.spirit_bias, 1.0);
    EXPECT_EQ(team.command_ai_profile, "balanced");
    EXPECT_TRUE(team.attack_command_bias.empty());
    EXPECT_EQ(load(R"({"country": "IVORY_COAST"})").display_name_en, "Ivory Coast");
}

TEST(TeamResourceTest, BiasTablesHoldReals) {
    // The integer 5 is stored as 5.0 and the text entry is dropped without losing its neighbours.
    // An array where a table belongs leaves that table empty.
    const TeamResource team = load(
        R"({"attack_command_bias": {"shoot": 5, "pass": 1.5, "bad": "x"}, "keeper_command_bias": [1]})");
    EXPECT_EQ(team.attack_command_bias,
              (std::map<std::string, double>{{"pass", 1.5}, {"shoot", 5.0}}));
    EXPECT_TRUE(team.keeper_command_bias.empty());
}

TEST(TeamResourceTest, DisplayNameByLanguage) {
    // A blank English name falls back to display_name, and an empty display_name falls back to the
    // country, which for "en" is turned from FRANCE into "France".
    const struct {
        const char* entry;
        const char* language;
        const char* expected;
    } cases[] = {
        {R"({"country": "FRANCE", "display_name": "法国", "display_name_en": "France"})", "en",
         "France"},
        {R"({"country": "FRANCE", "display_name": "法国", "display_name_en": "France"})", "zh_cn",
         "法国"},
        {R"({"country": "FRANCE", "display_name": "法国", "display_name_en": " "})", "en", "法国"},
        {R"({"country": "FRANCE", "display_name": ""})", "zh_cn", "FRANCE"},
        {R"({"country": "FRANCE", "display_name": ""})", "en", "France"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.language);
        EXPECT_EQ(load(c.entry).get_display_name(c.language), c.expected);
    }
}

TEST(TeamResourceTest, WildBiasesAreHeldToTheirLimits) {
    TeamResource team;
    game::RangeReport report;
    team.load_from_dict(engine::variant_from_json(nlohmann::ordered_json::parse(R"({
        "country": "X", "attack_bias": 1e308, "defense_bias": -2, "spirit_bias": 1.1,
        "defense_command_bias": {"tackle": 1e9, "charge": 8}})"))
                            .as_dictionary(),
                        &report);
    // 1e308 is cut to 5 and -2 raised to 0, while tackle's 1e9 is cut to the higher limit of 100
    // for command tables. Those three changes make up the report's count; 1.1 and 8 are in range
    // and add nothing.
    EXPECT_EQ(team.attack_bias, 5.0);
    EXPECT_EQ(team.defense_bias, 0.0);
    EXPECT_EQ(team.spirit_bias, 1.1);
    EXPECT_EQ(team.defense_command_bias,
              (std::map<std::string, double>{{"charge", 8.0}, {"tackle", 100.0}}));
    EXPECT_EQ(report.count(), 3u);
}

}  // namespace
