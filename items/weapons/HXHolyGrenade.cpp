/*
 * Adds a choir and a slow-motion phase to the ordinary explosive. Creation schedules the choir,
 * and the blast slows the world and starts a repeating timer, resetSlowFactor, which brings the
 * speed back and finally removes the grenade. slowing_ records that the world's speed is still in
 * this object's hands, so the destructor can give it back.
 */
#include "items/weapons/HXHolyGrenade.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKScheduler.h"
#include "items/weapons/HXExplosivesDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXHolyGrenade, HXExplosiveObject);

HXHolyGrenade::~HXHolyGrenade() {
    if (slowing_) normalSpeed();
}

bool HXHolyGrenade::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    publishExplosivesSection();
    runSelectorAfterDelay(this, callfunc_selector(HXHolyGrenade::playChoir), kChoirDelay);
    return true;
}

void HXHolyGrenade::playChoir() { HXAudioPlayer::sharedPlayer()->playSingleSound("Angel.wav"); }

void HXHolyGrenade::normalSpeed() {
    // Cleared first, so the destructor doesn't restore the speed a second time.
    slowing_ = false;
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setSlowSoundSlowActionSlow(1, true, true);
}

void HXHolyGrenade::explosionAction() {
    Ptr<HXHolyGrenade> keep(this);
    HXExplosiveObject::explosionAction();
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* speech = grumbo->speech())
            // The blast's own pain line often has the voice: then the holy line follows it.
            if (!speech->playRandomGrumboSoundForKey("HolyGrenade")) speech->playRandomGrumboSoundForKeyQueue("HolyGrenade", true);
    explosionDuration_ = 0;
    slowing_ = true;
    if (HXModHandler* motion = HXModHandler::sharedHandler()) motion->setSlowSoundSlowActionSlow(kSlowFactor, true, true);
    // Unscheduling first leaves one timer running if the blast action comes again; the count has
    // already gone back to 0.
    NSObjectScheduling::unschedule(this, schedule_selector(HXHolyGrenade::resetSlowFactor));
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXHolyGrenade::resetSlowFactor), kTick);
    if (sprite_) sprite_->setVisible(false);
}

// Up to 1.5 s k is not above 0 and the factor stays 0.05; at 1.75 s k is 0.5 and gives 0.525; from
// 2 s k is capped at 1.
float HXHolyGrenade::slowFactorAt(float t) {
    const float k = std::min((t - kSlowTime) * 2, 1.0f);
    return k < 0 ? kSlowFactor : k * (1 - kSlowFactor) + kSlowFactor;
}

void HXHolyGrenade::resetSlowFactor(float dt) {
    Ptr<HXHolyGrenade> keep(this);
    const float scale = QKScheduler::sharedScheduler()->timeScale();
    // Dividing by the time scale turns game time into real time: at scale 0.05 a dt of 0.0005
    // counts as 0.01 s. A scale of 0 can't be divided by, so dt is then taken as it is.
    explosionDuration_ += scale > 0 ? dt / scale : dt;
    if (explosionDuration_ > kDuration) {
        normalSpeed();
        NSObjectScheduling::unschedule(this, schedule_selector(HXHolyGrenade::resetSlowFactor));
        remove();
        return;
    }
    if (explosionDuration_ < kRampEnd)
        if (HXModHandler* motion = HXModHandler::sharedHandler())
            motion->setSlowSoundSlowActionSlow(slowFactorAt(explosionDuration_), true, true);
}
