// A basketball. It hangs on a mouse joint until it is slung, pulled down by an extra
// 10000 N while higher than 5 m; once thrown it watches the rim: falling through the band
// 0.2 m to 1 m below the rim between its two ends is a goal (every doll on its feet jumps
// for joy), falling through it outside them, or lower than 2.5 m under the rim, is a miss;
// its scoring delegate hears which. Circle of 1.145 m, kind 2, three orange trails. It
// passes through the top of the world; it bounces with "Basketball.wav" on the ground,
// "Basketball_Ring.wav" on the rim (faster than 12 m/s) and "Basketball_Shield.wav" on the
// boards, and bruises the doll at an approach faster than 25 m/s.
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "items/framework/HXTrajectoryDrawer.h"
#include "items/gadgets/HXBasketballScoringDelegate.h"

class HXBasketballHoop;

class HXBasketballBall : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kKind = 2;
    static constexpr float kRadius = 1.145f;
    static constexpr float kPullHeight = 5.0f, kPullForce = 10000.0f;
    static constexpr float kGoalBandTop = -0.2f, kGoalBandBottom = -1.0f, kMissDepth = -2.5f;
    static constexpr float kBruiseSpeed = 25.0f, kRimSoundSpeed = 12.0f, kGroundSoundSpeed = 1.0f;
    static constexpr float kSoundWindow = 0.15f;
    static constexpr int kTailZ = 200;
    static constexpr const char* kItemID = "Basketball";
    static constexpr const char* kFrameName = "BasketBall.png";
    static constexpr const char* kGroundSound = "Basketball.wav";
    static constexpr const char* kRimSound = "Basketball_Ring.wav";
    static constexpr const char* kBoardSound = "Basketball_Shield.wav";

    // What a contact does: a bruise, or a sound (file and volume), or nothing.
    struct ContactEffect {
        bool bruise = false;
        const char* sound = nullptr;
        float volume = 0;
    };
    // The effect of a contact with a body of that record type and kind at an approach
    // speed, the ball moving at a speed.
    static ContactEffect contactEffectFor(int type, int kind, float approach, float ballSpeed);

    HXBasketballBall();
    ~HXBasketballBall() override;
    // p in points.
    bool initWithPosition(Point p);
    bool initPhysicWithPosition(Point p);

    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Off the stage: it stops counting, lets go of its hold and takes its body and
    // sprites away (the controller's pool may still hold the object).
    void objectWillRemoveFromCache() override;
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string getItemID() const override { return kItemID; }
    std::string className() const override { return "HXBasketballBall"; }

    HXTrajectoryDrawer* trajectoryDrawer() const { return trajectoryDrawer_.get(); }
    bool isAimed() const { return aiming_; }
    // The drawer to aim with: its own, or a fresh half drawer from the pool when another
    // preview has taken it meanwhile (an unstarted drawer is free in the pool).
    HXTrajectoryDrawer* aimDrawer();
    // Stops the preview and gives its drawer back to the pool for good.
    void stopPreview();
    HXBasketballHoop* hoop() const { return hoop_.get(); }
    void setHoop(HXBasketballHoop* hoop);
    HXBasketballScoringDelegate* scoringDelegate() const;
    // Held weakly: a controller that goes is simply not told.
    void setScoringDelegate(HXBasketballScoringDelegate* delegate);
    bool isCheckingForScore() const { return isCheckingForScore_; }
    void setIsCheckingForScore(bool on) { isCheckingForScore_ = on; }
    b2MouseJoint* mouseJoint() const { return mouseJoint_; }
    void setMouseJoint(b2MouseJoint* joint) { mouseJoint_ = joint; }
    // Destroys the mouse joint when it still lives, and forgets it.
    void destroyMouseJoint();

    // "goal", "miss" or "" (still flying, or never thrown).
    const std::string& result() const { return result_; }
    unsigned bruises() const { return bruises_; }
    const std::string& lastSound() const { return lastSound_; }

private:
    Ptr<HXTrajectoryDrawer> trajectoryDrawer_;
    bool aiming_ = false;  // the drawer was handed out for an aim
    bool isCheckingForScore_ = false;
    WeakPtr<HXBasketballHoop> hoop_;
    WeakPtr<Object> scoringDelegate_;
    b2MouseJoint* mouseJoint_ = nullptr;
    std::string result_;
    // A hit on the doll noted in the step, bruised in the next update.
    b2Body* hitPart_ = nullptr;
    float hitApproach_ = 0;
    unsigned bruises_ = 0;
    std::string lastSound_;
};
