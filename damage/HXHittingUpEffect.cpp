/*
 * Turns one temperature number into what the character shows and does: his behaviour state, the
 * tint of his sprites, the shiver and a looped sound. Hits change the number through
 * addTemperatureForPart, which can start freezing a part at once, while the state follows only at
 * the next update. An update first decays or warms the number, then shivers by the state the
 * previous update left, and last picks the new state and recolours the sprites. Fire, mood, flags
 * and thawing are switched in setState on a change of state, so staying in a state does not repeat
 * them.
 */
#include "damage/HXHittingUpEffect.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXFreezeEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/QKSprite.h"
#include "items/framework/HXGasolineHelper.h"
#include "platform/Clock.h"
#include "platform/StateDump.h"

#include <nlohmann/json.hpp>

HXHittingUpEffect::HXHittingUpEffect() = default;
HXHittingUpEffect::~HXHittingUpEffect() = default;

bool HXHittingUpEffect::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    if (!grumbo) return false;
    const auto& names = HXGrumboPartSymbolicNames();
    // The sprites are looked up once and kept; an entry that is null is passed over by
    // updateColor.
    for (size_t i = 0; i < names.size() && i < grumboSprites_.size(); ++i)
        grumboSprites_[i] = grumbo->getSpriteForPartName(names[i]);
    // The dump callback can be called after this object has gone, so it holds a weak pointer and
    // gives a null JSON value once the effect or the character no longer exists.
    WeakPtr<HXHittingUpEffect> weak(this);
    StateDump::addSection("temperature", [weak]() -> nlohmann::json {
        HXHittingUpEffect* e = weak.get();
        NewGrumbo* g = e ? e->grumbo_.get() : nullptr;
        if (!g) return nlohmann::json();
        const qkColor3B tint = e->grumboSprites_.back() ? e->grumboSprites_.back()->color() : qkColor3B{255, 255, 255};
        nlohmann::json out{{"temperature", e->curTemperature_}, {"state", e->curState_},
                           {"frozenEnabled", e->isFrozenEnabled_}, {"coldSound", e->isColdSoundRunning_},
                           {"trunkTint", {tint.r, tint.g, tint.b}}};
        if (HXFreezeEffect* freeze = g->existingFreezeEffect()) {
            nlohmann::json parts = nlohmann::json::array();
            for (int p = 0; p < kGrumboPartsCount; ++p)
                parts.push_back({{"frozen", freeze->isPartFrozen(p)},
                                 {"welds", freeze->freezeJointsOnPart(g->getPartBodyForType(p))},
                                 {"overlay", freeze->overlaySpriteForPart(g->getPartBodyForType(p)) != nullptr}});
            out["freezeTime"] = freeze->freezeTime();
            out["parts"] = parts;
            out["icePieces"] = freeze->trackedIcePieces();
        }
        return out;
    });
    return true;
}

bool HXHittingUpEffect::isGrumboFrozen() const {
    NewGrumbo* g = grumbo_.get();
    HXFreezeEffect* freeze = g ? g->existingFreezeEffect() : nullptr;
    return freeze && freeze->isGrumboHasEffectedParts();
}

void HXHittingUpEffect::update(float dt) {
    // At a dt of 0.1 the factor is 0.99, so -0.4 becomes -0.396. The drift stops while a part is
    // frozen, so ice does not end through decay alone.
    if (!isGrumboFrozen()) curTemperature_ *= 1 - 0.1f * dt;
    if (stopShaking_) {
        curTemperature_ += 0.04f;  // per frame, as the warming is meant to be quick
        // From -0.5 this takes about 13 updates; coolGrumbo then cuts the overshoot, such as 0.02,
        // back to exactly 0.
        if (curTemperature_ > 0) {
            coolGrumbo();
            stopShaking_ = false;
        }
    }
    updateColdState(dt);
    setState(stateForTemperature(curTemperature_));
    updateColor();
}

void HXHittingUpEffect::addTemperatureForPart(float change, b2Body* part) {
    NewGrumbo* g = grumbo_.get();
    if (!g || g->isKnockedOut()) return;
    curTemperature_ += change;
    // From -0.4 a change of -0.2 gives -0.6 and goes on to the freezing below, while a change of
    // -0.05 ends here and leaves isFrozenEnabled_ as it was.
    if (curTemperature_ > kFreezeThreshold) return;
    if (part) {
        isFrozenEnabled_ = true;
        HXFreezeEffect* freeze = g->freezeEffect();
        freeze->increaseFreezeTime();
        freeze->addEffectOnGrumboPartWithDuration(part, 0.5f);
    } else {
        // Below the threshold the latest hit decides: a general chill after a freezing hit makes
        // the next update choose cold instead of frozen, and leaving frozen removes the ice.
        isFrozenEnabled_ = false;
    }
}

void HXHittingUpEffect::stopHittingEffect() {
    if (curTemperature_ < 0) stopShaking_ = true;
}

int HXHittingUpEffect::stateForTemperature(float t) const {
    // The bounds are strict, so exactly 0.5 is still normal and exactly 1 still warm. At -0.4 the
    // answer is cold whatever the flag; at -0.6 the flag chooses between frozen and cold.
    if (t > 1) return kStateHot;
    if (t > 0.5f) return kStateWarm;
    if (t > -0.3f) return kStateNormal;
    if (t > -0.5f) return kStateCold;
    return isFrozenEnabled_ ? kStateFrozen : kStateCold;
}

void HXHittingUpEffect::setState(int state) {
    if (state == curState_) return;
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    if (state == kStateCold) HXPostMissionMessageWithValue("Grumbo_cold", 1);
    // Takes back the flag that entering cold added below. This and the thaw look at the old state,
    // so they must run before curState_ is overwritten.
    if (curState_ == kStateCold) if (HXGrumboFlagsManager* flags = g->flagManger()) flagsHandler_.removeFlag(flags->getFlagByKey(kHXFlagDisableInactivitySpeech));
    if (curState_ == kStateFrozen) g->freezeEffect()->removeEffectWithDuration(1.0f);
    HXGrumboParticleEffect* particles = g->particleEffect();
    HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper();
    switch (state) {
        case kStateNormal:
            if (HXGrumboFace* face = g->face()) face->setMood(2);
            break;
        case kStateWarm:
            if (particles) particles->setFumeEffect(true);
            break;
        case kStateHot:
            if (HXGrumboActionManager* actions = g->actionManager();
                actions && actions->isCurrentAction<HXGrumboActionVomit>())
                actions->stopCurrentAction();
            g->alcoholEffect()->resetAlcoholAmount();
            if (particles) particles->setFireGrumbo(true);
            g->resetInactivity();
            break;
        case kStateCold:
            if (gasoline) gasoline->setGrumboOnFire(false);
            if (particles) particles->stopAllSystems();
            if (HXGrumboFace* face = g->face()) face->setMood(0);
            if (HXGrumboFlagsManager* flags = g->flagManger()) flagsHandler_.addFlag(flags->getFlagByKey(kHXFlagDisableInactivitySpeech));
            break;
        case kStateFrozen:
            if (gasoline) gasoline->setGrumboOnFire(false);
            g->alcoholEffect()->resetAlcoholAmount();
            if (particles) particles->stopAllSystems();
            break;
        default: break;
    }
    curState_ = state;
    // Parts can still be iced when the state turns cold; the sound is not started then, just as
    // updateColdState does not shiver.
    setIsColdSoundRunning(state == kStateCold && !isGrumboFrozen());
}

void HXHittingUpEffect::setIsColdSoundRunning(bool running) {
    // A repeated call with the same value leaves the running loop alone instead of starting a
    // second one.
    if (running == isColdSoundRunning_) return;
    isColdSoundRunning_ = running;
    if (running) {
        if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) coldStateSound_ = player->playLoopedSound("teeth.wav");
    } else {
        coldStateSound_ = nullptr;  // the looped source fades out once let go
    }
}

void HXHittingUpEffect::updateColdState(float dt) {
    NewGrumbo* g = grumbo_.get();
    if (!g || curState_ != kStateCold || g->isKnockedOut() || isGrumboFrozen()) return;
    shakingRandomizeTime_ -= dt;
    if (shakingRandomizeTime_ < 0) {
        // Adding the period keeps the overshoot, so redraws stay 2 s apart on average. The timer
        // starts at 0, so the first cold update already draws a vector, and its settling kick is
        // zero because the old vector is.
        shakingRandomizeTime_ += kShiverRedrawPeriod;
        // Leave the old swing at rest before the new one starts: a kick of half the old
        // vector back, then the new one at half strength.
        const b2Vec2 settle = -0.5f * curColdShakeVector_;
        curColdShakeVector_.Set(Random::between(-kShiverImpulse, kShiverImpulse),
                                Random::between(-kShiverImpulse, kShiverImpulse));
        halfKickPending_ = true;
        if (b2Body* trunk = g->body()) trunk->ApplyLinearImpulse(settle, trunk->GetWorldCenter(), true);
        if (b2Body* head = g->head()) head->ApplyLinearImpulse(0.5f * settle, head->GetWorldCenter(), true);
    }
    shakingTime_ -= dt;
    // At most one kick is given per update. At 60 updates a second the 0.04 s run out on every
    // third one, as the timer restarts from the full period.
    if (shakingTime_ < 0) {
        shakingTime_ = kShiverPeriod;
        // For a drawn vector V the kicks are -V/2, +V, -V and so on, so their running sum swings
        // between -V/2 and +V/2. That is why half the current vector, reversed, cancels what is
        // left at the next redraw.
        curColdShakeVector_ = -curColdShakeVector_;
        // The first kick of a vector is half of it, so that the alternating kicks swing the
        // body to either side of rest (full kicks from rest would drift it one way).
        const b2Vec2 kick = (halfKickPending_ ? 0.5f : 1.0f) * curColdShakeVector_;
        halfKickPending_ = false;
        if (b2Body* trunk = g->body()) trunk->ApplyLinearImpulse(kick, trunk->GetWorldCenter(), true);
        if (b2Body* head = g->head()) head->ApplyLinearImpulse(0.5f * kick, head->GetWorldCenter(), true);
    }
}

qkColor3B HXHittingUpEffect::colorForTemperature(float t, qkColor3B base) {
    const float b = std::min(std::fabs(t), 1.0f);
    const qkColor3B target = t > 0 ? qkColor3B{255, 128, 128} : qkColor3B{128, 191, 255};
    // Both shares are rounded down separately. White at -0.5 gives red 127 + 64 = 191, green 127 +
    // 95 = 222 and blue 127 + 127 = 254; at 0 the base colour comes back unchanged.
    auto mix = [b](uint8_t from, uint8_t to) {
        const int v = static_cast<int>(std::floor((1 - b) * from)) + static_cast<int>(std::floor(b * to));
        return static_cast<uint8_t>(std::clamp(v, 0, 255));
    };
    return {mix(base.r, target.r), mix(base.g, target.g), mix(base.b, target.b)};
}

void HXHittingUpEffect::updateColor() {
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    QKSprite* headSprite = g->getSpriteForPart(g->head());
    for (const Ptr<QKSprite>& sprite : grumboSprites_) {
        if (!sprite) continue;
        // The head is tinted from its own colour, the other parts from white. As this runs on
        // every update, a colour set on these sprites elsewhere lasts only until the next one.
        const qkColor3B base = sprite.get() == headSprite ? g->headColor() : qkColor3B{255, 255, 255};
        sprite->setColor(colorForTemperature(curTemperature_, base));
    }
}
