/*
 * Screens input before it reaches the physics library: null pointers, unusable points and rays
 * without length end in a false or null answer, a fallback shape or no action. Polygons set from
 * points and polygons scaled as clones share buildHull, so both pass the same checks. The spring
 * setters share two helpers that turn hertz and ratio into stiffness and damping; the distance
 * joint versions then also open or close the length limits. Point queries on bodies and worlds end
 * in b2ShapeTestPoint. No state is kept here between calls: results live in the objects passed in.
 */
#include "core/b2Additions.h"

#include <cfloat>
#include <cmath>
#include <new>

#include "platform/Log.h"

namespace {

bool finiteVector(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The hull the library would build from these points, or 0 when it would refuse
// them: welding of points closer than half the slop, gift wrapping from the point
// of largest x (lowest y on a tie), collinear points dropped. Checking here, with
// the library's own steps, keeps its assertions from ever firing.
int32 buildHull(const b2Vec2* points, int32 count, b2Vec2* hullOut) {
    const int32 n0 = b2Min(count, b2_maxPolygonVertices);
    b2Vec2 ps[b2_maxPolygonVertices];
    int32 n = 0;
    // Squared, because it is compared with a squared distance: with a slop of 0.005, a point
    // nearer than 0.0025 to one already kept is dropped.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int32 i = 0; i < n0; ++i) {
        const b2Vec2 v = points[i];
        if (!finiteVector(v)) return 0;
        bool unique = true;
        for (int32 j = 0; j < n; ++j) {
            if (b2DistanceSquared(v, ps[j]) < weld) {
                unique = false;
                break;
            }
        }
        if (unique) ps[n++] = v;
    }
    if (n < 3) return 0;

    int32 i0 = 0;
    float x0 = ps[0].x;
    for (int32 i = 1; i < n; ++i) {
        const float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int32 hull[b2_maxPolygonVertices];
    int32 m = 0;
    int32 ih = i0;
    // Each round starts from the hull point ih and looks for the next one, ie, such that no point
    // lies to the right of the edge between them, which gives a counter-clockwise hull. For (0,0),
    // (1,0), (1,1), (0,1) the start is index 1. Candidate 0 gives r = (-1,0); point 2 has v =
    // (0,1) and c = -1, so it replaces 0; point 3 then gives c = 1 and is passed over. The hull
    // comes out as 1, 2, 3, 0.
    for (;;) {
        // Rounding could keep the walk from returning to i0; without this stop it would write past
        // the end of hull.
        if (m >= b2_maxPolygonVertices) return 0;
        hull[m] = ih;
        int32 ie = 0;
        for (int32 j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[hull[m]];
            const b2Vec2 v = ps[j] - ps[hull[m]];
            const float c = b2Cross(r, v);
            if (c < 0.0f) ie = j;
            // On a straight line the farther point wins, so points in the middle of a side never
            // become vertices.
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return 0;

    for (int32 i = 0; i < m; ++i) hullOut[i] = ps[hull[i]];
    // Every edge must have a length, and the polygon an area, clearly above the
    // library's limits (a margin for rounding).
    for (int32 i = 0; i < m; ++i) {
        const b2Vec2 e = hullOut[i + 1 < m ? i + 1 : 0] - hullOut[i];
        // Written as a negated "greater than" so that a NaN from overflowing coordinates is
        // refused too; the area test below does the same.
        if (!(e.LengthSquared() > 4.0f * b2_epsilon * b2_epsilon)) return 0;
    }
    float area = 0.0f;
    const b2Vec2 s = hullOut[0];
    // Sums a fan of triangles from the first vertex. The first and last have no area: a unit
    // square gives 0 + 0.5 + 0.5 + 0 = 1.
    for (int32 i = 0; i < m; ++i) {
        const b2Vec2 e1 = hullOut[i] - s;
        const b2Vec2 e2 = (i + 1 < m ? hullOut[i + 1] : hullOut[0]) - s;
        area += 0.5f * b2Cross(e1, e2);
    }
    if (!(area > 4.0f * b2_epsilon)) return 0;
    return m;
}

// The block allocator must be told the size of what it frees, and a shape only knows its type.
// This must name the class Clone allocated, or the block would go back to the wrong free list.
size_t shapeSize(b2Shape::Type t) {
    switch (t) {
        case b2Shape::e_circle: return sizeof(b2CircleShape);
        case b2Shape::e_edge: return sizeof(b2EdgeShape);
        case b2Shape::e_polygon: return sizeof(b2PolygonShape);
        case b2Shape::e_chain: return sizeof(b2ChainShape);
        default: return 0;
    }
}

}  // namespace

// ---- polygons ----------------------------------------------------------------

bool b2PolygonShapeSet(b2PolygonShape& shape, const b2Vec2* points, int32 count) {
    b2Vec2 hull[b2_maxPolygonVertices];
    // The hull array is filled completely only when the count is not 0, so it must not be read in
    // the failing branch.
    const int32 m = (points && count >= 3) ? buildHull(points, count, hull) : 0;
    if (m == 0) {
        shape.SetAsBox(1.0f, 1.0f);
        return false;
    }
    shape.Set(hull, m);
    return true;
}

void b2PolygonShapeSetAsBoxWithCorners(b2PolygonShape& shape, const b2Vec2& lower, const b2Vec2& upper) {
    const b2Vec2 lo(b2Min(lower.x, upper.x), b2Min(lower.y, upper.y));
    const b2Vec2 hi(b2Max(lower.x, upper.x), b2Max(lower.y, upper.y));
    float hx = 0.5f * (hi.x - lo.x);
    float hy = 0.5f * (hi.y - lo.y);
    // These are half sides, so the shortest side that comes out is twice the slop: corners (0, 0)
    // and (2, 0) give hx = 1 and hy = 0, and hy becomes 0.005, a box 0.01 high about the same
    // centre. The negated tests also catch NaN.
    if (!(hx >= b2_linearSlop) || !(hy >= b2_linearSlop)) {
        QKLog("physics: box from corners (%g, %g)-(%g, %g) is too thin, widened", lower.x, lower.y, upper.x, upper.y);
        if (!(hx >= b2_linearSlop)) hx = b2_linearSlop;
        if (!(hy >= b2_linearSlop)) hy = b2_linearSlop;
    }
    b2Vec2 centre = 0.5f * (lo + hi);
    if (!finiteVector(centre)) centre.SetZero();
    shape.SetAsBox(hx, hy, centre, 0.0f);
}

// Looks only at the normals, and compares them exactly: four that all lie along an axis can only
// belong to an upright box. A box turned by a small angle therefore counts as custom.
bool b2PolygonShapeIsCustomShape(const b2PolygonShape& s) {
    if (s.m_count != 4) return true;
    for (int32 i = 0; i < 4; ++i) {
        const b2Vec2& n = s.m_normals[i];
        if (!((n.x == 0.0f && std::fabs(n.y) == 1.0f) || (n.y == 0.0f && std::fabs(n.x) == 1.0f))) return true;
    }
    return false;
}

// ---- shapes ------------------------------------------------------------------

b2Shape* b2ShapeCloneWithScaleAndShift(const b2Shape* shape, b2BlockAllocator* allocator, const b2Vec2& scale,
                                       const b2Vec2& shift) {
    if (!shape || !allocator) return nullptr;
    b2Shape* clone = shape->Clone(allocator);
    switch (clone->GetType()) {
        case b2Shape::e_polygon: {
            auto* poly = static_cast<b2PolygonShape*>(clone);
            b2Vec2 v[b2_maxPolygonVertices];
            const int32 n = poly->m_count;
            for (int32 i = 0; i < n; ++i)
                v[i].Set(poly->m_vertices[i].x * scale.x + shift.x, poly->m_vertices[i].y * scale.y + shift.y);
            // Mirroring by (-1, 1) reverses the order of the vertices, which is why they go
            // through the hull again instead of being written back. A scale of 0 on either axis
            // flattens the polygon and leads to the fallback box.
            if (!b2PolygonShapeSet(*poly, v, n))
                QKLog("physics: polygon scaled by (%g, %g) has no area, a 2 m box stands in", scale.x, scale.y);
            break;
        }
        case b2Shape::e_circle: {
            auto* circle = static_cast<b2CircleShape*>(clone);
            // Only scale.x counts, and its sign is dropped: radius 0.5 with scale.x = -2 gives 1.
            // As the centre is only shifted, a centre at (1, 0) with scale 2 and shift (3, 0)
            // lands at (4, 0), where a polygon vertex would land at (5, 0).
            circle->m_radius = std::fabs(circle->m_radius * scale.x);
            circle->m_p += shift;
            break;
        }
        default:
            break;
    }
    return clone;
}

void b2ShapeFreeClone(b2Shape* shape, b2BlockAllocator* allocator) {
    if (!shape || !allocator) return;
    // The size must be read before the destructor runs, since the type is stored in the shape
    // itself. The allocator has to be the one the clone came from.
    const size_t size = shapeSize(shape->GetType());
    shape->~b2Shape();
    allocator->Free(shape, static_cast<int32>(size));
}

bool b2ShapeTestPoint(const b2Shape* shape, const b2Transform& xf, const b2Vec2& p) {
    if (!shape) return false;
    switch (shape->GetType()) {
        case b2Shape::e_circle:
        case b2Shape::e_polygon:
            return shape->TestPoint(xf, p);
        default:
            return false;
    }
}

// ---- bodies ------------------------------------------------------------------

bool b2BodyTestPoint(const b2Body* body, const b2Vec2& p) {
    if (!body) return false;
    const b2Transform& xf = body->GetTransform();
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (b2ShapeTestPoint(f->GetShape(), xf, p)) return true;
    return false;
}

bool b2BodyTestOverlap(const b2Body* body, const b2AABB& box) {
    if (!body) return false;
    // Two boxes are apart when one starts strictly beyond the other's end on some axis; strict
    // comparison is what makes touching count.
    auto overlaps = [&box](const b2AABB& a) {
        return !(a.lowerBound.x > box.upperBound.x || a.lowerBound.y > box.upperBound.y ||
                 box.lowerBound.x > a.upperBound.x || box.lowerBound.y > a.upperBound.y);
    };
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB a;
        if (body->IsEnabled()) {
            a = f->GetAABB(0);
        } else {
            // Without proxies GetAABB would assert, so the box is computed from the shape. Child 0
            // matches the first proxy used above; for a chain that is its first edge.
            f->GetShape()->ComputeAABB(&a, body->GetTransform(), 0);
        }
        if (overlaps(a)) return true;
    }
    return false;
}

void b2BodySetSensor(b2Body* body, bool sensor) {
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
}

void b2BodySetFriction(b2Body* body, float friction) {
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(friction);
}

// ---- world queries -----------------------------------------------------------

namespace {

// The broad phase reports fixtures by their boxes only, so each candidate gets the exact shape
// test here. Returning false ends the query at the first hit; true asks for the next candidate.
class FixtureAtPointQuery : public b2QueryCallback {
public:
    explicit FixtureAtPointQuery(const b2Vec2& p) : point_(p) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (b2ShapeTestPoint(fixture->GetShape(), fixture->GetBody()->GetTransform(), point_)) {
            found = fixture;
            return false;
        }
        return true;
    }
    b2Fixture* found = nullptr;

private:
    b2Vec2 point_;
};

bool finiteBox(const b2AABB& b) { return finiteVector(b.lowerBound) && finiteVector(b.upperBound); }

}  // namespace

// Only compares addresses and never reads through joint, so a pointer to a destroyed joint may be
// passed.
bool b2WorldHasJoint(const b2World* world, const b2Joint* joint) {
    if (!world || !joint) return false;
    for (const b2Joint* j = world->GetJointList(); j; j = j->GetNext())
        if (j == joint) return true;
    return false;
}

b2Fixture* b2WorldGetFixtureAtPoint(const b2World* world, const b2Vec2& p) {
    if (!world || !finiteVector(p)) return nullptr;
    FixtureAtPointQuery query(p);
    b2AABB box;
    box.lowerBound = p - b2Vec2(0.1f, 0.1f);
    box.upperBound = p + b2Vec2(0.1f, 0.1f);
    world->QueryAABB(&query, box);
    return query.found;
}

bool b2WorldRayCast(const b2World* world, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2) {
    if (!world || !callback) return false;
    // The squared length is tested, so points so close that the square underflows to 0, such as
    // 1e-30 apart, are refused as well. True means that the cast ran, not that it hit something.
    if (!finiteVector(p1) || !finiteVector(p2) || !((p2 - p1).LengthSquared() > 0.0f)) return false;
    world->RayCast(callback, p1, p2);
    return true;
}

bool b2WorldQueryAABB(const b2World* world, b2QueryCallback* callback, const b2AABB& box) {
    if (!world || !callback || !finiteBox(box)) return false;
    world->QueryAABB(callback, box);
    return true;
}

// ---- springs -----------------------------------------------------------------

namespace {

// Frequency and ratio as the library's stiffness and damping; zero for hz <= 0.
void linearSpring(float& k, float& d, float hz, float ratio, const b2Body* a, const b2Body* b) {
    // Cleared first so that callers always get defined values, also when a body is missing. Two
    // bodies of 2 kg act as 1 kg: 1 Hz with ratio 0.5 gives k of about 39.5 and d of about 6.28.
    k = d = 0.0f;
    if (hz > 0.0f && a && b) b2LinearStiffness(k, d, hz, ratio, a, b);
}
void angularSpring(float& k, float& d, float hz, float ratio, const b2Body* a, const b2Body* b) {
    k = d = 0.0f;
    if (hz > 0.0f && a && b) b2AngularStiffness(k, d, hz, ratio, a, b);
}

}  // namespace

void b2SetFrequencyAndDampingRatio(b2DistanceJointDef& def, float hz, float ratio) {
    linearSpring(def.stiffness, def.damping, hz, ratio, def.bodyA, def.bodyB);
    // Tests the resulting stiffness, not hz, so a missing body also gives the rod. The rod copies
    // def.length, which must be set before this call.
    if (def.stiffness > 0.0f) {
        def.minLength = 0.0f;
        def.maxLength = b2_noMaxLength;
    } else {
        def.minLength = def.maxLength = def.length;
    }
}

void b2SetFrequencyAndDampingRatio(b2DistanceJoint* joint, float hz, float ratio) {
    if (!joint) return;
    float k, d;
    linearSpring(k, d, hz, ratio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(k);
    joint->SetDamping(d);
    if (k > 0.0f) {
        joint->SetMaxLength(b2_noMaxLength);
        joint->SetMinLength(0.0f);
    } else {
        const float length = joint->GetLength();
        // The setters clamp against each other, so the upper limit is opened first. With an old
        // maximum of 2 and a length of 5, setting the minimum first would leave it at 2.
        joint->SetMaxLength(b2_noMaxLength);
        joint->SetMinLength(length);
        joint->SetMaxLength(length);
    }
}

void b2SetFrequencyAndDampingRatio(b2WeldJointDef& def, float hz, float ratio) {
    angularSpring(def.stiffness, def.damping, hz, ratio, def.bodyA, def.bodyB);
}

void b2SetFrequencyAndDampingRatio(b2WeldJoint* joint, float hz, float ratio) {
    if (!joint) return;
    float k, d;
    angularSpring(k, d, hz, ratio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(k);
    joint->SetDamping(d);
}

void b2SetFrequencyAndDampingRatio(b2WheelJointDef& def, float hz, float ratio) {
    linearSpring(def.stiffness, def.damping, hz, ratio, def.bodyA, def.bodyB);
}

void b2SetFrequencyAndDampingRatio(b2WheelJoint* joint, float hz, float ratio) {
    if (!joint) return;
    float k, d;
    linearSpring(k, d, hz, ratio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(k);
    joint->SetDamping(d);
}

void b2SetFrequencyAndDampingRatio(b2MouseJointDef& def, float hz, float ratio) {
    // When bodyA is static, the library takes the mass of bodyB alone.
    linearSpring(def.stiffness, def.damping, hz, ratio, def.bodyA, def.bodyB);
}

void b2SetFrequencyAndDampingRatio(b2MouseJoint* joint, float hz, float ratio) {
    if (!joint) return;
    float k, d;
    linearSpring(k, d, hz, ratio, joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(k);
    joint->SetDamping(d);
}

// ---- rope joints -------------------------------------------------------------

b2DistanceJointDef b2DistanceJointDefFromRope(const b2RopeJointDef& rope) {
    b2DistanceJointDef def;
    def.userData = rope.userData;
    def.bodyA = rope.bodyA;
    def.bodyB = rope.bodyB;
    def.collideConnected = rope.collideConnected;
    def.localAnchorA = rope.localAnchorA;
    def.localAnchorB = rope.localAnchorB;
    // A rope definition left at its default maximum of 0 becomes one of slop length. With the
    // minimum below the maximum and no stiffness, only the upper limit acts.
    const float maxLength = b2Max(rope.maxLength, b2_linearSlop);
    def.length = maxLength;
    def.minLength = 0.0f;
    def.maxLength = maxLength;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return def;
}

// ---- switching joints off and on ---------------------------------------------

b2DistanceJointSettings b2DistanceJointGetSettings(const b2DistanceJoint* j) {
    b2DistanceJointSettings s;
    if (!j) return s;
    s.length = j->GetLength();
    s.minLength = j->GetMinLength();
    s.maxLength = j->GetMaxLength();
    s.stiffness = j->GetStiffness();
    s.damping = j->GetDamping();
    return s;
}

void b2DistanceJointSetEnabled(b2DistanceJoint* j, bool enabled, const b2DistanceJointSettings& s) {
    if (!j) return;
    // Sleeping bodies would not respond to the changed joint until something else woke them.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
    if (!enabled) {
        // This overwrites the joint's values, so the settings must be fetched with
        // b2DistanceJointGetSettings beforehand.
        j->SetStiffness(0.0f);
        j->SetDamping(0.0f);
        j->SetMaxLength(b2_noMaxLength);
        j->SetMinLength(0.0f);
        return;
    }
    j->SetLength(s.length);
    // Opened first so that the restored minimum is not clamped to whatever maximum the joint has
    // now.
    j->SetMaxLength(b2_noMaxLength);
    j->SetMinLength(s.minLength);
    j->SetMaxLength(s.maxLength);
    j->SetStiffness(s.stiffness);
    j->SetDamping(s.damping);
}

void b2WeldSwitch::setEnabled(b2World* world, bool on) {
    if (on == enabled()) return;
    if (!on) {
        // Here joint must still exist in the world, since destroying it reads it; if one of its
        // bodies was destroyed, the joint went with it. Without a world the pointer is only
        // cleared.
        if (world) world->DestroyJoint(joint);
        joint = nullptr;
        return;
    }
    if (!world || !def.bodyA || !def.bodyB) return;
    def.bodyA->SetAwake(true);
    def.bodyB->SetAwake(true);
    // The weld takes its anchors and reference angle from def, so bodies that drifted apart while
    // it was off are pulled back to that pose.
    joint = world->CreateJoint(&def);
}

void b2DistanceJointSetStiff(b2DistanceJoint* j) {
    // Multiplies the current value, so it should run once per link: 10 becomes 40, and a second
    // call makes it 160. Damping stays as it was.
    if (j) j->SetStiffness(j->GetStiffness() * b2_stiffSpringFactor);
}
