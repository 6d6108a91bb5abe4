/*
 * Pins down how CommandResolver scores an attack command against a list of defender choices,
 * including rounding and the number of random draws. Small builders make the stat dictionaries,
 * commands and choices, and the fixture scripts the random values so that expected scores can be
 * worked out by hand. The early tests take the parts alone (one score, stat lookup, matchup bonus,
 * adding up defenders), the later ones run whole duels through resolve_single and then look at
 * fouls. Scripted values go out in the order of the draws, attacker before defenders, so an added
 * or moved draw in the resolver shifts the expected numbers.
 */
#include "game/systems/command/command_resolver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/resources/command_resource.h"
#include "game/scenes/characters/actor_data_keys.h"

namespace game {
namespace {

using R = CommandResolver;
using CommandPtr = std::shared_ptr<CommandResource>;

// Guts 5 of 7 give a guts modifier of exactly 1, so scores read as stat + power + roll.
engine::Dictionary actor(const std::string& name,
                         std::initializer_list<engine::Dictionary::InitEntry> stats,
                         double guts = 5.0, double max_guts = 7.0) {
    // The stats go in first, so the name and guts set below win over equal keys among them. A test
    // changes guts through the parameters, not through the stats.
    engine::Dictionary data(stats);
    data.set(actor_data::NAME, name);
    data.set(actor_data::GUTS, guts);
    data.set(actor_data::MAX_GUTS, max_guts);
    return data;
}

// The defaults give a free attack command without matchups, so a test spells out just what it is
// about. The phase set here belongs to the command; the phase that stat lookup, matchups and fouls
// react to comes from the context, see phase() below.
CommandPtr command(const std::string& id, const std::string& base_action, double power,
                   const std::string& phase = CommandResource::PHASE_ATTACK,
                   std::vector<std::string> beats = {}, std::vector<std::string> weak_to = {},
                   double guts_cost = 0.0) {
    auto c = std::make_shared<CommandResource>();
    c->id = id;
    c->base_action = base_action;
    c->power = power;
    c->phase = phase;
    c->beats = std::move(beats);
    c->weak_to = std::move(weak_to);
    c->guts_cost = guts_cost;
    return c;
}

engine::Dictionary choice(const engine::Dictionary& player, const CommandPtr& cmd) {
    engine::Dictionary data;
    data.set(R::CHOICE_PLAYER, player);
    // A null command goes in as an empty Variant, not as a Variant that holds a null pointer.
    data.set(R::CHOICE_COMMAND, cmd ? engine::Variant(cmd) : engine::Variant());
    return data;
}

engine::Dictionary phase(const std::string& name) {
    return engine::Dictionary{{"phase", name}};
}

// The fallback is a number that no test expects, so a missing entry cannot pass for a score of 0.
int64_t int_at(const engine::Dictionary& d, const std::string& key) {
    return d.get(key).as_int(-999);
}

class CommandResolverTest : public testing::Test {
protected:
    // Score rolls and foul rolls come off this one script. What rolls_left() still counts
    // afterwards was never drawn, which is how the tests show that a step made no roll. A draw
    // without a script comes from the random generator.
    void rolls(const std::vector<double>& values) { resolver.get_random().script(values); }
    size_t rolls_left() { return resolver.get_random().scripted_left(); }

    CommandResolver resolver;
};

TEST_F(CommandResolverTest, GutsScaleTheScore) {
    struct Case {
        const char* label;
        double guts, max_guts, cost, roll;
        int score;
        bool rolled;
    };
    // The score is (80 + 10 + roll) times a modifier that climbs evenly from 0.75 with empty guts
    // to 1.1 with full guts: 0.75 + 0.35 x guts / maximum, the ratio capped at 1. Half guts give
    // 90 x 0.925 = 83.25. A maximum below 1 counts as 1, so 0.5 guts of 0 are half full too.
    const std::vector<Case> cases = {
        {"full guts", 100, 100, 0, 0, 99, true},
        {"empty guts", 0, 100, 0, 0, 68, true},  // 67.5 goes up
        {"guts above the maximum", 150, 100, 0, 0, 99, true},
        {"half guts", 50, 100, 0, 0, 83, true},  // 83.25
        {"maximum below 1", 0.5, 0, 0, 0, 83, true},
        {"lowest roll", 100, 100, 0, -12, 86, true},     // 85.8
        {"exactly the cost", 10, 100, 10, 0, 71, true},  // 70.65
        {"below the cost", 9.5, 100, 10, 0, 0, false},
    };
    auto shoot = command("shoot", "shoot", 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The unpaid row leaves its roll in the script, so every row starts from an empty one.
        resolver.get_random().clear_script();
        rolls({c.roll});
        // The rows share one command object, so its cost is overwritten each time. Guts equal to
        // the cost still pay for it (10 for 10); 9.5 for 10 do not, and the score is 0 without a
        // draw.
        shoot->guts_cost = c.cost;
        auto shooter = actor("A", {{"shot", 80.0}}, c.guts, c.max_guts);
        EXPECT_EQ(resolver.score_command(shooter, shoot.get()), c.score);
        EXPECT_EQ(rolls_left(), c.rolled ? 0u : 1u);
    }

    // Halves go away from zero below zero as well: -10 x 0.75 = -7.5.
    resolver.get_random().clear_script();
    rolls({-10});
    // The temporary command lives until the end of this full expression, long enough for the call.
    // Keeping the raw pointer in a variable of its own would leave it dangling.
    EXPECT_EQ(resolver.score_command(actor("A", {}, 0, 100), command("weak", "shoot", 0).get()),
              -8);
    // Without a command there is nothing to roll for.
    EXPECT_EQ(resolver.score_command(actor("A", {{"shot", 80.0}}), nullptr), 0);
    EXPECT_EQ(rolls_left(), 0u);

    // Missing guts read as empty; a missing maximum as 100.
    engine::Dictionary bare{{"name", "B"}};
    EXPECT_DOUBLE_EQ(resolver.get_guts_modifier(bare), 0.75);
    // With the maximum read as 100, guts of 100 are full and give the top modifier.
    EXPECT_DOUBLE_EQ(resolver.get_guts_modifier(engine::Dictionary{{"guts", 100.0}}), 1.1);
}

TEST_F(CommandResolverTest, EachActionReadsItsOwnStat) {
    struct Case {
        const char* action;
        engine::Dictionary stats;
        const char* phase;
        double stat;
    };
    // Rows with several ratings show which one is read first: shot goes before power, tackle
    // before defense. Keeper actions add a fixed amount even to a missing rating: 6 for a catch
    // (40 gives 46, nothing gives 6) and 3 for a punch (80 gives 83). A volley with both shot and
    // technique mixes them, 0.65 x 80 + 0.35 x 60 = 73, and leaves aerial_shot unread. The rabona
    // reads technique even beside a higher shot.
    const std::vector<Case> cases = {
        {"shoot", {{"shot", 70.0}, {"power", 90.0}}, "", 70},
        {"shoot", {{"power", 90.0}}, "", 90},
        {"one_two", {{"technique", 60.0}}, "", 60},
        {"charge", {{"tackle", 55.0}, {"defense", 40.0}}, "", 55},
        {"charge", {{"defense", 40.0}}, "", 40},
        {"catch", {{"defense", 40.0}}, "", 46},
        {"punch", {{"keeper", 80.0}, {"defense", 40.0}}, "", 83},
        {"dive", {}, "", 0},
        {"catch", {}, "", 6},
        {"header", {{"shot", 70.0}, {"power", 90.0}}, "", 70},
        {"volley", {{"shot", 80.0}, {"technique", 60.0}, {"aerial_shot", 99.0}}, "", 73},
        {"volley", {{"aerial_shot", 99.0}, {"technique", 60.0}}, "", 99},
        // Both ratings: 0.7 + 0.35 of them. Missing shot: the aerial rating plus a touch of
        // technique.
        {"overhead_kick", {{"shot", 80.0}, {"technique", 60.0}}, "", 77},
        {"overhead_kick", {{"power", 50.0}, {"technique", 60.0}}, "", 54.8},
        {"overhead_kick", {{"shot", 80.0}}, "", 80},
        {"chest_control", {{"pass", 30.0}}, "", 30},
        {"air_intercept", {{"intercept", 45.0}, {"defense", 40.0}}, "", 45},
        {"jump_block", {{"shot_block", 66.0}, {"aerial_defense", 50.0}}, "shot_block", 66},
        {"jump_block", {{"shot_block", 66.0}, {"aerial_defense", 50.0}}, "aerial", 50},
        {"jump_block", {{"shot_block", 66.0}, {"defense", 40.0}}, "free_kick_wall", 40},
        {"rabona", {{"technique", 61.0}, {"shot", 90.0}}, "", 61},
        // Text where a number belongs is no rating.
        {"tackle", {{"tackle", "strong"}, {"defense", 40.0}}, "", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " in phase '" << c.phase << "'");
        // The phase matters for jump_block: in "shot_block" it reads the shot_block rating, in the
        // other two phases listed it reads aerial_defense or, without that, defense. The tolerance
        // is there because weighted ratings such as 50 + 0.08 x 60 = 54.8 have no exact binary
        // value.
        EXPECT_NEAR(resolver.get_action_stat(c.stats, c.action, phase(c.phase)), c.stat, 1e-9);
    }
}

TEST_F(CommandResolverTest, MatchupsGoByBaseAction) {
    auto shoot = command("shoot", "shoot", 0);
    // Id and base action differ on purpose. The tackle lists "shoot" and still beats this command,
    // which would fail if matchups compared ids.
    auto tiger = command("special_tiger", "shoot", 0, "attack", {}, {"charge"});
    auto tackle = command("tackle", "tackle", 0, "defense", {"shoot"});
    auto header = command("header", "header", 0, "aerial_attack");
    auto catcher = command("keeper_catch", "catch", 0, "keeper", {"shoot", "header"});
    auto charge = command("charge", "charge", 0, "defense");
    auto dribble = command("dribble", "dribble", 0, "attack", {"charge"});

    EXPECT_EQ(resolver.get_matchup_bonus(tackle.get(), tiger.get()), 10);  // beats by action
    EXPECT_EQ(resolver.get_matchup_bonus(charge.get(), tiger.get()), 10);  // the shot is weak to it
    // The bonus has a direction: swapping the two commands asks whether the shot beats the tackle,
    // and neither list says so.
    EXPECT_EQ(resolver.get_matchup_bonus(tiger.get(), tackle.get()), 0);
    EXPECT_EQ(resolver.get_matchup_bonus(tackle.get(), nullptr), 0);
    EXPECT_EQ(resolver.get_matchup_bonus(nullptr, tackle.get()), 0);

    // A keeper never profits from reading a plain shot in a save, but does against a header,
    // and outside the keeper phase as usual.
    EXPECT_EQ(resolver.get_matchup_bonus(catcher.get(), shoot.get(), phase("keeper")), 0);
    EXPECT_EQ(resolver.get_matchup_bonus(catcher.get(), header.get(), phase("keeper")), 10);
    EXPECT_EQ(resolver.get_matchup_bonus(catcher.get(), shoot.get(), phase("aerial")), 10);
    // The exception for saves covers the keeper's command against a plain shot. An attacker whose
    // command beats the catch keeps his 10 even in the keeper phase.
    auto reading_dribble = command("dribble_read", "dribble", 0, "attack", {"catch"});
    EXPECT_EQ(resolver.get_matchup_bonus(reading_dribble.get(), catcher.get(), phase("keeper")),
              10);

    // Three defenders who all lose the matchup: the attack earns 10 for each.
    rolls({0, 0, 0, 0});
    // The dribble beats "charge", and the bonus is counted per defender, not once per duel. All
    // four commands are free, so all four players roll: one scripted 0 for each.
    engine::Array defenders{choice(actor("D1", {}), charge), choice(actor("D2", {}), charge),
                            choice(actor("D3", {}), charge)};
    auto result = resolver.resolve_single(actor("A", {}), dribble, {}, defenders);
    EXPECT_EQ(int_at(result, R::KEY_ATTACK_MATCHUP_BONUS), 30);
}

TEST_F(CommandResolverTest, DefendersAddUpWithDiminishingSupport) {
    struct Entry {
        int score;
        const char* action;
        bool advantage;
    };
    struct Case {
        const char* label;
        std::vector<Entry> entries;
        int total;
    };
    // The best score counts in full and the next one adds 0.45 of itself: the equal pair gives 50
    // + 22.5 = 72.5, rounded to 73. An action that differs from the best one's adds 6, and a
    // matchup advantage adds something too. With positive support the result is then held between
    // best + 1 and the raw total - 1, as in "never the whole", where 20 + 2 = 22 allows 21. The
    // floor and ceiling rows differ only in the advantage flag: 10.45 is lifted to 11, while the
    // flagged row ends at 10.
    const std::vector<Case> cases = {
        {"none", {}, 0},
        {"one", {{42, "tackle", false}}, 42},
        {"one below zero", {{-7, "tackle", false}}, -7},
        {"three", {{60, "tackle", false}, {80, "tackle", false}, {70, "intercept", true}}, 139},
        {"equal pair", {{50, "tackle", false}, {50, "tackle", false}}, 73},
        // The others add up to nothing: no window, the sum stands below the best.
        {"negative support", {{60, "tackle", false}, {-5, "tackle", false}}, 58},
        // Support that rounds to nothing still adds a point.
        {"window floor", {{10, "tackle", false}, {1, "tackle", false}}, 11},
        // With the raw total at best + 1 the ceiling is the best itself.
        {"window ceiling", {{10, "tackle", false}, {1, "tackle", true}}, 10},
        {"never the whole", {{20, "tackle", false}, {2, "intercept", true}}, 21},
        {"missing action", {{20, "", false}, {20, "", false}}, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Array entries;
        for (const auto& e : c.entries) {
            // These are the keys that resolve_single writes into its own defender entries, so the
            // function can be fed by hand here without running a duel.
            entries.push_back(engine::Dictionary{{R::ENTRY_SCORE, e.score},
                                                 {R::ENTRY_BASE_ACTION, e.action},
                                                 {R::ENTRY_MATCHUP_ADVANTAGE, e.advantage}});
        }
        EXPECT_EQ(resolver.aggregate_defense_score(entries), c.total);
    }
}

TEST_F(CommandResolverTest, EqualScoresGoToTheAttack) {
    // With a guts modifier of 1 both sides come to 80 + 10 + 0. Neither command names a matchup,
    // so no bonus disturbs the tie.
    rolls({0, 0});
    auto result = resolver.resolve_single(
        actor("A", {{"shot", 80.0}}), command("shoot", "shoot", 10), {},
        {choice(actor("D", {{"tackle", 80.0}}), command("tackle", "tackle", 10, "defense"))});
    EXPECT_EQ(int_at(result, R::KEY_ATTACK_SCORE), 90);
    EXPECT_EQ(int_at(result, R::KEY_DEFENSE_SCORE), 90);
    EXPECT_EQ(result.get(R::KEY_WINNER_SIDE).as_string(), "attack");
    EXPECT_EQ(result.get(R::KEY_TEXT).as_string(), "Attack wins");
}

TEST_F(CommandResolverTest, DuelResultNamesScoresAndTheStrongestDefender) {
    // The costs are chosen for the guts below: Ace has 14 for 12.7, and Ito has exactly the 5 his
    // tackle needs, so both commands are paid for and rolled.
    auto shoot = command("shoot", "shoot", 10, "attack", {}, {}, 12.7);
    auto tackle = command("tackle", "tackle", 10, "defense", {"shoot"}, {}, 5.0);
    auto intercept = command("intercept", "intercept", 20, "defense");
    // Rolls: attacker, first defender, second defender.
    rolls({2, -3, 0});
    // Ito has no tackle rating, so his defense of 50 is read instead. Kara's 47 is picked so that
    // both defenders end on 64.
    engine::Array defenders{choice(actor("Ito", {{"defense", 50.0}}, 5, 7), tackle),
                            choice(actor("Kara", {{"intercept", 47.0}}, 5, 7), intercept)};
    // Bonuses round with halves away from zero: 10.5 becomes 11 and -2.5 becomes -3. The defense
    // bonus goes to each defender separately, not once to the side.
    engine::Dictionary context{
        {"phase", "shot_block"}, {"attack_context_bonus", 10.5}, {"defense_context_bonus", -2.5}};
    auto result =
        resolver.resolve_single(actor("Ace", {{"shot", 60.0}}, 14, 14), shoot, context, defenders);

    // Attack: (60 + 10 + 2) x 1.1 = 79.2 -> 79, plus 11 from the context.
    // Ito: 57 - 3 + 10 = 64; Kara: 67 - 3 = 64, a tie, so Ito stays the strongest.
    EXPECT_EQ(int_at(result, R::KEY_ATTACK_SCORE), 90);
    EXPECT_EQ(int_at(result, R::KEY_ATTACK_MATCHUP_BONUS), 0);
    // Kara supports with 0.45 x 64 = 28.8, and her intercept differs from Ito's tackle. 64 + 34.8
    // = 98.8 rounds to 99.
    EXPECT_EQ(int_at(result, R::KEY_DEFENSE_SCORE), 64 + 35);  // 28.8 + 6 for a new action
    EXPECT_EQ(result.get(R::KEY_WINNER_SIDE).as_string(), "defense");
    EXPECT_EQ(result.get(R::KEY_TEXT).as_string(), "Defense wins");
    EXPECT_EQ(result.get(R::KEY_DEFENSE_WINNER_NAME).as_string(), "Ito");
    EXPECT_EQ(result.get(R::KEY_DEFENSE_WINNER_COMMAND_ID).as_string(), "tackle");
    // The index is the position in the defender array passed in, so a caller can find the choice
    // again.
    EXPECT_EQ(int_at(result, R::KEY_DEFENSE_WINNER_INDEX), 0);
    EXPECT_EQ(result.get(R::KEY_ATTACK_COMMAND_ID).as_string(), "shoot");
    EXPECT_TRUE(result.get(R::KEY_FOULS).as_array().empty());

    engine::Dictionary guts = result.get(R::KEY_GUTS_SPENT).as_dictionary();
    // Guts spent are keyed by player name and lose their fraction: 12.7 becomes 12, where a
    // rounded score would become 13.
    EXPECT_EQ(int_at(guts, "Ace"), 12);
    EXPECT_EQ(int_at(guts, "Ito"), 5);
    EXPECT_EQ(int_at(guts, "Kara"), 0);

    engine::Array entries = result.get(R::KEY_DEFENSE_CHOICE_SCORES).as_array();
    ASSERT_EQ(entries.size(), 2u);
    engine::Dictionary ito = entries[0].as_dictionary();
    EXPECT_EQ(ito.get(R::ENTRY_PLAYER_NAME).as_string(), "Ito");
    EXPECT_EQ(ito.get(R::ENTRY_BASE_ACTION).as_string(), "tackle");
    EXPECT_TRUE(ito.get(R::ENTRY_MATCHUP_ADVANTAGE).as_bool());
    // Entry scores already hold context and matchup: 57 - 3 + 10. The adding up of defenders
    // starts from these.
    EXPECT_EQ(int_at(ito, R::ENTRY_SCORE), 64);
    engine::Dictionary kara = entries[1].as_dictionary();
    EXPECT_FALSE(kara.get(R::ENTRY_MATCHUP_ADVANTAGE).as_bool());
    EXPECT_EQ(int_at(kara, R::ENTRY_INDEX), 1);

    engine::Dictionary breakdown = result.get(R::KEY_SCORE_BREAKDOWN).as_dictionary();
    engine::Dictionary attack = breakdown.get(R::BREAKDOWN_ATTACK).as_dictionary();
    EXPECT_EQ(int_at(attack, R::BREAKDOWN_BASE_SCORE), 79);
    EXPECT_EQ(int_at(attack, R::BREAKDOWN_CONTEXT_BONUS), 11);
    EXPECT_EQ(int_at(attack, R::BREAKDOWN_TOTAL), 90);
    engine::Dictionary defense = breakdown.get(R::BREAKDOWN_DEFENSE).as_dictionary();
    // The defense part sums its defenders column by column: 124 - 6 + 10 = 128 is the raw total.
    // It is not the defense score, which is the best entry plus support, 64 + 35 = 99, so the
    // columns do not add up to the total of the side.
    EXPECT_EQ(int_at(defense, R::BREAKDOWN_BASE_SCORE), 57 + 67);
    EXPECT_EQ(int_at(defense, R::BREAKDOWN_CONTEXT_BONUS), -6);
    EXPECT_EQ(int_at(defense, R::BREAKDOWN_MATCHUP_BONUS), 10);
    EXPECT_EQ(int_at(defense, R::BREAKDOWN_RAW_TOTAL), 128);
    EXPECT_EQ(int_at(defense, R::BREAKDOWN_SUPPORT_PRESSURE), 35);
    EXPECT_EQ(int_at(defense, R::BREAKDOWN_TOTAL), 99);
    engine::Array rows = defense.get(R::BREAKDOWN_CHOICES).as_array();
    ASSERT_EQ(rows.size(), 2u);
    engine::Dictionary ito_row = rows[0].as_dictionary();
    // The base score includes the roll and the guts modifier: (50 + 10 - 3) x 1.
    EXPECT_EQ(int_at(ito_row, R::BREAKDOWN_BASE_SCORE), 57);
    EXPECT_EQ(int_at(ito_row, R::BREAKDOWN_CONTEXT_BONUS), -3);
    EXPECT_EQ(int_at(ito_row, R::BREAKDOWN_MATCHUP_BONUS), 10);
    EXPECT_EQ(int_at(ito_row, R::ENTRY_SCORE), 64);
}

TEST_F(CommandResolverTest, UnpaidCommandKeepsItsMatchup) {
    // Each command beats the other and costs 30, while both players have 5 guts. Stat and power
    // are lost with the unpaid command, which leaves 0 + 10 on either side, and the tie goes to
    // the attack.
    auto dribble = command("dribble", "dribble", 10, "attack", {"tackle"}, {}, 30);
    auto tackle = command("tackle", "tackle", 10, "defense", {"dribble"}, {}, 30);
    // Neither side can pay: no roll at all, each side is left with its matchup bonus.
    auto result = resolver.resolve_single(actor("A", {{"dribble", 90.0}}, 5), dribble, {},
                                          {choice(actor("D", {{"tackle", 90.0}}, 5), tackle)});
    EXPECT_EQ(int_at(result, R::KEY_ATTACK_SCORE), 10);
    EXPECT_EQ(int_at(result, R::KEY_DEFENSE_SCORE), 10);
    EXPECT_EQ(result.get(R::KEY_WINNER_SIDE).as_string(), "attack");
    // The price is stated even though it was not paid.
    EXPECT_EQ(int_at(result.get(R::KEY_GUTS_SPENT).as_dictionary(), "D"), 30);
}

TEST_F(CommandResolverTest, DuelWithoutDefenders) {
    rolls({-12});
    // An empty guts bar does not stop a free command: the pass is rolled, just at the lowest
    // modifier.
    auto result = resolver.resolve_single(actor("A", {}, 0, 100), command("pass", "pass", 0));
    // (0 + 0 - 12) x 0.75 = -9: even the attack can lose to nobody.
    EXPECT_EQ(int_at(result, R::KEY_ATTACK_SCORE), -9);
    EXPECT_EQ(int_at(result, R::KEY_DEFENSE_SCORE), 0);
    EXPECT_EQ(result.get(R::KEY_WINNER_SIDE).as_string(), "defense");
    EXPECT_EQ(result.get(R::KEY_DEFENSE_WINNER_NAME).as_string(), "");
    EXPECT_EQ(result.get(R::KEY_DEFENSE_WINNER_COMMAND_ID).as_string(), "");
    // No defender stands at -1, so test the index before using it on the defender array.
    EXPECT_EQ(int_at(result, R::KEY_DEFENSE_WINNER_INDEX), -1);
    engine::Dictionary defense = result.get(R::KEY_SCORE_BREAKDOWN)
                                     .as_dictionary()
                                     .get(R::BREAKDOWN_DEFENSE)
                                     .as_dictionary();
    EXPECT_EQ(int_at(defense, R::BREAKDOWN_SUPPORT_PRESSURE), 0);
    EXPECT_EQ(int_at(defense, R::BREAKDOWN_CONTEXT_BONUS), 0);

    // No attack command at all: empty id, a score of 0 that still wins against nobody.
    auto empty = resolver.resolve_single(engine::Dictionary{}, nullptr);
    EXPECT_EQ(empty.get(R::KEY_ATTACK_COMMAND_ID).as_string(), "");
    // A player without a name is listed as "attacker". Reading 0 and not the -999 of int_at shows
    // that the entry exists.
    EXPECT_EQ(int_at(empty.get(R::KEY_GUTS_SPENT).as_dictionary(), "attacker"), 0);
    EXPECT_EQ(empty.get(R::KEY_WINNER_SIDE).as_string(), "attack");
}

TEST_F(CommandResolverTest, MalformedDefenderChoicesReadAsEmptyDefenders) {
    auto tackle = command("tackle", "tackle", 10, "defense", {}, {}, 1);
    // One choice has a command but no player, the other is no dictionary at all. Both keep their
    // place in the entries, so indexes still match the array passed in.
    engine::Dictionary no_player{{R::CHOICE_COMMAND, engine::Variant(tackle)}};
    engine::Array defenders{no_player, engine::Variant("not a choice")};
    // The one scripted roll is for the attacker. He has no dribble rating, so his technique of 20
    // is read and makes the whole score.
    rolls({0});
    auto result = resolver.resolve_single(actor("A", {{"technique", 20.0}}),
                                          command("dribble", "dribble", 0), {}, defenders);
    engine::Array entries = result.get(R::KEY_DEFENSE_CHOICE_SCORES).as_array();
    ASSERT_EQ(entries.size(), 2u);
    // Without guts the tackle is unpaid: 0 points, no roll drawn.
    EXPECT_EQ(entries[0].as_dictionary().get(R::ENTRY_PLAYER_NAME).as_string(), "defender");
    EXPECT_EQ(int_at(entries[0].as_dictionary(), R::ENTRY_SCORE), 0);
    EXPECT_EQ(entries[1].as_dictionary().get(R::ENTRY_COMMAND_ID).as_string(), "");
    EXPECT_EQ(int_at(result, R::KEY_ATTACK_SCORE), 20);
    EXPECT_EQ(rolls_left(), 0u);
}

TEST_F(CommandResolverTest, FoulsAndCardsOnlyInContact) {
    auto reckless = command("special_scissor", "tackle", 10, "defense");
    // Risks of 100 make the outcome certain: foul and card rolls end at 99, and a roll below the
    // risk counts. The foul and the red card therefore need no scripted values.
    reckless->foul_risk = 100;
    reckless->red_card_risk = 100;

    // One roll for each of the two scores; both commands are free, so both are drawn.
    rolls({0, 0});
    auto contact = resolver.resolve_single(actor("A", {}), command("dribble", "dribble", 0),
                                           phase("contact"), {choice(actor("D", {}), reckless)});
    engine::Array fouls = contact.get(R::KEY_FOULS).as_array();
    ASSERT_EQ(fouls.size(), 1u);
    engine::Dictionary foul = fouls[0].as_dictionary();
    EXPECT_EQ(foul.get(R::ENTRY_PLAYER_NAME).as_string(), "D");
    EXPECT_EQ(foul.get(R::ENTRY_COMMAND_ID).as_string(), "special_scissor");
    EXPECT_EQ(foul.get(R::FOUL_CARD).as_string(), "red");

    // The same choices in the air: no foul and no foul roll (the scripted 0s are the scores').
    rolls({0, 0, 77});
    auto aerial = resolver.resolve_single(actor("A", {}), command("header", "header", 0),
                                          phase("aerial"), {choice(actor("D", {}), reckless)});
    EXPECT_TRUE(aerial.get(R::KEY_FOULS).as_array().empty());
    EXPECT_EQ(rolls_left(), 1u);
}

TEST_F(CommandResolverTest, FoulRollsAgainstRoundedRisks) {
    struct Case {
        const char* label;
        double foul, yellow, red;
        std::vector<double> foul_rolls;
        bool fouled;
        const char* card;
    };
    // The rolls come in the order foul, red, yellow, and each hits when it is below its rounded
    // risk. In "red missed, yellow" 0 is below 40, 30 is not below 30, and 49 is below 50. A hit
    // on red ends the draws, so the first row has no third value. A foul without a card carries an
    // empty card text.
    const std::vector<Case> cases = {
        {"red just under", 40, 50, 30, {39, 29}, true, "red"},
        {"red missed, yellow", 40, 50, 30, {0, 30, 49}, true, "yellow"},
        {"both missed", 40, 50, 30, {0, 30, 50}, true, ""},
        {"no card risks, no card rolls", 40, 0, 0, {0}, true, ""},
        {"foul roll at the risk", 40, 50, 30, {40}, false, ""},
        {"risk rounds up", 39.5, 0, 0, {39}, true, ""},
        // A risk that rounds to 0 still draws its roll and never fouls.
        {"risk rounds to nothing", 0.4, 100, 100, {0}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        resolver.get_random().clear_script();
        auto tackle = command("tackle", "tackle", 0, "defense");
        tackle->foul_risk = c.foul;
        tackle->yellow_card_risk = c.yellow;
        tackle->red_card_risk = c.red;
        rolls(c.foul_rolls);
        // Called directly, so the script holds foul and card rolls only. Through resolve_single
        // the score rolls would draw from it as well.
        engine::Array fouls =
            resolver.evaluate_fouls(phase("contact"), {choice(actor("D", {}), tackle)});
        // Zero left over proves that no listed roll was skipped, for example that the yellow roll
        // follows a missed red.
        EXPECT_EQ(rolls_left(), 0u);
        ASSERT_EQ(fouls.size(), c.fouled ? 1u : 0u);
        if (c.fouled) {
            EXPECT_EQ(fouls[0].as_dictionary().get(R::FOUL_CARD).as_string(), c.card);
        }
    }

    // Every defender can foul, each with his own rolls; one without risk draws none.
    resolver.get_random().clear_script();
    auto risky = command("charge", "charge", 0, "defense");
    risky->foul_risk = 50;
    auto clean = command("intercept", "intercept", 0, "defense");
    // Two values for three defenders: D2 has no foul risk and takes none, so the 20 goes to D3,
    // where it is below 50. Without card risks a foul draws nothing further.
    rolls({10, 20});
    engine::Array fouls = resolver.evaluate_fouls(
        phase("contact"), {choice(actor("D1", {}), risky), choice(actor("D2", {}), clean),
                           choice(actor("D3", {}), risky)});
    ASSERT_EQ(fouls.size(), 2u);
    // Fouls are listed without gaps, so the second entry belongs to the third defender. Match
    // fouls to players by name, not by position.
    EXPECT_EQ(fouls[1].as_dictionary().get(R::ENTRY_PLAYER_NAME).as_string(), "D3");
}

TEST(CommandResolverRolls, StayWithinTheirRanges) {
    CommandResolver resolver;
    // No script is set here, so the values come from the generator itself. The fixed seed makes
    // each run draw the same sequence, so the check for both ends cannot fail by chance now and
    // then.
    resolver.get_random().set_seed(7);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        int roll = resolver.get_roll();
        ASSERT_GE(roll, -12);
        ASSERT_LE(roll, 12);
        // Both ends are part of the range, so each of them has to turn up at least once; the
        // bounds above alone would also accept a narrower range.
        low |= roll == -12;
        high |= roll == 12;
        int foul_roll = resolver.get_foul_roll();
        ASSERT_GE(foul_roll, 0);
        ASSERT_LE(foul_roll, 99);
    }
    EXPECT_TRUE(low && high);
}

}  // namespace
}  // namespace game
