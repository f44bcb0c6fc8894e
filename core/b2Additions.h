// The game's own operations on top of the physics library: typed user data, the
// hull-building polygon set-up, boxes from two corners, scaled clones of shapes,
// body-wide tests and setters, the fixture-at-point query, a ray cast that is safe
// for any two points, and springs given as frequency and damping ratio.
//
// Every helper checks what the library would assert on and takes a safe path
// instead (logged), so bad data never stops the game.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

// A length beyond any world: a distance joint's "no maximum".
constexpr float b2_noMaxLength = 100000.0f;

// ---- user data ---------------------------------------------------------------
// The library keeps one integer per body, fixture and joint; the game stores a
// pointer to its own record there.

template <class T>
T* b2GetUserData(const b2Body* b) {
    return b ? reinterpret_cast<T*>(const_cast<b2Body*>(b)->GetUserData().pointer) : nullptr;
}
template <class T>
T* b2GetUserData(const b2Fixture* f) {
    return f ? reinterpret_cast<T*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}
template <class T>
T* b2GetUserData(const b2Joint* j) {
    return j ? reinterpret_cast<T*>(const_cast<b2Joint*>(j)->GetUserData().pointer) : nullptr;
}
inline void b2SetUserData(b2Body* b, const void* p) { b->GetUserData().pointer = reinterpret_cast<uintptr_t>(p); }
inline void b2SetUserData(b2Fixture* f, const void* p) { f->GetUserData().pointer = reinterpret_cast<uintptr_t>(p); }
inline void b2SetUserData(b2Joint* j, const void* p) { j->GetUserData().pointer = reinterpret_cast<uintptr_t>(p); }
inline void b2SetUserData(b2BodyDef& d, const void* p) { d.userData.pointer = reinterpret_cast<uintptr_t>(p); }
inline void b2SetUserData(b2FixtureDef& d, const void* p) { d.userData.pointer = reinterpret_cast<uintptr_t>(p); }
inline void b2SetUserData(b2JointDef& d, const void* p) { d.userData.pointer = reinterpret_cast<uintptr_t>(p); }

// ---- polygons ----------------------------------------------------------------

// Sets the polygon to the convex hull of the first 8 of the points (gift wrapping
// from the point of largest x, the lowest y on a tie). Fewer than 3 points, points
// that are not finite, or a hull without area (collinear or coincident points) give
// the box with corners (-1, -1) and (1, 1) instead, and the answer false.
bool b2PolygonShapeSet(b2PolygonShape& shape, const b2Vec2* points, int32 count);

// The axis-aligned box spanning two corners (the first normally the lower left).
// Corners given the other way round span the same box; a side shorter than the
// library's slop is widened to it (a flat box has no mass to compute).
void b2PolygonShapeSetAsBoxWithCorners(b2PolygonShape& shape, const b2Vec2& lower, const b2Vec2& upper);

// True for a polygon that is not an axis-aligned box (the box test is cheaper).
bool b2PolygonShapeIsCustomShape(const b2PolygonShape& shape);

// ---- shapes ------------------------------------------------------------------

// A clone of the shape in the allocator, scaled then shifted: polygon vertices
// become (x sx + tx, y sy + ty) and the hull is built again (mirroring keeps it
// convex and correctly wound); a circle's radius is scaled by sx and its centre
// shifted (not scaled). Other shapes are cloned unchanged. Free it with
// b2ShapeFreeClone. Null for a null shape.
b2Shape* b2ShapeCloneWithScaleAndShift(const b2Shape* shape, b2BlockAllocator* allocator, const b2Vec2& scale,
                                       const b2Vec2& shift);
void b2ShapeFreeClone(b2Shape* shape, b2BlockAllocator* allocator);

// Whether the shape at transform xf contains the world point: polygons and circles
// as the library tests them, edges and chains never.
bool b2ShapeTestPoint(const b2Shape* shape, const b2Transform& xf, const b2Vec2& p);

// ---- bodies ------------------------------------------------------------------

// True when any fixture of the body contains the world point.
bool b2BodyTestPoint(const b2Body* body, const b2Vec2& p);
// True when the bounding box of the first proxy of any fixture overlaps the box
// (touching counts). A disabled body (no proxies) is tested with its shapes' boxes.
bool b2BodyTestOverlap(const b2Body* body, const b2AABB& box);
// The sensor flag of every fixture (wakes the body when a flag changes).
void b2BodySetSensor(b2Body* body, bool sensor);
// The friction of every fixture; contacts that exist already keep their mixed friction.
void b2BodySetFriction(b2Body* body, float friction);

// ---- world queries -----------------------------------------------------------

// The first fixture, of a body of any type, whose shape contains the world point
// among those the broad phase reports for the point ± (0.1, 0.1) m; null for none.
b2Fixture* b2WorldGetFixtureAtPoint(const b2World* world, const b2Vec2& p);

// Whether the world still has the joint: one a body took with it is gone, and its address
// must not be touched.
bool b2WorldHasJoint(const b2World* world, const b2Joint* joint);

// The world's ray cast from p1 to p2. A ray of zero length (or with coordinates
// that are not finite) reports nothing and answers false.
bool b2WorldRayCast(const b2World* world, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2);

// The world's box query; a box with coordinates that are not finite reports nothing.
bool b2WorldQueryAABB(const b2World* world, b2QueryCallback* callback, const b2AABB& box);

// ---- springs as frequency and damping ratio ----------------------------------
// The library takes stiffness and damping; the game thinks in hertz and ratios.
// Definitions need their two bodies set first.

// Distance joint: hz > 0 makes a spring around its length, hz <= 0 a rigid rod
// (both as the game has always used distance joints).
void b2SetFrequencyAndDampingRatio(b2DistanceJointDef& def, float hz, float ratio);
void b2SetFrequencyAndDampingRatio(b2DistanceJoint* joint, float hz, float ratio);
// Weld joint: angular spring; hz <= 0 is rigid.
void b2SetFrequencyAndDampingRatio(b2WeldJointDef& def, float hz, float ratio);
void b2SetFrequencyAndDampingRatio(b2WeldJoint* joint, float hz, float ratio);
// Wheel joint: the suspension spring along the axis.
void b2SetFrequencyAndDampingRatio(b2WheelJointDef& def, float hz, float ratio);
void b2SetFrequencyAndDampingRatio(b2WheelJoint* joint, float hz, float ratio);
// Mouse joint: the pull towards the target (the game's drags use 5 Hz, 0.7).
void b2SetFrequencyAndDampingRatio(b2MouseJointDef& def, float hz, float ratio);
void b2SetFrequencyAndDampingRatio(b2MouseJoint* joint, float hz, float ratio);

// ---- rope joints -------------------------------------------------------------
// The library has no rope joint any more: a rope is a distance joint that only
// limits the maximum length.
struct b2RopeJointDef : public b2JointDef {
    b2RopeJointDef() {
        type = e_distanceJoint;
        localAnchorA.Set(-1.0f, 0.0f);
        localAnchorB.Set(1.0f, 0.0f);
    }
    b2Vec2 localAnchorA;
    b2Vec2 localAnchorB;
    float maxLength = 0.0f;
};
b2DistanceJointDef b2DistanceJointDefFromRope(const b2RopeJointDef& def);

// ---- switching joints off and on ---------------------------------------------
// The library's joints have no enabled flag. A distance joint (a rope, a spring link) is
// switched off by letting it go slack (no spring, no limits: it holds nothing) and back
// on by restoring the settings it had; a weld is destroyed and made again from its
// definition. Switch only outside a world step.
struct b2DistanceJointSettings {
    float length = 0, minLength = 0, maxLength = 0, stiffness = 0, damping = 0;
};
b2DistanceJointSettings b2DistanceJointGetSettings(const b2DistanceJoint* joint);
void b2DistanceJointSetEnabled(b2DistanceJoint* joint, bool enabled, const b2DistanceJointSettings& settings);

// A weld that can be switched: the definition is kept, the joint exists only while on.
struct b2WeldSwitch {
    b2WeldJointDef def;
    b2Joint* joint = nullptr;
    bool enabled() const { return joint != nullptr; }
    void setEnabled(b2World* world, bool on);
};

// A stiff spring link: the library cannot scale a spring's error term, so a stiff link
// is the spring made four times as stiff.
constexpr float b2_stiffSpringFactor = 4.0f;
void b2DistanceJointSetStiff(b2DistanceJoint* joint);
