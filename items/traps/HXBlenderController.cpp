/*
 * Follows one touch at a time and lets it place and drag a single blender. The drag is a mouse
 * joint stored on the blender, while the followed touch is kept here, so moving and ending check
 * both. A reset or destruction hands the blender to the objects cache for removal and forgets it
 * together with the touch.
 */
#include "items/traps/HXBlenderController.h"

#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/traps/HXBlender.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBlenderController, HXGameItemController);

HXBlenderController::HXBlenderController() = default;

HXBlenderController::~HXBlenderController() {
    removeBlender();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        if (layer->getChildByTag(HXBlender::kButtonTag)) layer->removeChildByTagCleanup(HXBlender::kButtonTag, true);
}

bool HXBlenderController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    currentBlender_ = nullptr;
    currentTouch_ = nullptr;
    return true;
}

void HXBlenderController::removeBlender() {
    if (currentBlender_)
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
            registry->removeObjectAnimated(currentBlender_.get(), false);
    currentBlender_ = nullptr;
    currentTouch_ = nullptr;
}

void HXBlenderController::touchesBegin(const QKTouchSet& touches) {
    if (currentTouch_ || touches.empty()) return;
    QKTouch* touch = touches.front().get();
    const Point at = HXGameLayer::touchLocation(touch);
    const b2Vec2 p(at.x / HXPTMRatio, at.y / HXPTMRatio);
    if (!currentBlender_) {
        auto blender = make<HXBlender>();
        if (blender->initAtPosition(p)) {
            currentBlender_ = blender;
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(blender.get());
        }
    }
    // Runs for a blender created just above as well, so the touch that places it can also drag it.
    HXBlender* b = currentBlender_.get();
    if (b && !b->blenderJoint() && b->objBody() && HXWorld && HXGroundBody) {
        const b2Vec2 c = b->objBody()->GetWorldCenter();
        const float dx = at.x - c.x * HXPTMRatio, dy = at.y - c.y * HXPTMRatio;
        // Both sides are squared points, which avoids a root. An offset of (3, 3) m gives 18
        // against 20.25 and grabs; (4, 3) gives 25 and does not.
        if (dx * dx + dy * dy < kGrabRadius * HXPTMRatio * kGrabRadius * HXPTMRatio) {
            b2MouseJointDef def;
            def.bodyA = HXGroundBody;
            def.bodyB = b->objBody();
            def.target = p;
            // Scaling by mass caps the pull at the same acceleration whatever the blender weighs.
            def.maxForce = 100000 * b->objBody()->GetMass();
            def.collideConnected = false;
            b2SetFrequencyAndDampingRatio(def, 30, 0.7f);
            b->setBlenderJoint(static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def)));
        }
    }
    // Kept even when no joint was made; the next move finds no joint and clears it, and until then
    // further touches are ignored.
    currentTouch_ = touch;
}

void HXBlenderController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& t : touches) {
        if (t.get() != currentTouch_.get()) continue;
        HXBlender* b = currentBlender_.get();
        if (!b || !b->blenderJoint()) {
            currentTouch_ = nullptr;
            return;
        }
        const Point at = HXGameLayer::touchLocation(t.get());
        b->blenderJoint()->SetTarget(b2Vec2(at.x / HXPTMRatio, at.y / HXPTMRatio));
    }
}

void HXBlenderController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& t : touches) {
        if (t.get() != currentTouch_.get()) continue;
        if (HXBlender* b = currentBlender_.get(); b && b->blenderJoint()) {
            // DestroyJoint frees the joint, so the blender's pointer is cleared right after it.
            if (HXWorld && b->objBody()) HXWorld->DestroyJoint(b->blenderJoint());
            b->setBlenderJoint(nullptr);
        }
        currentTouch_ = nullptr;
    }
}

void HXBlenderController::gameDidResetObjects() { removeBlender(); }
