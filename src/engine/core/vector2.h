/*
 * Holds a pair of doubles with the arithmetic, length, angle and movement helpers built on them.
 * Operations return new vectors, apart from the compound assignments, which change the object in
 * place. Distances and directions to a point subtract first and then use length() or normalized(),
 * so they share the handling of zero and infinite lengths found there. Test for NO_POSITION before
 * doing arithmetic with it, as infinity minus infinity is NaN.
 */
#pragma once
// 2D vector in field or screen units (y grows downward).

#include <cmath>
#include <limits>

namespace engine {

struct Vector2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vector2() = default;
    constexpr Vector2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    // A zero divisor is not caught and gives infinities or NaN, which is why normalized() and
    // move_toward() test the length first.
    constexpr Vector2 operator/(double s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(double s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(double s) { x /= s; y /= s; return *this; }
    // Exact comparison; is_zero_approx() is the test that tolerates rounding.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }

    double length() const { return std::sqrt(x * x + y * y); }
    constexpr double length_squared() const { return x * x + y * y; }
    // A zero vector stays zero (never NaN).
    Vector2 normalized() const {
        double l = length();
        // An infinite or NaN length also gives zero, so the direction from a finite point to
        // NO_POSITION is the zero vector.
        if (l == 0.0 || !std::isfinite(l)) return {0.0, 0.0};
        return {x / l, y / l};
    }
    constexpr double dot(const Vector2& o) const { return x * o.x + y * o.y; }
    // With y downward, a positive result means `o` lies clockwise on screen: right cross down is
    // 1.
    constexpr double cross(const Vector2& o) const { return x * o.y - y * o.x; }
    double distance_to(const Vector2& o) const { return (o - *this).length(); }
    constexpr double distance_squared_to(const Vector2& o) const { return (o - *this).length_squared(); }
    Vector2 direction_to(const Vector2& o) const { return (o - *this).normalized(); }
    double angle() const { return std::atan2(y, x); }
    // Signed angle from -pi to pi; neither vector needs unit length. From right() to down() it is
    // atan2(1, 0), or pi / 2.
    double angle_to(const Vector2& o) const { return std::atan2(cross(o), dot(o)); }
    Vector2 rotated(double radians) const {
        double c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // `t` is not clamped, so values outside 0..1 go beyond the end points.
    constexpr Vector2 lerp(const Vector2& to, double t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
    Vector2 limit_length(double max_length) const {
        double l = length();
        // (6, 8) limited to 5 is scaled by 5 / 10 to (3, 4). The l > 0 test prevents a division by
        // zero when max_length is negative.
        if (l > max_length && l > 0.0) return *this * (max_length / l);
        return *this;
    }
    Vector2 move_toward(const Vector2& to, double delta) const {
        Vector2 d = to - *this;
        double l = d.length();
        // Landing exactly on the target avoids overshooting and jitter around it. From (0, 0)
        // towards (10, 0), a delta of 3 gives (3, 0).
        if (l <= delta || l == 0.0) return to;
        return *this + d / l * delta;
    }
    Vector2 abs() const { return {std::fabs(x), std::fabs(y)}; }
    bool is_zero_approx() const { return std::fabs(x) < 1e-6 && std::fabs(y) < 1e-6; }
    bool is_finite() const { return std::isfinite(x) && std::isfinite(y); }

    static constexpr Vector2 zero() { return {0.0, 0.0}; }
    static constexpr Vector2 left() { return {-1.0, 0.0}; }
    static constexpr Vector2 right() { return {1.0, 0.0}; }
    static constexpr Vector2 up() { return {0.0, -1.0}; }
    static constexpr Vector2 down() { return {0.0, 1.0}; }
};

inline constexpr Vector2 operator*(double s, const Vector2& v) { return v * s; }

// "No position": both coordinates infinite. Test with is_finite().
inline constexpr Vector2 NO_POSITION{std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::infinity()};

}  // namespace engine
