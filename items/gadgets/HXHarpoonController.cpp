/*
 * Turns new fingers into harpoons launched from the touch point and keeps each pair in holds_
 * until the finger lifts. Touch-down builds the harpoon and takes a slot, movement goes straight
 * to holds_, and lifting frees the slot at once while the harpoon's removal check waits a moment.
 * Weld reports from the harpoons go to pierced_, which is counted apart from the slots.
 */
#include "items/gadgets/HXHarpoonController.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXFingerLinesDump.h"
#include "platform/ClassRegistry.h"
#include "platform/DelayedPerform.h"

GRUMBO_REGISTER_CLASS(HXHarpoonController, HXGameItemController);

HXHarpoonController::HXHarpoonController() = default;
// The published entry holds this and a pointer to holds_, so it is withdrawn before the members
// are destroyed.
HXHarpoonController::~HXHarpoonController() { HXFingerLinesDump::forget(this); }

bool HXHarpoonController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    setIsInterceptTouches(true);  // every finger holds a line, on the doll or off it
    HXFingerLinesDump::publish(this, "Harpoon", &holds_, [this](nlohmann::json& j) {
        j["harpoons"] = harpoonCount_;
        j["pierced"] = pierced_.count;
        j["throwSounds"] = throwSounds_;
    });
    return true;
}

void HXHarpoonController::touchesBegin(const QKTouchSet& touches) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const auto& touch : touches) {
        // A third harpoon ends the whole set, with no throw sound.
        if (harpoonCount_ > kMostHarpoons - 1) return;
        if (!touch || holds_.find(touch.get())) continue;
        const Point p = HXGameLayer::touchLocation(touch.get());
        const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
        const b2Vec2 d = HXFingerLine::trunkOffsetFrom(p);
        auto harpoon = make<HXHarpoon>();
        // A harpoon that fails to build is dropped here, before the count is raised, so it uses up
        // no slot.
        if (!harpoon->initWithPosWithAngle(m, HXFingerLine::aimAngle(d.x, d.y))) continue;
        harpoon->setDelegate(this, this);
        if (b2Body* spear = harpoon->harpoonBody()) {
            spear->SetAwake(true);
            // Speed grows with the offset to the trunk: a finger twice as far away throws twice as
            // fast.
            spear->SetLinearVelocity(kFlingFactor * d);
        }
        ++harpoonCount_;
        harpoon->setObjectDefinitionName(itemName());
        if (registry) registry->addNewObject(harpoon.get());
        holds_.hold(touch.get(), harpoon.get(), m, kMaxForce);
    }
    if (harpoonCount_ > 0) {
        ++throwSounds_;
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("harpoon_throw.wav");
    }
}

void HXHarpoonController::touchesMoved(const QKTouchSet& touches) { holds_.moveTo(touches); }

void HXHarpoonController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        if (!touch) continue;
        const bool had = holds_.release(touch.get(), [](HXFingerLine* line) {
            if (line)
                DelayedPerform::performAfterDelay(
                    line, [line] { static_cast<HXHarpoon*>(line)->checkHarpoonRemoving(); }, kRemoveDelay);
        });
        // Only a finger that held a line gives a slot back, so lifting an ignored third finger
        // leaves the count alone. The slot is free before the delayed removal runs.
        if (had && harpoonCount_ > 0) --harpoonCount_;
    }
}

void HXHarpoonController::gameWillResetObjects() { holds_.forgetJoints(); }

void HXHarpoonController::grumboClingedWithHaproop(HXHarpoon*) { pierced_.cling(); }
void HXHarpoonController::grumboDeClingedWithHarpoon(HXHarpoon*) { pierced_.decling(); }
