#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/ray_cast.h"
#include "engine/physics/shape_geometry.h"

namespace engine {

namespace {

// The tree's frame hook owns its world, so the world goes when the tree goes; a new tree
// that happens to reuse an old tree's address finds an expired entry and gets a new world.
std::vector<std::pair<SceneTree*, std::weak_ptr<PhysicsWorld>>>& worlds() {
    static std::vector<std::pair<SceneTree*, std::weak_ptr<PhysicsWorld>>> list;
    return list;
}

bool is_excluded(const std::vector<const CollisionObject*>& exclude, const CollisionObject* obj) {
    return std::find(exclude.begin(), exclude.end(), obj) != exclude.end();
}

// Whether a query that asks for bodies and/or areas takes this object.
bool kind_wanted(const CollisionObject* obj, bool bodies, bool areas) {
    if (obj->has_kind(Node::KIND_AREA))
        return areas && static_cast<const Area*>(obj)->is_monitorable();
    return bodies;
}

template <class T>
bool contains(const std::vector<ObjectRef<T>>& list, const T* obj) {
    return std::any_of(list.begin(), list.end(),
                       [obj](const auto& ref) { return ref.get() == obj; });
}

template <class T>
bool contains(const std::vector<T*>& list, const T* obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

bool finite_points(const ShapeInstance& s) {
    if (!std::isfinite(s.radius)) return false;
    for (const Vector2& q : s.points) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    }
    return true;
}

// Whether a kept list of handles names exactly these objects, in this order.
template <class T>
bool same_list(const std::vector<ObjectRef<T>>& kept, const std::vector<T*>& now) {
    if (kept.size() != now.size()) return false;
    for (size_t k = 0; k < now.size(); ++k) {
        if (kept[k].get() != now[k]) return false;
    }
    return true;
}

// Bounds closer than this count as touching: far more than any rounding of the exact test,
// which only ever reports shapes that truly overlap.
constexpr double BOUNDS_SLACK = 1e-6;

}  // namespace

PhysicsWorld& PhysicsWorld::of(SceneTree& tree) {
    auto& list = worlds();
    std::erase_if(list, [](const auto& entry) { return entry.second.expired(); });
    for (auto& [t, weak] : list) {
        if (t == &tree) {
            if (auto world = weak.lock()) return *world;
        }
    }
    auto world = std::make_shared<PhysicsWorld>(tree);
    tree.add_frame_hook([world](SceneTree&, double) { world->update(); });
    list.emplace_back(&tree, world);
    return *world;
}

const std::vector<CollisionObject*>& PhysicsWorld::members() const {
    const uint64_t epoch = Node::collision_membership_epoch();
    if (members_epoch_ != epoch) {
        members_.clear();
        for (CollisionObject* obj : CollisionObject::all_objects()) {
            if (obj->get_tree() == tree_) members_.push_back(obj);
        }
        members_epoch_ = epoch;
    }
    return members_;
}

std::vector<CollisionObject*> PhysicsWorld::objects() const {
    return members();
}

std::vector<CollisionObject*> PhysicsWorld::intersect_shape(const ShapeQuery& query) const {
    std::vector<CollisionObject*> out;
    if (query.shape.empty() || query.max_results == 0) return out;
    sync_grid();
    constexpr double INF = std::numeric_limits<double>::infinity();
    Box box{{INF, INF}, {-INF, -INF}};
    for (const Vector2& q : query.shape.points) {
        box.lo = {std::min(box.lo.x, q.x - query.shape.radius),
                  std::min(box.lo.y, q.y - query.shape.radius)};
        box.hi = {std::max(box.hi.x, q.x + query.shape.radius),
                  std::max(box.hi.y, q.y + query.shape.radius)};
    }
    if (!finite_points(query.shape)) box.lo.x = std::numeric_limits<double>::quiet_NaN();
    grid_.query(box, BOUNDS_SLACK, candidates_);
    for (uint32_t j : candidates_) {
        CollisionObject* obj = members_[j];
        if (is_excluded(query.exclude, obj)) continue;
        if ((obj->get_collision_layer() & query.collision_mask) == 0) continue;
        if (!kind_wanted(obj, query.collide_with_bodies, query.collide_with_areas)) continue;
        bool hit = false;
        obj->for_each_placed_shape([&](const ShapeInstance& theirs) {
            hit = shape_geometry::overlaps(query.shape, theirs);
            return !hit;
        });
        if (!hit) continue;
        out.push_back(obj);
        if (out.size() >= query.max_results) break;
    }
    return out;
}

PhysicsWorld::RayResult PhysicsWorld::intersect_ray(const RayQuery& query) const {
    RayResult result;
    double best = 2.0;
    sync_grid();
    const Box box{{std::min(query.from.x, query.to.x), std::min(query.from.y, query.to.y)},
                  {std::max(query.from.x, query.to.x), std::max(query.from.y, query.to.y)}};
    grid_.query(box, BOUNDS_SLACK, candidates_);
    for (uint32_t j : candidates_) {
        CollisionObject* obj = members_[j];
        if (is_excluded(query.exclude, obj)) continue;
        if ((obj->get_collision_layer() & query.collision_mask) == 0) continue;
        if (!kind_wanted(obj, query.collide_with_bodies, query.collide_with_areas)) continue;
        obj->for_each_placed_shape([&](const ShapeInstance& s) {
            shape_geometry::RayHit hit = shape_geometry::ray(query.from, query.to, s);
            if (hit.hit() && hit.fraction < best) {
                best = hit.fraction;
                result = {obj, hit.point, hit.normal};
            }
            return true;
        });
    }
    return result;
}

std::optional<KinematicCollision> PhysicsWorld::cast_motion(const PhysicsBody& body,
                                                            const Vector2& motion) const {
    if (motion.is_zero_approx()) return std::nullopt;
    // The bounds the body sweeps through; only what comes near them can stop it.
    constexpr double INF = std::numeric_limits<double>::infinity();
    Box swept{{INF, INF}, {-INF, -INF}};
    bool has_shape = false;
    body.for_each_placed_shape([&](const ShapeInstance& s) {
        has_shape = true;
        for (const Vector2& p : s.points) {
            for (const Vector2& q : {p, p + motion}) {
                swept.lo = {std::min(swept.lo.x, q.x - s.radius),
                            std::min(swept.lo.y, q.y - s.radius)};
                swept.hi = {std::max(swept.hi.x, q.x + s.radius),
                            std::max(swept.hi.y, q.y + s.radius)};
            }
        }
        if (!finite_points(s)) swept.lo.x = std::numeric_limits<double>::quiet_NaN();
        return true;
    });
    if (!has_shape) return std::nullopt;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y))
        swept.lo.x = std::numeric_limits<double>::quiet_NaN();
    shape_geometry::Sweep best;
    CollisionObject* best_collider = nullptr;
    sync_grid();
    // The sweep itself ignores whatever lies beyond four margins of these bounds.
    grid_.query(swept, 4.0 * SAFE_MARGIN + BOUNDS_SLACK, candidates_);
    for (uint32_t j : candidates_) {
        CollisionObject* obj = members_[j];
        if (obj == &body || obj->has_kind(Node::KIND_AREA)) continue;
        if ((body.get_collision_mask() & obj->get_collision_layer()) == 0) continue;
        if (body.has_collision_exception_with(obj)) continue;
        if (obj->has_kind(Node::KIND_PHYSICS_BODY) &&
            static_cast<PhysicsBody*>(obj)->has_collision_exception_with(&body))
            continue;
        obj->for_each_placed_shape([&](const ShapeInstance& theirs) {
            body.for_each_placed_shape([&](const ShapeInstance& own) {
                shape_geometry::Sweep s = shape_geometry::sweep(own, motion, theirs, SAFE_MARGIN);
                if (s.hit() && s.fraction < best.fraction) {
                    best = s;
                    best_collider = obj;
                }
                return true;
            });
            return true;
        });
    }
    if (best_collider == nullptr) return std::nullopt;
    KinematicCollision c;
    c.collider = best_collider;
    c.normal = best.normal;
    c.position = best.point;
    c.travel = motion * best.fraction;
    c.remainder = motion - c.travel;
    return c;
}

void PhysicsWorld::update() {
    update_rays();
    update_areas();
}

void PhysicsWorld::update_rays() {
    rays_.clear();
    for (RayCast* r : RayCast::all_ray_casts()) {
        if (r->get_tree() == tree_) rays_.emplace_back(r);
    }
    // A ray's update may run code that asks for the rays again; it walks its own copy then.
    std::vector<ObjectRef<RayCast>> rays;
    rays.swap(rays_);
    for (auto& ref : rays) {
        RayCast* r = ref.get();
        if (r != nullptr && r->is_enabled() && r->can_process()) r->force_raycast_update();
    }
    rays.swap(rays_);
}

void PhysicsWorld::see_members(const std::vector<CollisionObject*>& all) {
    // The handles go with the list of members: while it stands, so do they all.
    if (seen_objects_epoch_ != members_epoch_ || seen_objects_.size() != all.size()) {
        seen_objects_.assign(all.begin(), all.end());
        seen_objects_epoch_ = members_epoch_;
    }
    const bool keep = seen_members_epoch_ == members_epoch_ &&
                      seen_shape_serial_ == Shape::last_serial() && seen_.size() == all.size();
    seen_members_epoch_ = members_epoch_;
    seen_shape_serial_ = Shape::last_serial();
    seen_.resize(all.size());
    seeable_.clear();
    size_t shapes = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const CollisionObject* obj = all[i];
        Seen& p = seen_[i];
        // Most members stand still from one update to the next (the goals, the walls, a player
        // at rest): their copies are still in place, unless a member before them grew or shrank.
        if (keep && p.changed_at == obj->changed_at_ && p.first == shapes) {
            shapes += p.count;
            if (p.in_grid)
                seeable_.push_back({p.box, static_cast<uint32_t>(i), p.layer, p.bounded});
            continue;
        }
        p.changed_at = obj->changed_at_;
        p.layer = obj->get_collision_layer();
        p.mask = obj->get_collision_mask();
        p.area = obj->has_kind(Node::KIND_AREA);
        const auto* area = p.area ? static_cast<const Area*>(obj) : nullptr;
        p.monitorable = area != nullptr && area->monitorable_;
        p.monitoring = area != nullptr && area->monitoring_;
        p.first = shapes;
        p.count = 0;
        constexpr double INF = std::numeric_limits<double>::infinity();
        p.box = {{INF, INF}, {-INF, -INF}};
        p.bounded = true;
        p.in_grid = false;
        // What no area can see and that sees nothing itself needs no shapes (a layerless area
        // that does not monitor, such as a tackle's reach between tackles).
        const bool seeable = p.layer != 0 && (area == nullptr || p.monitorable);
        if (!seeable && !p.monitoring) continue;
        // A NaN slips past min and max: every point is checked on the way.
        bool finite = true;
        obj->for_each_placed_shape([this, &p, &finite, &shapes](const ShapeInstance& s) {
            // Copies, into buffers kept from frame to frame: the shapes move on before a waiting
            // area works out its lists.
            if (seen_shapes_.size() <= shapes) seen_shapes_.emplace_back();
            ShapeInstance& copy = seen_shapes_[shapes++];
            copy.points.assign(s.points.begin(), s.points.end());
            copy.radius = s.radius;
            finite = finite && std::isfinite(s.radius);
            for (const Vector2& q : s.points) {
                p.box.lo = {std::min(p.box.lo.x, q.x - s.radius),
                            std::min(p.box.lo.y, q.y - s.radius)};
                p.box.hi = {std::max(p.box.hi.x, q.x + s.radius),
                            std::max(p.box.hi.y, q.y + s.radius)};
                finite = finite && std::isfinite(q.x) && std::isfinite(q.y);
            }
            return true;
        });
        p.count = shapes - p.first;
        p.bounded = finite && std::isfinite(p.box.lo.x) && std::isfinite(p.box.lo.y) &&
                    std::isfinite(p.box.hi.x) && std::isfinite(p.box.hi.y);
        // As place_in_grid decides.
        p.in_grid = seeable && p.count > 0;
        if (p.in_grid) seeable_.push_back({p.box, static_cast<uint32_t>(i), p.layer, p.bounded});
    }
}

void PhysicsWorld::place_in_grid(size_t index) const {
    // Every query and every area looks only at objects with a layer (and at monitorable
    // areas): the rest stay out of the grid.
    const CollisionObject* obj = members_[index];
    if (obj->get_collision_layer() == 0 ||
        (obj->has_kind(Node::KIND_AREA) && !static_cast<const Area*>(obj)->is_monitorable())) {
        grid_.remove(static_cast<uint32_t>(index));
        return;
    }
    constexpr double INF = std::numeric_limits<double>::infinity();
    Box box{{INF, INF}, {-INF, -INF}};
    bool any = false;
    members_[index]->for_each_placed_shape([&](const ShapeInstance& s) {
        any = true;
        for (const Vector2& q : s.points) {
            box.lo = {std::min(box.lo.x, q.x - s.radius), std::min(box.lo.y, q.y - s.radius)};
            box.hi = {std::max(box.hi.x, q.x + s.radius), std::max(box.hi.y, q.y + s.radius)};
        }
        // A NaN slips past min and max: such bounds are left unbounded.
        if (!std::isfinite(s.radius)) box.lo.x = std::numeric_limits<double>::quiet_NaN();
        for (const Vector2& q : s.points) {
            if (!std::isfinite(q.x) || !std::isfinite(q.y))
                box.lo.x = std::numeric_limits<double>::quiet_NaN();
        }
        return true;
    });
    const auto item = static_cast<uint32_t>(index);
    if (any)
        grid_.set(item, box);
    else
        grid_.remove(item);
}

void PhysicsWorld::sync_grid() const {
    const std::vector<CollisionObject*>& all = members();
    std::vector<CollisionObject*>& moved = CollisionObject::moved_objects();
    const bool rebuild =
        grid_members_epoch_ != members_epoch_ || grid_shape_serial_ != Shape::last_serial();
    if (rebuild) {
        grid_.clear();
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->world_index_ = static_cast<uint32_t>(i);
            place_in_grid(i);
        }
        grid_members_epoch_ = members_epoch_;
        grid_shape_serial_ = Shape::last_serial();
    }
    // Objects of other trees stay listed for their own world; those outside every tree are
    // placed when they enter one.
    std::erase_if(moved, [&](CollisionObject* obj) {
        SceneTree* tree = obj->get_tree();
        if (tree != tree_ && tree != nullptr) return false;
        obj->clear_moved();
        const size_t i = obj->world_index_;
        if (!rebuild && tree == tree_ && i < all.size() && all[i] == obj) place_in_grid(i);
        return true;
    });
}

bool PhysicsWorld::overlaps(size_t i, size_t j) const {
    const Seen& a = seen_[i];
    const Seen& b = seen_[j];
    for (size_t x = a.first; x < a.first + a.count; ++x) {
        for (size_t y = b.first; y < b.first + b.count; ++y) {
            if (shape_geometry::overlaps(seen_shapes_[x], seen_shapes_[y])) return true;
        }
    }
    return false;
}

void PhysicsWorld::collect_hits(size_t i) {
    hits_.clear();
    const Seen& a = seen_[i];
    if (!a.monitoring || a.count == 0) return;
    if (!a.bounded) {
        // An area without bounds looks at every member, as the grid would offer them all.
        for (size_t j = 0; j < seen_.size(); ++j) {
            if (j == i) continue;
            const Seen& b = seen_[j];
            if ((a.mask & b.layer) == 0) continue;
            if (b.area && !b.monitorable) continue;
            if (!overlaps(i, j)) continue;
            hits_.push_back(static_cast<uint32_t>(j));
        }
        return;
    }
    // What the grid offers a bounded area: what it holds, near enough (or without bounds). A
    // member it holds is never an area that cannot be seen.
    for (const Seeable& b : seeable_) {
        if (b.index == i || (a.mask & b.layer) == 0) continue;
        if (b.bounded &&
            (a.box.hi.x + BOUNDS_SLACK < b.box.lo.x || b.box.hi.x + BOUNDS_SLACK < a.box.lo.x ||
             a.box.hi.y + BOUNDS_SLACK < b.box.lo.y || b.box.hi.y + BOUNDS_SLACK < a.box.lo.y))
            continue;
        if (!overlaps(i, b.index)) continue;
        hits_.push_back(b.index);
    }
}

bool PhysicsWorld::has_listeners(const Area& area) {
    return area.body_entered.has_connections() || area.body_exited.has_connections() ||
           area.area_entered.has_connections() || area.area_exited.has_connections();
}

void PhysicsWorld::work_out_lists(const Area& area) {
    if (area.waiting_world_ != this) return;
    area.waiting_world_ = nullptr;
    // A waiting area settles before the view it waits on is replaced, so this is that view.
    if (area.waiting_serial_ != area_serial_) return;
    collect_hits(area.waiting_index_);
    area.bodies_.clear();
    area.areas_.clear();
    for (uint32_t j : hits_) {
        CollisionObject* other = seen_objects_[j].get();
        if (other == nullptr) continue;  // gone since: a kept handle would read as null
        if (seen_[j].area) {
            area.areas_.emplace_back(static_cast<Area*>(other));
        } else {
            area.bodies_.emplace_back(other);
        }
    }
}

void PhysicsWorld::settle_waiting_areas() {
    std::vector<ObjectRef<Area>> waiting;
    waiting.swap(waiting_areas_);
    for (const auto& ref : waiting) {
        Area* area = ref.get();
        if (area == nullptr || area->waiting_world_ != this) continue;
        // One that will wait again on the new view needs nothing of the old one (nobody hears
        // its notices); any other keeps the lists of the old one from now on.
        const bool waits_again =
            area->get_tree() == tree_ && area->can_process() && !has_listeners(*area);
        if (!waits_again) work_out_lists(*area);
    }
    waiting.clear();
    if (waiting_areas_.empty()) waiting.swap(waiting_areas_);
}

PhysicsWorld::~PhysicsWorld() {
    for (const auto& ref : waiting_areas_) {
        if (Area* area = ref.get()) work_out_lists(*area);
    }
}

void PhysicsWorld::note_changes(Area& area) {
    // Most frames nothing enters or leaves: the kept handles stay as they are.
    if (same_list(area.bodies_, hit_bodies_) && same_list(area.areas_, hit_areas_)) return;
    ObjectRef<Area> self(&area);
    for (const auto& ref : area.bodies_) {
        if (ref && !contains(hit_bodies_, ref.get()))
            notices_.push_back({self, ref, Notice::BODY_EXITED});
    }
    for (const auto& ref : area.areas_) {
        if (ref && !contains(hit_areas_, ref.get()))
            notices_.push_back({self, ObjectRef<CollisionObject>(ref.get()), Notice::AREA_EXITED});
    }
    for (CollisionObject* obj : hit_bodies_) {
        if (!contains(area.bodies_, obj)) notices_.push_back({self, obj, Notice::BODY_ENTERED});
    }
    for (Area* other : hit_areas_) {
        if (!contains(area.areas_, other)) notices_.push_back({self, other, Notice::AREA_ENTERED});
    }
    area.bodies_.assign(hit_bodies_.begin(), hit_bodies_.end());
    area.areas_.assign(hit_areas_.begin(), hit_areas_.end());
}

PhysicsWorld::AreaUpdateKey PhysicsWorld::area_update_key() const {
    members();
    return {members_epoch_, Shape::last_serial(), CollisionObject::change_serial(),
            Node::process_mode_epoch(), tree_->is_paused()};
}

void PhysicsWorld::update_areas() {
    // Nothing moved or changed since the last update (a paused field, a command menu): every
    // list would stay as it is and nothing would be announced.
    const AreaUpdateKey key = area_update_key();
    if (last_area_update_ == key) return;
    last_area_update_ = key;
    const std::vector<CollisionObject*>& all = members();
    sync_grid();
    settle_waiting_areas();
    // Shapes are placed (and seen) once for the whole update.
    see_members(all);
    ++area_serial_;
    notices_.clear();
    // Every area is brought up to date first, so a listener sees all lists of this frame. One
    // that nobody listens to only waits on this view: its lists are worked out when read.
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i]->has_kind(Node::KIND_AREA)) continue;
        auto* area = static_cast<Area*>(all[i]);
        if (!area->can_process()) continue;
        if (!has_listeners(*area)) {
            area->waiting_world_ = this;
            area->waiting_serial_ = area_serial_;
            area->waiting_index_ = i;
            waiting_areas_.emplace_back(area);
            continue;
        }
        collect_hits(i);
        hit_bodies_.clear();
        hit_areas_.clear();
        for (uint32_t j : hits_) {
            if (seen_[j].area) {
                hit_areas_.push_back(static_cast<Area*>(all[j]));
            } else {
                hit_bodies_.push_back(all[j]);
            }
        }
        note_changes(*area);
    }
    // Listeners may free things, or even run another update; every notice checks that both
    // ends still live.
    std::vector<Notice> notices;
    notices.swap(notices_);
    for (const Notice& n : notices) {
        Area* area = n.area.get();
        CollisionObject* other = n.other.get();
        if (area == nullptr || other == nullptr) continue;
        switch (n.kind) {
            case Notice::BODY_EXITED:
                area->body_exited.emit(other);
                break;
            case Notice::AREA_EXITED:
                area->area_exited.emit(static_cast<Area*>(other));
                break;
            case Notice::BODY_ENTERED:
                area->body_entered.emit(other);
                break;
            case Notice::AREA_ENTERED:
                area->area_entered.emit(static_cast<Area*>(other));
                break;
        }
    }
    notices.clear();
    if (notices_.empty()) notices.swap(notices_);
}

}  // namespace engine
