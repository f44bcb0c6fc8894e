/*
 * Turns one tap into a whistle and a delayed drop, then follows the weight until the game resets
 * or the item is removed. The tap starts a timer, createObject() makes the weight and registers
 * this controller as its delegate, and the landing calls back to silence the whistle. Both ways
 * out cancel a pending drop and detach the weight before forgetting it.
 */
#include "items/gadgets/HX16TonsController.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXCrushersDump.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HX16TonsController, HXGameItemController);

bool HX16TonsController::initWithDictionary(const Dictionary* dict) {
    if (!HXObjectCreateController::initWithDictionary(dict)) return false;
    isFirstTap_ = true;
    weightObject_ = nullptr;
    HXPublishCrushersSection();
    return true;
}

void HX16TonsController::touchesBegin(const QKTouchSet& touches) {
    if (touches.empty() || !isFirstTap_) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kWhistleSound);
    runSelectorAfterDelay(this, callfunc_selector(HX16TonsController::createObject), kCreateDelay);
    isFirstTap_ = false;
}

void HX16TonsController::createObject() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    // With no character to aim at, nothing is dropped, and the tap stays used up until
    // gameWillResetObjects().
    if (!g || !g->body()) return;
    const b2Vec2 trunk = g->body()->GetPosition();
    // The height is relative to the trunk: with the trunk at y = 3 and a world 20 high, the weight
    // starts at y = 23.
    Ptr<HXGameObject> made = createObjectAtPos(b2Vec2(trunk.x, trunk.y + HXWorldSize.y));
    if (auto* weight = dynamic_cast<HX16Tons*>(made.get())) {
        weightObject_ = weight;
        weight->setDelegate(this);
    }
}

void HX16TonsController::grumboWasPressedByObject(HXGameObject*) {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopSound(kWhistleSound);
}

void HX16TonsController::stopWhistleAndDrop() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopSound(kWhistleSound);
    // Without this, a drop still waiting out its 2 s would produce a weight after the reset or
    // removal.
    stopSelector(this, callfunc_selector(HX16TonsController::createObject));
}

void HX16TonsController::gameWillResetObjects() {
    isFirstTap_ = true;
    stopWhistleAndDrop();
    if (HX16Tons* weight = weightObject_.get()) weight->reset();
    weightObject_ = nullptr;
}

void HX16TonsController::removeRequested() {
    stopWhistleAndDrop();
    if (HX16Tons* weight = weightObject_.get()) {
        // True from the start of a press until the weight schedules the revival. In that span no
        // timer will restore the doll, so its position is reset here instead.
        const bool flat = weight->grumboIsPressed();
        weight->reset();
        if (flat)
            if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->resetPosition();
    }
    weightObject_ = nullptr;
    HXObjectCreateController::removeRequested();
}
