/*
 * Carries one rocket from launch to its end. fire() parks the picture and trail off screen and
 * starts the per-frame update, which flies the rocket until explodeFirework() or destroyFirework()
 * stops it. An exploded rocket no longer moves, and a destroyed one is not taken down twice.
 * Misses and removals are reported to the delegate.
 */
#include "minigames/HXFireworkNew.h"

#include <cmath>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "minigames/HXFireworkDestroyNewDelegate.h"
#include "platform/Log.h"

Ptr<HXFireworkNew> HXFireworkNew::fireworkWithPositionWithSpeedAndExplosionNumber(Point position, Point speed, int n) {
    auto f = make<HXFireworkNew>();
    if (!f->initWithPositionWithSpeedAndExplosionNumber(position, speed, n)) return nullptr;
    return f;
}

// The burst and trail are not added as children here, so clearing the children alone would not
// reach them.
HXFireworkNew::~HXFireworkNew() {
    if (fireworkParticles_) fireworkParticles_->removeFromParentWithCleanup();
    if (fireworkTail_) fireworkTail_->removeFromParentWithCleanup();
    removeAllChildrenWithCleanup(true);
}

bool HXFireworkNew::initWithPositionWithSpeedAndExplosionNumber(Point position, Point speed, int n) {
    // Wraps n into 0 to 9, negatives too: 12 gives 2 and -3 gives 7. Pictures count from 1 and
    // bursts from 0, so 12 takes "Game Fireworks3.png" with "fireworkExplosion2.plist".
    explosionNumber_ = ((n % 10) + 10) % 10;
    char frame[32], burst[40];
    std::snprintf(frame, sizeof frame, "Game Fireworks%d.png", explosionNumber_ + 1);
    std::snprintf(burst, sizeof burst, "fireworkExplosion%d.plist", explosionNumber_);
    fireworkSprite_ = QKSprite::spriteWithSpriteFrameName(frame);
    fireworkSprite_->setPosition(Point(-100, -100));
    fireworkParticles_ = HXParticleSystemsCache::systemWithFileZOrder(burst, 1050);
    if (!fireworkParticles_) QKLog("HXFireworkNew: no burst from %s: the rocket bursts unseen", burst);
    else fireworkParticles_->stopSystem();
    fireworkTail_ = HXParticleSystemsCache::systemWithFileZOrder("fireworkTailEmitter.plist", 1150);
    if (fireworkTail_) fireworkTail_->stopSystem();
    isExploded_ = false;
    isDestroyed_ = false;
    currentPosition_ = position;
    currentSpeed_ = speed;
    return true;
}

// Flags, speed and position stay as they are, so a rocket used before needs them set through the
// setters first; with isExploded_ still on, update() returns at once.
void HXFireworkNew::fire() {
    if (!fireworkSprite_->parent()) addChildZ(fireworkSprite_.get(), 0);
    fireworkSprite_->setPosition(Point(-100, -10));
    if (fireworkTail_) {
        fireworkTail_->setPosition(Point(-100, -10));
        fireworkTail_->resetSystem();
    }
    scheduleUpdate();
}

float HXFireworkNew::rotationFor(Point v) {
    constexpr float kDeg = 180.0f / 3.14159265f;
    if (v.x == 0) return v.y > 0 ? 0.0f : (v.y == 0 ? 180.0f : 360.0f);
    if (v.y == 0) return v.x > 0 ? 90.0f : 270.0f;
    // atan cannot tell a direction from its opposite, so downward flight adds 180: (3, 3) gives
    // 45, and (3, -3) gives -45 + 180 = 135.
    const float a = std::atan(v.x / v.y) * kDeg;
    return v.y < 0 ? a + 180 : a;
}

void HXFireworkNew::update(float) {
    if (isExploded_) return;
    const float scale = qkContentScaleFactor();
    // The pull counts per frame, not by elapsed time: an upward speed of 10 is used up after 50
    // frames.
    currentSpeed_.y -= 0.2f;
    currentPosition_ = Point(currentPosition_.x + scale * currentSpeed_.x, currentPosition_.y + scale * currentSpeed_.y);
    fireworkSprite_->setPosition(currentPosition_);
    fireworkSprite_->setRotation(rotationFor(currentSpeed_));
    if (fireworkTail_) {
        const Size s = fireworkSprite_->contentSize();
        // The trail leaves the rocket's tail end, whatever its turn.
        fireworkTail_->setPosition(Point(currentPosition_.x - s.width / 2 + s.width / 2,
                                         currentPosition_.y - s.height / 2 + 0.3f * s.height));
    }
    // The speed test keeps a rocket that starts below -70 from counting as a miss while it still
    // climbs.
    if (fireworkSprite_->position().y < -70 && currentSpeed_.y < 0 && delegate_) {
        Ptr<HXFireworkNew> keep(this);
        delegate_->fireworkMissed(this);
    }
}

void HXFireworkNew::explodeFirework() {
    isExploded_ = true;
    if (fireworkParticles_) {
        fireworkParticles_->setPosition(fireworkSprite_->position());
        fireworkParticles_->resetSystem();
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("fireworks_blast.wav");
    destroyFirework();
}

void HXFireworkNew::destroyFirework() {
    if (isDestroyed_) return;
    unscheduleUpdate();
    if (fireworkSprite_->parent()) fireworkSprite_->removeFromParentAndCleanup(false);
    if (fireworkTail_) fireworkTail_->stopSystem();
    isDestroyed_ = true;
}

void HXFireworkNew::removeFirework(float) {
    unschedule(schedule_selector(HXFireworkNew::removeFirework));
    if (delegate_) {
        // Holds the rocket through the call, in which the delegate may drop its last reference.
        Ptr<HXFireworkNew> keep(this);
        delegate_->removeFirework(this);
    }
}
