/*
 * Creates the drops, the looped sound and a timer, then steers the drops from that timer. After
 * startRemove() the same timer lowers the particle limit until the node removes itself, while
 * destroy() takes it away at once. The rain initialised last is also the one that liveRain() and
 * the state dump see.
 */
#include "items/gadgets/HXRain.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXAcceleration.h"
#include "core/HXModHandler.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXRain, QKNode);

namespace {
HXRain*& currentRain() {
    static HXRain* r = nullptr;
    return r;
}
}  // namespace

HXRain* HXRain::liveRain() { return currentRain(); }

HXRain::~HXRain() {
    // A newer rain may have taken the slot already, and it must stay registered.
    if (currentRain() == this) currentRain() = nullptr;
}

bool HXRain::init() {
    currentRain() = this;
    // A static initialiser runs once, so many rains add one dump section; it looks up the current
    // rain at each dump.
    static const bool dump = [] {
        StateDump::addSection("rain", [] {
            const HXRain* r = currentRain();
            if (!r) return nlohmann::json(nullptr);
            nlohmann::json e;
            e["thinning"] = r->isNeedToDestroy();
            e["sound"] = r->hasSound();
            e["maxGravity"] = r->maxGravity();
            const HXRainParticleSystem* s = r->rainSystem();
            e["system"] = s != nullptr;
            if (s) {
                e["drops"] = s->particleCount();
                e["totalParticles"] = s->totalParticles();
                e["emissionRate"] = s->emissionRate();
                e["angle"] = s->angle();
                e["gravity"] = {s->gravity().x, s->gravity().y};
                e["splashes"] = s->splashes();
                e["splashPool"] = s->poolCount();
                e["dollHits"] = s->dollHits();
                e["shielded"] = s->shielded();
                e["extinguished"] = s->extinguished();
            }
            return e;
        });
        return true;
    }();
    (void)dump;
    Ptr<QKParticleSystem> s = QKParticleSystem::systemWithFile(kFile);
    rainSystem_ = ptr_cast<HXRainParticleSystem>(s);
    // Without drops init still succeeds: the sound plays and the timer runs.
    if (!rainSystem_) {
        QKLogLine(std::string("HXRain: no drops from ") + kFile + "; no rain");
    } else {
        addChildZ(rainSystem_.get(), 1);
        const float ptm = HXPTMRatio;
        rainSystem_->setPosition(Point(HXWorldCenter.x * ptm, ptm * HXWorldSize.y + 10));
        rainSystem_->setPosVar(Point(HXWorldCenter.x * ptm, 7));
        // Taken before update() starts to overwrite the gravity, since dropGravity() scales by the
        // loaded strength.
        maxGravity_ = rainSystem_->gravity().length();
        rainSystem_->resetSystem();
    }
    isNeedToDestroy_ = false;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) rainSound_ = audio->playLoopedSound(kSound);
    scheduleInterval(schedule_selector(HXRain::update), kTick);
    return true;
}

// With a = 0 the result is -90, straight down. With a = 1.5 it is -135, the direction of the
// gravity that dropGravity() gives for the same tilt.
float HXRain::emissionAngle(float a) {
    return -(std::atan2(-1.5f, a) + static_cast<float>(M_PI)) * 180.0f / static_cast<float>(M_PI);
}

Point HXRain::dropGravity(float a, float maxGravity) { return Point(-a * maxGravity, -1.5f * maxGravity); }

void HXRain::releaseSound() { rainSound_ = nullptr; }

void HXRain::update(float) {
    // Stays 0, for upright rain, when there is no handler or no sample.
    float a = 0;
    if (HXModHandler* mod = HXModHandler::sharedHandler()) {
        if (HXAcceleration* sample = mod->previosAcceleration()) a = sample->y();
        if (mod->groundSide() == 1) a = -a;
    }
    if (rainSystem_) {
        rainSystem_->setAngle(emissionAngle(a));
        rainSystem_->setGravity(dropGravity(a, maxGravity_));
    }
    if (!isNeedToDestroy_) return;
    // Leaving the parent may drop the last other reference while this method is still running.
    Ptr<HXRain> keep(this);
    if (rainSystem_) {
        const unsigned total = rainSystem_->totalParticles();
        // The count is unsigned, so subtracting from 40 or fewer would wrap round to a huge
        // number.
        const unsigned less = total > 40 ? total - 40 : 0;
        rainSystem_->setTotalParticles(less);
        // The rate follows the limit: 160 drops living 2 s need 80 a second.
        if (rainSystem_->life() > 0) rainSystem_->setEmissionRate(static_cast<float>(less) / rainSystem_->life());
    }
    // Starting from 250, the limit goes 210, 170, 130, 90, 50, so the rain leaves on the fifth
    // tick.
    if (!rainSystem_ || rainSystem_->totalParticles() <= 50) {
        releaseSound();
        unschedule(schedule_selector(HXRain::update));
        if (rainSystem_) rainSystem_->removeFromParentWithCleanup();
        removeFromParentWithCleanup();
    }
}

void HXRain::destroy() {
    Ptr<HXRain> keep(this);
    releaseSound();
    removeFromParentWithCleanup();
}
