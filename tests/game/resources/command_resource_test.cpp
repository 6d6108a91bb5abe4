// A command entry becomes a record with the documented defaults and clamps; the colour rule and
// the two matchup tests.
#include "game/resources/command_resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/json_variant.h"
#include "game/resources/range_report.h"

namespace {

using game::CommandResource;

// Feeds small JSON texts to the command record and compares the fields that come out. A text is
// parsed and turned into the engine's Variant, then read by load_from_dict, while the role, colour
// and matchup rules are called directly. The tests move from an empty entry through wrong types
// and wild numbers to those rules. Defaults and limits stand here as plain numbers, so changing
// one in the record means changing it here too.
engine::Variant json(const std::string& text) {
    return engine::variant_from_json(nlohmann::ordered_json::parse(text));
}

// Loads without a range report. The entry has to be a JSON object, since it is read as a
// dictionary.
CommandResource load(const std::string& entry) {
    CommandResource command;
    command.load_from_dict(json(entry).as_dictionary());
    return command;
}

// Channels are compared with a float's rounding tolerance, because values such as 128 / 255 are
// results of a division.
void expect_color(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST(CommandResourceTest, EmptyEntryTakesEveryDefault) {
    const CommandResource c = load("{}");
    EXPECT_EQ(c.id, "");
    EXPECT_EQ(c.display_name, "");
    EXPECT_EQ(c.parent_action, "");
    EXPECT_EQ(c.cinematic_key, "");
    EXPECT_EQ(c.cinematic_layout, "panel");
    expect_color(c.cinematic_accent_color, {0.02f, 0.025f, 0.045f, 0.96f});
    EXPECT_EQ(c.cinematic_duration_ms, 1800);
    EXPECT_EQ(c.cinematic_pause_ms, 0);
    // Route and shot speed default to 1.0, while the dribble, lunge and one-two run multipliers
    // below default to 0. Changing the two groups together would break one of them.
    EXPECT_EQ(c.route_speed_multiplier, 1.0);
    EXPECT_EQ(c.shot_speed_multiplier, 1.0);
    // Here -1 means "not set", which keeps 0 free as a real value.
    EXPECT_EQ(c.route_height_velocity, -1.0);
    EXPECT_EQ(c.shot_height, -1.0);
    for (double zero :
         {c.power, c.guts_cost, c.foul_risk, c.yellow_card_risk, c.red_card_risk,
          c.route_cut_difficulty, c.shot_keeper_pressure_bonus, c.shot_keeper_position_error_bonus,
          c.shot_disguise_bonus, c.keeper_read_bonus, c.dribble_speed_multiplier,
          c.defense_lunge_speed_multiplier, c.one_two_run_speed_multiplier}) {
        EXPECT_EQ(zero, 0.0);
    }
    // The cast gives the list a single element type, which the loop needs because the star rating
    // is not declared as int64_t.
    for (int64_t zero : {c.route_lock_duration_ms, c.dribble_immunity_ms, c.defense_recovery_ms,
                         c.one_two_run_duration_ms, c.one_two_immunity_ms,
                         static_cast<int64_t>(c.min_star_rating)}) {
        EXPECT_EQ(zero, 0);
    }
    EXPECT_FALSE(c.is_special);
    EXPECT_FALSE(c.set_piece_only);
    EXPECT_TRUE(c.beats.empty() && c.weak_to.empty() && c.cinematic_beats.empty() &&
                c.eligible_roles.empty());
}

TEST(CommandResourceTest, DefaultsFollowEarlierFieldsAndDurationsAreClamped) {
    const CommandResource x = load(R"({"id": "x", "base_action": "tackle"})");
    // Display name and cinematic key fall back to the id, and the parent action to the base
    // action, so id and base action must be read before the fields that borrow from them.
    EXPECT_EQ(x.display_name, "x");
    EXPECT_EQ(x.cinematic_key, "x");
    EXPECT_EQ(x.parent_action, "tackle");

    EXPECT_EQ(load(R"({"cinematic_duration_ms": 100})").cinematic_duration_ms, 250);
    // The fraction is cut off, not rounded: 2400.9 gives 2400, not 2401. The line above shows the
    // lower limit, which raises 100 to 250.
    EXPECT_EQ(load(R"({"cinematic_duration_ms": 2400.9})").cinematic_duration_ms, 2400);
    EXPECT_EQ(load(R"({"cinematic_pause_ms": -40})").cinematic_pause_ms, 0);
}

TEST(CommandResourceTest, ValuesOfTheWrongTypeReadAsDefaults) {
    const CommandResource c = load(R"({"id": 7, "power": "high", "beats": "tackle",
        "is_special": 1, "cinematic_duration_ms": "long", "cinematic_layout": {"a": 1},
        "route_height_velocity": null})");
    EXPECT_EQ(c.id, "7");  // a number stands as its text
    EXPECT_EQ(c.power, 0.0);
    EXPECT_TRUE(c.beats.empty());
    // Only a JSON boolean sets the flag; the number 1 does not count as true.
    EXPECT_FALSE(c.is_special);
    // An unreadable duration takes the default of 1800, not the minimum of 250 that a zero would
    // be raised to.
    EXPECT_EQ(c.cinematic_duration_ms, 1800);
    EXPECT_EQ(c.cinematic_layout, "panel");
    EXPECT_EQ(c.route_height_velocity, -1.0);
}

// Wild numbers are held to the field's limits and noted once each; the markers for "not set"
// and the record's own raising of short cinematics pass without a note.
TEST(CommandResourceTest, NumbersOutOfRangeAreHeldToTheirLimits) {
    CommandResource c;
    game::RangeReport report;
    c.load_from_dict(json(R"({"id": "wild", "power": 1e308, "guts_cost": -3,
        "foul_risk": 250, "red_card_risk": -1, "cinematic_pause_ms": 1e300,
        "cinematic_duration_ms": 100, "min_star_rating": 9223372036854775807,
        "cinematic_accent_color": [2, 0.5, -1], "route_speed_multiplier": -1,
        "shot_height": -1, "dribble_immunity_ms": -50, "shot_speed_multiplier": 1e9})")
                         .as_dictionary(),
                     &report);
    EXPECT_EQ(c.power, 200.0);
    EXPECT_EQ(c.guts_cost, 0.0);
    EXPECT_EQ(c.foul_risk, 100.0);
    EXPECT_EQ(c.red_card_risk, 0.0);
    // 1e300 does not fit an int64_t, so the limit has to be applied before the conversion to an
    // integer.
    EXPECT_EQ(c.cinematic_pause_ms, 5000);
    EXPECT_EQ(c.cinematic_duration_ms, 250);
    EXPECT_EQ(c.min_star_rating, 10);
    // Each channel is held to 0..1 by itself: 2 becomes 1 and -1 becomes 0, while the alpha left
    // out is filled in as 0.96.
    expect_color(c.cinematic_accent_color, {1, 0.5f, 0, 0.96f});
    EXPECT_EQ(c.route_speed_multiplier, -1.0);
    EXPECT_EQ(c.shot_height, -1.0);
    EXPECT_EQ(c.dribble_immunity_ms, 0);
    EXPECT_EQ(c.shot_speed_multiplier, 5.0);
    // Power, guts cost, foul risk, red card risk, pause, star rating, immunity and shot speed make
    // eight notes, and the red and blue channels add one each. The raised duration and the two -1
    // markers add none.
    EXPECT_EQ(report.count(), 10u);
    // The line gives the total but spells out only the first value, with the id of its command, so
    // a file full of bad numbers still yields one message.
    EXPECT_EQ(report.line("commands.json"),
              "commands.json: 10 values out of range were held to their limits (first: command "
              "\"wild\" power 1e+308 held to 200)");

    // The shipped kind of entry notes nothing; without a report the limits still hold.
    game::RangeReport quiet;
    CommandResource plain;
    plain.load_from_dict(
        json(R"({"power": 40, "foul_risk": 20, "cinematic_pause_ms": 700})").as_dictionary(),
        &quiet);
    EXPECT_EQ(quiet.count(), 0u);
    EXPECT_EQ(quiet.line("commands.json"), "");
    EXPECT_EQ(load(R"({"power": 1e308})").power, 200.0);
}

TEST(CommandResourceTest, RolesWrittenAsNumbersOrTextsMeanTheSame) {
    const auto roles =
        CommandResource::normalize_role_id_array(json(R"([1, 3.0, "2", "DEFENSE"])"));
    // Whole numbers lose their decimal part, so 3.0 becomes "3". Texts stay as written, and the
    // order is kept.
    EXPECT_EQ(roles, (std::vector<std::string>{"1", "3", "2", "DEFENSE"}));
}

TEST(CommandResourceTest, ColorRule) {
    const engine::Color fallback = CommandResource::DEFAULT_ACCENT_COLOR;
    const struct {
        const char* value;
        engine::Color expected;
    } cases[] = {
        {"[1, 0, 0]", {1, 0, 0, 0.96f}},
        {"[1, 0, 0, 0.5]", {1, 0, 0, 0.5f}},
        {"[1, 0]", fallback},
        {R"("#ff0000")", {1, 0, 0, 1}},
        {R"("00ff0080")", {0, 1, 0, 128 / 255.0f}},
        {R"("#f00")", {1, 0, 0, 1}},
        {R"("not a colour")", fallback},
        {R"("")", fallback},
        {"7", fallback},
    };
    // Arrays need at least three numbers, and a missing alpha becomes 0.96, whereas hex texts
    // without alpha are opaque. The # is optional, #f00 doubles its digits to ff0000, and 80 in
    // hex is 128, hence 128 / 255.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        expect_color(CommandResource::parse_color(json(c.value), fallback), c.expected);
    }
}

TEST(CommandResourceTest, AdvantageComesFromBeatsOrTheOpponentsWeakness) {
    const CommandResource tackle = load(R"({"base_action": "tackle", "beats": ["dribble"]})");
    const CommandResource dribble = load(R"({"base_action": "dribble", "beats": ["tackle"]})");
    const CommandResource pass = load(R"({"base_action": "pass", "weak_to": ["intercept"]})");
    const CommandResource intercept = load(R"({"base_action": "intercept"})");

    EXPECT_TRUE(tackle.counters("dribble"));
    EXPECT_FALSE(tackle.counters("pass"));
    EXPECT_TRUE(tackle.has_advantage_over(&dribble));
    EXPECT_TRUE(dribble.has_advantage_over(&tackle));  // both ways at once
    // The intercept lists nothing in beats. The advantage comes from the pass naming it in
    // weak_to, and it does not work in reverse, as the next check shows.
    EXPECT_TRUE(intercept.has_advantage_over(&pass));  // from the pass's weakness alone
    EXPECT_FALSE(pass.has_advantage_over(&intercept));
    EXPECT_FALSE(tackle.has_advantage_over(&pass));
    // Having no opponent command is allowed and gives no advantage.
    EXPECT_FALSE(tackle.has_advantage_over(nullptr));
}

}  // namespace
