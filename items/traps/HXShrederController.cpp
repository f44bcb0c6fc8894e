/*
 * Turns touches into the life of one shredder: a touch makes the machine when there is none, hangs
 * it on a mouse joint from the ground body, and the joint's target then follows the finger.
 * touchesBegin stores the finger in currentTouch_, and touchesMoved and touchesEnded answer to
 * that finger alone. The joint pointer is kept in the shredder itself, and both ways of taking the
 * machine away run dropJoint before the registry is asked to remove it.
 */
#include "items/traps/HXShrederController.h"

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXAlcoholEffect.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXShrederController, HXGameItemController);

bool HXShrederController::init() {
    if (!HXGameItemController::init()) return false;
    // A missing doll is no failure: the resets are skipped and init still succeeds.
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) {
        g->resetGrumboSpots();
        g->removeGrumboSpriteEffects();
        if (HXAlcoholEffect* alcohol = g->alcoholEffect()) alcohol->resetAlcoholAmount();
    }
    return true;
}

HXShrederController::~HXShrederController() {
    if (!currentShreder_) return;
    dropJoint();
    if (currentShreder_->grumboWasCatched())
        if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) g->resetPosition();
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        registry->removeObjectAnimated(currentShreder_.get(), true);
    currentShreder_ = nullptr;
}

void HXShrederController::dropJoint() {
    if (!currentShreder_) return;
    b2MouseJoint* j = currentShreder_->shredderJoint();
    currentShreder_->setShredderJoint(nullptr);
    // The stored pointer may outlive its joint, since Box2D destroys a body's joints along with
    // the body. It is therefore only compared with the joints in the world's list, and destroyed
    // only after a match.
    if (j && HXWorld)
        for (b2Joint* k = HXWorld->GetJointList(); k; k = k->GetNext())
            if (k == j) {
                if (HXPhysicsWorld* w = HXPhysicsWorld::owning(HXWorld)) w->destroyJoint(j);
                else HXWorld->DestroyJoint(j);
                // The joint is gone by now, so the loop must not read its next pointer.
                break;
            }
}

void HXShrederController::touchesBegin(const QKTouchSet& touches) {
    if (currentTouch_ || touches.empty()) return;
    QKTouch* t = touches.front().get();
    const Point p = HXGameLayer::touchLocation(t);
    const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
    if (!currentShreder_) {
        auto s = make<HXShreder>();
        if (s->initAtPosition(m)) {
            currentShreder_ = s;
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(s.get());
        }
    }
    b2Body* body = currentShreder_ ? currentShreder_->objBody() : nullptr;
    // Both points are in metres here. A machine made by this same touch passes through the same
    // test, so one finger can make it and drag it at once.
    if (body && HXGroundBody && !currentShreder_->shredderJoint() && (body->GetWorldCenter() - m).Length() < kGrabReach) {
        b2MouseJointDef md;
        md.bodyA = HXGroundBody;
        md.bodyB = body;
        md.target = m;
        md.maxForce = body->GetMass() * 100000;
        b2SetFrequencyAndDampingRatio(md, 30, 0.7f);
        HXPhysicsWorld* world = HXPhysicsWorld::owning(body->GetWorld());
        currentShreder_->setShredderJoint(
            static_cast<b2MouseJoint*>(world ? world->createJoint(md) : body->GetWorld()->CreateJoint(&md)));
    }
    currentTouch_ = t;
}

void HXShrederController::touchesMoved(const QKTouchSet& touches) {
    if (!currentTouch_) return;
    bool ours = false;
    for (const Ptr<QKTouch>& t : touches) ours = ours || t == currentTouch_;
    if (!ours) return;
    // A finger that holds nothing, for instance one that landed 4 m from the machine, is let go at
    // its first movement so that a later touch can be accepted.
    if (!currentShreder_ || !currentShreder_->shredderJoint()) {
        currentTouch_ = nullptr;
        return;
    }
    const Point p = HXGameLayer::touchLocation(currentTouch_.get());
    currentShreder_->shredderJoint()->SetTarget(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio));
}

void HXShrederController::touchesEnded(const QKTouchSet& touches) {
    if (!currentTouch_ || !currentShreder_) return;
    for (const Ptr<QKTouch>& t : touches)
        if (t == currentTouch_) {
            dropJoint();
            currentTouch_ = nullptr;
            return;
        }
}

void HXShrederController::gameDidResetObjects() {
    if (currentShreder_) {
        dropJoint();
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
            registry->removeObjectAnimated(currentShreder_.get(), true);
    }
    currentShreder_ = nullptr;
    currentTouch_ = nullptr;
}
