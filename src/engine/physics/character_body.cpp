/*
 * Moves a body by its velocity for one frame, turning what is left of the motion along each
 * surface it meets.
 */
#include "engine/physics/character_body.h"

namespace engine {

bool CharacterBody::move_and_slide(double delta) {
    slide_collisions_.clear();
    Vector2 motion = velocity_ * delta;
    for (int i = 0; i < MAX_SLIDES && !motion.is_zero_approx(); ++i) {
        std::optional<KinematicCollision> hit = move_and_collide(motion);
        if (!hit) break;
        const Vector2 n = hit->normal;
        slide_collisions_.push_back(*hit);
        // With a remainder of (3, 4) and a normal of (0, -1) the dot is -4, which leaves (3, 0) to
        // slide.
        motion = hit->remainder - n * hit->remainder.dot(n);
        double into = velocity_.dot(n);
        // A velocity already pointing away from the surface is kept whole.
        if (into < 0.0) velocity_ -= n * into;
    }
    return !slide_collisions_.empty();
}

const KinematicCollision* CharacterBody::get_slide_collision(int index) const {
    if (index < 0 || index >= get_slide_collision_count()) return nullptr;
    return &slide_collisions_[static_cast<size_t>(index)];
}

const KinematicCollision* CharacterBody::get_last_slide_collision() const {
    return slide_collisions_.empty() ? nullptr : &slide_collisions_.back();
}

}  // namespace engine
