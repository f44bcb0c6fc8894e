/*
 * Turns the distance between finger and start point into a popper's aim, string length, squeeze
 * and single shot. The init builds a node at the start point, hangs the sprite and string on it
 * and prepares three stopped or waiting particle systems. Each moveAttachPointTo then aims the
 * node, asks pullForDistance what the pull means and, at the limit, calls
 * shootInPositionWithDirection. isShooted_ blocks a second shot and also decides in releaseSystems
 * which effects may finish on their own.
 */
#include "packs/holidays/HXConfetti.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "packs/holidays/HXChristmasDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXConfetti, HXSimpleObject);

// With a string 100 points high v is 130. A pull of 80 brings the string out 40; a pull of 150
// lies in the squeeze band, with k = (75 - 52) * 0.25 = 5.75 and out = 52 + 46 * 0.2 = 61.2; from
// 201.5 on it fires with out = 65. At the band's start, 104, both formulas give 52, so the string
// doesn't jump. A height of 0 makes v 0, and then any pull fires.
HXConfetti::Pull HXConfetti::pullForDistance(float t, float rh) {
    const float v = kPullUnit * rh;
    Pull p;
    if (t < kSqueezeFrom * v) {
        p.out = t / 2;
    } else if (t < kFireAt * v) {
        p.squeeze = true;
        p.k = (t / 2 - 0.4f * v) * 0.25f;
        p.out = 0.4f * v + (t - kSqueezeFrom * v) * 0.2f;
    } else {
        p.fires = true;
        p.out = v / 2;
    }
    return p;
}

HXConfetti::~HXConfetti() { releaseSystems(); }

// Keeps the start point in place of a body: the init puts the main node there and each move
// measures its pull from it.
void HXConfetti::createPhysicsWithDictionaryPosition(const Dictionary*, const b2Vec2& position) {
    initialPoint_ = position;
}

bool HXConfetti::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishChristmasSection();
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    mainNode_ = QKNode::node();
    mainNode_->setPosition(Point(initialPoint_.x, initialPoint_.y) * HXPTMRatio);
    if (layer) layer->addChildZ(mainNode_.get(), kMainZ);
    addNode(mainNode_.get());
    if (sprite_) {
        const Size s = sprite_->contentSize();
        // Holds the sprite while it has no parent, between the old one and the main node.
        Ptr<QKSprite> keep = sprite_;
        sprite_->removeFromParentAndCleanup(false);
        // The top edge sits one sprite height above the node's origin, so the popper turns about
        // its bottom and its mouth lies that height along the aim. moveAttachPointTo relies on
        // this for the mouth.
        sprite_->setAnchorPoint(Point(0.5f, 1.0f));
        // Stays hidden until the first move that gives a direction.
        sprite_->setVisible(false);
        sprite_->setPosition(Point(0, s.height));
        mainNode_->addChild(sprite_.get());
        rope_ = QKSprite::spriteWithSpriteFrameName(kRopeFrame);
        if (rope_) {
            rope_->setAnchorPoint(Point(0.5f, 0));
            // The string is anchored at its bottom, so this leaves 0.3 of its height showing; z -1
            // keeps the rest behind the popper.
            rope_->setPosition(Point(s.width / 2, -kStringShows * rope_->contentSize().height));
            sprite_->addChildZ(rope_.get(), -1);
        } else {
            qkLogMissingResource(kRopeFrame);
        }
    }
    confettiSystem_ = HXConfettiSystem::confettiWithFile(kConfettiFile);
    if (confettiSystem_) {
        confettiSystem_->setNeedDampingReset(true);
        // Must not run before the shot, which starts it with resetSystem.
        confettiSystem_->stopSystem();
        if (layer) layer->addChildZ(confettiSystem_.get(), kConfettiZ);
    } else {
        qkLogMissingResource(kConfettiFile);
    }
    explodeSystem_ = HXParticleSystemsCache::systemWithFile(kExplodeFile);
    if (!explodeSystem_) qkLogMissingResource(kExplodeFile);
    smokeSystem_ = HXParticleSystemsCache::systemWithFileZOrder(kSteamFile, kSteamZ);
    if (!smokeSystem_) qkLogMissingResource(kSteamFile);
    return true;
}

void HXConfetti::moveAttachPointTo(const b2Vec2& p) {
    const b2Vec2 d = p - initialPoint_;
    const float len = d.Length();
    // Also guards the divisions by len below.
    if (len == 0 || !mainNode_) return;  // no direction: the last aim stays
    if (sprite_) sprite_->setVisible(true);
    // A finger straight below gives pi - pi = 0, an upright popper; a finger to the right gives
    // -90 degrees, pointing left.
    mainNode_->setRotation((std::atan2(d.x, d.y) - kAnglePi) * kAngleRadToDeg);
    const Point dir(-d.x / len, -d.y / len);
    const float h = sprite_ ? sprite_->contentSize().height : 0;
    const Point mouth = mainNode_->position() + dir * h;
    const float t = len * HXPTMRatio;
    lastPull_ = t;
    if (!isShooted_ && sprite_ && rope_) {
        const float rh = rope_->contentSize().height;
        const float w = sprite_->contentSize().width;
        const Pull pull = pullForDistance(t, rh);
        if (pull.squeeze && h > 0) {
            // With k = 5.75 and a sprite 200 points high the height grows by about 2.9 percent,
            // and the width shrinks by the inverse so the area is kept.
            const float sy = 1 + pull.k / h;
            sprite_->setScaleY(sy);
            sprite_->setScaleX(1 / sy);
            rope_->setScaleY(sy);
            rope_->setScaleX(1 / sy);
        }
        if (pull.fires) {
            // Firing undoes the squeeze: a short, wide squash for 0.1 s, then back to normal size
            // in 0.05 s.
            sprite_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScaleXScaleY(0.1f, 1.2f, 0.8f).get(),
                                                        QKScaleTo::actionWithDurationScale(0.05f, 1).get())
                                   .get());
            rope_->runAction(QKScaleTo::actionWithDurationScale(0.1f, 1).get());
            shootInPositionWithDirection(mouth, dir);
        }
        // On the firing move this still puts the string at its full stretch, which is where the
        // snap back to 0 starts.
        rope_->setPosition(Point(w / 2, -(pull.out + kStringShows * rh)));
        if (pull.fires) rope_->runAction(QKMoveTo::actionWithDurationPosition(0.05f, Point(w / 2, 0)).get());
    } else if (!isShooted_ && !sprite_) {
        // Without its pictures the popper still fires at the limit of a default string.
        if (pullForDistance(t, 0).fires) shootInPositionWithDirection(mouth, dir);
    }
    if (smokeSystem_) {
        // Adding 180 turns the finger's direction into the aim. The steam keeps following the
        // mouth after the shot, as this part lies outside the isShooted_ test.
        smokeSystem_->setAngle(std::atan2(d.y, d.x) * kAngleRadToDeg + 180);
        smokeSystem_->setPosition(mouth);
    }
}

void HXConfetti::shootInPositionWithDirection(Point mouth, Point dir) {
    isShooted_ = true;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kPopSound);
    const float a = std::atan2(dir.y, dir.x) * kAngleRadToDeg;
    if (confettiSystem_) {
        confettiSystem_->setAngle(a);
        confettiSystem_->setPosition(mouth);
        confettiSystem_->resetSystem();
    }
    if (explodeSystem_) {
        explodeSystem_->setAngle(a);
        explodeSystem_->setPosition(mouth);
        // The flash removes itself when done, so releaseSystems leaves it alone after a shot.
        explodeSystem_->setAutoRemoveOnFinish(true);
        explodeSystem_->resetSystem();
    }
    if (smokeSystem_) {
        smokeSystem_->setPosition(mouth);
        smokeSystem_->resetSystem();
    }
}

void HXConfetti::deattach() {
    // Lets falling confetti finish; it comes before remove, which starts the popper's own end.
    if (confettiSystem_) confettiSystem_->removeInactiveSystem();
    setDirectIsObjectTaken(false);
    remove();
}

void HXConfetti::releaseSystems() {
    // Both the removal from the cache and the destructor come here, and only the first call acts.
    if (released_) return;
    released_ = true;
    if (smokeSystem_) {
        smokeSystem_->stopSystem();
        smokeSystem_->removeInactiveSystem();
    }
    // An unfired popper's confetti and flash never show: they go with it.
    if (!isShooted_) {
        if (explodeSystem_) explodeSystem_->removeFromParentAndCleanup(true);
        if (confettiSystem_) confettiSystem_->removeFromParentAndCleanup(true);
    }
}

void HXConfetti::objectWillRemoveFromCache() {
    releaseSystems();
    HXSimpleObject::objectWillRemoveFromCache();
}
