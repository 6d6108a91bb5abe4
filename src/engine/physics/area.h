#pragma once
// Area: a region that reports the bodies and areas inside it. Overlaps are worked out once
// per frame, after the frame's processing; entered/exited notices fire then, exits before
// entries. A paused area keeps its lists and sends nothing until it runs again. While not
// monitoring it reports nothing; switching monitoring on makes the next update announce
// everything already inside. Other areas see this one only while it is monitorable.
//
// An area with no listeners is not worked out at each update: it waits on what the update saw
// and works out its lists from that when they are read, so they come out as they would have.
// (A listener connected from inside another notice of the same update hears this area from the
// next update on.)

#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/signal.h"
#include "engine/physics/collision_object.h"

namespace engine {

class PhysicsWorld;

class Area : public CollisionObject {
  public:
    Area() : Area("Area") {}
    explicit Area(std::string name) : CollisionObject(std::move(name)) { add_kind(KIND_AREA); }

    bool is_monitoring() const { return monitoring_; }
    void set_monitoring(bool monitoring) {
        monitoring_ = monitoring;
        mark_moved();  // what this area reports may change
    }
    bool is_monitorable() const { return monitorable_; }
    void set_monitorable(bool monitorable) {
        monitorable_ = monitorable;
        mark_moved();  // only monitorable areas are in the broad phase
    }

    // As of the last update, live objects only; empty while not monitoring.
    std::vector<CollisionObject*> get_overlapping_bodies() const;
    std::vector<Area*> get_overlapping_areas() const;
    bool has_overlapping_bodies() const { return !get_overlapping_bodies().empty(); }
    bool overlaps_body(const CollisionObject* body) const;
    bool overlaps_area(const Area* area) const;

    Signal<CollisionObject*> body_entered;
    Signal<CollisionObject*> body_exited;
    Signal<Area*> area_entered;
    Signal<Area*> area_exited;

  protected:
    // Starts the tree's physics updates; a subclass that overrides it calls it.
    void enter_tree() override;

  private:
    friend class PhysicsWorld;

    // Works out the lists first when they wait on an update.
    void settle() const;

    bool monitoring_ = true;
    bool monitorable_ = true;
    mutable std::vector<ObjectRef<CollisionObject>> bodies_;
    mutable std::vector<ObjectRef<Area>> areas_;
    // The world whose update this area waits on (null when its lists are worked out), which
    // update, and the area's place among that update's members.
    mutable PhysicsWorld* waiting_world_ = nullptr;
    mutable uint64_t waiting_serial_ = 0;
    mutable size_t waiting_index_ = 0;
};

}  // namespace engine
