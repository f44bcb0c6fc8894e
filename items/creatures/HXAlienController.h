// The alien item: a drag throws a facehugger (HXFacehugger) along the preview. When it
// lets go of the doll's head the controller runs the attack: 1 s later the doll is flung
// up, 1 s after that it bursts (100 bucks, knocked out for 15 s) and an egg (HXAlienEgg,
// from the controller's "Egg" definition) is left where the trunk was; 3 s after the burst
// the doll is whole again and walks away from the egg. The egg hatches a drone (HXAlien)
// that eats the doll and puts it back. Throws are refused, and the doll cannot be dragged,
// until no egg and no drone are left. Dump section "alien".
#pragma once

#include <string>

#include "items/creatures/HXFacehuggerDelegate.h"
#include "items/framework/HXTrajectoryObjectController.h"

class HXAlienController : public HXTrajectoryObjectController, public HXFacehuggerDelegate {
public:
    static constexpr float kLiftDelay = 1.0f, kExplodeDelay = 2.0f, kRestoreDelay = 3.0f;
    static constexpr float kLiftImpulse = 30000.0f, kLiftSpread = 5000.0f;
    static constexpr float kHeadImpulse = 5000.0f, kLimbImpulse = 900.0f;
    static constexpr float kHeadSpin = 30000.0f, kLimbSpin = 1000.0f;
    static constexpr float kMoney = 100.0f, kKnockOut = 15.0f, kLegFriction = 0.99f;
    static constexpr float kWalkPause = 0.3f, kWalkMargin = 5.0f, kWalkFarMargin = 9.0f, kStepLength = 1.5f;

    static HXAlienController* current();

    HXAlienController();
    ~HXAlienController() override;
    bool initWithDictionary(const Dictionary* dict) override;

    void touchesBegin(const QKTouchSet& touches) override;
    Ptr<HXGameObject> createObjectAtPosAngleWithVelocity(Point pos, float angle, Point velocity) override;
    bool grumboReadyForAttachFacehugger() override;
    void facehuggerDetached() override;
    void update(float dt) override;
    void liftGrumbo();
    void explodeGrumbo();
    void throwGrumboParts();
    void restoreGrumbo();
    void restoreGrumboWithReset(bool reset);
    void controllerWillChangedTo(const std::string* itemID) override;
    void gameWillResetObjects() override;

    // The x the doll walks to for an egg rolling with the multiplier, in a world w wide.
    static float walkTargetForEgg(float rotationMultiplier, float worldWidth) {
        return rotationMultiplier < 0 ? kWalkMargin : worldWidth - kWalkMargin;
    }

    // ---- state for the dump and tests ---------------------------------------------
    const Dictionary* eggDictionary() const { return eggDictionary_.get(); }
    bool isFacehuggerWasAttached() const { return isFacehuggerWasAttached_; }
    bool isGrumboExploded() const { return isGrumboExploded_; }
    float lastMoveActionStarted() const { return lastMoveActionStarted_; }
    unsigned walks() const { return walks_; }
    float lastWalkTarget() const { return lastWalkTarget_; }
    unsigned attacks() const { return attacks_; }
    unsigned restores() const { return restores_; }
    unsigned refusedTouches() const { return refusedTouches_; }
    // "ready", "released", "burst" or "eggOrDrone".
    std::string stateName();

    std::string className() const override { return "HXAlienController"; }

private:
    Ptr<Dictionary> eggDictionary_;
    bool isFacehuggerWasAttached_ = false;
    bool isGrumboExploded_ = false;
    float lastMoveActionStarted_ = 0;
    unsigned walks_ = 0, attacks_ = 0, restores_ = 0, refusedTouches_ = 0;
    float lastWalkTarget_ = 0;
};
