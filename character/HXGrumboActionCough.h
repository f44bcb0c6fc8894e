// Coughing: one hand pressed to the mouth, the head jerking down with every cough, the
// doll staggering about while it coughs. It costs health (42 a second, 10 a jerk) and
// pays a little money while it lasts; it runs until stopped and a finger does not stop it.
#pragma once

#include <box2d/box2d.h>

#include "character/HXGrumboAction.h"
#include "character/HXGrumboActionCompletionDelegate.h"
#include "character/HXGrumboActionMove.h"


class HXGrumboActionCough : public HXGrumboAction, public HXGrumboActionCompletionDelegate {
public:
    static constexpr float kPeriod = 0.01f;
    static constexpr float kDamagePerSecond = 2100.0f / 50.0f;  // the full health over 50 s
    static constexpr float kJerkDamage = 10.0f;

    ~HXGrumboActionCough() override;
    // Starts coughing at once.
    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override;
    void update(float dt) override;
    void suicide() override;
    bool isInterruptableWithGrumboTouch() const override { return false; }
    const char* actionName() const override { return "Cough"; }
    void actionFinished(HXGrumboAction* action) override;

    void startCough();
    void stopCough();
    void checkCoughSound(float dt);
    void startHeadCoughMovements();
    void headUpCough();
    void startGrumboCoughMovements();

    b2Body* coughArm() const { return coughArm_; }
    b2MouseJoint* coughJoint() const { return coughJoint_; }
    b2DistanceJoint* coughHeadJoint() const { return coughHeadJoint_; }
    HXGrumboActionMove* moveAction() const { return moveAction_.get(); }

private:
    bool isLeftArm() const;

    b2MouseJoint* coughJoint_ = nullptr;
    b2Body* coughArm_ = nullptr;
    b2DistanceJoint* coughHeadJoint_ = nullptr;
    Ptr<HXGrumboActionMove> moveAction_;
    int armZ_ = 0;
    bool coughing_ = false;
};
