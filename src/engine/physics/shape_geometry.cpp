#include "engine/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace engine::shape_geometry {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// Below this a length counts as zero (field units are pixels; this is far below a pixel).
constexpr double EPS = 1e-12;
// Conservative advancement stops after this many steps (grazing sweeps converge slowly).
constexpr int MAX_SWEEP_STEPS = 100;

using Edge = std::pair<Vector2, Vector2>;

// The edges of a core: a point is one edge of length zero, a segment one edge, a polygon its
// sides in order. Visited in place: the physics asks this many times a frame.
size_t edge_count(const std::vector<Vector2>& pts) {
    return pts.size() <= 2 ? (pts.empty() ? 0 : 1) : pts.size();
}

Edge edge_at(const std::vector<Vector2>& pts, size_t i) {
    if (pts.size() == 1) return {pts[0], pts[0]};
    if (pts.size() == 2) return {pts[0], pts[1]};
    return {pts[i], pts[(i + 1) % pts.size()]};
}

// Boundary included; works for either winding.
bool inside_polygon(const std::vector<Vector2>& poly, const Vector2& q) {
    if (poly.size() < 3) return false;
    bool has_pos = false, has_neg = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[(i + 1) % poly.size()];
        double c = (b - a).cross(q - a);
        if (c > EPS) has_pos = true;
        if (c < -EPS) has_neg = true;
        if (has_pos && has_neg) return false;
    }
    return true;
}

Proximity segment_proximity(const Edge& ea, const Edge& eb) {
    const auto& [a0, a1] = ea;
    const auto& [b0, b1] = eb;
    Vector2 da = a1 - a0, db = b1 - b0;
    double o1 = da.cross(b0 - a0), o2 = da.cross(b1 - a0);
    double o3 = db.cross(a0 - b0), o4 = db.cross(a1 - b0);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) {
        Vector2 p = a0 + da * (o3 / (o3 - o4));
        return {0.0, p, p};
    }
    Proximity best{INF, {}, {}};
    auto consider = [&](const Vector2& pa, const Vector2& pb) {
        double d = pa.distance_to(pb);
        if (d < best.distance) best = {d, pa, pb};
    };
    consider(a0, closest_on_segment(a0, b0, b1));
    consider(a1, closest_on_segment(a1, b0, b1));
    consider(closest_on_segment(b0, a0, a1), b0);
    consider(closest_on_segment(b1, a0, a1), b1);
    return best;
}

// Calls fn(axis) for the normal of every edge that has a length, in edge order.
template <class Fn>
void for_each_axis(const std::vector<Vector2>& pts, Fn&& fn) {
    for (size_t i = 0, n = edge_count(pts); i < n; ++i) {
        const auto [p, q] = edge_at(pts, i);
        Vector2 e = q - p;
        if (e.length() <= EPS) continue;
        fn(Vector2(-e.y, e.x).normalized());
    }
}

// Scratch for the shapes a sweep and a ray build on the way, so they allocate nothing.
ShapeInstance& scratch_shape() {
    static ShapeInstance shape;
    return shape;
}

void place_translated(const ShapeInstance& from, const Vector2& by, ShapeInstance& out) {
    out.points.assign(from.points.begin(), from.points.end());
    out.radius = from.radius;
    for (Vector2& p : out.points) p += by;
}

void project(const ShapeInstance& s, const Vector2& axis, double& lo, double& hi) {
    lo = INF;
    hi = -INF;
    for (const Vector2& p : s.points) {
        double v = p.dot(axis);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    lo -= s.radius;
    hi += s.radius;
}

std::optional<double> ray_segment(const Vector2& from, const Vector2& d, const Vector2& e0,
                                  const Vector2& e1) {
    Vector2 e = e1 - e0;
    double denom = d.cross(e);
    if (std::fabs(denom) <= EPS) return std::nullopt;
    Vector2 w = e0 - from;
    double t = w.cross(e) / denom;
    double s = w.cross(d) / denom;
    if (t < 0.0 || t > 1.0 || s < -EPS || s > 1.0 + EPS) return std::nullopt;
    return t;
}

std::optional<double> ray_circle(const Vector2& from, const Vector2& d, const Vector2& c,
                                 double r) {
    Vector2 f = from - c;
    double a = d.dot(d);
    if (a <= EPS) return std::nullopt;
    double b = 2.0 * f.dot(d);
    double cc = f.dot(f) - r * r;
    double disc = b * b - 4.0 * a * cc;
    if (disc < 0.0) return std::nullopt;
    double t = (-b - std::sqrt(disc)) / (2.0 * a);
    if (t < 0.0 || t > 1.0) return std::nullopt;
    return t;
}

struct Box {
    Vector2 lo, hi;
};

Box bounds(const ShapeInstance& s) {
    Box b{{INF, INF}, {-INF, -INF}};
    for (const Vector2& p : s.points) {
        b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
        b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
    }
    b.lo -= Vector2(s.radius, s.radius);
    b.hi += Vector2(s.radius, s.radius);
    return b;
}

// Cheap early-out before the exact tests: boxes apart by more than `slack` never touch.
bool boxes_apart(const Box& a, const Box& b, double slack) {
    return a.hi.x + slack < b.lo.x || b.hi.x + slack < a.lo.x || a.hi.y + slack < b.lo.y ||
           b.hi.y + slack < a.lo.y;
}

}  // namespace

Vector2 closest_on_segment(const Vector2& p, const Vector2& a, const Vector2& b) {
    Vector2 ab = b - a;
    double len2 = ab.length_squared();
    if (len2 <= EPS) return a;
    double t = std::clamp((p - a).dot(ab) / len2, 0.0, 1.0);
    return a + ab * t;
}

Proximity core_proximity(const ShapeInstance& a, const ShapeInstance& b) {
    if (a.empty() || b.empty()) return {INF, {}, {}};
    if (a.points.size() == 1 && b.points.size() == 1) {
        // Two circles: what the edge walk below finds for two points (a NaN finds nothing).
        const double d = a.points[0].distance_to(b.points[0]);
        return d < INF ? Proximity{d, a.points[0], b.points[0]} : Proximity{INF, {}, {}};
    }
    for (const Vector2& q : a.points) {
        if (inside_polygon(b.points, q)) return {0.0, q, q};
    }
    for (const Vector2& q : b.points) {
        if (inside_polygon(a.points, q)) return {0.0, q, q};
    }
    Proximity best{INF, {}, {}};
    for (size_t i = 0, na = edge_count(a.points); i < na; ++i) {
        const Edge ea = edge_at(a.points, i);
        for (size_t k = 0, nb = edge_count(b.points); k < nb; ++k) {
            Proximity p = segment_proximity(ea, edge_at(b.points, k));
            if (p.distance < best.distance) best = p;
        }
    }
    return best;
}

namespace {

// What core_proximity(a, b).distance comes to, without keeping the closest points (the areas ask
// only for the distance, for every pair near them each frame). A point against an edge weighs
// the same three distances as the edge walk does, each of them found once.
double core_distance(const ShapeInstance& a, const ShapeInstance& b) {
    if (a.empty() || b.empty()) return INF;
    if (a.points.size() == 1 && b.points.size() == 1) {
        const double d = a.points[0].distance_to(b.points[0]);
        return d < INF ? d : INF;
    }
    for (const Vector2& q : a.points) {
        if (inside_polygon(b.points, q)) return 0.0;
    }
    for (const Vector2& q : b.points) {
        if (inside_polygon(a.points, q)) return 0.0;
    }
    double best = INF;
    if (a.points.size() == 1 || b.points.size() == 1) {
        const Vector2& q = a.points.size() == 1 ? a.points[0] : b.points[0];
        const std::vector<Vector2>& other = a.points.size() == 1 ? b.points : a.points;
        for (size_t i = 0, n = edge_count(other); i < n; ++i) {
            const auto [e0, e1] = edge_at(other, i);
            for (const double d : {q.distance_to(closest_on_segment(q, e0, e1)), q.distance_to(e0),
                                   q.distance_to(e1)}) {
                if (d < best) best = d;
            }
        }
        return best;
    }
    for (size_t i = 0, na = edge_count(a.points); i < na; ++i) {
        const Edge ea = edge_at(a.points, i);
        for (size_t k = 0, nb = edge_count(b.points); k < nb; ++k) {
            const double d = segment_proximity(ea, edge_at(b.points, k)).distance;
            if (d < best) best = d;
        }
    }
    return best;
}

// Separation of shapes whose cores meet (their proximity is at most EPS): the shallowest way
// out along the cores' edge normals.
Separation separation_of_meeting_cores(const ShapeInstance& a, const ShapeInstance& b) {
    bool any_axis = false;
    Separation best{Vector2::up(), INF};
    auto try_axis = [&](const Vector2& axis) {
        any_axis = true;
        double a_lo, a_hi, b_lo, b_hi;
        project(a, axis, a_lo, a_hi);
        project(b, axis, b_lo, b_hi);
        double plus = b_hi - a_lo;   // a moves along +axis
        double minus = a_hi - b_lo;  // a moves along -axis
        if (plus < best.depth) best = {axis, plus};
        if (minus < best.depth) best = {-axis, minus};
    };
    for_each_axis(a.points, try_axis);
    for_each_axis(b.points, try_axis);
    if (!any_axis) return {Vector2::up(), a.radius + b.radius};
    return best;
}

// A flat rectangle whose sides run along x and y (a rotation by a quarter turn keeps it so),
// each side longer than EPS and every corner finite.
bool is_upright_rectangle(const ShapeInstance& s) {
    if (s.points.size() != 4 || s.radius != 0.0) return false;
    const std::vector<Vector2>& p = s.points;
    for (const Vector2& q : p) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    }
    // A side along an axis is as long as its one difference (the root of a square is exact).
    auto sides = [&p](bool x_first) {
        for (size_t i = 0; i < 4; ++i) {
            const Vector2& from = p[i];
            const Vector2& to = p[(i + 1) % 4];
            const bool along_x = (i % 2 == 0) == x_first;
            if ((along_x ? from.y != to.y : from.x != to.x) ||
                std::fabs(along_x ? to.x - from.x : to.y - from.y) <= EPS)
                return false;
        }
        return true;
    };
    return sides(true) || sides(false);
}

// What separation_of_meeting_cores finds as the depth of two upright rectangles: the least of
// their overlaps along x and along y, each from both sides.
double upright_depth(const ShapeInstance& a, const ShapeInstance& b) {
    const Box ab = bounds(a);
    const Box bb = bounds(b);
    return std::min({bb.hi.x - ab.lo.x, ab.hi.x - bb.lo.x, bb.hi.y - ab.lo.y, ab.hi.y - bb.lo.y});
}

// Radii that add up to more than this settle an overlap of meeting cores without the axes:
// meeting cores stand apart by at most EPS along any axis, so the depth is about the radii.
constexpr double ROUND_OVERLAP_RADII = 1e-6;

}  // namespace

Separation separation(const ShapeInstance& a, const ShapeInstance& b) {
    Proximity prox = core_proximity(a, b);
    if (!std::isfinite(prox.distance)) return {Vector2::up(), -INF};
    if (prox.distance > EPS) {
        return {(prox.point_a - prox.point_b) / prox.distance, a.radius + b.radius - prox.distance};
    }
    return separation_of_meeting_cores(a, b);
}

double gap(const ShapeInstance& a, const ShapeInstance& b) {
    Proximity prox = core_proximity(a, b);
    if (!std::isfinite(prox.distance)) return INF;
    if (prox.distance > EPS) return prox.distance - a.radius - b.radius;
    return -separation_of_meeting_cores(a, b).depth;
}

bool overlaps(const ShapeInstance& a, const ShapeInstance& b) {
    // The areas ask this for every pair near them each frame: one core distance, and the axes
    // only for flat shapes whose cores meet. Two upright rectangles need neither: their axes are
    // x and y, on which every point projects exactly, so the axis test comes to their boxes.
    if (is_upright_rectangle(a) && is_upright_rectangle(b)) return upright_depth(a, b) > EPS;
    const double distance = core_distance(a, b);
    if (!std::isfinite(distance)) return false;
    if (distance > EPS) return distance - a.radius - b.radius < -EPS;
    if (a.radius + b.radius > ROUND_OVERLAP_RADII) return true;
    return -separation_of_meeting_cores(a, b).depth < -EPS;
}

Sweep sweep(const ShapeInstance& a, const Vector2& motion, const ShapeInstance& b, double margin) {
    margin = std::max(margin, 1e-6);
    if (a.empty() || b.empty()) return Sweep{};
    double len = motion.length();
    Box swept = bounds(a);
    swept.lo = {std::min(swept.lo.x, swept.lo.x + motion.x),
                std::min(swept.lo.y, swept.lo.y + motion.y)};
    swept.hi = {std::max(swept.hi.x, swept.hi.x + motion.x),
                std::max(swept.hi.y, swept.hi.y + motion.y)};
    if (boxes_apart(swept, bounds(b), 4.0 * margin)) return Sweep{};
    auto contact = [&](const ShapeInstance& at, double t) {
        Separation sep = separation(at, b);
        Proximity prox = core_proximity(at, b);
        return Sweep{t, sep.normal, prox.point_b + sep.normal * b.radius};
    };
    double g = gap(a, b);
    if (g <= 2.0 * margin) {
        // Touching already: only motion into b is stopped; sliding along or leaving is free.
        Sweep now = contact(a, 0.0);
        if (len > EPS && motion.dot(now.normal) < -EPS * len) return now;
        return Sweep{};
    }
    if (len <= EPS) return Sweep{};
    double t = 0.0;
    for (int step = 0; step < MAX_SWEEP_STEPS; ++step) {
        // The gap shrinks at most as fast as the shape moves, so this step never overshoots.
        t += (g - margin) / len;
        if (t > 1.0) return Sweep{};
        ShapeInstance& at = scratch_shape();
        place_translated(a, motion * t, at);
        g = gap(at, b);
        if (g <= 2.0 * margin) return contact(at, t);
    }
    ShapeInstance& at = scratch_shape();
    place_translated(a, motion * t, at);
    return contact(at, t);
}

RayHit ray(const Vector2& from, const Vector2& to, const ShapeInstance& shape) {
    if (shape.empty()) return {};
    // A ray that starts inside the shape does not see it.
    ShapeInstance& start = scratch_shape();
    start.points.assign(1, from);
    start.radius = 0.0;
    if (gap(start, shape) < -EPS) return {};
    Vector2 d = to - from;
    RayHit best;
    auto consider_edge = [&](const Vector2& e0, const Vector2& e1) {
        if (auto t = ray_segment(from, d, e0, e1); t && *t < best.fraction) {
            Vector2 e = e1 - e0;
            Vector2 n = Vector2(-e.y, e.x).normalized();
            if (n.dot(d) > 0.0) n = -n;
            best = {*t, from + d * *t, n};
        }
    };
    for (size_t i = 0, n = edge_count(shape.points); i < n; ++i) {
        const auto [e0, e1] = edge_at(shape.points, i);
        Vector2 e = e1 - e0;
        if (e.length() <= EPS) continue;
        if (shape.radius <= 0.0) {
            consider_edge(e0, e1);
        } else {
            Vector2 off = Vector2(-e.y, e.x).normalized() * shape.radius;
            consider_edge(e0 + off, e1 + off);
            consider_edge(e0 - off, e1 - off);
        }
    }
    if (shape.radius > 0.0) {
        for (const Vector2& c : shape.points) {
            if (auto t = ray_circle(from, d, c, shape.radius); t && *t < best.fraction) {
                Vector2 p = from + d * *t;
                best = {*t, p, (p - c).normalized()};
            }
        }
    }
    return best;
}

}  // namespace engine::shape_geometry
