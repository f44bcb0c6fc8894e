/*
 * Builds the crosshair from plain and additive sprite pairs and drives it by two means: timed
 * actions queued in init for the ring and corner pieces, and the per-frame update for the centre's
 * blink. The ring's action chain ends by calling runIdleAnimation, which marks the entry as
 * completed and starts the endless pulse of the additive sprites. fade ends it all by removing the
 * node from its parent. The corner vectors are filled in the order of k, and fade relies on that
 * to send each piece back out on its own side.
 */
#include "items/framework/HXAim.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBlend.h"

namespace {
Ptr<QKSprite> aimSprite(const char* frame, bool additive) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    if (additive) s->setBlendType(QKBlendAdditive);
    return s;
}

// The place of the k-th corner piece (below, left, above, right) at a distance in metres.
Point cornerAt(int k, float metres) {
    // k counts quarter turns from straight down: k = 0 gives (0, -metres), k = 1 gives (-metres,
    // 0), k = 2 gives (0, metres), then scaled from metres to points.
    const float a = static_cast<float>(k) * b2_pi / 2;
    return Point(-metres * std::sin(a), -metres * std::cos(a)) * HXPTMRatio;
}

Ptr<QKFiniteTimeAction> delayed(float delay, QKFiniteTimeAction* action) {
    return QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(delay).get(), action);
}

Ptr<QKAction> fadePulse() {
    // One cycle takes a second: half down to opacity 50, half up to 200, so after the first dip
    // the sprite never returns to full opacity.
    return QKRepeatForever::actionWithAction(QKSequence::actionOneTwo(QKFadeTo::actionWithDurationOpacity(0.5f, 50).get(),
                                                                      QKFadeTo::actionWithDurationOpacity(0.5f, 200).get())
                                                 .get());
}
}  // namespace

Ptr<HXAim> HXAim::aim() {
    auto a = make<HXAim>();
    if (!a->init()) return nullptr;
    return a;
}

bool HXAim::init() {
    // The blocks below capture a weak pointer, so a pending action neither keeps the aim alive nor
    // calls into one that is gone.
    WeakPtr<HXAim> weak(this);
    aimAnimationCompleted_ = false;
    center_ = aimSprite("Crosshair_2.png", false);
    centerAdd_ = aimSprite("Crosshair_2_add.png", true);
    addChildZ(center_.get(), 1);
    addChildZ(centerAdd_.get(), -1);

    background_ = aimSprite("Crosshair_0.png", false);
    backgroundAdd_ = aimSprite("Crosshair_0_add.png", true);
    for (QKSprite* b : {background_.get(), backgroundAdd_.get()}) {
        b->setScale(2.4f);
        b->setOpacity(0);
        // Both ring sprites run the same steps, but only the plain one carries the calls;
        // otherwise the sound and the idle animation would start twice.
        const bool withCalls = b == background_.get();
        std::vector<Ptr<QKFiniteTimeAction>> steps{QKDelayTime::actionWithDuration(0.78f),
                                                   QKScaleTo::actionWithDurationScale(0.18f, 1.8f)};
        if (withCalls) steps.push_back(QKCallBlock::actionWithBlock([weak] { if (HXAim* a = weak.get()) a->playAimSoundForVolume(0.2f); }));
        // The ring lands at 0.78 + 0.18 + 0.24 = 1.2 s, the moment its separate fade-in (0.78 +
        // 0.42) also ends.
        steps.push_back(QKEaseBounceOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.24f, 1.0f).get()));
        if (withCalls) steps.push_back(QKCallBlock::actionWithBlock([weak] { if (HXAim* a = weak.get()) a->runIdleAnimation(); }));
        b->runAction(QKSequence::actionsWithArray(steps).get());
        b->runAction(delayed(0.78f, QKFadeIn::actionWithDuration(0.42f).get()).get());
    }
    addChildZ(background_.get(), 5);
    addChildZ(backgroundAdd_.get(), -1);

    semiCenterNode_ = QKNode::node();
    for (int k = 0; k < 4; ++k) {
        for (bool additive : {false, true}) {
            Ptr<QKSprite> s = aimSprite(additive ? "Crosshair_1_add.png" : "Crosshair_1.png", additive);
            s->setAnchorPoint(Point(0.5f, 1.0f));
            s->setRotation(90.0f * static_cast<float>(k));
            s->setPosition(cornerAt(k, 2.4f));
            s->setOpacity(0);
            // After 0.36 s the piece moves from 2.4 m to 1.2 m, then bounces into the middle by
            // 0.84 s, when its fade-in is complete too. The parent node turns by 180 degrees
            // meanwhile, so the pieces spiral in.
            s->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.36f).get(),
                                              QKMoveTo::actionWithDurationPosition(0.24f, cornerAt(k, 1.2f)).get(),
                                              QKEaseBounceOut::actionWithAction(
                                                  QKMoveTo::actionWithDurationPosition(0.24f, Point(0, 0)).get())
                                                  .get()})
                             .get());
            s->runAction(delayed(0.36f, QKFadeIn::actionWithDuration(0.48f).get()).get());
            semiCenterNode_->addChildZ(s.get(), additive ? -1 : 1);
            (additive ? semiCenterAdd_ : semiCenter_).push_back(s);
        }
    }
    addChildZ(semiCenterNode_.get(), 3);
    runAction(delayed(0.48f, QKCallBlock::actionWithBlock([weak] { if (HXAim* a = weak.get()) a->playAimSoundForVolume(0.5f); }).get()).get());
    semiCenterNode_->runAction(QKRotateBy::actionWithDurationAngle(0.72f, 180).get());

    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZTag(this, kZ, kTag);
    scheduleUpdate();
    playAimSoundForVolume(1.0f);
    return true;
}

void HXAim::playAimSoundForVolume(float volume) { HXAudioPlayer::sharedPlayer()->playSingleSoundWithVolume(kSound, volume); }

void HXAim::update(float dt) {
    currentAnimTime_ += dt;
    const float t = currentAnimTime_;
    if (t < kBlinkTime) {
        // The opacity ramps up linearly while the cosine cuts it to zero twice a period, at a
        // quarter and at three quarters. The 0.6 s hold about 3.12 periods, so the centre goes
        // dark six times after the start. At t = 0.3 s the ramp allows at most 0.5.
        const float a = (t / kBlinkTime) * std::fabs(std::cos(2 * b2_pi * std::fmod(t, kBlinkPeriod) / kBlinkPeriod));
        center_->setAmbientColor(qkColor4F{1, 1, 1, a});
        return;
    }
    // The last blink value depends on the frame time, so full opacity is set outright before the
    // updates stop.
    center_->setAmbientColor(qkColor4F{1, 1, 1, 1});
    unscheduleUpdate();
}

void HXAim::runIdleAnimation() {
    aimAnimationCompleted_ = true;
    centerAdd_->runAction(fadePulse().get());
    backgroundAdd_->runAction(fadePulse().get());
    for (const auto& s : semiCenterAdd_) s->runAction(fadePulse().get());
}

void HXAim::fade() {
    // Holds a reference for the length of the call, so the aim outlives the work on its children
    // below.
    Ptr<HXAim> keep(this);
    runAction(QKSequence::actionOneTwo(QKTintAmbientTo::actionWithDurationOpacity(0.1f, 0).get(),
                                       QKCallBlockN::actionWithBlock([](Object* n) {
                                           if (auto* node = dynamic_cast<QKNode*>(n)) node->removeFromParentAndCleanup(true);
                                       })
                                           .get())
                  .get());
    // The aim is removed after about 0.1 s, so only the first part of these 0.48 s moves and of
    // the 0.2 s ring growth is seen.
    for (size_t i = 0; i < semiCenter_.size(); ++i) {
        const int k = static_cast<int>(i);
        for (QKSprite* s : {semiCenter_[i].get(), semiCenterAdd_[i].get()}) {
            // Ends the entry move and the pulse first, as a move still running would pull the
            // piece back to the middle.
            s->stopAllActions();
            s->runAction(QKMoveTo::actionWithDurationPosition(0.48f, cornerAt(k, 2.5f)).get());
        }
    }
    for (QKSprite* b : {background_.get(), backgroundAdd_.get()}) b->runAction(QKScaleTo::actionWithDurationScale(0.2f, 2.0f).get());
}
