/*
 * Turns changes between accelerometer samples into sounds, an impulse on the doll and delayed
 * damage. update compares the newest sample with the one kept from before; a strong change
 * schedules playWhip, which in turn schedules playGrumboPainSound. Both delayed steps look the
 * main character up again, because it may be gone by then. The two timers limit how often swings
 * and cracks start, and a crack restarts both.
 */
#include "items/weapons/HXWhipController.h"

#include <cmath>
#include <string>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "character/HXFlagsHandler.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXBruise.h"
#include "engine/NSObjectScheduling.h"
#include "items/weapons/HXControllerDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXWhipController, HXGameItemController);

HXWhipController::~HXWhipController() = default;

// The selected whip in the state dump: samples seen, swings, cracks and pains so far.
void HXWhipController::publishStateDump() {
    HXAddSelectedControllerSection<HXWhipController>("whip", [](const HXWhipController& c) {
        nlohmann::json j = nlohmann::json::object();
        j["samples"] = c.samplesSeen_;
        j["swings"] = c.swingsPlayed_;
        j["cracks"] = c.whipsCracked_;
        j["pains"] = c.painsDealt_;
        j["hasSample"] = c.lastAcceleration_ != nullptr;
        return j;
    });
}

bool HXWhipController::init() {
    if (!HXGameItemController::init()) return false;
    publishStateDump();
    scheduleUpdate();
    flagsHandler()->addFlagForKey(kHXFlagDisableShake);
    flagsHandler()->addFlagForKey(kHXFlagDisableGroundCollisionReaction);
    // Starting from the latest known sample keeps the first update from taking an old reading for
    // a shake. It may be null, which update handles.
    lastAcceleration_ = HXModHandler::sharedHandler()->previosAcceleration();
    return true;
}

bool HXWhipController::shaking(const HXAcceleration& a, const HXAcceleration& b, float t) {
    // Adds up the three comparisons as 0 or 1. Changes of 0.5, 0.4 and 0.1 count as 2 axes at a
    // threshold of 0.3, but as 0 at 0.7.
    int axes = (std::fabs(a.x() - b.x()) > t) + (std::fabs(a.y() - b.y()) > t) + (std::fabs(a.z() - b.z()) > t);
    return axes >= 2;
}

void HXWhipController::update(float dt) {
    whipTimePassed_ += dt;
    swingTimePassed_ += dt;
    HXAcceleration* c = HXModHandler::sharedHandler()->previosAcceleration();
    // A sample counts as new when it is another object, whatever its values, so frames without a
    // new one only advance the timers.
    if (!c || c == lastAcceleration_.get()) return;
    if (!lastAcceleration_) {
        // Chosen before the device sent anything: this first sample is where comparing starts.
        lastAcceleration_ = c;
        ++samplesSeen_;
        return;
    }
    ++samplesSeen_;
    if (shaking(*lastAcceleration_, *c, kSwingThreshold)) {
        shakeDetected_ = needToSwing_ = true;
        // Nested because a change beyond the larger threshold is also beyond the smaller one.
        if (shaking(*lastAcceleration_, *c, kWhipThreshold)) needToWhip_ = true;
    }
    if (needToSwing_ && swingTimePassed_ > kRepeatGuard) {
        HXAudioPlayer::sharedPlayer()->playSingleSound("Swing" + std::to_string(Random::range(1, 3)) + ".wav");
        ++swingsPlayed_;
        swingTimePassed_ = 0;
    }
    if (needToWhip_ && whipTimePassed_ > kRepeatGuard) {
        runSelectorAfterDelay(this, callfunc_selector(HXWhipController::playWhip), kWhipDelay);
        // Reset when the crack is scheduled, so further shakes during the delay cannot queue a
        // second one. playWhip resets it again, which makes the guard count from the crack itself.
        whipTimePassed_ = 0;
        swingTimePassed_ = 0;
    }
    // Cleared even when a guard held the sound back: a shake inside the guard time is dropped, not
    // played later.
    shakeDetected_ = needToSwing_ = needToWhip_ = false;
    lastAcceleration_ = c;
}

void HXWhipController::playWhip() {
    HXAudioPlayer::sharedPlayer()->playSingleSound("Whip" + std::to_string(Random::range(1, 2)) + ".wav");
    ++whipsCracked_;
    HXPostMissionMessageWithValue("Whip_Used", 1);
    whipTimePassed_ = 0;
    swingTimePassed_ = 0;
    const float theta = static_cast<float>(Random::range(0, 359)) * b2_pi / 180.0f;
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter())
        if (b2Body* trunk = g->body(); trunk && trunk->GetType() == b2_dynamicBody)
            trunk->ApplyLinearImpulse(b2Vec2(-kThrowImpulse * std::sin(theta), kThrowImpulse * std::cos(theta)),
                                      trunk->GetWorldCenter(), true);
    runSelectorAfterDelay(this, callfunc_selector(HXWhipController::playGrumboPainSound), kPainDelay);
}

b2Body* HXWhipController::getRandomGrumboPart() const {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g) return nullptr;
    static constexpr int kParts[] = {kGrumboPartHead, kGrumboPartLeftArm, kGrumboPartRightArm,
                                     kGrumboPartBody, kGrumboPartLeftLeg, kGrumboPartRightLeg};
    return g->getPartBodyForType(kParts[Random::range(0, 5)]);
}

void HXWhipController::playGrumboPainSound() {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g) return;
    b2Body* part = getRandomGrumboPart();
    ++painsDealt_;
    g->applyDamageFromElementCategory(kDamage, kHXDamageCategoryEmbarrassing);
    // Without a part body the damage above still counts; the wound is left out and the payment
    // below is placed at the main body.
    if (part)
        if (const GameObjectData* data = HXBodyData(part))
            HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(data, g, kWoundDamage, false);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic(); stats && (part || g->body()))
        HXPayForHit(kMoney, 0, kDamage, (part ? part : g->body())->GetPosition(), "Whip_Money");
}
