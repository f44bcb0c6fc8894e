/*
 * Gives touches rods held by mouse joints and takes a rod back when its finger lifts or the rod
 * itself asks to go. A rod in play is known in three places: holds_ ties it to its touch, owned_
 * keeps a strong reference, and the registry lists it among the field's objects. Both ways out
 * release the hold first, then drop the owned_ entry, and stop the whoosh timer once no hold is
 * left.
 */
#include "items/gadgets/HXFishingRodController.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXFingerLinesDump.h"
#include "platform/ClassRegistry.h"
#include "platform/DelayedPerform.h"

GRUMBO_REGISTER_CLASS(HXFishingRodController, HXGameItemController);

HXFishingRodController::HXFishingRodController() = default;

HXFishingRodController::~HXFishingRodController() {
    HXFingerLinesDump::forget(this);
    // A rod can outlive this controller if something else holds it, and its delegate is a plain
    // pointer, so it is cleared here.
    for (const auto& r : owned_) r->setDelegate(nullptr, nullptr);
}

bool HXFishingRodController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    setIsInterceptTouches(true);  // every finger holds a line, on the doll or off it
    timeOfPlaying_ = kWhooshCountdown;
    if (HXGlobalGameObjectsCache* r = HXGlobalGameObjectsCache::sharedCache()) r->removeAllObjects();
    // The second sweep clears whatever joined the registry during the first 0.1 s.
    DelayedPerform::performAfterDelay(this, [] {
        if (HXGlobalGameObjectsCache* r = HXGlobalGameObjectsCache::sharedCache()) r->removeAllObjects();
    }, 0.1);
    HXFingerLinesDump::publish(this, "FishingRod", &holds_, [this](nlohmann::json& j) {
        j["whooshes"] = whooshes_;
        j["timeOfPlaying"] = timeOfPlaying_;
        j["whooshScheduled"] = scheduled_;
    });
    return true;
}

void HXFishingRodController::setWhooshScheduled(bool on) {
    if (on == scheduled_) return;
    scheduled_ = on;
    if (on) schedule(schedule_selector(HXFishingRodController::playingSoundOfRod));
    else unschedule(schedule_selector(HXFishingRodController::playingSoundOfRod));
}

void HXFishingRodController::touchesBegin(const QKTouchSet& touches) {
    // Started before the rods exist; the check after the loop stops it again if no touch produced
    // one.
    if (holds_.count() == 0) setWhooshScheduled(true);
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const auto& touch : touches) {
        if (!touch) continue;
        const Point p = HXGameLayer::touchLocation(touch.get());
        if (p.y < kLowestTouch * HXPTMRatio) break;
        if (holds_.find(touch.get())) continue;
        const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
        auto rod = make<HXFishingRod>();
        if (!rod->initWithPos(m)) continue;
        rod->setDelegate(this, this);
        rod->setIsObjectTaken(true);
        rod->setObjectDefinitionName(itemName());
        if (registry) registry->addNewObject(rod.get());
        owned_.push_back(rod);
        // The force grows with the handle's mass, 600000 for a handle of 2 kg, so heavy and light
        // handles follow the finger alike.
        HXFingerLineHolds::Hold* h = holds_.hold(touch.get(), rod.get(), m, rod->rodBody()->GetMass() * kForcePerMass);
        rod->setMouseJoint(h->joint);
    }
    if (holds_.count() == 0) setWhooshScheduled(false);
}

void HXFishingRodController::touchesMoved(const QKTouchSet& touches) { holds_.moveTo(touches); }

void HXFishingRodController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        if (!touch) continue;
        HXFingerLineHolds::Hold* h = holds_.find(touch.get());
        if (!h) continue;
        if (auto* rod = static_cast<HXFishingRod*>(h->line.get())) {
            // A handle made static here already reads as planted when checkRodRemoving runs 0.1 s
            // later.
            if (b2Body* handle = rod->rodBody(); handle && HXFishingRod::isNearEdge(handle->GetWorldCenter()))
                handle->SetType(b2_staticBody);
            DelayedPerform::performAfterDelay(rod, [rod] { rod->checkRodRemoving(); }, kRemoveDelay);
            rod->setMouseJoint(nullptr);
        }
        // The hold belongs to holds_, so the rod is taken from it before release; this reference
        // also keeps the rod valid for the search in owned_.
        Ptr<HXFishingRod> rod(static_cast<HXFishingRod*>(h->line.get()));
        holds_.release(touch.get(), nullptr);
        if (rod) owned_.erase(std::remove(owned_.begin(), owned_.end(), rod), owned_.end());
    }
    if (holds_.count() == 0) setWhooshScheduled(false);
}

void HXFishingRodController::destroyCurrentRod(HXFishingRod* rod) {
    for (const auto& h : holds_.holds())
        if (h.line.get() == rod) {
            // The touch is copied out because release may drop the entry h refers to; for the same
            // reason the loop ends right after it.
            Ptr<QKTouch> touch = h.touch;
            holds_.release(touch.get(), nullptr);
            break;
        }
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [rod](const Ptr<HXFishingRod>& r) { return r.get() == rod; }),
                 owned_.end());
    if (holds_.count() == 0) setWhooshScheduled(false);
}

// Counts calls, not seconds: dt is ignored, and 1.3 less 0.05 a call drops below zero after about
// 26 calls. While no handle is fast the countdown stays negative, so each later call looks again
// and the first fast handle sounds at once. One whoosh refills it, however many rods are fast.
void HXFishingRodController::playingSoundOfRod(float) {
    timeOfPlaying_ -= kWhooshStep;
    if (timeOfPlaying_ >= 0) return;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return;
    // Only the rods' handles count.
    for (const auto& rod : registry->getObjectsKindOf<HXFishingRod>()) {
        b2Body* handle = rod->rodBody();
        if (handle && handle->GetLinearVelocity().Length() > kWhooshSpeed) {
            ++whooshes_;
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("Fishing_rod.wav");
            timeOfPlaying_ = kWhooshCountdown;
            return;
        }
    }
}
