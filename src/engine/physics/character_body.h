#pragma once
// CharacterBody: a body moved by its velocity (players). move_and_slide moves it for one
// frame and slides along whatever it meets; the frame's contacts stay readable until the
// next call. The velocity loses the part that pushed into a contact.

#include <vector>

#include "engine/physics/kinematic_body.h"

namespace engine {

class CharacterBody : public KinematicBody {
  public:
    // Contacts followed within one move (corners take two).
    static constexpr int MAX_SLIDES = 4;

    CharacterBody() : KinematicBody("CharacterBody") {}
    explicit CharacterBody(std::string name) : KinematicBody(std::move(name)) {}

    const Vector2& get_velocity() const { return velocity_; }
    void set_velocity(const Vector2& velocity) { velocity_ = velocity; }

    // Moves by velocity × delta (velocity in units per second). True when anything was hit.
    bool move_and_slide(double delta);

    int get_slide_collision_count() const { return static_cast<int>(slide_collisions_.size()); }
    // Null outside 0..count-1.
    const KinematicCollision* get_slide_collision(int index) const;
    const KinematicCollision* get_last_slide_collision() const;

  protected:
    Vector2 velocity_;

  private:
    std::vector<KinematicCollision> slide_collisions_;
};

}  // namespace engine
