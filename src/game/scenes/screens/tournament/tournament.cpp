/*
 * Draws the countries into pairs, settles matches by weighted chance and carries the winners from
 * stage to stage until one is left. prepare_current_stage() drives this while the human is in the
 * cup and simulate_to_complete() finishes it without them; both rely on
 * advance_from_resolved_current_stage() to build the next bracket. A match counts as settled once
 * its winner is set, and the stage counter, the matches and the byes move on together.
 */
#include "game/scenes/screens/tournament/tournament.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {
// Draw sizes of a simulated result.
constexpr int64_t LOSER_GOALS_MAX = 2;
constexpr double MARGIN_THREE_ABOVE = 0.93;
constexpr double MARGIN_TWO_ABOVE = 0.72;
constexpr int64_t WINNER_GOALS_MIN = 1;
constexpr int64_t WINNER_GOALS_MAX = 5;
constexpr size_t CUP_SIZE = 8;

// A tied match has an empty winner, so it counts as open even if goals were scored, and so does a
// null pointer.
bool is_resolved(const std::shared_ptr<Match>& match) {
    return match && !match->winner.empty();
}
}  // namespace

const std::vector<std::string> Tournament::FIXED_COUNTRIES = {
    "FRANCE", "SPAIN", "ARGENTINA", "ENGLAND", "PORTUGAL", "GERMANY", "BRAZIL", "NORWAY"};

Tournament::Tournament(std::string context_player_country)
    : matches{{Stage::QUARTER_FINALS, {}}, {Stage::SEMI_FINALS, {}}, {Stage::FINAL, {}}},
      player_country(std::move(context_player_country)) {
    if (player_country.empty()) {
        if (GameManager* manager = GameManager::instance())
            player_country = manager->player_setup[0];
    }
    std::vector<std::string> countries = get_fixed_countries();
    // Fisher-Yates on the process-wide generator: every cup draws differently.
    engine::Random& random = engine::Random::global();
    // i runs from the list size down to 2 and j is drawn from 0 to i - 1, so an entry may stay
    // where it is. An empty list skips the loop.
    for (size_t i = countries.size(); i > 1; --i) {
        const auto j = static_cast<size_t>(random.randi_range(0, static_cast<int64_t>(i) - 1));
        std::swap(countries[i - 1], countries[j]);
    }
    // A human country outside the draw replaces the last entry, which keeps the list at its size.
    // As this follows the shuffle, that country lands in the last slot: with eight countries it is
    // the away side of the fourth quarter-final.
    if (!player_country.empty() &&
        std::find(countries.begin(), countries.end(), player_country) == countries.end()) {
        if (countries.empty()) {
            countries.push_back(player_country);
        } else {
            countries.back() = player_country;
        }
    }
    create_bracket(Stage::QUARTER_FINALS, countries);
}

std::vector<std::string> Tournament::get_fixed_countries() const {
    DataLoader* data = DataLoader::instance();
    if (data == nullptr) return {};
    std::vector<std::string> with_squad;
    for (const std::string& country : FIXED_COUNTRIES) {
        if (!data->get_squad(country).empty()) with_squad.push_back(country);
    }
    // The fixed list is used whole or not at all. If seven of its eight countries have a squad,
    // those seven are dropped and the loaded countries are taken in order instead, from index 1 up
    // to eight of them.
    if (with_squad.size() == FIXED_COUNTRIES.size()) return with_squad;
    const std::vector<std::string>& all = data->get_countries();
    std::vector<std::string> fallback;
    for (size_t i = 1; i < all.size() && fallback.size() < CUP_SIZE; ++i)
        fallback.push_back(all[i]);
    return fallback;
}

void Tournament::create_bracket(Stage stage, const std::vector<std::string>& countries) {
    std::vector<std::shared_ptr<Match>>& stage_matches = matches[stage];
    stage_matches.clear();
    // Neighbours in the list meet, so its order is the bracket: the winners of matches 0 and 1
    // stand side by side in the next list and play each other there. The bound i + 1 < size also
    // holds for an empty list.
    for (size_t i = 0; i + 1 < countries.size(); i += 2) {
        stage_matches.push_back(std::make_shared<Match>(countries[i], countries[i + 1]));
    }
    if (countries.size() % 2 == 1) {
        byes[stage] = countries.back();
    } else {
        // Clears a bye left by an earlier draw of the same stage, which would otherwise add a
        // country to the winners.
        byes.erase(stage);
    }
}

double Tournament::get_team_strength(const std::string& country) const {
    DataLoader* data = DataLoader::instance();
    const auto squad =
        data != nullptr ? data->get_squad(country) : std::vector<std::shared_ptr<PlayerResource>>{};
    // This return also covers missing data, since no data gives an empty squad. Below it the
    // division by the squad size and the use of data are both sound.
    if (squad.empty()) return DEFAULT_TEAM_STRENGTH;
    double attack = 0, defense = 0, speed = 0, technique = 0, spirit = 0, stars = 0;
    for (const auto& player : squad) {
        attack += player->shot * 0.55 + player->power * 0.25 + player->technique * 0.2;
        defense += player->defense;
        speed += player->speed;
        technique += player->technique;
        spirit += player->max_spirit;
        stars += player->star_rating;
    }
    const double size = static_cast<double>(squad.size());
    double attack_bias = 1.0, defense_bias = 1.0, spirit_bias = 1.0;
    if (auto profile = data->get_team_profile(country)) {
        attack_bias = profile->attack_bias;
        defense_bias = profile->defense_bias;
        spirit_bias = profile->spirit_bias;
    }
    // Weighted squad averages plus five points per average star. With every stat at 80, three
    // stars and all biases at 1, the stats give 80 * 0.94 = 75.2 and the stars 15, so the strength
    // is 90.2.
    return attack / size * attack_bias * 0.34 + defense / size * defense_bias * 0.28 +
           technique / size * 0.16 + speed / size * 0.1 + spirit / size * spirit_bias * 0.06 +
           stars / size * 5.0;
}

double Tournament::get_cpu_home_win_chance(double home_strength, double away_strength) {
    const double jitter =
        engine::Random::global().randf_range(-CPU_WIN_CHANCE_JITTER, CPU_WIN_CHANCE_JITTER);
    // Strengths of 100 and 84 give 0.5 + 16 / 160 = 0.6 before the jitter, so between 0.52 and
    // 0.68. The clamp comes last, so even a hopeless side keeps a chance of 0.24.
    return std::clamp(0.5 + (home_strength - away_strength) / CPU_STRENGTH_SPREAD + jitter,
                      CPU_MIN_WIN_CHANCE, CPU_MAX_WIN_CHANCE);
}

void Tournament::apply_simulated_score(Match& match, bool home_wins) const {
    engine::Random& random = engine::Random::global();
    const int64_t loser_goals = random.randi_range(0, LOSER_GOALS_MAX);
    const double margin_roll = random.randf();
    // A roll above 0.93 wins by three goals, one above 0.72 by two, the rest by one. The margin is
    // at least 1, so a simulated match cannot end tied, and simulate_to_complete() depends on that
    // to finish.
    const int64_t margin = margin_roll > MARGIN_THREE_ABOVE ? 3
                           : margin_roll > MARGIN_TWO_ABOVE ? 2
                                                            : 1;
    const int64_t winner_goals =
        std::clamp(loser_goals + margin, WINNER_GOALS_MIN, WINNER_GOALS_MAX);
    // Both counts are overwritten, so goals already in an open match are replaced, not added to.
    match.goals_home = home_wins ? winner_goals : loser_goals;
    match.goals_away = home_wins ? loser_goals : winner_goals;
    match.update_match_info();
}

void Tournament::resolve_match(const std::shared_ptr<Match>& match) {
    // A settled match is left alone, which keeps a played result from being drawn again when a
    // stage is resolved more than once.
    if (!match || is_resolved(match)) return;
    const double chance = get_cpu_home_win_chance(get_team_strength(match->country_home),
                                                  get_team_strength(match->country_away));
    apply_simulated_score(*match, engine::Random::global().randf() < chance);
}

void Tournament::resolve_cpu_matches_for_stage(Stage stage) {
    auto it = matches.find(stage);
    if (it == matches.end()) return;
    for (const auto& match : it->second) {
        if (is_resolved(match)) continue;
        // The human's match stays open here; it is left to be played or to be settled by
        // simulate_to_complete().
        if (!player_country.empty() && match->has_country(player_country)) continue;
        resolve_match(match);
    }
}

void Tournament::resolve_unresolved_stage_matches(Stage stage) {
    auto it = matches.find(stage);
    if (it == matches.end()) return;
    for (const auto& match : it->second) resolve_match(match);
}

bool Tournament::are_stage_matches_resolved(Stage stage) const {
    auto it = matches.find(stage);
    // all_of is true for an empty range, hence the explicit check.
    if (it == matches.end() || it->second.empty()) return false;
    return std::all_of(it->second.begin(), it->second.end(), is_resolved);
}

bool Tournament::can_close_stage(Stage stage) const {
    auto it = matches.find(stage);
    return it == matches.end() || it->second.empty() || are_stage_matches_resolved(stage);
}

void Tournament::advance_from_resolved_current_stage() {
    if (is_complete() || !can_close_stage(current_stage)) return;
    std::vector<std::string> winners;
    for (const auto& match : matches[current_stage]) winners.push_back(match->winner);
    auto bye = byes.find(current_stage);
    // The bye joins at the end of the list. Five countries give two matches and a bye, then three
    // countries with one match and a bye, then two for the final.
    if (bye != byes.end()) winners.push_back(bye->second);
    current_stage = get_next_stage(current_stage);
    if (is_complete()) {
        winner = winners.empty() ? "" : winners.front();
        return;
    }
    create_bracket(current_stage, winners);
}

void Tournament::prepare_current_stage() {
    // Each pass returns or moves the cup one stage on. An open human match stops the loop, a lost
    // one plays out the rest, and a won one or a bye leads to the next stage.
    while (!is_complete()) {
        resolve_cpu_matches_for_stage(current_stage);
        std::shared_ptr<Match> player_match = get_current_player_match();
        if (player_match && !is_resolved(player_match)) return;
        if (player_match && player_match->winner != player_country) {
            player_eliminated = true;
            simulate_to_complete();
            return;
        }
        if (!can_close_stage(current_stage)) return;
        advance_from_resolved_current_stage();
    }
}

void Tournament::complete_after_player_elimination() {
    player_eliminated = true;
    simulate_to_complete();
}

void Tournament::simulate_to_complete() {
    // Ends because resolving the stage leaves no match open, so the advance that follows goes
    // through.
    while (!is_complete()) {
        resolve_unresolved_stage_matches(current_stage);
        advance_from_resolved_current_stage();
    }
}

std::shared_ptr<Match> Tournament::get_current_player_match() const {
    if (player_country.empty() || is_complete()) return nullptr;
    auto it = matches.find(current_stage);
    if (it == matches.end()) return nullptr;
    for (const auto& match : it->second) {
        if (match && match->has_country(player_country)) return match;
    }
    return nullptr;
}

std::vector<std::string> Tournament::get_champion_route_lines() const {
    std::vector<std::string> lines;
    if (winner.empty()) return lines;
    for (Stage stage : {Stage::QUARTER_FINALS, Stage::SEMI_FINALS, Stage::FINAL}) {
        auto it = matches.find(stage);
        if (it == matches.end()) continue;
        for (const auto& match : it->second) {
            // A champion who had a bye has no match in that stage and so no line for it.
            if (!is_resolved(match) || !match->has_country(winner)) continue;
            lines.push_back(std::string(get_stage_label(stage)) + "  " +
                            match->get_scoreline_for_country(winner));
        }
    }
    return lines;
}

Tournament::Stage Tournament::get_next_stage(Stage stage) {
    switch (stage) {
        case Stage::QUARTER_FINALS:
            return Stage::SEMI_FINALS;
        case Stage::SEMI_FINALS:
            return Stage::FINAL;
        // The final and the finished cup both lead to COMPLETE, so advancing cannot run past the
        // end.
        default:
            return Stage::COMPLETE;
    }
}

const char* Tournament::get_stage_label(Stage stage) {
    switch (stage) {
        case Stage::QUARTER_FINALS:
            return "QF";
        case Stage::SEMI_FINALS:
            return "SF";
        case Stage::FINAL:
            return "FINAL";
        default:
            return "";
    }
}

}  // namespace game
