/*
 * Counts laser hits on the six parts of the character and tries to cut a part that has taken
 * enough. A hit raises two counters of its part: one runs against the part's limit and drains
 * slowly, the other keeps a glowing flare alive and drains fast. The update does the draining and
 * fades out a flare whose counter has reached zero. Flares live on the game layer under one tag
 * per part type and are looked up by it each time, so no pointer to them is kept here.
 */
#include "damage/HXLaserEffect.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionInstant.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

#include <nlohmann/json.hpp>

namespace {
constexpr const char* kFlareFile = "Flare.png";
constexpr int kLaserFlareZ = 800;
constexpr float kHitDecayInterval = 0.15f;
constexpr float kFlareDecayInterval = 0.02f;
constexpr float kFlareFadeOut = 0.4f;
constexpr unsigned kPulses = 100;
constexpr float kCutMessageDelay = 0.2f;  // the cut has shown before the message goes

Ptr<QKFiniteTimeAction> pulsesAround(float s) {
    auto pulse = QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.1f, 0.9f * s).get(),
                                          QKScaleTo::actionWithDurationScale(0.1f, 1.1f * s).get());
    return QKRepeat::actionWithActionTimes(pulse.get(), kPulses);
}
}  // namespace

HXLaserEffect::HXLaserEffect() = default;

HXLaserEffect::~HXLaserEffect() { stopAllSelectors(); }

bool HXLaserEffect::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    partsArray_ = {};
    flareArray_ = {};
    // Indexed by part type: the trunk and head take 25 hits, each limb 6. The counter drains
    // meanwhile, so hits must come faster than one per 0.15 s on average to get there.
    partsHitpoints_ = {{25, 25, 6, 6, 6, 6}};
    flareSpriteScales_ = {{3.364f, 3.08125f, 1.566f, 1.566f, 1.508f, 1.508f}};
    decreaseTime_ = decreaseFlareTime_ = 0;
    // scheduled_ keeps a second init from registering the update twice, and lets stopAllSelectors
    // be called repeatedly.
    if (!scheduled_ && NSObjectScheduling::scheduler()) {
        NSObjectScheduling::scheduleUpdate(this);
        scheduled_ = true;
    }
    WeakPtr<HXLaserEffect> weak(this);
    StateDump::addSection("laser", [weak]() -> nlohmann::json {
        HXLaserEffect* e = weak.get();
        if (!e) return nlohmann::json();
        nlohmann::json parts = nlohmann::json::array();
        for (int t = 0; t < 6; ++t)
            parts.push_back({{"hits", e->hitCounter(t)}, {"flare", e->flareCounter(t)}, {"flareShown", e->flareForPartType(t) != nullptr}});
        return nlohmann::json{{"parts", parts}};
    });
    return grumbo != nullptr;
}

void HXLaserEffect::stopAllSelectors() {
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
    scheduled_ = false;
}

void HXLaserEffect::setDelegate(HXLaserEffectDelegate* delegate) {
    // The interface pointer cannot be held weakly itself, so the Object behind it is tracked
    // beside it, and delegate() hands out the raw pointer only while that object lives.
    auto* object = dynamic_cast<Object*>(delegate);
    if (delegate && !object) {
        QKLog("laser effect: a delegate must be a counted object to be held weakly; none set");
        delegate = nullptr;
    }
    delegate_ = delegate;
    delegateObject_ = object;
}

HXLaserEffectDelegate* HXLaserEffect::delegate() const { return delegateObject_.get() ? delegate_ : nullptr; }

QKNode* HXLaserEffect::flareForPartType(int t) const {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    return layer && t >= 0 && t < 6 ? layer->getChildByTag(kHXLaserFlareTagFirst + t) : nullptr;
}

void HXLaserEffect::increaseLaserEffectForPartKey(b2Body* part, const std::string& key) {
    NewGrumbo* g = grumbo_.get();
    if (!g || !part || !g->isGrumboPart(part)) {
        QKLog("laser effect: a hit on something that is not a part of the character");
        return;
    }
    const int t = g->getPartTypeForBodyPart(part);
    ++partsArray_[t];
    ++flareArray_[t];
    applyRandomImpulseForPart(part);
    // Only the step from 0 to 1 shows the flare; later hits just prolong it by raising the
    // counter.
    if (flareArray_[t] == 1 && g->getSpriteForPart(part)) showFlareForPart(part, t);
    if (partsArray_[t] < partsHitpoints_[t]) return;

    // Holding the count at the limit stops it piling up on a part that cannot be cut. A limb at 6
    // drains to 5 after a pause, and one more hit brings it back here.
    partsArray_[t] = partsHitpoints_[t];
    const std::vector<std::string>& sounds = deathSounds();
    HXAudioPlayer::sharedPlayer()->playSingleSound(sounds[Random::next32() % sounds.size()]);
    HXGrumboCutHandler* cuts = g->cutHandler();
    // Asked before the cut is made, because cutting can change the answer and the reward below
    // depends on it.
    const bool available = cuts && cuts->avaliableCutForPartForItemKey(part, key);
    if (t == kGrumboPartBody || t == kGrumboPartHead) {
        HXLaserEffectDelegate* d = delegate();
        HXGlobalStatistic::sharedStatistic()->addMoneyWithLevelAtPosition(200, d ? d->gradeLvlForLaserEffect(this) : 0, part->GetPosition());
    }
    if (cuts) cuts->cutGrumboPartForItemKey(part, key);
    if (available) {
        HXPostMissionMessageWithValueAndDelay("Laser_grumboCut", 1, kCutMessageDelay);
        HXIncreaseExperience(kHXExperienceForFinishing);
    }
    // At the limit with no cut left the part stays hot: every further hit repeats the above.
    if (!available) return;
    if (g->getSpriteForPart(part))
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->removeChildByTagCleanup(kHXLaserFlareTagFirst + t, true);
    partsArray_[t] = 0;
    flareArray_[t] = 0;
}

void HXLaserEffect::showFlareForPart(b2Body* part, int t) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return;
    const int tag = kHXLaserFlareTagFirst + t;
    if (QKNode* existing = layer->getChildByTag(tag)) {
        // Dividing by the image width makes the flare's size independent of the image: its scaled
        // width is HXPTMRatio times the table value, and 1.2 times that on the trunk. The lower
        // bound of 1 avoids dividing by zero.
        float s = HXPTMRatio * flareSpriteScales_[t] / std::max(existing->contentSize().width, 1.0f);
        if (t == kGrumboPartBody) s *= 1.2f;
        // The flare may be in the middle of fading out. Stopping its actions also cancels the
        // removal at the end of that fade, which would otherwise take away the flare being
        // revived.
        existing->stopAllActions();
        existing->bindToBody(part);
        auto grow = QKSpawn::actionOneTwo(QKScaleTo::actionWithDurationScale(0.1f, s).get(),
                                          QKFadeTo::actionWithDurationOpacity(0.1f, 255).get());
        existing->runAction(QKSequence::actionOneTwo(grow.get(), pulsesAround(s).get()).get());
        return;
    }
    Ptr<QKSprite> flare = QKSprite::spriteWithFile(kFlareFile);
    if (!flare) return;  // the loader logs the file
    float s = HXPTMRatio * flareSpriteScales_[t] / std::max(flare->contentSize().width, 1.0f);
    if (t == kGrumboPartBody) s *= 1.2f;
    flare->setColor(qkColor3B{100, 255, 0});
    flare->setBlendType(1);
    flare->setScale(0);
    layer->addChildZTag(flare.get(), kLaserFlareZ, tag);
    flare->bindToBody(part);
    flare->runAction(
        QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.1f, s).get(), pulsesAround(s).get()).get());
}

void HXLaserEffect::applyRandomImpulseForPart(b2Body* part) {
    if (!part || part->GetType() != b2_dynamicBody) return;
    // An angle between -90 and +90 degrees, so the kick never points forward along the part's
    // motion.
    const float theta = (2 * Random::unit() - 1) * static_cast<float>(M_PI) / 2;
    b2Vec2 d = part->GetLinearVelocity();
    const float len = d.Length();
    // A part at rest has no direction to normalise; its near-zero vector is left as it is and the
    // kick comes to almost nothing.
    if (len >= 1.1920929e-7f) d *= 1.0f / len;
    // Scaling by mass makes the change of speed the same for light and heavy parts, 8 units
    // against the motion before the turn. A part of mass 2 moving right gets (-16, 0), which is
    // then rotated.
    const b2Vec2 kick = -8.0f * part->GetMass() * d;
    const b2Rot rot(theta);
    part->SetAwake(true);
    part->ApplyLinearImpulseToCenter(b2Mul(rot, kick), true);
}

void HXLaserEffect::decreaseEffects() {
    for (unsigned& c : partsArray_)
        if (c) --c;
}

void HXLaserEffect::decreaseFlareEffects() {
    NewGrumbo* g = grumbo_.get();
    for (int t = 0; t < 6; ++t) {
        if (!flareArray_[t]) continue;
        // Goes on only when the counter has just reached zero, so the fade starts once and not on
        // every later step.
        if (--flareArray_[t] != 0) continue;
        b2Body* part = g ? g->getPartBodyForType(t) : nullptr;
        if (!part || !g->getSpriteForPart(part)) continue;
        if (QKNode* flare = flareForPartType(t)) {
            flare->stopAllActions();
            // The flare can be removed by a cut or a reset before the fade ends, so the callback
            // holds it weakly.
            WeakPtr<QKNode> weak(flare);
            flare->runAction(QKSequence::actionOneTwo(QKFadeTo::actionWithDurationOpacity(kFlareFadeOut, 0).get(),
                                                      QKCallBlock::actionWithBlock([weak]() {
                                                          if (QKNode* n = weak.get()) n->removeFromParentWithCleanup();
                                                      }).get())
                                 .get());
        }
    }
}

// Clears the counters even when the character has gone; the flares are removed at once, without
// the fade.
void HXLaserEffect::resetLaserEffects() {
    NewGrumbo* g = grumbo_.get();
    for (int t = 0; t < 6; ++t) {
        partsArray_[t] = 0;
        flareArray_[t] = 0;
        b2Body* part = g ? g->getPartBodyForType(t) : nullptr;
        if (part && g->getSpriteForPart(part))
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->removeChildByTagCleanup(kHXLaserFlareTagFirst + t, true);
    }
}

void HXLaserEffect::update(float dt) {
    decreaseTime_ += dt;
    if (decreaseTime_ >= kHitDecayInterval) {
        decreaseEffects();
        decreaseTime_ = 0;
    }
    decreaseFlareTime_ += dt;
    if (decreaseFlareTime_ >= kFlareDecayInterval) {
        decreaseFlareEffects();
        // Restarting from zero drops the overshoot and allows one step per update. At 60 updates a
        // second the 0.02 s are reached on every second update, so a flare counter of 3 lasts
        // about 0.1 s.
        decreaseFlareTime_ = 0;
    }
}

const std::vector<std::string>& HXLaserEffect::deathSounds() {
    static const std::vector<std::string> sounds{"death_laser_1.wav", "death_laser_2.wav", "death_laser_3.wav",
                                                 "death_laser4.wav",  "death_laser5.wav",  "death_laser6.wav"};
    return sounds;
}
