/*
 * Simulates and draws water inside a bottle by letting a hinged pendulum define which way is
 * level. Initialisation builds the pendulum, a string of surface points, the two lines that bound
 * it and a mesh with fixed indices. Each update first moves the pinned ends and lines with their
 * bodies, then shifts the inner points, solves the string, holds it in its band and rewrites the
 * mesh vertices. Without a body, world or pendulum the object still works as a plain bottle, and
 * the water steps are skipped.
 */
#include "items/gadgets/HX5GalBottle.h"

#include <cmath>

#include "core/CNodeBinder.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/CLineBinder.h"
#include "items/gadgets/CVerletBinder.h"
#include "items/gadgets/HXStickyDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HX5GalBottle, HXSimpleObject);

HX5GalBottle::~HX5GalBottle() {
    if (waterNode_) waterNode_->removeFromParentAndCleanup(true);
    waterNode_ = nullptr;
    // Destroying the body also destroys the revolute joint that hangs it from the bottle.
    if (secondBody_) destroyBody(secondBody_);
    secondBody_ = nullptr;
    // The solver takes its inner points and the two lines with it; the pinned end points were
    // never added to it, so the loop below frees them.
    solver_.reset();
    for (b2VerletPoint*& p : ends_) {
        delete p;
        p = nullptr;
    }
    while (binders_.count > 0) delete binders_.arr[--binders_.count];
}

bool HX5GalBottle::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    HXPublishStickySection();
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    // Still a success: solver_ stays null, and update() tests it before touching the water.
    if (!objBody_ || !world) return true;
    const float x = position.x, y = position.y;
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    // With the bottle at y = 20 the pendulum's centre is at 11.5 and the pivot at 16.5. The pivot
    // is therefore the pendulum's local point (0, 5), which the code below uses as the middle of
    // the water level.
    bd.position.Set(x, y - kPendulumDepth);
    bd.angularDamping = 1.0f;
    bd.linearDamping = 0;
    bd.allowSleep = true;
    bd.gravityScale = 1;
    secondBody_ = world->createBody(bd);
    if (!secondBody_) return true;
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1500;
    fd.friction = 0.2f;
    fd.restitution = 0;
    // A sensor collides with nothing but still has mass, here 1500 × π × 0.25, about 1178 kg, so
    // the pendulum swings freely inside the bottle.
    fd.isSensor = true;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    world->createFixture(secondBody_, fd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, 0);
    data->setHandler(this);
    HXSetBodyData(secondBody_, data);
    b2RevoluteJointDef pivot;
    pivot.Initialize(objBody_, secondBody_, b2Vec2(x, y - kPivotDepth));
    world->createJoint(pivot);

    mask_ = QKSprite::spriteWithFile("5Gal_Bottle_Mask.png");
    if (mask_) {
        mask_->setAnchorPoint(TzoShapeCache::sharedShapeCache()->anchorPointForShape("Game_5_gal_bottle"));
        binders_.append(new CBodyNodeBinder(mask_.get(), objBody_));
    }
    solver_ = std::make_unique<b2VerletSolver>(b2Vec2(0, 0));
    // The surface is laid on the level line through the pivot, still: it starts flat and in
    // its band, and the water has nothing to settle from.
    const float level = y - kPivotDepth;
    for (int j = -5; j <= 5; ++j) {
        auto* p = new b2VerletPoint;
        // Equal positions mean zero velocity in a Verlet scheme. The eleven points lie 1 m apart,
        // from x - 5 to x + 5.
        p->position = p->previousPosition = b2Vec2(x + static_cast<float>(j), level);
        p->damping = 0.1f;
        points_.append(p);
        if (j == -5 || j == 5) {
            ends_[j < 0 ? 0 : 1] = p;
            // The end points follow the pendulum through a binder and not the solver, yet they
            // stay in points_ so that constraints and mesh see an unbroken row.
            binders_.append(new CVerletBinder(secondBody_, b2Vec2(static_cast<float>(j), 5), p));
        } else {
            solver_->AddPoint(p);
        }
    }
    for (unsigned i = 0; i + 1 < points_.count; ++i)
        solver_->AddConstraint(new b2VerletLengthConstraintTwoSide(points_.arr[i], points_.arr[i + 1], 1.0f));
    auto* upper = new b2Line;
    auto* lower = new b2Line;
    solver_->AddLine(upper);
    solver_->AddLine(lower);
    upper_ = upper;
    lower_ = lower;
    // The lines lie at local heights 5.5 and 4.5 with normals facing each other, which leaves the
    // surface 0.5 m either side of the level at 5.
    binders_.append(new CLineBinder(secondBody_, upper, b2Vec2(0, 5.5f), b2Vec2(0, -1)));
    binders_.append(new CLineBinder(secondBody_, lower, b2Vec2(0, 4.5f), b2Vec2(0, 1)));
    // Puts the ends, lines and mask in place before the first frame. Recording the level next
    // makes the first update's move start from here and not from the origin.
    for (unsigned i = 0; i < binders_.count; ++i) binders_.arr[i]->update();
    lastLevel_ = secondBody_->GetWorldPoint(b2Vec2(0, 5));

    waterNode_ = make<HXWaterNode>();
    waterNode_->setMask(mask_.get());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(waterNode_.get(), 500);
    cppArray<uint16_t>& idx = waterNode_->mapIndices();
    const uint16_t n = kSurfacePoints;
    // The mesh has three rows of 11 vertices: 0-10 deep, 11-21 just under the surface, 22-32 on
    // it. This strip runs 11, 0, 12, 1 and so on to 21, 10.
    for (uint16_t i = 0; i < n; ++i) {
        idx.append(static_cast<uint16_t>(n + i));
        idx.append(i);
    }
    // Repeating index 10 and then 22 gives triangles without area, which join the two strips into
    // one. The total is 22 + 2 + 22 = 46 indices, matching kIndices. The row order in update()
    // must stay in step with this.
    idx.append(idx.arr[idx.count - 1]);
    idx.append(static_cast<uint16_t>(2 * n));
    for (uint16_t i = 0; i < n; ++i) {
        idx.append(static_cast<uint16_t>(2 * n + i));
        idx.append(static_cast<uint16_t>(n + i));
    }
    return true;
}

// Leaves out the first and last points, which are pinned to the level line already.
void HX5GalBottle::holdBand() {
    // The solver sets at most one point a pass back into its volume: the points it left
    // outside the band go back onto its lines here.
    for (unsigned i = 1; i + 1 < points_.count; ++i)
        for (const b2Line* l : {upper_, lower_})
            if (l) b2VerletLineConstraint(points_.arr[i], *l).Solve();
}

float HX5GalBottle::surfaceBand() const {
    if (!secondBody_) return 0;
    const b2Vec2 up = secondBody_->GetWorldVector(b2Vec2(0, 1));
    const b2Vec2 level = secondBody_->GetWorldPoint(b2Vec2(0, 5));
    float band = 0;
    // Measures along the pendulum's up direction, so sideways drift does not count: with up (0, 1)
    // and level (3, 10), a point at (4, 10.3) gives 0.3.
    for (unsigned i = 1; i + 1 < points_.count; ++i) band = std::max(band, std::fabs(b2Dot(points_.arr[i]->position - level, up)));
    return band;
}

void HX5GalBottle::update(float dt) {
    Ptr<HX5GalBottle> keep(this);
    if (solver_ && secondBody_ && waterNode_) {
        for (unsigned i = 0; i < binders_.count; ++i) binders_.arr[i]->update();
        // The water goes where its bottle goes: the surface is carried along with the level
        // line's move, so that a fall or a landing does not leave it behind; only the swing
        // of the pendulum makes it ripple.
        const b2Vec2 level = secondBody_->GetWorldPoint(b2Vec2(0, 5));
        const b2Vec2 moved = level - lastLevel_;
        lastLevel_ = level;
        for (unsigned i = 1; i + 1 < points_.count; ++i) {
            points_.arr[i]->position += moved;
            // Moving the previous position by the same amount keeps the point's velocity
            // unchanged; moving the position alone would add the bottle's whole travel as speed.
            points_.arr[i]->previousPosition += moved;
        }
        solver_->Step(dt);
        solver_->SolveConstraints(4);
        holdBand();
        const b2Vec2 up = secondBody_->GetWorldVector(b2Vec2(0, 1));
        const float P = HXPTMRatio;
        cppArray<b2Vec2>& v = waterNode_->mapVertices();
        cppArray<qkColor4B>& c = waterNode_->mapColors();
        // The arrays are refilled from empty each frame, in the row order that the indices expect.
        v.count = c.count = 0;
        const qkColor4B water{0, 81, 99, 99}, clear{0, 0, 0, 0};
        for (unsigned i = 0; i < points_.count; ++i) {
            // The deep row lies 5 m below the surface, measured along the pendulum and not
            // straight down the screen.
            v.append(P * (points_.arr[i]->position - 5 * up));
            c.append(water);
        }
        for (unsigned i = 0; i < points_.count; ++i) {
            // Here the offset is outside the scaling, so it is 4 points and not 4 m. Between this
            // row and the clear one above it the colour fades out, which softens the water's edge.
            v.append(P * points_.arr[i]->position - 4 * up);
            c.append(water);
        }
        for (unsigned i = 0; i < points_.count; ++i) {
            v.append(P * points_.arr[i]->position);
            c.append(clear);
        }
    }
    HXSimpleObject::update(dt);
}
