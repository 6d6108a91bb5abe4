#pragma once
// Particles: a simple emitter. While emitting it releases `amount` particles per `lifetime`
// seconds from its position, each with a speed drawn from the velocity range in a direction
// within `spread_degrees` of `direction` (mirrored with the node), pulled by `gravity`, and
// drawn as small squares in `color` fading out. Particles keep to the world where they were
// released.

#include <vector>

#include "engine/core/random.h"
#include "engine/render/canvas_item.h"

namespace engine {

class Particles : public CanvasItem {
public:
    Particles() = default;
    explicit Particles(std::string name) : CanvasItem(std::move(name)) {}

    bool is_emitting() const { return emitting_; }
    void set_emitting(bool on) { emitting_ = on; }
    int get_amount() const { return amount_; }
    void set_amount(int amount) { amount_ = std::max(1, amount); }
    double get_lifetime() const { return lifetime_sec_; }
    void set_lifetime(double sec) { lifetime_sec_ = std::max(0.01, sec); }
    double get_speed_scale() const { return speed_scale_; }
    void set_speed_scale(double scale) { speed_scale_ = std::max(0.0, scale); }
    const Vector2& get_direction() const { return direction_; }
    void set_direction(const Vector2& direction) { direction_ = direction; }
    double get_spread() const { return spread_degrees_; }
    void set_spread(double degrees) { spread_degrees_ = degrees; }
    void set_initial_velocity(double min, double max) {
        velocity_min_ = min;
        velocity_max_ = std::max(min, max);
    }
    const Vector2& get_gravity() const { return gravity_; }
    void set_gravity(const Vector2& gravity) { gravity_ = gravity; }
    const Color& get_color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }
    double get_particle_size() const { return particle_size_; }
    void set_particle_size(double size) { particle_size_ = std::max(0.0, size); }
    Random& get_random() { return random_; }

    size_t get_live_count() const { return particles_.size(); }
    void restart() {
        particles_.clear();
        spawn_credit_ = 0.0;
    }

    void draw(Canvas& canvas, const CanvasTransform& at) const override;

protected:
    void process(double delta) override;

private:
    struct Particle {
        Vector2 position;  // global
        Vector2 velocity;
        double age_sec = 0.0;
    };

    bool emitting_ = true;
    int amount_ = 8;
    double lifetime_sec_ = 1.0;
    double speed_scale_ = 1.0;
    Vector2 direction_{1.0, 0.0};
    double spread_degrees_ = 45.0;
    double velocity_min_ = 0.0;
    double velocity_max_ = 0.0;
    Vector2 gravity_;
    Color color_;
    double particle_size_ = 1.0;
    Random random_;
    std::vector<Particle> particles_;
    double spawn_credit_ = 0.0;
};

}  // namespace engine
