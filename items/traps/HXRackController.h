// The rack: four chains hang from the field's corners. A finger takes the free chain whose
// corner is nearest and drags its end onto a limb (within 1 m), where it clamps. With all four
// limbs chained a wheel rises from the bottom; turning it pulls the holders outward and
// stretches the doll: past 400 degrees he groans, between 450 and 500 his limbs go soft and
// long, and past 900 he is torn apart (90 bucks, knocked out, limbs flung to the corners).
// Five seconds later he is whole again and the chains crawl back.
#pragma once

#include <array>
#include <vector>

#include "core/HXGameItemController.h"
#include "items/traps/HXRackChain.h"
#include "items/traps/HXRackWheel.h"
#include "platform/StateDump.h"

class HXRackController : public HXGameItemController {
public:
    static constexpr float kGroanFrom = 400, kGroanTo = 500;
    static constexpr float kSoftFrom = 450, kSoftTo = 500;
    static constexpr float kTearAt = 900;
    static constexpr int kMaxStep = 49;          // whole degrees a move may turn
    static constexpr float kClampReach = 1.0f;   // m from a limb's origin
    static constexpr float kWheelReach = 6.0f;   // m (points: times the ratio)
    static constexpr float kMoney = 90.0f;
    static constexpr float kRestoreDelay = 5.0f;
    static constexpr float kKnockOut = 15.0f;

    ~HXRackController() override;
    bool init() override;
    void update(float dt) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;

    HXRackChain* getChainForPosition(Point p) const;
    b2Body* getFittestGrumboPart(Point p) const;
    bool checkGrumboPartForConnection(b2Body* part, Point p) const;
    void chainConnected();
    float calculateRelativeAngleForPos(Point p) const;
    // Turns the wheel by d degrees as a move does (the limits apply).
    void turnWheel(float d);
    void resetGrumboJointsForLengthFrequency(float length, float hz);
    void breakGrumbo();
    void restoreGrumbo();

    const std::vector<Ptr<HXRackChain>>& chains() const { return chains_; }
    bool isAllChainsConnected() const { return isAllChainsConnected_; }
    bool isGrumboBroken() const { return isGrumboBroken_; }
    float wheelRotation() const;
    unsigned tears() const { return tears_; }

private:
    void takeChain(HXRackChain* chain, Point p);
    void dropMovingJoint();
    nlohmann::json dumpJson() const;

    std::array<bool, 6> connectedGrumboParts_{};
    bool isAllChainsConnected_ = false;
    bool isGrumboBroken_ = false;
    Ptr<QKTouch> currentTouch_;
    std::vector<Ptr<HXRackChain>> chains_;
    HXRackChain* currentChain_ = nullptr;  // one of chains_
    b2MouseJoint* movingJoint_ = nullptr;
    Ptr<HXRackWheel> wheel_;
    float moveSoundTimer_ = 0;
    bool soundPlaying_ = false;
    unsigned tears_ = 0;
    float softLength_ = 0;
    StateDumpEntry dumpEntry_;
    static Point lastWheelTouch_;
};
