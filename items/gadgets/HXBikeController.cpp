/*
 * Turns one finger into a drag on a single bike. touchesBegin makes the bike if none is alive,
 * then tries to tie its frame to the finger with a mouse joint; touchesMoved moves that joint's
 * target, and touchesEnded has the joint destroyed. The joint pointer is kept in the bike, not
 * here, so the methods reach it through currentBike_, which may have gone null between calls.
 */
#include "items/gadgets/HXBikeController.h"

#include <algorithm>

#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBikeController, HXGameItemController);

namespace {
// Matches by object identity, so moves and lifts of other fingers are ignored; a null touch
// matches nothing.
bool bikeHolds(const QKTouchSet& touches, const QKTouch* t) {
    return t && std::any_of(touches.begin(), touches.end(), [t](const Ptr<QKTouch>& o) { return o.get() == t; });
}
b2Vec2 metres(const QKTouch* t) {
    const Point p = QKDirector::sharedDirector()->convertToGL(t->locationInView());
    return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
}
}  // namespace

HXBikeController::~HXBikeController() { destroyScate(); }

bool HXBikeController::init() {
    if (!HXGameItemController::init()) return false;
    currentBike_ = nullptr;
    currentTouch_ = nullptr;
    return true;
}

void HXBikeController::touchesBegin(const QKTouchSet& touches) {
    if (currentTouch_.get() || touches.empty()) return;
    QKTouch* touch = touches.front().get();
    const b2Vec2 p = metres(touch);
    if (!currentBike_.get()) {
        auto bike = make<HXBike>();
        if (bike->initAtPosition(p)) {
            // The local pointer ends with this block; after that the weak one stays valid only
            // while something else, here the registry, holds the bike.
            currentBike_ = bike.get();
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(bike.get());
        }
    }
    HXBike* bike = currentBike_.get();
    b2Body* frame = bike ? bike->mainBody() : nullptr;
    if (frame && !bike->bikeJoint() && HXGroundBody && (frame->GetWorldCenter() - p).Length() < HXBike::kGrabReach) {
        b2MouseJointDef md;
        md.bodyA = HXGroundBody;
        md.bodyB = frame;
        // Box2D takes the starting target as the grabbed point on the frame, so a finger 2 m off
        // the centre keeps pulling there.
        md.target = p;
        md.maxForce = 50000 * frame->GetMass();
        b2SetFrequencyAndDampingRatio(md, 30, 0.7f);
        HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
        bike->setBikeJoint(static_cast<b2MouseJoint*>(world ? world->createJoint(md) : HXWorld->CreateJoint(&md)));
    }
    currentTouch_ = touch;
}

void HXBikeController::touchesMoved(const QKTouchSet& touches) {
    QKTouch* touch = currentTouch_.get();
    HXBike* bike = currentBike_.get();
    if (!bikeHolds(touches, touch) || !bike || !bike->bikeJoint()) return;
    bike->bikeJoint()->SetTarget(metres(touch));
}

void HXBikeController::releaseJoint() {
    HXBike* bike = currentBike_.get();
    if (!bike) return;
    if (b2MouseJoint* j = bike->bikeJoint()) {
        // Cleared first, so the bike never points at a destroyed joint.
        bike->setBikeJoint(nullptr);
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(j);
    }
}

void HXBikeController::touchesEnded(const QKTouchSet& touches) {
    if (!bikeHolds(touches, currentTouch_.get())) return;
    releaseJoint();
    currentTouch_ = nullptr;
}

void HXBikeController::gameDidResetObjects() {
    currentBike_ = nullptr;
    currentTouch_ = nullptr;
}

void HXBikeController::destroyScate() {
    // This strong reference keeps the bike alive until the removal call returns, after the members
    // are cleared.
    Ptr<HXBike> bike(currentBike_.get());
    currentBike_ = nullptr;
    currentTouch_ = nullptr;
    if (!bike) return;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        if (registry->isRegistered(bike.get())) registry->removeObjectAnimated(bike.get(), true);
}
