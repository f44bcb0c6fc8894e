// The sixteen-ton weight: it falls from a screen height above the doll at the physics'
// top speed, enters through the top of the world and flattens every part it touches on
// the way down (a tenth of a second each). Landed on the ground it raises dust, squashes,
// shakes the screen, stops flattening and can be dragged; the doll comes back 2 s after
// the weight has been taken 5 m away from every flattened part. Flattening all six parts
// pays 50 bucks. Dump section "crushers".
#pragma once

#include "items/framework/HXSimpleObject.h"
#include "items/gadgets/HXGrumboPressComp.h"
#include "items/gadgets/HXStopFlySoundDelegate.h"

class HX16Tons : public HXSimpleObject, public HXGrumboPresDelegate {
public:
    static constexpr float kFallSpeed = -10000.0f;  // m/s; the physics caps the travel at 2 m a step
    static constexpr float kGravityScale = 2.0f;
    static constexpr float kStopPressDelay = 0.1f;
    static constexpr float kReviveDelay = 2.0f;
    static constexpr float kAllPressedPay = 50.0f;
    static constexpr const char* kDropSound = "weight_drop.wav";

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleBeginContact(b2Contact* contact) override;
    void update(float dt) override;
    void objectWillRemoveFromCache() override;

    void stopPress() { isStopPress_ = true; }
    void pressedStarted() override { grumboIsPressed_ = true; }
    void pressedFinished() override;
    bool isDropToGround() const override { return isDropToGround_; }
    b2Body* pressingBody() const override { return objBody_; }
    void aliveGrumbo();
    void reset();

    bool grumboIsPressed() const { return grumboIsPressed_; }
    void setGrumboIsPressed(bool p) { grumboIsPressed_ = p; }
    void setIsDropToGround(bool d) { isDropToGround_ = d; }
    bool isStopPress() const { return isStopPress_; }
    bool revivalDue() const;
    HXGrumboPressComp* presComp() const { return presComp_.get(); }
    void setDelegate(HXStopFlySoundDelegate* d) { delegate_ = d; }
    HXStopFlySoundDelegate* delegate() const { return delegate_; }

    std::string className() const override { return "HX16Tons"; }

private:
    void land();
    Ptr<HXGrumboPressComp> presComp_;
    bool isDropToGround_ = false;
    bool grumboIsPressed_ = false;
    bool isStopPress_ = false;
    b2Body* pressBody_ = nullptr;
    HXStopFlySoundDelegate* delegate_ = nullptr;  // the controller; it clears this when it lets the weight go
};
