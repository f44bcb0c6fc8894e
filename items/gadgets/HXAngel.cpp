/*
 * Plays a timed rescue on three clocks: a delayed call starts the flight when the descent is over,
 * the repeated update steers the sprite and later times the light, and the sprite's own actions
 * shrink it and call awakeGrumbo. needPostEffect_ splits update in two: before arrival it chases
 * the trunk, afterwards it counts time. The doll is held weakly and looked up anew at each use,
 * since it may be gone before the angel reaches it.
 */
#include "items/gadgets/HXAngel.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "items/gadgets/HXHouseholdDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXAngel, HXGameObject);

const char* HXAngel::phaseName(Phase p) {
    switch (p) {
        case Descending: return "descending";
        case Flying: return "flying";
        case Arrived: return "arrived";
        case Idle: return "idle";
    }
    return "";
}

// The layer holds both sprites as children, so dropping the pointers alone would leave them on the
// stage.
HXAngel::~HXAngel() {
    // The scheduler holds what it runs: nothing of it is left by now.
    if (light_) light_->removeFromParentAndCleanup(true);
    if (angel_) angel_->removeFromParentAndCleanup(true);
}

// The given position is not used, and the dictionary serves just for the sound.
bool HXAngel::initWithDictionaryPosition(const Dictionary* d, const b2Vec2&) {
    if (!HXGameObject::init()) return false;
    HXPublishHouseholdSection();
    const float ptm = HXPTMRatio;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    light_ = QKSprite::spriteWithSpriteFrameName("Angel_light.png");
    if (light_) {
        // Anchored at the middle of its top edge, the beam grows downwards from the top of the
        // screen.
        light_->setAnchorPoint(Point(0.5f, 1));
        light_->setPosition(Point(HXWorldCenter.x * ptm, HXWorldSize.y * ptm));
        light_->setScale(0);
        if (layer) layer->addChildZ(light_.get(), kLightZ);
        light_->runAction(QKScaleTo::actionWithDurationScale(0.4f, 1).get());
    }
    stars_ = HXParticleSystemsCache::systemWithFile("AngelStars.plist");
    if (stars_) {
        stars_->setPosition(Point(0.5f * HXWorldSize.x * ptm, HXWorldSize.y * ptm));
        stars_->setAutoRemoveOnFinish(true);
        stars_->resetSystem();
    }
    angel_ = QKSprite::spriteWithSpriteFrameName("Angel.png");
    if (angel_) {
        // It starts 3 m above the top and sinks 9 m, so the flight begins 6 m below the top.
        angel_->setPosition(Point(HXWorldCenter.x * ptm, (HXWorldSize.y + 3) * ptm));
        angel_->runAction(QKMoveBy::actionWithDurationPosition(kDescent, Point(0, -9 * ptm)).get());
        if (layer) layer->addChildZTag(angel_.get(), kAngelZ, kAngelTag);
    }
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* grumbo = registry ? registry->getMainCharacter() : nullptr;
    grumbo_ = grumbo;
    if (grumbo && grumbo->isGrumboHasDisassembledParts()) {
        grumbo->resetPosition();
        grumbo->initGrumboJoints();
    }
    needPostEffect_ = false;
    postEffectTime_ = 0;
    phase_ = Descending;
    runSelectorAfterDelay(this, callfunc_selector(HXAngel::startAngelMoving), kDescent);
    sound_ = d ? d->stringValueForKeyDefaultValue("Sound", "") : "";
    if (!sound_.empty()) {
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(sound_);
    }
    return true;
}

void HXAngel::startAngelMoving() {
    // Taking off an earlier timer first keeps a single one running; two would double the flying
    // speed.
    NSObjectScheduling::unschedule(this, schedule_selector(HXAngel::update));
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXAngel::update), kInterval);
    phase_ = Flying;
}

void HXAngel::update(float dt) {
    Ptr<HXAngel> keep(this);
    if (!needPostEffect_) {
        Ptr<NewGrumbo> grumbo = grumbo_.lock();
        b2Body* trunk = grumbo ? grumbo->body() : nullptr;
        // Without a doll, or a trunk to steer by, the angel stays where it is and tries again at
        // the next update.
        if (!trunk || !angel_) return;
        const Point t(trunk->GetPosition().x * HXPTMRatio, trunk->GetPosition().y * HXPTMRatio);
        const Point a = angel_->position();
        const float dx = t.x - a.x, dy = t.y - a.y;
        const float g = std::sqrt(dx * dx + dy * dy);
        // On the trunk already there is no way to go: the angel has arrived.
        if (g > 0) angel_->setPosition(Point(a.x + kStep * dx / g, a.y + kStep * dy / g));
        // g is the gap before this update's step. With the trunk at rest and 32 points to go, the
        // angel moves to 27 and flies on; the next update sees 27, below 30, so it arrives after
        // one more step to 22.
        if (g < kArrival) {
            needPostEffect_ = true;
            phase_ = Arrived;
            // The doll's state at this moment decides the count; the waking comes 0.2 s later,
            // when the sprite has shrunk.
            if (grumbo->isKnockedOut())
                if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey(kCounter);
            if (stars_) stars_->stopSystem();
            stars_ = nullptr;
            angel_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.2f, 0).get(),
                                                       QKCallFunc::actionWithTargetSelector(
                                                           this, callfunc_selector(HXAngel::awakeGrumbo))
                                                           .get())
                                  .get());
        }
        return;
    }
    postEffectTime_ += dt;
    if (postEffectTime_ > 0.05f && light_) light_->runAction(QKScaleTo::actionWithDurationScale(0.3f, 0).get());
    // The time counts from the arrival. Ending the timer does not touch the waking, which hangs on
    // the sprite's action.
    if (postEffectTime_ > 0.35f) {
        NSObjectScheduling::unschedule(this, schedule_selector(HXAngel::update));
        if (phase_ == Arrived) phase_ = Idle;
    }
}

void HXAngel::awakeGrumbo() {
    if (angel_) angel_->stopAllActions();
    // Asked again because the doll may have been removed or woken while the angel shrank.
    Ptr<NewGrumbo> grumbo = grumbo_.lock();
    if (grumbo && grumbo->isKnockedOut()) grumbo->wakeUp();
}

void HXAngel::objectWillRemoveFromCache() {
    if (stars_) stars_->stopSystem();
    stars_ = nullptr;
    // The shrinking sequence ends with a call on this object, so it must not run on after the
    // removal.
    if (angel_) angel_->stopAllActions();
    NSObjectScheduling::unscheduleAllSelectors(this);
    HXGameObject::objectWillRemoveFromCache();
}
