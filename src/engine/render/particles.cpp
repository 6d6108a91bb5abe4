/*
 * Simulates particles in global coordinates in process() and queues one fading square for each in
 * draw().
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"

namespace engine {

void Particles::process(double delta) {
    double dt = delta * speed_scale_;
    for (Particle& p : particles_) {
        // Velocity is updated before position, so gravity already acts on this step's movement.
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.age_sec += dt;
    }
    // Expired particles go before the release below, which frees their places under the amount_
    // limit in the same step.
    std::erase_if(particles_, [this](const Particle& p) { return p.age_sec >= lifetime_sec_; });
    if (!emitting_) {
        spawn_credit_ = 0.0;
        return;
    }
    // Fractions carry over between frames: 8 particles per 1 s at dt 0.05 earn 0.4, so the first
    // one leaves on the third step.
    spawn_credit_ += amount_ / lifetime_sec_ * dt;
    Vector2 origin = get_global_position();
    Vector2 mirror = get_global_scale();
    // A zero scale counts as 1, or it would wipe out the velocity.
    mirror = {signd(mirror.x) == 0 ? 1.0 : signd(mirror.x),
              signd(mirror.y) == 0 ? 1.0 : signd(mirror.y)};
    Vector2 heading = direction_.normalized();
    if (heading.is_zero_approx()) heading = {1.0, 0.0};
    while (spawn_credit_ >= 1.0 && static_cast<int>(particles_.size()) < amount_) {
        spawn_credit_ -= 1.0;
        double angle = deg_to_rad(random_.randf_range(-spread_degrees_, spread_degrees_));
        double speed = random_.randf_range(velocity_min_, velocity_max_);
        particles_.push_back({origin, heading.rotated(angle) * speed * mirror, 0.0});
    }
    // Credit saved up while the emitter is full is capped, so it cannot burst out later.
    spawn_credit_ = std::min(spawn_credit_, 1.0);
}

void Particles::draw(Canvas& canvas, const CanvasTransform& at) const {
    if (particles_.empty() || particle_size_ <= 0) return;
    Vector2 origin = get_global_position();
    for (const Particle& p : particles_) {
        Vector2 screen = at.origin + (p.position - origin);
        Color color = item_color(at, color_);
        color.a *= static_cast<float>(1.0 - p.age_sec / lifetime_sec_);
        DrawRequest r;
        r.kind = DrawRequest::Kind::RECT;
        r.rect = Rect2(screen - Vector2(particle_size_, particle_size_) / 2.0,
                       {particle_size_, particle_size_});
        r.color = color;
        canvas.add(std::move(r), at, get_name());
    }
}

}  // namespace engine
