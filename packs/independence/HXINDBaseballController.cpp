/*
 * Runs a hand-held bat beside the trajectory throwing of its base class. One touch at a time may
 * own the bat; it drags the bat by an attach point, and while it does, begin and move events for
 * the other touches alone reach the base class.
 */
#include "packs/independence/HXINDBaseballController.h"

#include <algorithm>

#include "core/HXGameLayer.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXINDBaseballController, HXTrajectoryObjectController);

HXINDBaseballController::~HXINDBaseballController() { gameWillResetObjects(); }

bool HXINDBaseballController::initWithDictionary(const Dictionary* dict) {
    if (!HXTrajectoryObjectController::initWithDictionary(dict)) return false;
    // An empty name means no bat is ever created, and touches go to the base class.
    bateName_ = dict ? dict->stringValueForKeyDefaultValue("InfoDictionaryBate", "") : "";
    return true;
}

b2Vec2 HXINDBaseballController::metresOf(QKTouch* touch) {
    const Point p = HXGameLayer::touchLocation(touch);
    return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
}

// Matches touches by identity, and only while the bat is held: if A holds it, {A, B} becomes {B};
// otherwise the set comes back whole.
QKTouchSet HXINDBaseballController::withoutBatTouch(const QKTouchSet& touches) const {
    QKTouchSet rest;
    for (const auto& t : touches)
        if (!(batHeld() && t.get() == baseballBatTouch_.get())) rest.push_back(t);
    return rest;
}

void HXINDBaseballController::touchesBegin(const QKTouchSet& touches) {
    if (touches.empty()) return;
    if (!baseballBat_ && !bateName_.empty()) {
        // A refused bat stays none: the next touch tries again.
        if (HXObjectFactory* factory = HXObjectFactory::sharedFactory())
            baseballBat_ = ptr_cast<HXSimpleObject>(factory->createNewObjectInPosition(bateName_, metresOf(touches.front().get())));
    }
    // A bat created just above goes through this same hit test, so the touch that made it can also
    // grab it. The first touch that hits wins.
    if (baseballBat_ && !batHeld()) {
        for (const auto& t : touches) {
            const b2Vec2 at = metresOf(t.get());
            if (!baseballBat_->queryTouchPoint(at)) continue;
            baseballBat_->attachToPoint(at);
            baseballBatTouch_ = t;
            baseballBat_->setIsObjectTaken(true);
            break;
        }
    }
    // Filtered after the grab, so that a touch which has just taken the bat does not also start a
    // throw.
    const QKTouchSet rest = withoutBatTouch(touches);
    if (!rest.empty()) HXTrajectoryObjectController::touchesBegin(rest);
}

void HXINDBaseballController::touchesMoved(const QKTouchSet& touches) {
    if (baseballBat_ && baseballBatTouch_ && batHeld() &&
        std::any_of(touches.begin(), touches.end(), [&](const Ptr<QKTouch>& t) { return t.get() == baseballBatTouch_.get(); }))
        baseballBat_->moveAttachPointTo(metresOf(baseballBatTouch_.get()));
    const QKTouchSet rest = withoutBatTouch(touches);
    if (!rest.empty()) HXTrajectoryObjectController::touchesMoved(rest);
}

void HXINDBaseballController::touchesEnded(const QKTouchSet& touches) {
    // Tests the stored touch rather than batHeld(), so the reference is cleared even when the bat
    // is gone.
    if (baseballBatTouch_ &&
        std::any_of(touches.begin(), touches.end(), [&](const Ptr<QKTouch>& t) { return t.get() == baseballBatTouch_.get(); })) {
        if (baseballBat_) {
            baseballBat_->deattach();
            baseballBat_->setIsObjectTaken(false);
        }
        baseballBatTouch_ = nullptr;
    }
    HXTrajectoryObjectController::touchesEnded(touches);
}

// Also called by the destructor. The pointers are cleared at the end, so a second call finds no
// bat to remove.
void HXINDBaseballController::gameWillResetObjects() {
    if (baseballBat_) baseballBat_->objectWillRemoveFromCache();
    baseballBat_ = nullptr;
    baseballBatTouch_ = nullptr;
}
