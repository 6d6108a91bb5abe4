// Spawning a squad in formation: the formation spot of each role, the order of midfielders and
// forwards by what their role note says, the two kick-off takers of a side and the fallback
// spots.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/log.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/actors_container_checks.h"
#include "game/utils/data_loader.h"

namespace game {

namespace {

using actors_container_checks::nearly_equal;

using RankedIndices = std::vector<std::pair<size_t, double>>;

// Highest score first; scores within the tolerance of the first of their run count as equal
// and go by index. "Nearly equal" is no order std::sort may be handed (it is not transitive),
// so the scores are sorted exactly first and only then are the runs of near-equal ones settled.
void sort_by_score_with_near_ties(RankedIndices& ranked, bool lower_index_first) {
    // The index breaks each tie, so the outcome is fully determined even though std::sort does not
    // keep equal elements in order.
    const auto by_index = [lower_index_first](const auto& a, const auto& b) {
        return lower_index_first ? a.first < b.first : a.first > b.first;
    };
    // A score that is no number sorts last.
    const auto key = [](double score) {
        // A NaN compares false with everything and would look equal to every score, which breaks
        // the strict ordering std::sort relies on.
        return std::isnan(score) ? -std::numeric_limits<double>::infinity() : score;
    };
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        if (key(a.second) != key(b.second)) return key(a.second) > key(b.second);
        return by_index(a, b);
    });
    // Each run is measured from its first score, not from neighbour to neighbour. With a tolerance
    // of 0.1, the scores 5.00, 4.94 and 4.88 give a run of two and a run of one: the third is 0.12
    // from the first, though only 0.06 from the second.
    for (auto run = ranked.begin(); run != ranked.end();) {
        auto end = std::next(run);
        while (end != ranked.end() && nearly_equal(key(run->second), key(end->second))) ++end;
        std::sort(run, end, by_index);
        run = end;
    }
}

// Ranks how far forward a role plays, for the kick-off score. Goalkeepers fall to 0, but
// get_kickoff_player_indices leaves them out anyway.
int role_value(Player::Role role) {
    switch (role) {
        case Player::Role::DEFENSE:
            return 1;
        case Player::Role::MIDFIELD:
            return 2;
        case Player::Role::OFFENSE:
            return 3;
        default:
            return 0;
    }
}

// These lists are looked for as parts of the role note, byte by byte, so the notes in the data
// must use the same text encoding as this source. The holding list is tested before the advancing
// one, and a note that matches both counts as holding.
const std::vector<std::string> MIDFIELD_HOLDING_NOTES = {"后腰", "防守", "扫荡", "组织后腰",
                                                         "控场"};
const std::vector<std::string> MIDFIELD_ADVANCING_NOTES = {"推进", "前场", "最后一传", "冲击",
                                                           "创造"};
const std::vector<std::string> OFFENSE_CENTRAL_NOTES = {"中锋", "支点",     "门前",    "高点",
                                                        "终结", "超级中锋", "高压前锋"};
const std::vector<std::string> OFFENSE_WIDE_NOTES = {"边路", "左路", "右路",
                                                     "爆破", "速度", "内切"};

}  // namespace

// Spawning ------------------------------------------------------------------------------

ActorsContainer::Squad ActorsContainer::spawn_players(const std::string& country, Goal* own_goal) {
    Squad squad;
    const DataLoader* data = DataLoader::instance();
    const Records records = data != nullptr ? data->get_squad(country) : Records();
    // A missing data loader ends up here as well, since it yields an empty record list. The caller
    // gets an empty squad.
    if (records.empty()) {
        engine::log::error("ActorsContainer: no squad for country \"" + country + "\"");
        return squad;
    }
    Goal* target_goal = own_goal == goal_home ? goal_away : goal_home;
    // Formation spots and takers are both keyed by the index in records. Null records are skipped
    // without shifting the others, so a player's place in the returned squad can differ from his
    // record index.
    const auto formation = build_squad_formation_positions(records);
    const std::vector<size_t> takers = get_kickoff_player_indices(records, formation);
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) continue;
        auto found = formation.find(i);
        const engine::Vector2 position =
            found != formation.end() ? found->second : get_fallback_spawn_position(i);
        engine::Vector2 kickoff_position = position;
        // The first taker gets the first child of kickoffs and the second taker the second.
        // Everyone else, and a taker without a usable marker, keeps his formation spot as his
        // kick-off spot.
        for (size_t t = 0; t < takers.size(); ++t) {
            if (takers[t] == i && t < kickoffs->get_child_count()) {
                if (auto* spot = dynamic_cast<engine::Node2D*>(kickoffs->get_child(t))) {
                    kickoff_position = spot->get_global_position();
                }
            }
        }
        squad.push_back(
            spawn_player(position, kickoff_position, own_goal, target_goal, *records[i], country));
    }
    return squad;
}

Player* ActorsContainer::spawn_player(const engine::Vector2& position,
                                      const engine::Vector2& kickoff_position, Goal* own_goal,
                                      Goal* target_goal, const PlayerResource& player_data,
                                      const std::string& country) {
    auto player = std::make_unique<Player>();
    player->initialize(position, kickoff_position, ball, own_goal, target_goal, player_data,
                       country);
    // The signal is connected before the player joins the tree. add_child then takes over
    // ownership, so the pointer handed back, which ends up in the squad, does not own him.
    player->swap_requested.connect(this, &ActorsContainer::on_player_swap_request);
    return add_child(std::move(player));
}

// Formation -----------------------------------------------------------------------------

std::map<size_t, engine::Vector2> ActorsContainer::build_squad_formation_positions(
    const Records& players) const {
    std::map<int, std::vector<size_t>> groups;
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i]) groups[static_cast<int>(players[i]->role)].push_back(i);
    }
    std::map<size_t, engine::Vector2> positions;
    for (auto& [role_number, indices] : groups) {
        const auto role = static_cast<Player::Role>(role_number);
        // The order settled here decides who stands where: the k-th player of a role takes the
        // k-th offset.
        sort_role_indices(players, indices, role);
        const Offsets offsets = get_role_formation_offsets(role, indices.size());
        for (size_t k = 0; k < indices.size(); ++k) {
            // Should there be fewer offsets than players, the surplus players share the last one;
            // with no offsets at all they stand at the origin of spawns.
            const engine::Vector2 offset =
                offsets.empty() ? engine::Vector2() : offsets[std::min(k, offsets.size() - 1)];
            // The offsets are written for one direction of play, and the spawns node turns them
            // into field positions. If its x scale is -1, an offset of -245 lands 245 to the other
            // side of the node.
            positions[indices[k]] = spawns->to_global(offset);
        }
    }
    return positions;
}

void ActorsContainer::sort_role_indices(const Records& players, std::vector<size_t>& indices,
                                        Player::Role role) {
    // Only these two roles have offsets whose first places suit a certain kind of player. The
    // others keep the order of the records.
    if (role != Player::Role::MIDFIELD && role != Player::Role::OFFENSE) return;
    RankedIndices ranked;
    for (size_t index : indices) {
        ranked.emplace_back(index,
                            players[index] ? get_role_slot_priority(*players[index], role) : 0.0);
    }
    sort_by_score_with_near_ties(ranked, true);
    for (size_t k = 0; k < ranked.size(); ++k) indices[k] = ranked[k].first;
}

// A matching note outweighs ability: power 80 and technique 70 give 1.6 + 0.7 = 2.3, well below
// 10. Three midfielders scoring 2.3, 30 and 10 are thus ordered 30, 10, 2.3, and the holding one
// gets the deep central spot at (-177, 0).
double ActorsContainer::get_role_slot_priority(const PlayerResource& player_data,
                                               Player::Role role) {
    const std::string& note = player_data.role_note;
    if (role == Player::Role::MIDFIELD) {
        if (note_contains_any(note, MIDFIELD_HOLDING_NOTES)) return 30.0;
        if (note_contains_any(note, MIDFIELD_ADVANCING_NOTES)) return 10.0;
    } else if (role == Player::Role::OFFENSE) {
        if (note_contains_any(note, OFFENSE_CENTRAL_NOTES)) return 30.0;
        if (note_contains_any(note, OFFENSE_WIDE_NOTES)) return 10.0;
    }
    return player_data.power * 0.02 + player_data.technique * 0.01;
}

bool ActorsContainer::note_contains_any(const std::string& note,
                                        const std::vector<std::string>& needles) {
    return std::any_of(needles.begin(), needles.end(), [&note](const std::string& needle) {
        // An empty needle is ignored because find would report it in every note.
        return !needle.empty() && note.find(needle) != std::string::npos;
    });
}

ActorsContainer::Offsets ActorsContainer::get_role_formation_offsets(Player::Role role,
                                                                     size_t count) {
    switch (role) {
        case Player::Role::GOALIE:
            // All goalkeepers in the records get the same spot; the list has at least one entry
            // even for a count of zero.
            return Offsets(std::max<size_t>(count, 1), {FORMATION_GOALIE_X, 0.0});
        case Player::Role::DEFENSE:
            if (count <= 1) return {{FORMATION_DEFENSE_X, 0.0}};
            if (count == 2) return {{-245.0, -26.0}, {-245.0, 26.0}};
            if (count == 3) return {{-245.0, -52.0}, {-245.0, 0.0}, {-245.0, 52.0}};
            return build_line_offsets(FORMATION_DEFENSE_X, count, 52.0);
        case Player::Role::MIDFIELD:
            if (count <= 1) return {{FORMATION_MIDFIELD_X, 0.0}};
            // The order of the entries matters from here on: the first goes to the player with the
            // highest priority. In midfield that is the deepest spot, and among the forwards the
            // central one furthest up, at x -23.
            if (count == 2) return {{-157.0, -42.0}, {-117.0, 42.0}};
            if (count == 3) return {{-177.0, 0.0}, {-107.0, -58.0}, {-107.0, 58.0}};
            return build_line_offsets(FORMATION_MIDFIELD_X, count, 48.0);
        case Player::Role::OFFENSE:
            if (count <= 1) return {{FORMATION_OFFENSE_X, 0.0}};
            if (count == 2) return {{-23.0, 0.0}, {-53.0, -76.0}};
            if (count == 3) return {{-23.0, 0.0}, {-53.0, -82.0}, {-53.0, 82.0}};
            return build_line_offsets(FORMATION_OFFENSE_X, count, 46.0);
    }
    return build_line_offsets(FORMATION_MIDFIELD_X, count, 48.0);
}

ActorsContainer::Offsets ActorsContainer::build_line_offsets(double x, size_t count,
                                                             double spacing) {
    // A spacing of zero gives a single point whatever the count, and
    // build_squad_formation_positions then puts the whole line on it.
    if (count <= 1 || spacing == 0.0) return {{x, 0.0}};
    Offsets offsets;
    for (size_t k = 0; k < count; ++k) {
        // The line is centred on y = 0. Four players at a spacing of 52 stand at -78, -26, 26 and
        // 78.
        offsets.push_back({x, -spacing * double(count - 1) / 2.0 + spacing * double(k)});
    }
    return offsets;
}

// Kick-off takers -------------------------------------------------------------------------

std::vector<size_t> ActorsContainer::get_kickoff_player_indices(
    const Records& players, const std::map<size_t, engine::Vector2>& formation_positions) const {
    RankedIndices candidates;
    for (size_t i = 0; i < players.size(); ++i) {
        if (!players[i] || players[i]->role == Player::Role::GOALIE) continue;
        auto found = formation_positions.find(i);
        const engine::Vector2 position =
            found != formation_positions.end() ? found->second : get_fallback_spawn_position(i);
        candidates.emplace_back(i, get_kickoff_candidate_score(players[i].get(), position));
    }
    // Here near-ties go to the higher index, the reverse of the role order above.
    sort_by_score_with_near_ties(candidates, false);
    std::vector<size_t> takers;
    // There may be fewer than two takers, even none, if the records hold too few outfielders.
    for (size_t k = 0; k < candidates.size() && k < 2; ++k) takers.push_back(candidates[k].first);
    return takers;
}

double ActorsContainer::get_kickoff_candidate_score(
    const PlayerResource* player_data, const engine::Vector2& formation_position) const {
    if (player_data == nullptr) return -std::numeric_limits<double>::infinity();
    // The sign makes "further forward" the larger value on both sides. With spawns at x 425, a
    // forward (-23) and a midfielder (-107) stand at 402 and 318, or at 448 and 532 when mirrored;
    // times the sign, the forward leads by 84 either way. His role adds 80 more, so at equal
    // ability he is 164 ahead.
    const double side_sign = spawns->get_scale().x < 0.0 ? -1.0 : 1.0;
    return formation_position.x * side_sign + role_value(player_data->role) * 80.0 +
           player_data->technique * 0.3 + player_data->power * 0.2;
}

// The marker with the same index as the record is used if there is one, otherwise the position of
// spawns itself, which several players may then share.
engine::Vector2 ActorsContainer::get_fallback_spawn_position(size_t index) const {
    if (index < spawns->get_child_count()) {
        if (auto* marker = dynamic_cast<engine::Node2D*>(spawns->get_child(index))) {
            return marker->get_global_position();
        }
    }
    return spawns->get_global_position();
}

}  // namespace game
