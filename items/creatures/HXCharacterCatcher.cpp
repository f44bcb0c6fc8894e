/*
 * Finds the doll's part under a point, ties the trunk to the ground body with a mouse joint and
 * throws it about by moving that joint's target. A user calls catchAt, then changeDirection
 * whenever flingDue says so, and finally release, which the destructor also calls. The world can
 * destroy the joint on its own, so the stored pointer is looked up in the world's joint list
 * before it is used for a throw or destroyed. The idle loop is separate, stateless geometry.
 */
#include "items/creatures/HXCharacterCatcher.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "platform/Clock.h"

namespace {
// Compares addresses only and never reads through the pointer, so a joint that has already been
// destroyed can be asked about. The cost grows with the number of joints in the world.
bool jointAlive(const b2Joint* j) {
    if (!j || !HXWorld) return false;
    for (const b2Joint* k = HXWorld->GetJointList(); k; k = k->GetNext())
        if (k == j) return true;
    return false;
}
}  // namespace

bool HXPointQueryCallback::ReportFixture(b2Fixture* f) {
    b2Body* body = f->GetBody();
    if (body->GetType() != b2_dynamicBody) return true;
    // The box query reports fixtures whose bounding boxes overlap, so the exact shape is tested
    // too. Returning true continues the search and false ends it.
    if (!b2ShapeTestPoint(f->GetShape(), body->GetTransform(), point)) return true;
    fixture = f;
    return false;
}

double HXCharacterCatcher::now() {
    double t = 0;
    Clock::shared().now(t);
    return t;
}

NewGrumbo* HXCharacterCatcher::catchedGrumbo() const { return catchedGrumbo_.get(); }

b2Vec2 HXCharacterCatcher::target() const { return joint_ ? joint_->GetTarget() : b2Vec2(0, 0); }

b2Body* HXCharacterCatcher::catchAt(Point p, bool refuseFrozen) {
    if (!HXWorld || !HXGroundBody) return nullptr;
    const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
    HXPointQueryCallback query(m);
    b2AABB box;
    box.lowerBound = m - b2Vec2(kQueryHalfSize, kQueryHalfSize);
    box.upperBound = m + b2Vec2(kQueryHalfSize, kQueryHalfSize);
    b2WorldQueryAABB(HXWorld, &query, box);
    if (!query.fixture) return nullptr;
    b2Body* part = query.fixture->GetBody();
    const GameObjectData* d = HXBodyData(part);
    if (part->GetType() == b2_staticBody || !d || d->type != kGameObjectDataTypeCharacterPart) return nullptr;
    NewGrumbo* g = dynamic_cast<NewGrumbo*>(d->handler);
    // The handler may not be the doll itself, in which case the doll is looked up by its part.
    if (!g) g = NewGrumbo::grumboForPart(part);
    if (!g || g->isKnockedOut() || !g->body()) return nullptr;
    if (refuseFrozen)
        if (HXFreezeEffect* freeze = g->existingFreezeEffect(); freeze && freeze->isGrumboHasEffectedParts()) return nullptr;
    // Reached only after every refusal, so a failed catch leaves an earlier hold untouched.
    release();
    catchedGrumbo_ = g;
    g->resetInactivity();
    catchedBody_ = g->body();
    b2MouseJointDef def;
    def.bodyA = HXGroundBody;
    def.bodyB = catchedBody_;
    // Box2D fixes the trunk's anchor at the target given on creation, so the trunk does not jump
    // when caught, even if the point lies on a limb.
    def.target = m;
    def.maxForce = kForcePerMass * catchedBody_->GetMass();
    // The ground body holds the field's walls and floor: the trunk held by the joint still
    // meets them, or a fling to a side or down would carry him through, off the screen.
    def.collideConnected = true;
    b2SetFrequencyAndDampingRatio(def, kFrequency, kDampingRatio);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    joint_ = static_cast<b2MouseJoint*>(world ? world->createJoint(def) : HXWorld->CreateJoint(&def));
    part->SetAwake(true);  // also restarts its sleep time
    return joint_ ? part : nullptr;
}

// With the world's centre at x 12, a trunk at (5, 5) goes to x 30 on an odd draw; on an even one a
// second draw ending in 7 gives x 21. Its y is 18 either way, as 5 is below 10.
b2Vec2 HXCharacterCatcher::flingGoal(const b2Vec2& c) {
    float x;
    if (Random::next32() % 2 == 1) x = c.x < HXWorldCenter.x ? 30.0f : -3.0f;
    else x = 3.0f * static_cast<float>(Random::next32() % 10);
    const float y = c.y < 10 ? 18.0f : 2.0f - 16.0f / 12.0f;
    return b2Vec2(x, y);
}

bool HXCharacterCatcher::checkAlive() {
    if (joint_ && !jointAlive(joint_)) {  // went with the doll's bodies
        joint_ = nullptr;
        catchedBody_ = nullptr;
        catchedGrumbo_ = nullptr;
    }
    return joint_ != nullptr;
}

void HXCharacterCatcher::changeDirection() {
    if (!checkAlive() || !catchedBody_) return;
    // Stamped only when a throw really happens. release leaves it alone, so the interval also runs
    // on across catches.
    changeDirDate_ = now();
    ++flings_;
    joint_->SetTarget(flingGoal(catchedBody_->GetWorldCenter()));
}

bool HXCharacterCatcher::flingDue() const { return now() - changeDirDate_ > kFlingInterval; }

void HXCharacterCatcher::release() {
    // A joint the world has already destroyed is merely forgotten, since destroying it twice would
    // corrupt the world. Repeated calls do nothing more.
    if (joint_ && jointAlive(joint_)) {
        HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
        if (world) world->destroyJoint(joint_);
        else HXWorld->DestroyJoint(joint_);
    }
    joint_ = nullptr;
    catchedBody_ = nullptr;
    catchedGrumbo_ = nullptr;
}

// In styles 0 and 1 the two halves meet at s when t is 0, 1 or 2, so the switch at t = 1 shows no
// jump. In style 0, t = 0.25 gives (s.x - 50, s.y - 50) and t = 1.25 gives (s.x + 50, s.y - 50).
// Style 2 never passes through s: it starts 25 points below it.
Point HXCharacterCatcher::idleLoopPoint(int style, float t, Point s, bool upsideDown) {
    const float th = kAngleTwoPi * t;
    Point p;
    switch (style) {
        case 0:
            p = t < 1 ? Point(s.x - 50 + 50 * std::cos(th), s.y - 50 * std::sin(th))
                      : Point(s.x + 50 - 50 * std::cos(th), s.y - 50 * std::sin(th));
            break;
        case 1:
            p = t < 1 ? Point(s.x + 50 * std::sin(th), s.y - 50 + 50 * std::cos(th))
                      : Point(s.x + 50 * std::sin(th), s.y + 50 - 50 * std::cos(th));
            break;
        default:
            p = Point(s.x + 75 * std::sin(th), s.y + 50 - 75 * std::cos(th));
            break;
    }
    // Mirrors about s.y: with s.y = 200, a point at 325 lands at 75.
    if (upsideDown) p.y = 2 * s.y - p.y;
    return p;
}
