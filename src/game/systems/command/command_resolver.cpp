/*
 * Turns both sides' actor figures, their commands and a duel context into a result dictionary with
 * the winner, the scores and how they came about. resolve_single drives the work: it scores the
 * attacker, then each defender in list order, has aggregate_defense_score fold the defender
 * entries into one number, and then lets evaluate_fouls roll. The helpers at the top read loosely
 * typed data and supply defaults, so a missing or non-finite figure does not stop a duel. The
 * generator is the state the calls share: under a fixed seed, adding, dropping or reordering a
 * draw changes the rolls after it.
 */
#include "game/systems/command/command_resolver.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <iostream>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/math_util.h"
#include "engine/core/text_format.h"
#include "game/scenes/characters/actor_data_keys.h"
#include "game/systems/command/command_context_keys.h"

namespace game {

namespace {

// Scores are whole points, halves away from zero. A value that is not a finite number (bad
// figures upstream) counts as 0 so that it can never decide a duel by overflow.
int to_points(double value) {
    if (!std::isfinite(value)) return 0;
    // Clamped before the cast, because converting a double outside the int range is undefined
    // behaviour. 78.5 gives 79 and -2.5 gives -3.
    return static_cast<int>(engine::clampd(engine::round_half_away(value),
                                           static_cast<double>(INT_MIN),
                                           static_cast<double>(INT_MAX)));
}

// What a command costs, its fraction cut off; 0 without a command.
int64_t guts_cost_points(const CommandResource* command) {
    if (!command || !std::isfinite(command->guts_cost)) return 0;
    return static_cast<int64_t>(engine::clampd(std::trunc(command->guts_cost), INT_MIN, INT_MAX));
}

// A figure counts as given only when it holds a finite number.
std::optional<double> read_number(const engine::Dictionary& data, const char* key) {
    // A figure of the wrong type or a NaN reads as absent, which lets read_first go on to its next
    // key instead of settling on a bad value.
    engine::Variant value = data.get(key);
    if (!value.is_number() || !std::isfinite(value.as_real())) return std::nullopt;
    return value.as_real();
}

// The order of the keys is the order of preference. The first finite number wins even when it is
// 0, so a shot of 0 beside a power of 80 gives 0; only when no key holds one is the default used.
double read_first(const engine::Dictionary& data, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (auto value = read_number(data, key)) return *value;
    }
    return 0.0;
}

// Only a name that is not a string falls back; an empty string is kept as it is.
std::string read_name(const engine::Dictionary& actor, const char* fallback) {
    engine::Variant name = actor.get(actor_data::NAME);
    return name.is_string() ? name.as_string() : std::string(fallback);
}

std::string phase_of(const engine::Dictionary& context) {
    return context.get(command_context::PHASE).as_string();
}

// Shares ownership of the command, so the raw pointer resolve_single takes from it stays valid for
// as long as the choice lives.
struct DefenderChoice {
    engine::Dictionary actor;
    std::shared_ptr<CommandResource> command;
};

// The resolver form of a defender choice; anything unreadable becomes an empty actor without
// a command, and the duel goes on.
DefenderChoice read_choice(const engine::Variant& entry, size_t index) {
    DefenderChoice choice;
    if (!entry.is_dictionary()) {
        std::cerr << "command resolver: defender choice " << index
                  << " is not a dictionary; read as a defender without a command\n";
        return choice;
    }
    engine::Dictionary data = entry.as_dictionary();
    engine::Variant player = data.get(CommandResolver::CHOICE_PLAYER);
    if (player.is_dictionary()) choice.actor = player.as_dictionary();
    choice.command = data.get(CommandResolver::CHOICE_COMMAND).as_resource<CommandResource>();
    return choice;
}

// The cast to unsigned char matters: std::toupper is undefined for negative values other than EOF,
// which a plain char can hold.
std::string capitalized(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

CommandResolver::CommandResolver() {
    random_.randomize();
}

double CommandResolver::get_guts(const CommandActorData& actor) const {
    return read_number(actor, actor_data::GUTS).value_or(0.0);
}

// The floor of 1 keeps the division in get_guts_modifier away from zero and from negative maxima.
double CommandResolver::get_max_guts(const CommandActorData& actor) const {
    return std::max(1.0, read_number(actor, actor_data::MAX_GUTS).value_or(DEFAULT_MAX_GUTS));
}

// The ratio is clamped, so guts above the maximum earn nothing extra and negative guts count as
// empty. 50 guts of 100 give 0.75 + 0.35 * 0.5 = 0.925.
double CommandResolver::get_guts_modifier(const CommandActorData& actor) const {
    double ratio = engine::clampd(get_guts(actor) / get_max_guts(actor), 0.0, 1.0);
    return MIN_GUTS_MODIFIER + GUTS_MODIFIER_SPAN * ratio;
}

// Holding exactly the cost is enough. A NaN cost compares false and makes the command unusable.
bool CommandResolver::can_use_command(const CommandActorData& actor,
                                      const CommandResource* command) const {
    return command != nullptr && get_guts(actor) >= command->guts_cost;
}

// Each action reads its own stat first and then more general ones, so an actor with few figures
// can still be scored. An action with no branch here is judged on technique alone.
double CommandResolver::get_action_stat(const CommandActorData& actor,
                                        const std::string& base_action,
                                        const engine::Dictionary& context) const {
    if (base_action == ACTION_SHOOT)
        return read_first(actor, {actor_data::SHOT, actor_data::POWER});
    if (base_action == ACTION_PASS || base_action == ACTION_ONE_TWO) {
        return read_first(actor, {actor_data::PASS, actor_data::TECHNIQUE});
    }
    if (base_action == ACTION_DRIBBLE)
        return read_first(actor, {actor_data::DRIBBLE, actor_data::TECHNIQUE});
    if (base_action == ACTION_TACKLE)
        return read_first(actor, {actor_data::TACKLE, actor_data::DEFENSE});
    if (base_action == ACTION_INTERCEPT)
        return read_first(actor, {actor_data::INTERCEPT, actor_data::DEFENSE});
    if (base_action == ACTION_CHARGE) {
        return read_first(actor, {actor_data::CHARGE, actor_data::TACKLE, actor_data::DEFENSE});
    }
    if (base_action == ACTION_CATCH) {
        // The bonus is added after the lookup, so it also applies when neither stat is given. A
        // keeper figure of 70 counts as 76 for a catch, 73 for a punch and 70 for a dive.
        return read_first(actor, {actor_data::KEEPER, actor_data::DEFENSE}) + CATCH_STAT_BONUS;
    }
    if (base_action == ACTION_PUNCH) {
        return read_first(actor, {actor_data::KEEPER, actor_data::DEFENSE}) + PUNCH_STAT_BONUS;
    }
    if (base_action == ACTION_DIVE)
        return read_first(actor, {actor_data::KEEPER, actor_data::DEFENSE});
    if (base_action == ACTION_HEADER) {
        return read_first(actor, {actor_data::AERIAL_SHOT, actor_data::SHOT, actor_data::POWER});
    }
    if (base_action == ACTION_VOLLEY || base_action == ACTION_OVERHEAD_KICK) {
        auto shot = read_number(actor, actor_data::SHOT);
        auto technique = read_number(actor, actor_data::TECHNIQUE);
        bool volley = base_action == ACTION_VOLLEY;
        // The blend needs both figures. Shot 80 and technique 60 give a volley 52 + 21 = 73 and an
        // overhead kick 56 + 21 = 77.
        if (shot && technique) {
            return volley ? *shot * VOLLEY_SHOT_WEIGHT + *technique * VOLLEY_TECHNIQUE_WEIGHT
                          : *shot * OVERHEAD_SHOT_WEIGHT + *technique * OVERHEAD_TECHNIQUE_WEIGHT;
        }
        // Reached when shot or technique is missing. Shot is still in the list, because technique
        // may be the one that is absent.
        double aerial =
            read_first(actor, {actor_data::AERIAL_SHOT, actor_data::SHOT, actor_data::POWER});
        if (volley) return aerial;
        // With an aerial shot of 70, a technique of 50 and no shot figure, this gives 70 + 4 = 74.
        return aerial + technique.value_or(0.0) * OVERHEAD_FALLBACK_TECHNIQUE_WEIGHT;
    }
    if (base_action == ACTION_CHEST_CONTROL) {
        return read_first(actor,
                          {actor_data::AERIAL_CONTROL, actor_data::TECHNIQUE, actor_data::PASS});
    }
    if (base_action == ACTION_AIR_INTERCEPT) {
        return read_first(actor,
                          {actor_data::AERIAL_DEFENSE, actor_data::INTERCEPT, actor_data::DEFENSE});
    }
    if (base_action == ACTION_JUMP_BLOCK) {
        // The same jump serves two duels: against a shot the dedicated blocking stat comes first,
        // while elsewhere it is not consulted at all.
        if (phase_of(context) == command_context::PHASE_SHOT_BLOCK) {
            return read_first(
                actor, {actor_data::SHOT_BLOCK, actor_data::AERIAL_DEFENSE, actor_data::DEFENSE});
        }
        return read_first(actor, {actor_data::AERIAL_DEFENSE, actor_data::DEFENSE});
    }
    return read_first(actor, {actor_data::TECHNIQUE});
}

int CommandResolver::score_command(const CommandActorData& actor, const CommandResource* command,
                                   const engine::Dictionary& context) {
    // Returns before the roll, so a missing or unaffordable command takes nothing from the random
    // sequence. This 0 is not the lowest score: a payable command with a weak stat and a bad roll
    // can fall below it.
    if (!can_use_command(actor, command)) return 0;
    int roll = get_roll();
    double stat = get_action_stat(actor, command->base_action, context);
    // The modifier scales the roll together with stat and power, so low guts also narrow the swing
    // of luck. Stat 70, power 20, roll -5 and half guts give 85 * 0.925 = 78.625, scored as 79.
    return to_points((stat + command->power + roll) * get_guts_modifier(actor));
}

// Looks in one direction only: what `command` earns against `opposing_command`. resolve_single
// calls it twice per defender with the arguments swapped to get both sides' bonuses.
int CommandResolver::get_matchup_bonus(const CommandResource* command,
                                       const CommandResource* opposing_command,
                                       const engine::Dictionary& context) const {
    if (!command || !opposing_command) return 0;
    if (!command->has_advantage_over(opposing_command)) return 0;
    // A keeper earns nothing for reading a plain shot; the shot's own edge over him still counts.
    if (phase_of(context) == command_context::PHASE_KEEPER &&
        command->phase == CommandResource::PHASE_KEEPER &&
        opposing_command->base_action == ACTION_SHOOT) {
        return 0;
    }
    return MATCHUP_BONUS;
}

int CommandResolver::aggregate_defense_score(const engine::Array& choice_entries) const {
    // Without defenders the defence stands at 0, so an attack score of 0 or more wins unopposed.
    if (choice_entries.empty()) return 0;

    // The entries are copied out before sorting, which leaves the caller's array in its own order;
    // resolve_single puts that same array into the result.
    struct Entry {
        int score;
        std::string base_action;
        bool matchup_advantage;
    };
    std::vector<Entry> entries;
    entries.reserve(choice_entries.size());
    for (const engine::Variant& item : choice_entries) {
        engine::Dictionary data = item.as_dictionary();
        entries.push_back({static_cast<int>(data.get(ENTRY_SCORE).as_int()),
                           data.get(ENTRY_BASE_ACTION).as_string(),
                           data.get(ENTRY_MATCHUP_ADVANTAGE).as_bool()});
    }
    // Position decides the support ratio and who counts as strongest, so equal scores must keep
    // the order they came in. That also matches resolve_single, where the first of equal defenders
    // is named the best.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });

    // The sums run in long long, since several int scores together can exceed the int range.
    const long long strongest = entries.front().score;
    if (entries.size() == 1) return static_cast<int>(strongest);

    long long raw_total = 0;
    for (const Entry& entry : entries) raw_total += entry.score;

    long long total = strongest;
    // Starts with the strongest defender's action, so a supporter who repeats it earns no bonus
    // for variety.
    std::set<std::string> used_actions{entries.front().base_action};
    for (size_t i = 1; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        double ratio = i == 1 ? SECOND_DEFENDER_SUPPORT_RATIO : LATER_DEFENDER_SUPPORT_RATIO;
        double support = entry.score * ratio;
        // insert reports true only for an action not seen before, so each distinct action pays
        // once. The empty action of a defender without a command is ruled out first.
        if (!entry.base_action.empty() && used_actions.insert(entry.base_action).second) {
            support += NEW_ACTION_SUPPORT_BONUS;
        }
        if (entry.matchup_advantage) support += MATCHUP_SUPPORT_BONUS;
        // Each share is rounded on its own before it is added. Scores of 80 tackle, 60 intercept
        // and 40 tackle without matchups give 80 + 33 + 10 = 123: 60 * 0.45 + 6 for the new
        // action, then 40 * 0.25 for the repeated one.
        total += to_points(support);
    }

    // Support always adds something but never the whole of the other scores. When those add up
    // to nothing or less there is no window and the sum stands.
    if (raw_total > strongest) {
        if (total < strongest + 1) {
            // Scores of 40, 1 and 1 with one shared action need this: both shares round to 0, and
            // the total rises from 40 to 41.
            total = strongest + 1;
        } else if (total > raw_total - 1) {
            // The flat bonuses can outgrow a small score. 50 and 4 with different actions give 50
            // + 8 = 58, which is cut to 53, one below the raw total of 54.
            total = raw_total - 1;
        }
    }
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

std::string CommandResolver::determine_card(const CommandResource* command) {
    if (!command) return "";
    // Red is tried first and yellow gets a fresh roll only if red missed, so one foul can draw
    // twice. Rolls start at 0 and the comparison is strict: a risk of 5 is met by 0 to 4. A risk
    // of 0 draws nothing.
    if (command->red_card_risk > 0.0 && get_foul_roll() < to_points(command->red_card_risk)) {
        return CARD_RED;
    }
    if (command->yellow_card_risk > 0.0 && get_foul_roll() < to_points(command->yellow_card_risk)) {
        return CARD_YELLOW;
    }
    return "";
}

engine::Array CommandResolver::evaluate_fouls(const engine::Dictionary& context,
                                              const engine::Array& defender_choices) {
    engine::Array fouls;
    if (phase_of(context) != command_context::PHASE_CONTACT) return fouls;
    for (size_t i = 0; i < defender_choices.size(); ++i) {
        DefenderChoice choice = read_choice(defender_choices[i], i);
        // Written as a negated comparison so that a NaN risk is skipped along with zero and
        // negative ones.
        if (!choice.command || !(choice.command->foul_risk > 0.0)) continue;
        if (get_foul_roll() >= to_points(choice.command->foul_risk)) continue;
        engine::Dictionary foul;
        foul.set(ENTRY_PLAYER_NAME, read_name(choice.actor, DEFAULT_DEFENDER_NAME));
        foul.set(ENTRY_COMMAND_ID, choice.command->id);
        // An empty card string marks a foul that brought no card. The card rolls come straight
        // after this defender's foul roll and before the next defender's.
        foul.set(FOUL_CARD, determine_card(choice.command.get()));
        fouls.push_back(foul);
    }
    return fouls;
}

engine::Dictionary CommandResolver::resolve_single(const CommandActorData& attacker,
                                                   const CommandResource* attack_command,
                                                   const engine::Dictionary& context,
                                                   const engine::Array& defender_choices) {
    // The attacker rolls first; the defenders' rolls follow in list order.
    const int attack_base_score = score_command(attacker, attack_command, context);
    // The context bonuses are rounded once here. The attacker's is added a single time, the
    // defence's to every defender, even one whose base score is 0.
    const int attack_context_bonus =
        to_points(context.get(command_context::ATTACK_CONTEXT_BONUS).as_real(0.0));
    const int defense_context_bonus =
        to_points(context.get(command_context::DEFENSE_CONTEXT_BONUS).as_real(0.0));

    engine::Dictionary guts_spent;
    guts_spent.set(read_name(attacker, DEFAULT_ATTACKER_NAME), guts_cost_points(attack_command));

    int attack_matchup_bonus = 0;
    int defense_base_sum = 0;
    int defense_matchup_sum = 0;
    int defense_raw_total = 0;
    engine::Array choice_scores;
    engine::Array breakdown_choices;
    // Optional rather than 0, because defender scores can be negative and a start at 0 would then
    // leave the duel without a best defender.
    std::optional<int> best_score;
    std::string winner_name;
    std::string winner_command_id;
    int winner_index = -1;

    for (size_t i = 0; i < defender_choices.size(); ++i) {
        DefenderChoice choice = read_choice(defender_choices[i], i);
        const CommandResource* command = choice.command.get();
        const std::string name = read_name(choice.actor, DEFAULT_DEFENDER_NAME);
        const std::string command_id = command ? command->id : "";
        const std::string base_action = command ? command->base_action : "";

        int base_score = score_command(choice.actor, command, context);
        int matchup = get_matchup_bonus(command, attack_command, context);
        int single = base_score + defense_context_bonus + matchup;
        // Adds up over the defenders: an attack command with the edge over two of them gains 20.
        attack_matchup_bonus += get_matchup_bonus(attack_command, command, context);

        defense_base_sum += base_score;
        defense_matchup_sum += matchup;
        defense_raw_total += single;
        guts_spent.set(name, guts_cost_points(command));

        const auto index = static_cast<int64_t>(i);
        engine::Dictionary entry;
        entry.set(ENTRY_PLAYER_NAME, name);
        entry.set(ENTRY_COMMAND_ID, command_id);
        entry.set(ENTRY_BASE_ACTION, base_action);
        // aggregate_defense_score reads this flag back. A favourable matchup thus already sits in
        // the score as 10 points and, for a defender in support, brings the flat support bonus as
        // well.
        entry.set(ENTRY_MATCHUP_ADVANTAGE, matchup > 0);
        entry.set(ENTRY_SCORE, single);
        entry.set(ENTRY_INDEX, index);
        choice_scores.push_back(entry);

        // Shows the same score split into its three parts, which add up to the total stored with
        // them.
        engine::Dictionary breakdown_entry;
        breakdown_entry.set(ENTRY_PLAYER_NAME, name);
        breakdown_entry.set(ENTRY_COMMAND_ID, command_id);
        breakdown_entry.set(ENTRY_BASE_ACTION, base_action);
        breakdown_entry.set(BREAKDOWN_BASE_SCORE, base_score);
        breakdown_entry.set(BREAKDOWN_CONTEXT_BONUS, defense_context_bonus);
        breakdown_entry.set(BREAKDOWN_MATCHUP_BONUS, matchup);
        breakdown_entry.set(ENTRY_SCORE, single);
        breakdown_entry.set(ENTRY_INDEX, index);
        breakdown_choices.push_back(breakdown_entry);

        // Strictly greater, so the earlier of two equal defenders stays the best. The index refers
        // to `defender_choices`; with no defenders it remains -1 and the names stay empty.
        if (!best_score || single > *best_score) {
            best_score = single;
            winner_name = name;
            winner_command_id = command_id;
            winner_index = static_cast<int>(i);
        }
    }

    const int defense_score = aggregate_defense_score(choice_scores);
    // Rolled after every score roll, whatever the scores say.
    engine::Array fouls = evaluate_fouls(context, defender_choices);
    const int attack_score = attack_base_score + attack_context_bonus + attack_matchup_bonus;
    // A draw goes to the attack.
    const bool attack_wins = attack_score >= defense_score;
    // What the other defenders add on top of the best one: a best of 80 in a defence of 123 gives
    // 43. A negative best counts as 0, and the pressure itself never drops below 0.
    const int support_pressure =
        best_score ? std::max(0, defense_score - std::max(0, *best_score)) : 0;

    engine::Dictionary attack_breakdown;
    attack_breakdown.set(BREAKDOWN_BASE_SCORE, attack_base_score);
    attack_breakdown.set(BREAKDOWN_CONTEXT_BONUS, attack_context_bonus);
    attack_breakdown.set(BREAKDOWN_MATCHUP_BONUS, attack_matchup_bonus);
    attack_breakdown.set(BREAKDOWN_TOTAL, attack_score);

    engine::Dictionary defense_breakdown;
    defense_breakdown.set(BREAKDOWN_BASE_SCORE, defense_base_sum);
    // The count is made signed first; multiplied by an unsigned size_t, a negative bonus would
    // wrap to a huge number.
    defense_breakdown.set(BREAKDOWN_CONTEXT_BONUS,
                          defense_context_bonus * static_cast<int64_t>(defender_choices.size()));
    defense_breakdown.set(BREAKDOWN_MATCHUP_BONUS, defense_matchup_sum);
    defense_breakdown.set(BREAKDOWN_RAW_TOTAL, defense_raw_total);
    defense_breakdown.set(BREAKDOWN_SUPPORT_PRESSURE, support_pressure);
    defense_breakdown.set(BREAKDOWN_TOTAL, defense_score);
    defense_breakdown.set(BREAKDOWN_CHOICES, breakdown_choices);

    engine::Dictionary breakdown;
    breakdown.set(BREAKDOWN_ATTACK, attack_breakdown);
    breakdown.set(BREAKDOWN_DEFENSE, defense_breakdown);

    // The result keeps the lower-case side for code to compare; only the display text is
    // capitalised, as in "Attack wins".
    const std::string winner_side = attack_wins ? SIDE_ATTACK : SIDE_DEFENSE;
    engine::Dictionary result;
    result.set(KEY_WINNER_SIDE, winner_side);
    result.set(KEY_ATTACK_SCORE, attack_score);
    result.set(KEY_ATTACK_MATCHUP_BONUS, attack_matchup_bonus);
    result.set(KEY_DEFENSE_SCORE, defense_score);
    result.set(KEY_DEFENSE_CHOICE_SCORES, choice_scores);
    // The best defender is reported whichever side wins, so these fields alone do not say that the
    // defence won.
    result.set(KEY_DEFENSE_WINNER_NAME, winner_name);
    result.set(KEY_DEFENSE_WINNER_COMMAND_ID, winner_command_id);
    result.set(KEY_DEFENSE_WINNER_INDEX, winner_index);
    result.set(KEY_GUTS_SPENT, guts_spent);
    result.set(KEY_SCORE_BREAKDOWN, breakdown);
    result.set(KEY_ATTACK_COMMAND_ID, attack_command ? attack_command->id : std::string());
    result.set(KEY_FOULS, fouls);
    result.set(KEY_TEXT, engine::format_text(WINNER_TEXT, {capitalized(winner_side)}));
    return result;
}

int CommandResolver::get_roll() {
    return static_cast<int>(random_.randi_range(ROLL_MIN, ROLL_MAX));
}

int CommandResolver::get_foul_roll() {
    return static_cast<int>(random_.randi_range(FOUL_ROLL_MIN, FOUL_ROLL_MAX));
}

}  // namespace game
