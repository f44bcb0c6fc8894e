/*
 * Follows a single finger from touch-down to lift, sums its movement and turns the sum into one
 * thrown boomerang. A weak pointer to the touch tells the handlers whether a throw is in progress,
 * so further fingers are ignored until the followed one ends. The end handler picks the direction,
 * gives the new object its speed, hands it to the registry, and then clears the shared state so
 * that the next touch starts from nothing.
 */
#include "items/weapons/HXBoomerangController.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "items/weapons/HXBoomerang.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBoomerangController, HXGameItemController);

namespace {
b2Vec2 locationOf(QKTouch* t) {
    const Point p = HXGameLayer::touchLocation(t);
    return b2Vec2(p.x, p.y);
}
}  // namespace

void HXBoomerangController::touchesBegin(const QKTouchSet& touches) {
    if (currentTouch_.get() || touches.empty()) return;
    QKTouch* t = touches.front().get();
    previosLocation_ = locationOf(t);
    initialImpulse_.SetZero();
    currentTouch_ = t;
}

void HXBoomerangController::touchesMoved(const QKTouchSet& touches) {
    QKTouch* followed = currentTouch_.get();
    if (!followed) return;
    for (const auto& t : touches)
        if (t.get() == followed) {
            const b2Vec2 l = locationOf(followed);
            // The steps add up to the last moved point minus the first, whatever the path between:
            // (0,0) to (3,1) to (10,4) gives (3,1) + (7,3) = (10,4).
            initialImpulse_ += l - previosLocation_;
            previosLocation_ = l;
        }
}

b2Vec2 HXBoomerangController::throwDirection(const b2Vec2& impulse, const b2Vec2& end, const b2Vec2& trunk) {
    // Only x decides: a swipe of (0, 80) counts as a tap. With the trunk at (240,160) and the end
    // at (100,160) it gives (140,0), normalised to (1,0).
    b2Vec2 d = impulse.x != 0 ? impulse : trunk - end;
    d.Normalize();  // a vector shorter than the epsilon stays as it is
    return d;
}

void HXBoomerangController::touchesEnded(const QKTouchSet& touches) {
    QKTouch* followed = currentTouch_.get();
    if (!followed) return;
    bool ended = false;
    for (const auto& t : touches) ended = ended || t.get() == followed;
    if (!ended) return;
    const b2Vec2 end = locationOf(followed);
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    b2Body* trunk = grumbo ? grumbo->getPartBodyForType(0) : nullptr;
    // Without a character a tap throws toward the screen's centre.
    const b2Vec2 target = trunk ? HXPTMRatio * trunk->GetPosition() : HXPTMRatio * b2Vec2(HXWorldCenter.x, HXWorldCenter.y);
    const b2Vec2 d = throwDirection(initialImpulse_, end, target);

    auto boomerang = make<HXBoomerang>();
    if (boomerang->initWithPosition(Point(previosLocation_.x, previosLocation_.y))) {
        // The direction has been normalised, so a long swipe throws no harder than a short one.
        boomerang->objBody()->SetLinearVelocity(kThrowSpeed * d);
        boomerang->objBody()->SetAngularVelocity(kThrowSpin);
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) {
            registry->addNewObject(boomerang.get());
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(HXBoomerang::kFlySound);
            ++thrown_;
            std::vector<Ptr<HXGameObject>> flying = registry->getObjectsKindOfClass("HXBoomerang");
            // The count includes the boomerang just added, so the limit acts when it reads 4, and
            // the front of the list goes.
            if (flying.size() > kMaxBoomerangs) registry->removeObjectAnimated(flying.front().get(), false);
        }
    }
    previosLocation_.SetZero();
    initialImpulse_.SetZero();
    currentTouch_ = nullptr;
}
