/*
 * Takes the doll through sleep on one timer. startAction saves the state of the mouth, mood and
 * trunk and prepares the drool and the sleep symbols hidden or stopped; update then raises the
 * limpness flags and at last calls startSleepAnimation, which sets eyes, mouth, breath, drool and
 * symbols going. restoreFace puts the saved state back, guarded by faceTaken_, and is called from
 * the destructor. The mouth, breath and drool loops share one length, so their timings must be
 * changed together.
 */
#include "character/HXGrumboActionSleep.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXHittingUpEffect.h"
#include "damage/HXPressEffect.h"
#include "engine/QKActionInterval.h"
#include "engine/QKAnimate.h"
#include "engine/QKAnimation.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"

// The awake face returns when the action is destroyed, not at suicide, so whoever still holds the
// action keeps the doll's sleeping face.
HXGrumboActionSleep::~HXGrumboActionSleep() { restoreFace(); }

bool HXGrumboActionSleep::initDefaultWithGrumbo(NewGrumbo* grumbo) {
    if (!grumbo || !initWithGrumboActionDurationPeriod(grumbo, -1, 0)) return false;
    isInactivityAction_ = true;
    // The random spreads keep the stages in order: 0.3 to 0.7 s for the first leg, 1.0 to 1.4 s
    // for the whole body, 2.5 to 2.7 s for the animation.
    FLTimer_ = 0.5f + 0.2f * Random::minusOneToOne();
    SLTimer_ = 1.2f + 0.2f * Random::minusOneToOne();
    ATimer_ = 2.5f + 0.2f * Random::unit();
    firstFlag_ = Random::unit() < 0.5f ? kHXFlagDisableLegRightReturnTorque : kHXFlagDisableLegLeftReturnTorque;
    return true;
}

// Flags collect in flagsHandler_; restoreFace does not touch them.
void HXGrumboActionSleep::raiseFlag(const char* key) {
    NewGrumbo* g = grumbo();
    if (HXGrumboFlagsManager* flags = g ? g->flagManger() : nullptr) flagsHandler_.addFlag(flags->getFlagByKey(key));
}

void HXGrumboActionSleep::startAction() {
    NewGrumbo* g = grumbo();
    HXGrumboFace* face = g ? g->face() : nullptr;
    if (g && face && !g->isKnockedOut()) {
        HXPostMissionMessageWithValue("GrumboStartedSleeping", 1);
        // The face, the drool and the silence begin with the sleep itself.
        faceTaken_ = true;
        QKSprite* mouth = face->mouth();
        QKSprite* head = g->getSpriteForPart(g->head());
        if (mouth) {
            mouthAnchor_ = mouth->anchorPoint();
            mouth->setAnchorPoint(Point{0.5f, 0.5f});
        }
        slabber_ = QKSprite::spriteWithSpriteFrameName("slabber.png");
        if (slabber_ && head) {
            // Anchored at the middle of its upper edge, the drop stretches downward from the mouth
            // when scaled. It stays hidden until the third stage, and update takes its visibility
            // as the sign that the drool is running.
            slabber_->setAnchorPoint(Point{0.5f, 1});
            slabber_->setScale(0);
            slabber_->setRotation(-90);
            slabber_->setVisible(false);
            head->addChildZ(slabber_.get(), (mouth ? mouth->zOrder() : 0) + 1);
        }
        raiseFlag(kHXFlagDisableSpeech);
        // Made now but kept stopped; startSleepAnimation binds it to the head and restarts it.
        zEffect_ = HXParticleSystemsCache::systemWithFileZOrder("Grumbo_Sleep.plist", 700);
        if (zEffect_) {
            zEffect_->setAutoRemoveOnFinish(true);
            zEffect_->stopSystem();
        }
        if (QKSprite* trunk = g->getSpriteForPart(g->body())) {
            bodyScaleX_ = trunk->scaleX();
            bodyScaleY_ = trunk->scaleY();
            // A copy is kept because startMouthAnimation stops the trunk's own breath by this tag
            // and puts the sleeping one in its place.
            if (QKAction* breath = trunk->getActionByTag(kBreathActionTag)) bodyScaleAction_ = breath->copy();
        }
        // The earlier value is kept, since the mood may have been fixed before the sleep and must
        // then remain so.
        grumboMoodFixed_ = face->isMoodFixed();
        face->setIsMoodFixed(true);
        if (QKSprite* eyes = face->eyes()) eyes->stopActionByTag(kEyesActionTag);
        bindVector_.Set(0, 1.6f);
    }
    HXGrumboAction::startAction();
}

void HXGrumboActionSleep::update(float dt) {
    NewGrumbo* g = grumbo();
    if (!g || ended_) return;
    disableTorqueTimer_ += dt;
    HXFreezeEffect* freeze = g->existingFreezeEffect();
    HXHittingUpEffect* hitting = g->existingHittingEffect();
    // Ice on the head or trunk wakes the doll; frozen limbs alone do not.
    if ((freeze && (freeze->isPartFrozen(kGrumboPartHead) || freeze->isPartFrozen(kGrumboPartBody))) ||
        (hitting && hitting->curTemperature() < 0) || g->frozenInBlock() || g->pressEffect()->getPressedPartsCount() > 0) {
        suicide();
        return;
    }
    // Each stage fires once, guarded by its own bool. After one long frame of 3 s all three fire
    // in the same update, still in this order.
    if (!FLDisabled_ && disableTorqueTimer_ >= FLTimer_) {
        FLDisabled_ = true;
        raiseFlag(firstFlag_.c_str());
    }
    if (!SLDisabled_ && disableTorqueTimer_ >= SLTimer_) {
        SLDisabled_ = true;
        raiseFlag(kHXFlagDisableAllReturnTorque);
    }
    if (!ADisabled_ && disableTorqueTimer_ >= ATimer_) {
        ADisabled_ = true;
        // If the voice is off at this moment the stage still counts as done, and the snore gets
        // another chance when the application becomes active again.
        if (HXAudioPlayer::sharedPlayer()->voiceIsPlayng()) playLoopedSound(kSnore);
        startSleepAnimation();
    }
    if (slabber_ && slabber_->visible()) {
        slabberTime_ += dt;
        // The drop follows the mouth for the first 0.7992 s of a cycle, while it shrinks and
        // grows, then keeps its place while it wobbles.
        if (slabberTime_ >= kSlabberStopFollowing) needUpdateSlabberPosition_ = false;
        if (slabberTime_ >= kSlabberCycle) {
            slabberTime_ = 0;
            needUpdateSlabberPosition_ = true;
        }
        if (needUpdateSlabberPosition_) {
            QKSprite* mouth = g->face() ? g->face()->mouth() : nullptr;
            // The mouth's width changes with its animation frame, and the drop keeps to its
            // corner, on the side it is already on. For a mouth 40 wide and HXPTMRatio of 32, x is
            // 20 - 7.04 = 12.96, or -12.96 on the left.
            const float half = mouth ? 0.5f * mouth->textureRect().size.width : 0;
            float x = half - 0.22f * HXPTMRatio;
            if (slabberOffsetX() < 0) x = -x;
            setSlabberOffset(Point{x, slabberOffsetY()});
        }
        slabber_->setRotation(g->head()->GetAngle() * 57.29578f);
    }
}

void HXGrumboActionSleep::startSleepAnimation() {
    NewGrumbo* g = grumbo();
    HXGrumboFace* face = g ? g->face() : nullptr;
    if (!face) return;
    if (QKSprite* eyes = face->eyes()) {
        // The closed frame is also the last one of the animation, which does not restore the
        // original, so the eyes stay shut.
        eyes->setDisplayFrameByName(face->currentEyesSleep());
        auto animation = QKAnimation::animationWithNameDelayFrameNames("mouthSleepAnimation", kFrameTime,
                                                                       {"Grumbo_eyes_ZZZ_0.png", face->currentEyesSleep()});
        Ptr<QKAnimate> close = QKAnimate::actionWithAnimationRestoreOriginalFrame(animation.get(), false);
        close->setTag(kEyesActionTag);
        eyes->runAction(close.get());
    }
    startMouthAnimation();
    // Must come before the test of slabberOffsetX below, because it decides the drop's side.
    startSlabberAnimationFromPosition(slabberStartPosition());
    const float angle = g->head()->GetAngle();
    constexpr float kTenDegrees = 10.0f / 57.29578f;
    // remainder brings the angle into -180 to 180 degrees, so a head that has turned 365 degrees
    // counts as 5 and passes as upright.
    const float wrapped = std::remainder(angle, 2 * 3.14159265f);
    if (std::fabs(wrapped) <= kTenDegrees) {
        bindVector_.Set(-1.6f, 0);
    } else {
        bindVector_.Set(0, 1.6f);
        // Mirrors the direction of the symbols left to right: 60 degrees becomes 120.
        if (slabberOffsetX() > 0 && zEffect_) zEffect_->setAngle(180 - zEffect_->angle());
    }
    if (zEffect_) {
        zEffect_->bindToBodyRelativePositionUpdateAngle(g->head(), bindVector_, false);
        zEffect_->resetSystem();
    }
}

Point HXGrumboActionSleep::slabberStartPosition() const {
    NewGrumbo* g = grumbo();
    // The side follows the head's tilt: at 90 degrees the sine is 1 and the drop starts at the
    // negative x; at exactly 0 it starts at the positive one.
    const bool upward = g && g->head() && std::sin(g->head()->GetAngle()) > 0;
    return Point{(upward ? -0.252f : 0.252f) * HXPTMRatio, -0.8f * HXPTMRatio};
}

float HXGrumboActionSleep::slabberOffsetX() const {
    QKNode* head = slabber_ ? slabber_->parent() : nullptr;
    // Positions count from the corner of the head sprite, hence the half width: x = 62 on a head
    // 100 wide is an offset of 12. Without a drop or a parent the offset is 0.
    return slabber_ && head ? slabber_->position().x - 0.5f * head->contentSize().width : 0;
}

float HXGrumboActionSleep::slabberOffsetY() const {
    QKNode* head = slabber_ ? slabber_->parent() : nullptr;
    return slabber_ && head ? slabber_->position().y - 0.5f * head->contentSize().height : 0;
}

// The inverse of the two getters: offset 12 on a head 100 wide gives 62.
void HXGrumboActionSleep::setSlabberOffset(Point p) {
    QKNode* head = slabber_ ? slabber_->parent() : nullptr;
    if (!slabber_ || !head) return;
    slabber_->setPosition(Point{0.5f * head->contentSize().width + p.x, 0.5f * head->contentSize().height + p.y});
}

void HXGrumboActionSleep::startSlabberAnimationFromPosition(Point p) {
    if (!slabber_) return;
    // The timer starts over together with the scaling loop, otherwise the follow phase in update
    // would drift from the drop's movement.
    slabberTime_ = 0;
    needUpdateSlabberPosition_ = true;
    slabber_->stopAllActions();
    slabber_->setScaleX(0.9f);
    slabber_->setScaleY(1);
    // The first three actions last 0.7992 s, equal to kSlabberStopFollowing; the eight short ones
    // add 0.5328 s, which makes 1.332 s, equal to kSlabberCycle.
    std::vector<Ptr<QKFiniteTimeAction>> cycle = {
        QKScaleTo::actionWithDurationScaleXScaleY(0.1998f, 0.3f, 0.3f), QKDelayTime::actionWithDuration(0.1998f),
        QKScaleTo::actionWithDurationScaleXScaleY(0.3996f, 1, 1)};
    for (int i = 0; i < 4; ++i) {
        cycle.push_back(QKScaleTo::actionWithDurationScaleXScaleY(kFrameTime, 1, 1));
        cycle.push_back(QKScaleTo::actionWithDurationScaleXScaleY(kFrameTime, 1, 1.25f));
    }
    Ptr<QKFiniteTimeAction> sequence = QKSequence::actionsWithArray(cycle);
    slabber_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(sequence.get())).get());
    setSlabberOffset(p);
    // Shown last, once place and scale are set; from here on update counts the drool's time.
    slabber_->setVisible(true);
}

void HXGrumboActionSleep::startMouthAnimation() {
    NewGrumbo* g = grumbo();
    HXGrumboFace* face = g ? g->face() : nullptr;
    QKSprite* mouth = face ? face->mouth() : nullptr;
    if (mouth) {
        mouth->setDisplayFrameByName("Grumbo_mimic_SLEEP_0.png");
        // Twenty frames of 0.0666 s make 1.332 s, the length of the drool's cycle.
        static const int kOrder[] = {1, 4, 5, 6, 6, 6, 5, 4, 3, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
        std::vector<std::string> names;
        for (int n : kOrder) names.push_back("Grumbo_mimic_SLEEP_" + std::to_string(n) + ".png");
        auto animation = QKAnimation::animationWithNameDelayFrameNames("mouthSleepAnimation", kFrameTime, names);
        Ptr<QKAnimate> snore = QKAnimate::actionWithAnimationRestoreOriginalFrame(animation.get(), false);
        // The old loop is stopped first, so the method can be called again without two loops
        // running on one sprite.
        mouth->stopActionByTag(kMouthActionTag);
        Ptr<QKRepeatForever> forever = QKRepeatForever::actionWithAction(snore.get());
        forever->setTag(kMouthActionTag);
        mouth->runAction(forever.get());
    }
    if (QKSprite* trunk = g ? g->getSpriteForPart(g->body()) : nullptr) {
        trunk->stopActionByTag(kBreathActionTag);
        // Six frames to widen and fourteen to settle again make the same twenty as the mouth. The
        // scales are taken from the saved ones, so repeated starts do not add up.
        Ptr<QKFiniteTimeAction> breath = QKSequence::actions(
            {QKScaleTo::actionWithDurationScaleXScaleY(0.3996f, 1.15f * bodyScaleX_, bodyScaleY_).get(),
             QKScaleTo::actionWithDurationScaleXScaleY((20 - 6) * kFrameTime, bodyScaleX_, 1.05f * bodyScaleY_).get()});
        Ptr<QKRepeatForever> forever = QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(breath.get()));
        forever->setTag(kBreathActionTag);
        trunk->runAction(forever.get());
    }
}

// Has an effect only while the sleep holds the face. Going inactive silences the snore and stops
// drool and breath; coming back starts the mouth, breath and drool loops from their beginning.
void HXGrumboActionSleep::applicationBecomesActive(bool active) {
    NewGrumbo* g = grumbo();
    if (!g || !faceTaken_ || ended_) return;
    if (!active) {
        stopLoopedSound(kSnore);
        if (slabber_) {
            slabber_->setVisible(false);
            slabber_->stopAllActions();
        }
        if (QKSprite* trunk = g->getSpriteForPart(g->body())) {
            trunk->stopActionByTag(kBreathActionTag);
            // A stopped scale action leaves the sprite in the middle of a breath, so the size is
            // put back by hand.
            trunk->setScaleX(bodyScaleX_);
            trunk->setScaleY(bodyScaleY_);
        }
        return;
    }
    if (HXAudioPlayer::sharedPlayer()->voiceIsPlayng()) playLoopedSound(kSnore);
    startMouthAnimation();
    startSlabberAnimationFromPosition(slabberStartPosition());
}

void HXGrumboActionSleep::restoreFace() {
    if (!faceTaken_) return;
    // Cleared at once, so a second call does nothing and the end is reported once per sleep.
    faceTaken_ = false;
    HXPostMissionMessageWithValue("GrumboEndedSleeping", 1);
    NewGrumbo* g = grumbo();
    if (slabber_) {
        slabber_->stopAllActions();
        slabber_->removeFromParentAndCleanup(true);
        slabber_ = nullptr;
    }
    if (HXGrumboFace* face = g ? g->face() : nullptr) {
        if (QKSprite* eyes = face->eyes()) {
            eyes->stopActionByTag(kEyesActionTag);
            // A doll knocked out in its sleep gets the dead eyes instead of the open ones.
            eyes->setDisplayFrameByName(g->isKnockedOut() ? face->currentEyesDead() : face->currentEyesAlive());
        }
        if (QKSprite* mouth = face->mouth()) {
            mouth->setDisplayFrameByName(face->mouthNeutral());
            mouth->stopActionByTag(kMouthActionTag);
            mouth->setScale(1);
            mouth->setAnchorPoint(mouthAnchor_);
        }
        face->setIsMoodFixed(grumboMoodFixed_);
    }
    if (QKSprite* trunk = g ? g->getSpriteForPart(g->body()) : nullptr) {
        trunk->stopActionByTag(kBreathActionTag);
        trunk->setScaleX(bodyScaleX_);
        trunk->setScaleY(bodyScaleY_);
        if (bodyScaleAction_) {
            // Started after the scales are back, so the waking breath begins from the normal size.
            // The tag lets a later sleep find and stop it.
            bodyScaleAction_->setTag(kBreathActionTag);
            trunk->runAction(bodyScaleAction_.get());
            bodyScaleAction_ = nullptr;
        }
    }
    if (zEffect_) {
        // Stopping ends the emission; symbols already in the air live out their time.
        zEffect_->stopSystem();
        zEffect_ = nullptr;
    }
    // The sounds are stopped before the pad is let go.
    stopAllLoopedSounds();
    loopedSoundsPad_ = nullptr;
}

// Leaves the pad null when there is no player, which is why the callers test it again.
void HXGrumboActionSleep::ensurePlayerPad() {
    if (loopedSoundsPad_) return;
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) loopedSoundsPad_ = player->createLoopedSoundsPlayerPad();
}

void HXGrumboActionSleep::playLoopedSound(const std::string& name) {
    ensurePlayerPad();
    if (loopedSoundsPad_) loopedSoundsPad_->playLoopedSound(name);
    // snoring_ records the request: it becomes true even when no pad could be made.
    if (name == kSnore) snoring_ = true;
}
void HXGrumboActionSleep::playLoopedSoundRewinded(const std::string& name) {
    ensurePlayerPad();
    if (loopedSoundsPad_) loopedSoundsPad_->playLoopedSoundRewinded(name);
    if (name == kSnore) snoring_ = true;
}
void HXGrumboActionSleep::stopLoopedSound(const std::string& name) {
    // Stopping does not create a pad; without one there is nothing to stop.
    if (loopedSoundsPad_) loopedSoundsPad_->stopLoopedSound(name);
    if (name == kSnore) snoring_ = false;
}
void HXGrumboActionSleep::stopAllLoopedSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->stopAllLoopedSounds();
    snoring_ = false;
}
void HXGrumboActionSleep::setSoundIsPlaying(const std::string& name, bool playing) {
    ensurePlayerPad();
    if (loopedSoundsPad_) loopedSoundsPad_->setSoundIsPlaying(name, playing);
    if (name == kSnore) snoring_ = playing;
}
// A pause leaves snoring_ as it was, so isSnoring still tells that the snore is wanted.
void HXGrumboActionSleep::pauseAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->pauseAllSounds();
}
void HXGrumboActionSleep::resumeAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->resumeAllSounds();
}
