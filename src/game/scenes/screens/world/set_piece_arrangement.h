#pragma once
// SetPieceArrangement: how the field lines the players up once a free kick, a penalty, a goal
// kick or a corner has been awarded and the taker already stands on the spot with the ball.
// A free kick gets a two-man wall, pushed-back defenders and two attacking runs; a penalty
// puts the keeper on his goal line; a goal kick sends two receivers up the field with two
// markers on them; a corner sends two runners in front of the goal with two markers.
//
// Runners, receivers and markers also take their spot as their formation position (the home
// spot the field AI steers them from) until the taker plays, the next award of the same kind
// or the kick-off reset puts the remembered ones back. Wall members and pushed-back defenders
// are only placed.
//
// It keeps no state: every operation works on the field container's set-piece records.

#include <string>

#include "engine/core/vector2.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/screens/world/game_events.h"

namespace game {

class ActorsContainer;

class SetPieceArrangement {
public:
    using FormationMemory = std::vector<std::pair<engine::ObjectRef<Player>, engine::Vector2>>;
    using Slots = std::vector<engine::Vector2>;

    static constexpr int FREE_KICK_WALL_SIZE = 2;
    static constexpr double FREE_KICK_WALL_DISTANCE = 48.0;
    static constexpr double FREE_KICK_WALL_SPACING = 12.0;
    static constexpr double FREE_KICK_MIN_DEFENDER_DISTANCE = 42.0;
    static constexpr int FREE_KICK_ATTACK_RUNNERS = 2;
    static constexpr double FREE_KICK_ATTACK_FORWARD_DISTANCE = 86.0;
    static constexpr double FREE_KICK_ATTACK_SUPPORT_DISTANCE = 18.0;
    static constexpr double FREE_KICK_ATTACK_RUN_WIDTH = 30.0;
    static constexpr engine::Vector2 FREE_KICK_FIELD_MIN{50.0, 54.0};
    static constexpr engine::Vector2 FREE_KICK_FIELD_MAX{800.0, 326.0};
    static constexpr int GOAL_KICK_RECEIVERS = 2;
    static constexpr double GOAL_KICK_MIDFIELD_DISTANCE = 178.0;
    static constexpr double GOAL_KICK_FORWARD_DISTANCE = 265.0;
    static constexpr double GOAL_KICK_LANE_WIDTH = 34.0;
    static constexpr int GOAL_KICK_DEFENDERS = 2;
    static constexpr double GOAL_KICK_DEFENDER_OFFSET = 10.0;
    static constexpr int CORNER_KICK_ATTACK_RUNNERS = 2;
    static constexpr double CORNER_KICK_NEAR_POST_DEPTH = 30.0;
    static constexpr double CORNER_KICK_PENALTY_SPOT_DEPTH = 58.0;
    static constexpr int CORNER_KICK_DEFENDERS = 2;
    static constexpr double CORNER_KICK_DEFENDER_OFFSET = 8.0;
    static constexpr const char* SHOOT_ACTION = "shoot";

    // The four awards.
    static void arrange_free_kick(ActorsContainer& field, Player* taker, Player* offender,
                                  engine::Vector2 foul_position);
    static void arrange_penalty_kick(ActorsContainer& field, Player* taker, Player* offender,
                                     engine::Vector2 penalty_position);
    static void arrange_goal_kick_receivers(ActorsContainer& field, Player* taker,
                                            engine::Vector2 restart_position);
    static void arrange_corner_kick_attack_runs(ActorsContainer& field, Player* taker,
                                                engine::Vector2 corner_position);

    // The steps of the awards.
    static void arrange_free_kick_attack_runs(ActorsContainer& field, Player* taker,
                                              engine::Vector2 foul_position,
                                              engine::Vector2 direction_to_goal,
                                              engine::Vector2 tangent);
    // Where member `index` of a wall of `members` stands, the wall centred at `wall_center` in
    // front of the foul spot (held in the player box, as he is placed).
    static engine::Vector2 get_free_kick_wall_spot(engine::Vector2 foul_position,
                                                   engine::Vector2 wall_center, int index,
                                                   int members);
    static Slots build_free_kick_attack_slots(engine::Vector2 foul_position,
                                              engine::Vector2 direction_to_goal,
                                              engine::Vector2 tangent);
    static Slots build_goal_kick_receiver_slots(const Player* taker,
                                                engine::Vector2 restart_position);
    static void arrange_goal_kick_defenders(ActorsContainer& field, Player* taker,
                                            engine::Vector2 restart_position,
                                            const Slots& receiver_slots);
    static engine::Vector2 get_goal_kick_mark_position(const Player* marker, engine::Vector2 slot,
                                                       const Player* taker);
    static Slots build_corner_kick_attack_slots(const Player* taker,
                                                engine::Vector2 corner_position);
    static void arrange_corner_kick_defenders(ActorsContainer& field, Player* taker,
                                              engine::Vector2 corner_position,
                                              const Slots& attack_slots);
    static engine::Vector2 get_corner_kick_mark_position(const Player* marker, engine::Vector2 slot,
                                                         const Player* taker);
    static engine::Vector2 clamp_free_kick_position(engine::Vector2 position);
    // Attackers in order, forwards first: the runners of a free kick or a corner, and the
    // corner's taker when two stand equally near.
    static int get_free_kick_attack_role_rank(Player::Role role);
    static int get_goal_kick_receiver_role_rank(Player::Role role);
    static int get_corner_kick_defense_role_rank(Player::Role role);
    static void place_set_piece_player(Player* player, engine::Vector2 target_position,
                                       engine::Vector2 look_at_position);

    // The taker played `command`: his arrangement is over.
    static void end_arrangement_for(ActorsContainer& field, Player* player,
                                    const GameEvents::CommandPtr& command);
    // A shot was resolved; the free kick's own shot ends the wall.
    static void on_shot_attempt_resolved(ActorsContainer& field, Player* attacker);

    static void clear_free_kick_wall(ActorsContainer& field);
    static void clear_goal_kick_receivers(ActorsContainer& field);
    static void clear_corner_kick_attack_runs(ActorsContainer& field);
    static void restore_free_kick_attack_formations(ActorsContainer& field);
    static void restore_goal_kick_receiver_formations(ActorsContainer& field);
    static void restore_goal_kick_defense_formations(ActorsContainer& field);
    static void restore_corner_kick_attack_formations(ActorsContainer& field);
    static void restore_corner_kick_defense_formations(ActorsContainer& field);

private:
    // Gives each of the first players one slot as his new formation position, remembering
    // the old one, and places him there looking at `look_at`.
    static void take_slots(const std::vector<Player*>& players, const Slots& slots,
                           FormationMemory& memory, engine::Vector2 look_at);
    static void restore(FormationMemory& memory);
};

}  // namespace game
