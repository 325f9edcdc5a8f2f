/*
 * Computes bounds, ray entry and contact for world shapes. Boxes are measured in their own frame
 * or along separating axes. Spheres and capsules share one model, a segment with a radius, whose
 * ends come from WorldShape::Segment; a sphere's segment has no length. RayEnter and Touch pick a
 * routine by shape kind, and the contact tests on round shapes compare squared distance with
 * squared reach. Nothing is kept between calls, so results depend on the arguments alone.
 */
#include "engine/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine::detail {
namespace {

bool FiniteVector(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 Axis(int i) { return i == 0 ? Vector3::right() : i == 1 ? Vector3::up() : Vector3::forward(); }

// The box's own half extents; a sphere or capsule counts as its segment's box for the broad tests.
Vector3 ToLocal(const WorldShape& box, const Vector3& world) {
    // Only shifts and turns, never scales, so lengths here are still world lengths and compare
    // directly with halfExtents.
    return Quaternion::Inverse(box.rotation) * (world - box.center);
}

// One axis of the slab test: narrows [enter, exit] to where the ray is between the two faces.
bool Slab(float origin, float direction, float min, float max, float& enter, float& exit, int& enterAxis,
          int axis) {
    // A ray parallel to the faces never crosses them, so it is between them for its whole length
    // or not at all. This also keeps the divisions below from dividing by zero.
    if (direction == 0.0f) return origin >= min && origin <= max;
    float nearT = (min - origin) / direction;
    float farT = (max - origin) / direction;
    if (nearT > farT) std::swap(nearT, farT);
    // The ray is in the box only after passing the last of the near faces, so the largest nearT
    // wins and its axis later gives the normal. On a tie the axis tested first stays.
    if (nearT > enter) {
        enter = nearT;
        enterAxis = axis;
    }
    exit = std::min(exit, farT);
    return true;
}

bool RayBox(const WorldShape& box, const Ray& ray, float& distance, Vector3& normal) {
    const Quaternion inverse = Quaternion::Inverse(box.rotation);
    const Vector3 o = inverse * (ray.origin - box.center);
    const Vector3 d = inverse * ray.direction;
    const Vector3 h = box.halfExtents;
    // The comparisons are strict so that an origin on a face goes on to the slabs, where an inward
    // ray gets enter = 0.
    if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) return false;
    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    int axis = -1;
    if (!Slab(o.x, d.x, -h.x, h.x, enter, exit, axis, 0) ||
        !Slab(o.y, d.y, -h.y, h.y, enter, exit, axis, 1) || !Slab(o.z, d.z, -h.z, h.z, enter, exit, axis, 2))
        return false;
    // The axis stays -1 if the direction is zero. A negative enter puts the near face behind the
    // origin. Ranges that don't overlap are a miss: x from 2 to 4 and y from 5 to 7 give enter 5,
    // exit 4.
    if (axis < 0 || enter < 0.0f || enter > exit) return false;
    distance = enter;
    Vector3 local = Vector3::zero();
    // The face that was entered looks against the ray, so its normal has the opposite sign to the
    // direction on that axis.
    local[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    normal = box.rotation * local;
    return true;
}

// The nearest t >= 0 where the ray meets the ball, or false; the origin is known to be outside.
bool RayBall(const Vector3& center, float radius, const Ray& ray, float& t) {
    const Vector3 m = ray.origin - center;
    const float b = Vector3::Dot(m, ray.direction);
    const float c = m.sqrMagnitude() - radius * radius;
    if (c > 0.0f && b > 0.0f) return false;
    // A unit direction makes the quadratic t*t + 2*b*t + c = 0, hence the short discriminant. A
    // ball of radius 2 with its centre 5 ahead gives b = -5, c = 21, disc = 4 and t = 5 - 2 = 3.
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float length2 = ab.sqrMagnitude();
    // Equal ends, as a sphere has, would divide by zero below.
    if (length2 <= 0.0f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

bool RayRound(const WorldShape& shape, const Ray& ray, float& distance, Vector3& normal) {
    Vector3 a, b;
    shape.Segment(a, b);
    const float r = shape.radius;
    if ((ray.origin - ClosestOnSegment(a, b, ray.origin)).sqrMagnitude() < r * r) return false;
    float best = Mathf::Infinity;
    float t;
    if (RayBall(a, r, ray, t)) best = t;
    // A sphere has a equal to b, so a second test would only repeat the first.
    if (shape.kind == ShapeKind::Capsule && RayBall(b, r, ray, t)) best = std::min(best, t);
    // The side of the cylinder between the caps.
    const Vector3 axis = b - a;
    const float length2 = axis.sqrMagnitude();
    if (length2 > 0.0f) {
        const Vector3 n = axis / std::sqrt(length2);
        const Vector3 m = ray.origin - a;
        const Vector3 dPerp = ray.direction - n * Vector3::Dot(ray.direction, n);
        const Vector3 mPerp = m - n * Vector3::Dot(m, n);
        const float qa = dPerp.sqrMagnitude();
        const float qb = 2.0f * Vector3::Dot(mPerp, dPerp);
        const float qc = mPerp.sqrMagnitude() - r * r;
        const float disc = qb * qb - 4.0f * qa * qc;
        // With qa at zero the ray runs along the axis and can meet only the caps; the division
        // needs it above zero too.
        if (qa > 0.0f && disc >= 0.0f) {
            const float side = std::max(0.0f, (-qb - std::sqrt(disc)) / (2.0f * qa));
            const float along = Vector3::Dot(m + ray.direction * side, n);
            // The quadratic describes an endless cylinder, so hits beyond either end are dropped
            // and left to the caps. The sign is checked first because squaring loses it.
            if (along >= 0.0f && along * along <= length2) best = std::min(best, side);
        }
    }
    if (!(best < Mathf::Infinity)) return false;
    distance = best;
    const Vector3 point = ray.GetPoint(best);
    // The nearest segment point is the cap's centre on a cap and the foot on the axis along the
    // side, so one formula serves both.
    normal = (point - ClosestOnSegment(a, b, point)).normalized();
    return true;
}

// The squared distance from a point to a box shape.
float PointBoxDistance2(const WorldShape& box, const Vector3& world) {
    const Vector3 p = ToLocal(box, world);
    const Vector3 h = box.halfExtents;
    // An axis on which the point lies between the faces adds nothing, so a point inside the box
    // gets distance 0.
    const Vector3 outside{std::max(0.0f, std::fabs(p.x) - h.x), std::max(0.0f, std::fabs(p.y) - h.y),
                          std::max(0.0f, std::fabs(p.z) - h.z)};
    return outside.sqrMagnitude();
}

// The squared distance from a segment to a box: the distance along the segment is convex, so a
// narrowing search finds its least value.
float SegmentBoxDistance2(const WorldShape& box, const Vector3& a, const Vector3& b) {
    float lo = 0.0f;
    float hi = 1.0f;
    // Each pass keeps two thirds of the range, so 40 passes leave about a ten-millionth of the
    // segment.
    for (int i = 0; i < 40; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (PointBoxDistance2(box, a + (b - a) * m1) <= PointBoxDistance2(box, a + (b - a) * m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    // The search closes in on an end without reaching it, so both ends are measured as well.
    return std::min({PointBoxDistance2(box, a + (b - a) * ((lo + hi) * 0.5f)), PointBoxDistance2(box, a),
                     PointBoxDistance2(box, b)});
}

float SegmentSegmentDistance2(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.sqrMagnitude();
    const float e = d2.sqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= 0.0f && e <= 0.0f) return r.sqrMagnitude();
    if (a <= 0.0f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= 0.0f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom zero; any s will do to begin with, so the start is
            // taken and t follows from it.
            s = denom != 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves its range it is pinned to that end and s is solved again for the
            // pinned point. From (0,0,0)-(4,0,0) to (3,1,0)-(3,5,0), t = -0.25 becomes 0, s =
            // 12/16 = 0.75 and the squared distance is 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Separating axes of two boxes: the three faces of each and the nine edge crossings. Touching faces
// count as touching.
bool BoxesTouch(const WorldShape& a, const WorldShape& b) {
    Vector3 axesA[3], axesB[3];
    for (int i = 0; i < 3; ++i) {
        axesA[i] = a.rotation * Axis(i);
        axesB[i] = b.rotation * Axis(i);
    }
    const Vector3 between = b.center - a.center;
    // Named parts rather than indexing: this runs for every pair of a crowd's triggers each step.
    const float ha[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float hb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    auto separates = [&](const Vector3& axis) {
        const float length2 = axis.sqrMagnitude();
        if (length2 < 1e-10f) return false;  // parallel edges: a face axis decides
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * std::fabs(Vector3::Dot(axesA[i], axis));
            rb += hb[i] * std::fabs(Vector3::Dot(axesB[i], axis));
        }
        // The axis need not be unit length: both sides grow with it equally, so the comparison
        // holds for raw cross products.
        return std::fabs(Vector3::Dot(between, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(axesA[i]) || separates(axesB[i])) return false;
    // Boxes can be apart edge to edge while every face axis still shows an overlap.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(Vector3::Cross(axesA[i], axesB[j]))) return false;
    return true;
}

bool RoundTouchesBox(const WorldShape& round, const WorldShape& box) {
    Vector3 a, b;
    round.Segment(a, b);
    const float d2 =
        round.kind == ShapeKind::Sphere ? PointBoxDistance2(box, a) : SegmentBoxDistance2(box, a, b);
    return d2 <= round.radius * round.radius;
}

}  // namespace

// Looks at every number whatever the kind, so a box with an infinite radius fails too.
bool WorldShape::Finite() const {
    return FiniteVector(center) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
           std::isfinite(rotation.z) && std::isfinite(rotation.w) && FiniteVector(halfExtents) &&
           std::isfinite(radius) && std::isfinite(halfHeight);
}

void WorldShape::Segment(Vector3& a, Vector3& b) const {
    // Callers may rely on both ends being set; a capsule without height becomes a ball.
    if (kind != ShapeKind::Capsule || halfHeight <= 0.0f) {
        a = b = center;
        return;
    }
    const Vector3 offset = rotation * (Axis(axis) * halfHeight);
    a = center - offset;
    b = center + offset;
}

Bounds WorldBounds(const WorldShape& shape) {
    Bounds box;
    box.center = shape.center;
    if (shape.kind == ShapeKind::Box) {
        Vector3 extents = Vector3::zero();
        // Adds up how far each half edge reaches along the world axes: a unit half-extent cube
        // turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 in x.
        for (int i = 0; i < 3; ++i) extents += Abs(shape.rotation * Axis(i)) * shape.halfExtents[i];
        box.extents = extents;
        return box;
    }
    Vector3 a, b;
    shape.Segment(a, b);
    // The ends lie evenly about the centre, so half their span plus the radius is enough. An
    // upright capsule with halfHeight 1 and radius 0.5 gets 1.5 in y and 0.5 in x.
    box.extents = Abs(b - a) * 0.5f + Vector3(shape.radius, shape.radius, shape.radius);
    return box;
}

bool RayEnter(const WorldShape& shape, const Ray& ray, float& distance, Vector3& normal) {
    if (shape.kind == ShapeKind::Box) return RayBox(shape, ray, distance, normal);
    return RayRound(shape, ray, distance, normal);
}

bool Touch(const WorldShape& a, const WorldShape& b) {
    const bool aBox = a.kind == ShapeKind::Box;
    const bool bBox = b.kind == ShapeKind::Box;
    if (aBox && bBox) return BoxesTouch(a, b);
    // The round shape must be the first argument; swapping is fine because touching has no
    // direction.
    if (aBox) return RoundTouchesBox(b, a);
    if (bBox) return RoundTouchesBox(a, b);
    Vector3 a0, a1, b0, b1;
    a.Segment(a0, a1);
    b.Segment(b0, b1);
    const float reach = a.radius + b.radius;
    // Squaring saves a root, and equality counts: radii 1 and 2 with segments 3 apart give 9 <= 9.
    return SegmentSegmentDistance2(a0, a1, b0, b1) <= reach * reach;
}

}  // namespace engine::detail
