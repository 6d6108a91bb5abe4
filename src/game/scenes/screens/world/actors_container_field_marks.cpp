// The field's short-lived marks, drawn as the container's children: a spark at every impact,
// a command's sheet effect where it is played, the stage of an encounter that starts, and the
// preview of a pass target being picked in a menu.
#include <iostream>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/texture_cache.h"
#include "game/resources/command_resource.h"
#include "game/scenes/ball/ball.h"
#include "game/scenes/goal/goal.h"
#include "game/scenes/screens/world/actors_container.h"
#include "game/scenes/screens/world/command_fx.h"
#include "game/scenes/screens/world/encounter_stage.h"
#include "game/scenes/screens/world/pass_target_preview.h"
#include "game/scenes/screens/world/spark.h"

namespace game {

// Field marks -----------------------------------------------------------------------------

Spark* ActorsContainer::spawn_spark(engine::Vector2 impact_position) {
    auto* spark = make_child<Spark>();
    // The position is in the container's own coordinates, which is why callers pass get_position()
    // values and not global ones.
    spark->set_position(impact_position);
    return spark;
}

// Tries the cache and the game's data first, then the path as a plain PNG file. Null covers an
// empty path, a missing file and an image that can't be read, so callers need a fallback.
std::shared_ptr<const engine::Texture> ActorsContainer::load_runtime_texture(
    const std::string& texture_path) {
    if (texture_path.empty()) return nullptr;
    engine::TextureCache& cache = engine::TextureCache::singleton();
    // The cache is asked first because an image loaded from a plain path below is stored under
    // that same path and may not exist in the game's data.
    if (cache.has(texture_path) ||
        engine::paths::file_exists(engine::paths::resolve(texture_path))) {
        return cache.get(texture_path);
    }
    // Commands may name a plain image file outside the game's data.
    if (!engine::paths::file_exists(texture_path)) return nullptr;
    std::string error;
    std::optional<engine::Image> image = engine::Image::load_png(texture_path, &error);
    // A failed image isn't cached, so the next call with this path reads the file and reports the
    // error again.
    if (!image || image->empty()) {
        std::cerr << "could not load the image " << texture_path
                  << (error.empty() ? "" : " (" + error + ")") << "\n";
        return nullptr;
    }
    return cache.add(texture_path, std::move(*image));
}

// Returns a CommandFx, or a Spark when the sheet can't be loaded, hence the common Node2D type.
// Mirroring needs both a source player and a command; without either the sheet is drawn
// unmirrored.
engine::Node2D* ActorsContainer::spawn_sheet_fx(engine::Vector2 fx_position,
                                                const std::string& texture_path, bool is_signature,
                                                const std::string& source, Player* source_player,
                                                const GameEvents::CommandPtr& command) {
    std::shared_ptr<const engine::Texture> texture = load_runtime_texture(texture_path);
    if (!texture) {
        engine::log::verbose("ActorsContainer: no effect sheet \"" + texture_path + "\" for " +
                             source + ", a spark instead");
        return spawn_spark(fx_position);
    }
    bool mirrored = false;
    if (source_player != nullptr && command) {
        if (const Goal* target = source_player->target_goal.get()) {
            // The goal's point is brought into the container's coordinates to be comparable with
            // the player's position. With the goal at x 40 and the player at x 300, 40 < 300 holds
            // and the sheet is mirrored.
            mirrored =
                to_local(target->get_center_target_position()).x < source_player->get_position().x;
        } else {
            // Without a target goal the heading decides, and a heading with x of exactly 0 stays
            // unmirrored.
            mirrored = source_player->heading.x < 0.0;
        }
    }
    auto* fx = make_child<CommandFx>(std::move(texture), is_signature, mirrored);
    fx->set_position(fx_position);
    return fx;
}

void ActorsContainer::on_impact_received(engine::Vector2 impact_position, bool /*is_high_impact*/) {
    spawn_spark(impact_position);
}

void ActorsContainer::on_command_action_played(Player* player,
                                               const GameEvents::CommandPtr& command) {
    if (player == nullptr || !command) return;
    // The mark sits on the ball while the player has it, otherwise on the player himself.
    const engine::Vector2 fx_position =
        player->has_ball() && ball != nullptr ? ball->get_position() : player->get_position();
    // Keeper-phase commands and the command with the id "pass" leave no mark, not even the
    // fallback spark.
    if (command->phase != CommandResource::PHASE_KEEPER && command->id != "pass") {
        if (command->fx_sheet_path.empty()) {
            spawn_spark(fx_position);
        } else {
            spawn_sheet_fx(fx_position, command->fx_sheet_path, command->is_special,
                           "command " + command->id, player, command);
        }
    }
}

void ActorsContainer::clear_encounter_stage() {
    if (EncounterStage* stage = last_encounter_stage_node.get()) {
        // Removed at once: the next stage takes its place in this same frame.
        remove_child(stage);
    }
    last_encounter_stage_node = nullptr;
}

// The container takes ownership through add_child, and the returned pointer is only borrowed. Just
// the latest stage is remembered, so clear_encounter_stage must run first, or the earlier stage
// would stay a child that later clearing can't reach.
EncounterStage* ActorsContainer::show_encounter_stage(std::unique_ptr<EncounterStage> stage) {
    EncounterStage* shown = add_child(std::move(stage));
    last_encounter_stage_node = shown;
    return shown;
}

// Null entries are dropped and the order is kept, so the result can be shorter than players, or
// empty, and its indices needn't match theirs.
std::vector<engine::Vector2> ActorsContainer::get_present_positions(
    const GameEvents::Players& players) {
    std::vector<engine::Vector2> positions;
    for (const Player* p : players) {
        if (p != nullptr) positions.push_back(p->get_position());
    }
    return positions;
}

// stage_ball must not be null; the callers here test it first. The fallback has to be in the
// container's coordinates already, like the converted goal point.
engine::Vector2 ActorsContainer::get_stage_goal_point(const Ball* stage_ball,
                                                      const engine::Vector2& fallback) const {
    if (const Goal* goal = stage_ball->shot_target_goal.get()) {
        return to_local(goal->get_center_target_position());
    }
    return fallback;
}

void ActorsContainer::on_command_duel_started(Player* attacker,
                                              const GameEvents::Players& defenders) {
    if (attacker == nullptr) return;
    // A keeper duel gets its own stage from the keeper-duel event that follows.
    if (defenders.size() == 1 && defenders.front() != nullptr &&
        defenders.front()->role == Player::Role::GOALIE && ball != nullptr &&
        ball->has_pending_keeper_encounter()) {
        // This return comes before the clearing step, so a stage already on show stays until the
        // keeper duel replaces it.
        return;
    }
    clear_encounter_stage();
    show_encounter_stage(
        EncounterStage::make_contact(attacker->get_position(), get_present_positions(defenders)));
}

// The ball's height goes in beside its ground position, so the stage can tell the two apart.
void ActorsContainer::on_command_aerial_duel_started(Player* attacker,
                                                     const GameEvents::Players& defenders,
                                                     Ball* duel_ball) {
    if (attacker == nullptr || duel_ball == nullptr) return;
    clear_encounter_stage();
    show_encounter_stage(EncounterStage::make_aerial(duel_ball->get_position(), duel_ball->height,
                                                     attacker->get_position(),
                                                     get_present_positions(defenders)));
}

void ActorsContainer::on_command_keeper_duel_started(
    Player* attacker, Player* keeper, Ball* duel_ball,
    const GameEvents::CommandPtr& /*attack_command*/) {
    if (attacker == nullptr || keeper == nullptr || duel_ball == nullptr) return;
    clear_encounter_stage();
    const engine::Vector2 ball_position = duel_ball->get_position();
    // If the ball has no target goal, the keeper's own position stands in for the goal point.
    show_encounter_stage(
        EncounterStage::make_keeper(ball_position, keeper->get_position(),
                                    get_stage_goal_point(duel_ball, keeper->get_position())));
    // The stage and the impact share the position read above, so both mark the same spot.
    if (GameEvents* events = GameEvents::instance())
        events->impact_received.emit(ball_position, true);
}

void ActorsContainer::on_command_shot_block_started(
    Player* attacker, const GameEvents::Players& blockers, Ball* shot_ball,
    const GameEvents::CommandPtr& /*attack_command*/) {
    if (attacker == nullptr || shot_ball == nullptr) return;
    clear_encounter_stage();
    const engine::Vector2 ball_position = shot_ball->get_position();
    // A point 96 units along the flight, used only if the ball has no target goal. From (100, 50)
    // with velocity (300, 0) the direction is (1, 0), which gives (196, 50).
    const engine::Vector2 ahead = ball_position + shot_ball->velocity.normalized() * 96.0;
    show_encounter_stage(EncounterStage::make_shot_block(
        ball_position, shot_ball->height, attacker->get_position(),
        get_stage_goal_point(shot_ball, ahead), get_present_positions(blockers)));
    if (GameEvents* events = GameEvents::instance())
        events->impact_received.emit(ball_position, true);
}

void ActorsContainer::on_command_free_kick_wall_block_started(
    Player* attacker, const GameEvents::Players& blockers, Ball* shot_ball,
    const GameEvents::CommandPtr& /*attack_command*/) {
    if (attacker == nullptr || shot_ball == nullptr) return;
    clear_encounter_stage();
    const engine::Vector2 ball_position = shot_ball->get_position();
    const engine::Vector2 ahead = ball_position + shot_ball->velocity.normalized() * 96.0;
    // Kept apart from the list built below, because the stage needs the blockers without the ball
    // among them.
    const std::vector<engine::Vector2> present = get_present_positions(blockers);
    engine::Vector2 wall_point = last_free_kick_wall_position;
    // A zero vector counts as "no wall position recorded", so a wall at exactly the origin would
    // be worked out anew as well.
    if (wall_point == engine::Vector2{}) {
        std::vector<engine::Vector2> points = present;
        // Adding the ball means the list is never empty, even with no blocker present. A ball at
        // (100, 50) and blockers at (160, 40) and (160, 60) put three points into mean().
        points.insert(points.begin(), ball_position);
        wall_point = EncounterStage::mean(points);
    }
    show_encounter_stage(EncounterStage::make_wall_block(
        ball_position, shot_ball->height, attacker->get_position(),
        get_stage_goal_point(shot_ball, ahead), wall_point, present));
    if (GameEvents* events = GameEvents::instance())
        events->impact_received.emit(ball_position, true);
}

PassTargetPreview* ActorsContainer::show_command_pass_target_preview(
    Player* source, engine::Vector2 target_position, Player* /*target_player*/,
    const GameEvents::CommandPtr& /*command*/) {
    // Clearing comes before the null test, so a call without a source still takes down the preview
    // on show, and at most one preview is remembered at a time.
    clear_command_pass_target_preview();
    if (source == nullptr) return nullptr;
    auto* preview = make_child<PassTargetPreview>(source->get_position(), target_position);
    last_pass_target_preview_node = preview;
    return preview;
}

void ActorsContainer::clear_command_pass_target_preview() {
    if (PassTargetPreview* preview = last_pass_target_preview_node.get()) remove_child(preview);
    // The handle is reset along with the removal, so a second call finds nothing to remove.
    last_pass_target_preview_node = nullptr;
}

}  // namespace game
