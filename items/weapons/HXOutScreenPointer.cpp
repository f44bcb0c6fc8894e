/*
 * Slides an arrow sprite along the inner rim of the visible world while a tracked body is outside
 * it. A caller hands over the body with addPointerToBody, then startPointer schedules update,
 * which compares the bounds test with wasShown_ and starts a fade only when the two differ.
 * removePointer undoes all of this and must run before the body is destroyed, since the raw
 * pointer is read on each tick.
 */
#include "items/weapons/HXOutScreenPointer.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"

Ptr<HXOutScreenPointer> HXOutScreenPointer::node() { return make<HXOutScreenPointer>(); }

HXOutScreenPointer::HXOutScreenPointer() {
    pointerSprite_ = QKSprite::spriteWithSpriteFrameName("GPS.png");
    pointerSprite_->setOpacity(0);
    pointerSprite_->setPosition(Point(-100, -100));
    pointerSprite_->setFlipY(true);
    addChild(pointerSprite_.get());
}

HXOutScreenPointer::~HXOutScreenPointer() = default;

void HXOutScreenPointer::addPointerToBody(b2Body* body) {
    searchingBody_ = body;
    if (body && pointerSprite_) pointerSprite_->setPosition(searchPositionAndAngle());
}

void HXOutScreenPointer::startPointer() {
    scheduleInterval(schedule_selector(HXOutScreenPointer::update), kTick);
    isActive_ = true;
    // This spot is never seen as long as the sprite is transparent; update moves the arrow to its
    // real place in the same tick that starts the fade-in.
    if (pointerSprite_) pointerSprite_->setPosition(Point(500, 500));
}

void HXOutScreenPointer::removePointer() {
    unschedule(schedule_selector(HXOutScreenPointer::update));
    isActive_ = false;
    if (wasShown_) hidePointer();
    wasShown_ = false;
    searchingBody_ = nullptr;
}

bool HXOutScreenPointer::isBodyInScreenBounds() const {
    // No body counts as in view, so there is nothing to point at.
    if (!searchingBody_) return true;
    const b2Vec2 p = searchingBody_->GetPosition();
    const Point w = HXWorldSize;
    return p.x >= -maxWidth_ && p.x <= w.x + maxWidth_ && p.y >= -maxWidth_ && p.y <= w.y + maxWidth_;
}

void HXOutScreenPointer::showPointer() {
    if (!pointerSprite_) return;
    // A fade still running in the other direction would fight over the opacity, so it is stopped
    // first.
    pointerSprite_->stopAllActions();
    pointerSprite_->runAction(QKFadeIn::actionWithDuration(0.2f).get());
}

void HXOutScreenPointer::hidePointer() {
    if (!pointerSprite_) return;
    pointerSprite_->stopAllActions();
    pointerSprite_->runAction(QKFadeOut::actionWithDuration(0.2f).get());
}

Point HXOutScreenPointer::searchPositionAndAngle() {
    if (!searchingBody_) return pointerSprite_ ? pointerSprite_->position() : Point();
    const b2Vec2 p = searchingBody_->GetPosition();
    return searchPositionAndAngleFor(p.x, p.y);
}

// The world's two diagonals split the outside into the four sides.
Point HXOutScreenPointer::searchPositionAndAngleFor(float x, float y) {
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    // e and d are the heights of the rising and falling diagonals at x. In a 30 by 20 world a body
    // at (36, 10) gives e = 24 and d = -4, so it falls to the last branch: right side, x = 28,
    // rotation 90.
    const float e = x * H / W;
    const float d = H * (1 - x / W);
    float rotation;
    if (y <= e && y <= d) {
        y = kInset, rotation = 180;
    } else if (y >= e && y <= d) {
        x = kInset, rotation = -90;
    } else if (y > e && y > d) {
        y = H - kInset, rotation = 0;
    } else {
        x = W - kInset, rotation = 90;
    }
    // Clamping both axes keeps the arrow on the rim near corners too. std::clamp needs its low
    // bound no higher than its high one, so the world must measure at least twice kInset each way.
    x = std::clamp(x, kInset, W - kInset);
    y = std::clamp(y, kInset, H - kInset);
    if (pointerSprite_) pointerSprite_->setRotation(rotation);
    return Point(x * HXPTMRatio, y * HXPTMRatio);
}

void HXOutScreenPointer::update(float) {
    if (!pointerSprite_ || !searchingBody_) return;
    if (isBodyInScreenBounds()) {
        if (wasShown_) hidePointer();
        wasShown_ = false;
    } else {
        // Fading only on the change matters: restarting a 0.2 s fade every 0.01 s would never let
        // it finish.
        if (!wasShown_) showPointer();
        wasShown_ = true;
    }
    if (wasShown_) pointerSprite_->setPosition(searchPositionAndAngle());
}
