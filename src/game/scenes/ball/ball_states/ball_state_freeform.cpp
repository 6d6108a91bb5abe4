/*
 * Moves a ball that nobody carries and decides who gets it. Contacts arrive from the detection
 * area's signals and from scans made in each frame, and both lead to decide_touch(), which applies
 * the locks and then picks an aerial duel, a pass reception, a route cut or a plain pickup. The
 * pass target and players waiting under a high ball have checks of their own. The rules come from
 * the BallStateData given at the switch. Many calls here can replace this state, so is_current()
 * is asked again before going on.
 */
#include "game/scenes/ball/ball_states/ball_state_freeform.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "engine/physics/physics_world.h"
#include "game/resources/command_resource.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/command_mode/command_mode.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/game_events.h"
#include "game/systems/command/field_event_detector.h"

namespace game {

namespace {
void add_unique(std::vector<Player*>& players, Player* player) {
    if (player == nullptr) return;
    if (std::find(players.begin(), players.end(), player) == players.end())
        players.push_back(player);
}

// Callers offer the ball in this order, so the nearest player gets the first chance. The stable
// sort keeps players at equal distance in the order they were found.
void sort_nearest_first(std::vector<Player*>& players, engine::Vector2 from) {
    std::stable_sort(players.begin(), players.end(), [from](const Player* a, const Player* b) {
        return a->get_global_position().distance_squared_to(from) <
               b->get_global_position().distance_squared_to(from);
    });
}

// A touch can run outside code in the middle of a scan, so the scans walk over references, which
// are read afresh for each player, rather than raw pointers.
std::vector<engine::ObjectRef<Player>> as_refs(const std::vector<Player*>& players) {
    return {players.begin(), players.end()};
}
}  // namespace

void BallStateFreeform::enter_tree() {
    if (engine::Area* area = player_detection_area.get()) {
        area->body_entered.connect(this, &BallStateFreeform::on_player_enter);
        area->body_exited.connect(this, &BallStateFreeform::on_player_exit);
    }
    // Despite its name this is the moment of entry, not an elapsed time. The contact lock is
    // counted from here.
    time_since_freeform = engine::Clock::play_msec();
}

// Terms of the record --------------------------------------------------------------------

bool BallStateFreeform::is_contact_lock_expired() const {
    // The comparison is strict: with a lock of 500 ms and entry at 10000, the lock still holds at
    // 10500 and is over at 10501. A lock of 0 or less counts as expired from the start.
    return state_data.lock_duration <= 0 ||
           engine::Clock::play_msec() - time_since_freeform > state_data.lock_duration;
}

double BallStateFreeform::get_ball_speed() const {
    const Ball* owner = ball.get();
    return owner != nullptr ? owner->velocity.length() : 0.0;
}

// A pass that has run out of speed on the ground stops being protected: is_locked_for_body() then
// lets anyone at it, and it can be picked up like a loose ball.
bool BallStateFreeform::is_dead_ground_route() const {
    const Ball* owner = ball.get();
    return owner != nullptr && state_data.pass_route_enabled &&
           owner->height <= GROUND_CAPTURE_MAX_HEIGHT && get_ball_speed() <= DEAD_ROUTE_MAX_SPEED &&
           is_contact_lock_expired();
}

bool BallStateFreeform::has_stored_trajectory() const {
    return state_data.pass_route_distance > 0.0 &&
           BallStateData::is_point_set(state_data.pass_route_origin) &&
           BallStateData::is_point_set(state_data.pass_route_destination);
}

double BallStateFreeform::get_route_progress() const {
    const Ball* owner = ball.get();
    // Without a trajectory the route counts as complete, so nobody waits for progress that cannot
    // be measured.
    if (owner == nullptr || !has_stored_trajectory()) return 1.0;
    // Origin and destination are kept in the ball's own (parent) frame.
    const double travelled = state_data.pass_route_origin.distance_to(owner->get_position());
    // Progress is the straight distance from the origin, not the path covered: 150 units out on a
    // route of 200 gives 0.75. A bounce back towards the origin lowers it again.
    return std::clamp(travelled / state_data.pass_route_distance, 0.0, 2.0);
}

bool BallStateFreeform::has_reached_min_capture_progress() const {
    return state_data.pass_min_capture_progress <= 0.0 || !has_stored_trajectory() ||
           get_route_progress() >= state_data.pass_min_capture_progress;
}

bool BallStateFreeform::has_passed_destination() const {
    const Ball* owner = ball.get();
    if (owner == nullptr || !has_stored_trajectory() || get_ball_speed() <= 0.0) return false;
    const engine::Vector2 ahead = state_data.pass_route_destination - owner->get_position();
    // A negative product means the destination lies behind the ball. At (110, 0) moving along +x
    // with the destination at (100, 0), the product is -10. A ball at rest has no heading and was
    // ruled out above.
    return ahead.dot(owner->velocity.normalized()) < 0.0;
}

bool BallStateFreeform::has_passed_target() const {
    const Ball* owner = ball.get();
    const Player* target = state_data.pass_target.get();
    if (owner == nullptr || target == nullptr || get_ball_speed() <= 0.0) return false;
    const engine::Vector2 ball_position = owner->get_global_position();
    const engine::Vector2 ahead = target->get_global_position() - ball_position;
    // Measured against where the target stands now, not the planned destination. The distance
    // limit keeps a ball that is long past him from counting.
    return ahead.dot(owner->velocity.normalized()) < 0.0 &&
           ball_position.distance_to(target->get_global_position()) <=
               SPECIAL_PASS_TARGET_CAPTURE_RADIUS;
}

bool BallStateFreeform::is_special_route() const {
    return state_data.pass_command != nullptr && state_data.pass_command->is_special;
}

bool BallStateFreeform::is_guaranteed_special_route() const {
    return state_data.pass_route_enabled &&
           BallStateData::is_guaranteed_special_target_route(state_data.pass_target.get(),
                                                             state_data.pass_command.get());
}

std::string BallStateFreeform::get_aerial_owner_country() const {
    // A live pass route outranks a rebound when the record holds both.
    if (state_data.pass_route_enabled && !state_data.pass_owner_country.empty())
        return state_data.pass_owner_country;
    if (state_data.rebound_enabled && !state_data.rebound_owner_country.empty())
        return state_data.rebound_owner_country;
    return "";
}

// A missing command mode or game manager does not hold play.
bool BallStateFreeform::is_play_held() {
    const CommandMode* command_mode = CommandMode::instance();
    if (command_mode != nullptr && command_mode->is_active) return true;
    const GameManager* manager = GameManager::instance();
    return manager != nullptr && manager->is_game_over();
}

// Who may touch and who may receive ---------------------------------------------------------

bool BallStateFreeform::is_locked_for_body(const Player* body) const {
    if (body == nullptr) return true;
    const BallStateData& data = state_data;
    if (is_dead_ground_route()) return false;
    // Until the minimum progress is reached the pass is closed to both teams, its target included.
    if (data.pass_route_enabled && !has_reached_min_capture_progress()) return true;
    const Player* target = data.pass_target.get();
    const bool foreign = body->country != data.pass_owner_country;
    // A pass with a target stays reserved for as long as it is live, even after the lock time:
    // opponents need route_cut_enabled, and teammates other than the target are kept off.
    if (data.pass_route_enabled && target != nullptr && !data.pass_owner_country.empty()) {
        if (foreign) return !data.route_cut_enabled;
        return body != target;
    }
    // From here on the locks are only a matter of time, and once it runs out anyone may touch the
    // ball.
    if (is_contact_lock_expired()) return false;
    // Within the lock time.
    const Player* source = data.pass_source.get();
    // While the lock lasts, a goalkeeper's pass without a target is closed to his own team and
    // open only to opponents who may cut it.
    if (data.pass_route_enabled && target == nullptr && source != nullptr &&
        source->role == Player::Role::GOALIE)
        return !(foreign && data.route_cut_enabled);
    if (data.pass_route_enabled && foreign) return !data.route_cut_enabled;
    // With a lock of 500 ms and no target, after 200 ms the passer is still locked out, a teammate
    // may take the ball, and an opponent may only if the route can be cut.
    if (data.pass_route_enabled) return body == source;
    // During the lock a rebound belongs to the country that won it.
    if (data.rebound_enabled && !data.rebound_owner_country.empty())
        return body->country != data.rebound_owner_country;
    // With no route, no rebound and no target this locks out everybody until the time is up, as no
    // body equals a null target.
    return body != target;
}

bool BallStateFreeform::can_receive_pass_route(const Player* receiver) const {
    const BallStateData& data = state_data;
    if (receiver == nullptr || !data.pass_route_enabled || data.pass_owner_country.empty())
        return false;
    if (!has_reached_min_capture_progress()) return false;
    const Player* target = data.pass_target.get();
    // A dead route asks only for the named target and skips the tests of country, role and
    // activity below.
    if (is_dead_ground_route()) return target != nullptr && receiver == target;
    if (receiver->country != data.pass_owner_country || receiver->role == Player::Role::GOALIE ||
        !receiver->is_active_for_play())
        return false;
    // A pass without a target can go to any teammate who got this far. The passer is not excluded
    // here but by is_locked_for_body(), while the lock lasts.
    return target == nullptr || receiver == target;
}

// A guaranteed pass is taken near its destination, not at first contact: when the ball has
// arrived, has gone past, or is both far enough along its route and within the wider capture
// radius. Without a trajectory there is nothing to wait for.
bool BallStateFreeform::can_capture_guaranteed_special_route() const {
    const Ball* owner = ball.get();
    if (owner == nullptr || !is_guaranteed_special_route()) return false;
    if (!has_stored_trajectory()) return true;
    const double to_destination =
        owner->get_position().distance_to(state_data.pass_route_destination);
    if (to_destination <= GUARANTEED_SPECIAL_PASS_ARRIVAL_RADIUS) return true;
    if (has_passed_destination()) return true;
    return get_route_progress() >= GUARANTEED_SPECIAL_PASS_MIN_PROGRESS &&
           to_destination <= GUARANTEED_SPECIAL_PASS_CAPTURE_RADIUS;
}

std::vector<std::string> BallStateFreeform::get_aerial_attack_actions_for_ball(const Ball* ball) {
    // The parameter hides the member named ball. A low ball offers a volley, while a higher one,
    // or no ball, offers a header. Chest control is offered in both cases.
    if (ball != nullptr && ball->height <= AERIAL_VOLLEY_MAX_HEIGHT)
        return {CommandResource::ACTION_VOLLEY, CommandResource::ACTION_CHEST_CONTROL};
    return {CommandResource::ACTION_HEADER, CommandResource::ACTION_CHEST_CONTROL};
}

// Applies only to the named target of a commanded pass, standing in the penalty area he attacks,
// with the ball inside the height window and no longer clearly rising. A rising speed of up to
// 0.05 is still accepted. It opens nothing itself; the caller must start the duel.
bool BallStateFreeform::should_open_attacking_box_aerial_decision(const Player* receiver) const {
    const Ball* owner = ball.get();
    if (owner == nullptr || receiver == nullptr || !state_data.pass_route_enabled ||
        state_data.pass_target.get() != receiver || state_data.pass_command == nullptr)
        return false;
    if (!CommandMode::is_in_penalty_area(receiver->target_goal.get(),
                                         receiver->get_global_position()))
        return false;
    if (owner->height < ATTACKING_BOX_AERIAL_DECISION_MIN_HEIGHT ||
        owner->height > ATTACKING_BOX_AERIAL_DECISION_MAX_HEIGHT ||
        owner->height_velocity > Ball::AERIAL_DUEL_RISING_TOLERANCE)
        return false;
    return has_showable_aerial_attack_command(receiver, get_aerial_attack_actions_for_ball(owner));
}

// Goalkeepers are left out, so they are neither queued under a high ball nor chosen as aerial
// attacker.
bool BallStateFreeform::is_valid_aerial_body(const Player* body) const {
    return body != nullptr && body->is_active_for_play() && body->role != Player::Role::GOALIE &&
           body->current_state.get() != nullptr;
}

// When an opponent of the ball's owner makes the contact, the attack belongs to the owner's side:
// the nearest detected teammate with a usable aerial command is chosen. If there is none, or
// nobody owns the ball, the player who made the contact is returned.
Player* BallStateFreeform::get_aerial_attacker(Player* body) {
    const std::string owner_country = get_aerial_owner_country();
    if (body == nullptr || owner_country.empty() || body->country == owner_country) return body;
    // No null test is needed for the loop below, because without a ball get_detected_players()
    // returns an empty list.
    const Ball* owner = ball.get();
    Player* best = nullptr;
    double best_distance = 0.0;
    for (Player* candidate : get_detected_players()) {
        if (!is_valid_aerial_body(candidate) || candidate->country != owner_country ||
            !has_available_aerial_attack_command(candidate))
            continue;
        const double distance =
            candidate->get_global_position().distance_squared_to(owner->get_global_position());
        if (best == nullptr || distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best != nullptr ? best : body;
}

std::vector<Player*> BallStateFreeform::get_aerial_contenders(const Player* attacker) {
    std::vector<Player*> contenders;
    const engine::Area* area = player_detection_area.get();
    // While the area is silent there are no contenders, although get_detected_players() could
    // still find bodies.
    if (area == nullptr || !area->is_monitoring()) return contenders;
    for (Player* player : get_detected_players()) {
        // Both teams and the goalkeepers count here, nearest first. Only the attacker and inactive
        // players are left out.
        if (player != attacker && player->is_active_for_play()) contenders.push_back(player);
    }
    return contenders;
}

// Finding players ------------------------------------------------------------------------

std::vector<Player*> BallStateFreeform::get_field_players_within(double radius) const {
    std::vector<Player*> players;
    const Ball* owner = ball.get();
    const engine::Node* field = owner != nullptr ? owner->get_parent() : nullptr;
    if (field == nullptr) return players;
    const engine::Vector2 at = owner->get_global_position();
    for (size_t i = 0, n = field->get_child_count(); i < n; ++i) {
        auto* player = Player::of(field->get_child(i));
        // The radius is inclusive, and inactive players are returned too, so the callers have to
        // filter.
        if (player != nullptr && player->get_global_position().distance_to(at) <= radius)
            players.push_back(player);
    }
    sort_nearest_first(players, at);
    return players;
}

std::vector<Player*> BallStateFreeform::get_detected_players() {
    std::vector<Player*> players;
    const Ball* owner = ball.get();
    engine::Area* area = player_detection_area.get();
    if (owner == nullptr) return players;
    // Three sources are merged without duplicates: the area's overlap list, a direct shape query,
    // and a distance scan of the field. The scan runs even when there is no area.
    if (area != nullptr) {
        if (area->is_monitoring()) {
            for (engine::CollisionObject* body : area->get_overlapping_bodies())
                add_unique(players, dynamic_cast<Player*>(body));
        }
        // The overlap lists are a frame old; bodies inside a silent area are found directly.
        if (engine::SceneTree* tree = area->get_tree()) {
            const engine::PhysicsWorld& world = engine::PhysicsWorld::of(*tree);
            for (engine::CollisionShape* shape : area->get_shape_nodes()) {
                engine::PhysicsWorld::ShapeQuery query;
                query.shape = shape->get_global_shape();
                query.collision_mask = area->get_collision_mask();
                query.collide_with_bodies = true;
                query.collide_with_areas = false;
                query.max_results = DETECTION_QUERY_MAX_RESULTS;
                for (engine::CollisionObject* hit : world.intersect_shape(query))
                    add_unique(players, dynamic_cast<Player*>(hit));
            }
        }
    }
    // Catches close players whom the physics lists did not report.
    for (Player* player : get_field_players_within(DIRECT_PLAYER_SCAN_RADIUS))
        add_unique(players, player);
    sort_nearest_first(players, owner->get_global_position());
    return players;
}

// The touch decision ---------------------------------------------------------------------

void BallStateFreeform::on_player_enter(engine::CollisionObject* body) {
    decide_touch(dynamic_cast<Player*>(body));
}

void BallStateFreeform::on_player_exit(engine::CollisionObject* body) {
    const auto* player = dynamic_cast<const Player*>(body);
    if (player == nullptr) return;
    // A player who leaves the area gives up his place in the queue for a high ball.
    std::erase_if(pending_aerial_bodies, [player](const engine::ObjectRef<Player>& pending) {
        return pending.get() == player;
    });
}

void BallStateFreeform::decide_touch(Player* body) {
    // An open menu holds the ball where it is, also for later bodies of a running scan; after
    // the whistle a pass still on its way reaches nobody.
    if (!is_current() || is_play_held()) return;
    if (body == nullptr || !body->is_active_for_play()) return;
    // Comes before every way of winning the ball below, so a locked player can neither duel,
    // receive, cut nor pick it up.
    if (is_locked_for_body(body)) return;
    // Tried before the reception, as the receiver would otherwise simply control a ball he could
    // strike in the box. If no duel starts, the normal rules go on.
    if (should_open_attacking_box_aerial_decision(body) && try_aerial_duel(body)) return;
    const Ball* owner = ball.get();
    // The receiver of a guaranteed pass either takes it now or waits. Returning in both cases
    // keeps an early contact from becoming an aerial duel or a loose pickup.
    if (is_guaranteed_special_route() && can_receive_pass_route(body)) {
        if (can_capture_guaranteed_special_route() && owner->height <= GROUND_CAPTURE_MAX_HEIGHT)
            capture_route_receiver(body);
        return;
    }
    // Above this height the ball cannot be picked up, only contested in the air.
    if (owner->height > GROUND_CAPTURE_MAX_HEIGHT) {
        handle_airborne_body(body);
        return;
    }
    if (can_receive_pass_route(body)) {
        capture_route_receiver(body);
        return;
    }
    if (!body->can_carry_ball()) return;
    // The cut comes before the pickup, so that a pass the detector takes over is not also handed
    // to this player.
    if (try_route_intercept(body)) return;
    take_loose_ball(body);
}

void BallStateFreeform::capture_route_receiver(Player* receiver) {
    Ball* owner = ball.get();
    if (owner == nullptr || receiver == nullptr) return;
    const engine::ObjectRef<Player> keep(receiver);
    // The calls below run outside code that may replace this state. The copy keeps the route's own
    // values for the bonus and the signal.
    const BallStateData data = state_data;
    receiver->claim_possession_control(data.pass_source_control_scheme);
    if (data.pass_receiver_bonus_multiplier > 1.0)
        receiver->apply_pass_receive_bonus(data.pass_receiver_bonus_multiplier);
    if (GameEvents* events = GameEvents::instance())
        events->command_pass_route_received.emit(receiver, owner, data.pass_command);
    // A listener may have moved the ball on already.
    if (!is_current() || keep.get() == nullptr) return;
    owner->carrier = receiver;
    // A guaranteed reception puts the ball on the ground at once. Other receptions keep any small
    // height left, and the carried state's gravity brings it down.
    if (is_guaranteed_special_route()) {
        owner->height = 0.0;
        owner->height_velocity = 0.0;
    }
    receiver->control_ball();
    // control_ball() may itself have moved the ball on, and a second switch would override that
    // one. The fresh record drops the route.
    if (is_current()) transition_state(Ball::State::CARRIED, BallStateData::build());
}

// A goalkeeper who picks up a loose ball goes through a call of his own, so that his pickup does
// not claim control as an outfield player's does.
void BallStateFreeform::claim_loose_ball_control(Player* body) {
    if (body->role == Player::Role::GOALIE) {
        body->block_human_control_transfer_for_loose_goalie_possession();
    } else {
        body->claim_possession_control();
    }
}

void BallStateFreeform::take_loose_ball(Player* body) {
    Ball* owner = ball.get();
    if (owner == nullptr) return;
    claim_loose_ball_control(body);
    // The carrier must be set before the switch, because the carried state releases a ball whose
    // carrier does not match its own.
    owner->carrier = body;
    body->control_ball();
    if (is_current()) transition_state(Ball::State::CARRIED, BallStateData::build());
}

bool BallStateFreeform::try_route_intercept(Player* body) {
    // A dead route is no longer a pass to cut, so the player falls through to the normal pickup.
    if (is_dead_ground_route() || !has_field_event_detector()) return false;
    return request_route_cut(body);
}

bool BallStateFreeform::try_aerial_duel(Player* body) {
    if (!has_field_event_detector()) return false;
    return request_aerial_duel(body);
}

// Starts a duel if the ball's height and movement allow it, otherwise queues the player.
// process_pending_aerial_bodies() tries him again in later frames as the ball comes down.
void BallStateFreeform::handle_airborne_body(Player* body) {
    if (!is_valid_aerial_body(body)) return;
    const Ball* owner = ball.get();
    if (owner->can_start_aerial_duel() && try_aerial_duel(body)) {
        pending_aerial_bodies.clear();
        return;
    }
    // The scans may report the same player frame after frame, so he is queued only once.
    for (const auto& pending : pending_aerial_bodies) {
        if (pending.get() == body) return;
    }
    pending_aerial_bodies.emplace_back(body);
}

// Per-frame scans ------------------------------------------------------------------------

void BallStateFreeform::process_overlapping_players() {
    const engine::Area* area = player_detection_area.get();
    const Ball* owner = ball.get();
    // The ball needs no null test, since process() has just confirmed is_current().
    if (is_play_held() || area == nullptr || !area->is_monitoring()) return;
    bool scan = false;
    if (state_data.pass_route_enabled && state_data.route_cut_enabled && !is_dead_ground_route()) {
        // A live cuttable route is contested on the ground through touches of the area.
        scan = owner->height > GROUND_CAPTURE_MAX_HEIGHT;
    } else if (!pending_aerial_bodies.empty() || get_ball_speed() > DEAD_ROUTE_MAX_SPEED) {
        scan = true;
    } else {
        // A slow ball with nobody waiting is scanned only when it is low and unlocked. High up, it
        // would offer nothing to pick up.
        scan = owner->height <= GROUND_CAPTURE_MAX_HEIGHT && is_contact_lock_expired();
    }
    if (!scan) return;
    for (const auto& player : as_refs(get_detected_players())) {
        // An earlier player in the list may have won the ball, and the rest must then get no
        // chance at it.
        if (!is_current()) return;
        decide_touch(player.get());
    }
}

void BallStateFreeform::process_nearby_loose_ball_claim() {
    const Ball* owner = ball.get();
    // Works from distance alone, so it also serves when the area reports nobody. A live pass is
    // left to its own rules, while a dead one may be claimed here.
    if (is_play_held() || owner->carrier.get() != nullptr ||
        owner->height > GROUND_CAPTURE_MAX_HEIGHT ||
        (state_data.pass_route_enabled && !is_dead_ground_route()))
        return;
    for (const auto& player : as_refs(get_field_players_within(LOOSE_BALL_AUTO_CLAIM_RADIUS))) {
        if (!is_current()) return;
        Player* body = player.get();
        if (body == nullptr || is_locked_for_body(body)) continue;
        decide_touch(body);
    }
}

// Gives the named target his pass even if no contact was reported. An ordinary pass must be low; a
// guaranteed one may go on while high, but only to try the aerial decision below.
void BallStateFreeform::process_pass_target_capture() {
    Ball* owner = ball.get();
    Player* target = state_data.pass_target.get();
    if (is_play_held() || !state_data.pass_route_enabled || target == nullptr) return;
    if (!has_reached_min_capture_progress()) return;
    const bool guaranteed = is_guaranteed_special_route();
    const bool high = owner->height > GROUND_CAPTURE_MAX_HEIGHT;
    if ((high && !guaranteed) || !can_receive_pass_route(target)) return;
    const double radius =
        guaranteed ? GUARANTEED_SPECIAL_PASS_CAPTURE_RADIUS : PASS_TARGET_CAPTURE_RADIUS;
    // At 600 units per second the ball moves 10 units in a frame of 1/60 s and can step over a
    // small radius. Having just passed the target therefore counts as being in reach.
    const bool in_window =
        owner->get_global_position().distance_to(target->get_global_position()) <= radius ||
        has_passed_target();
    // The receiver may get an aerial choice in the box before the plain reception. If the duel
    // does not start, the tests below still decide about the capture.
    if (should_open_attacking_box_aerial_decision(target)) {
        if (!in_window) return;
        if (try_aerial_duel(target)) return;
    }
    // Here a guaranteed pass must be low and ready to arrive, otherwise it flies on and is looked
    // at again in the next frame.
    if (guaranteed && !(can_capture_guaranteed_special_route() && !high)) return;
    if (high || !in_window) return;
    // Moves the ball onto the receiver first, so that it is with him when the possession calls and
    // signals run.
    owner->set_global_position(target->get_global_position());
    capture_route_receiver(target);
}

void BallStateFreeform::process_pending_aerial_bodies() {
    // Drops players who no longer exist, so that the empty test below speaks of real ones.
    std::erase_if(pending_aerial_bodies,
                  [](const auto& pending) { return pending.get() == nullptr; });
    if (pending_aerial_bodies.empty() || is_play_held()) return;
    const Ball* owner = ball.get();
    // The ball came down before a duel began, so the wait ends with a pickup on the ground.
    if (owner->height <= GROUND_CAPTURE_MAX_HEIGHT) {
        capture_pending_bodies_on_ground();
        return;
    }
    if (!owner->can_start_aerial_duel()) return;
    // The loop works on a copy because the calls inside it erase from or clear the queue itself.
    const auto waiting = pending_aerial_bodies;
    for (const auto& pending : waiting) {
        Player* body = pending.get();
        if (body == nullptr) continue;
        if (!is_valid_aerial_body(body)) {
            std::erase_if(pending_aerial_bodies,
                          [body](const auto& entry) { return entry.get() == body; });
            continue;
        }
        if (try_aerial_duel(body)) {
            // One duel settles the ball for everyone who was waiting.
            pending_aerial_bodies.clear();
            return;
        }
    }
}

// Goes through the queue in order of arrival, not distance. The first player who can carry the
// ball and is not locked out gets it, by a route cut if the detector accepts one and by a plain
// pickup otherwise.
void BallStateFreeform::capture_pending_bodies_on_ground() {
    const auto waiting = pending_aerial_bodies;
    for (const auto& pending : waiting) {
        Player* body = pending.get();
        if (body == nullptr || !body->can_carry_ball() || is_locked_for_body(body)) continue;
        // Cleared before the handover, so that nobody stays queued for a ball that is being taken.
        pending_aerial_bodies.clear();
        if (try_route_intercept(body)) return;
        take_loose_ball(body);
        return;
    }
    // If nobody qualified the wait is over all the same, and later contacts are judged afresh.
    pending_aerial_bodies.clear();
}

// Encounter and catalogue seams ----------------------------------------------------------

namespace {

// The field container's encounter detector, reached through the ball's parent.
const FieldEventDetector* field_event_detector_of(const Ball* ball) {
    // Null when the ball is not a direct child of an ActorsContainer. Cuts and duels are then
    // unavailable, and touches fall back to the plain rules.
    const auto* field =
        ball != nullptr ? dynamic_cast<const ActorsContainer*>(ball->get_parent()) : nullptr;
    return field != nullptr ? field->field_event_detector.get() : nullptr;
}

}  // namespace

bool BallStateFreeform::has_field_event_detector() const {
    return field_event_detector_of(ball.get()) != nullptr;
}

bool BallStateFreeform::request_route_cut(Player* body) {
    const FieldEventDetector* detector = field_event_detector_of(ball.get());
    // True means the detector has taken the encounter over, and the caller must leave the ball
    // alone.
    return detector != nullptr && detector->try_route_cut(this, body);
}

bool BallStateFreeform::request_aerial_duel(Player* body) {
    const FieldEventDetector* detector = field_event_detector_of(ball.get());
    return detector != nullptr && detector->try_aerial_duel(this, body);
}

bool BallStateFreeform::has_showable_aerial_attack_command(
    const Player* player, const std::vector<std::string>& actions) {
    // Asks for the commands that can be shown for the given actions, while
    // has_available_aerial_attack_command() asks for any usable one in the aerial attack phase.
    if (player == nullptr) return false;
    const auto offered = player->get_showable_commands_for_actions(
        actions, CommandResource::PHASE_AERIAL_ATTACK, false);
    return !offered.empty();
}

bool BallStateFreeform::has_available_aerial_attack_command(const Player* player) {
    return player != nullptr &&
           !player->get_available_commands(CommandResource::PHASE_AERIAL_ATTACK, false).empty();
}

// The frame ------------------------------------------------------------------------------

void BallStateFreeform::update_detection_monitoring() {
    engine::Area* area = player_detection_area.get();
    const Ball* owner = ball.get();
    if (area == nullptr || owner == nullptr) return;
    // The area is silent only for a low ball without a route that is still inside its lock time.
    // process_overlapping_players() does nothing in that case.
    area->set_monitoring(
        owner->height > GROUND_CAPTURE_MAX_HEIGHT || state_data.pass_route_enabled ||
        engine::Clock::play_msec() - time_since_freeform > state_data.lock_duration);
}

void BallStateFreeform::apply_friction(double delta) {
    Ball* owner = ball.get();
    // Any height above 0 counts as air, so a bouncing ball slows far less than a rolling one.
    const double friction = owner->height > 0.0 ? owner->friction_air : owner->friction_ground;
    const double speed = owner->velocity.length();
    // Also guards the division by speed below.
    if (speed <= 0.0) return;
    // At speed 100 with ground friction 250 and delta 0.02 the ball slows to 95. The floor of 0
    // keeps strong friction from reversing it, and the scaling keeps its direction.
    const double slowed = std::max(0.0, speed - friction * delta);
    owner->velocity = owner->velocity * (slowed / speed);
}

// Friction comes before gravity and so uses the height left by the previous frame. Contacts are
// judged after the move, at the ball's new position.
void BallStateFreeform::process(double delta) {
    if (!is_current()) return;
    update_detection_monitoring();
    set_ball_animation_from_velocity();
    apply_friction(delta);
    process_gravity(delta, Ball::BOUNCINESS);
    // A bounce has already asked for a new state, so this one must not hand the ball to anybody.
    if (move_and_bounce(delta) || !is_current()) return;
    // The steps from here on run in order of priority: detected touches, nearby claims, the pass
    // target, then the queue. As any of them may give the ball away, the state is checked before
    // the next one.
    process_overlapping_players();
    if (!is_current()) return;
    process_nearby_loose_ball_claim();
    if (!is_current()) return;
    process_pass_target_capture();
    if (!is_current()) return;
    process_pending_aerial_bodies();
}

}  // namespace game
