// The basketball item: a hoop at the left of the stage and a ball hanging in the air at a
// whole-metre spot (x 11..28, y 5..16) at least 3 m from the doll's trunk in both axes.
// One finger pulls back anywhere on the field like a slingshot (the preview shows the
// first half of the path, its speed capped at a 300-point drag) and lets go: the ball
// flies opposite to the drag (impulse 124 x the drag, 94 on scale 2, and a random spin).
// A goal pays 2, 4, ... 20 bucks for the goals in a row (20 from then on); a miss ends the
// series and the doll laughs. A new ball hangs a second after each throw; the fourth ball
// takes the oldest away. A pull with no length keeps the last preview. Dump section
// "basketball".
#pragma once

#include <vector>

#include "core/HXGameItemController.h"
#include "items/gadgets/HXBasketballBall.h"
#include "items/gadgets/HXBasketballHoop.h"
#include "items/gadgets/HXBasketballScoringDelegate.h"

class HXBasketballController : public HXGameItemController, public HXBasketballScoringDelegate {
public:
    static constexpr float kNewBallDelay = 1.0f;
    static constexpr int kHoopZ = 750;
    static constexpr unsigned kPoolLimit = 4;   // making the fourth ball takes the oldest away
    static constexpr float kTrunkClearance = 3; // whole metres, in each axis
    static constexpr float kDragCap = 300, kCappedDrag = 350, kDragDivisor = 1.5f;
    static constexpr float kPreviewFactor = 105, kPreviewDivisor = 1.59f;
    static constexpr float kHoldForce = 30000, kHoldHz = 30, kHoldDamping = 0.7f;
    static constexpr float kSpin = 1000;
    static constexpr const char* kLaughSound = "Hahaha.wav";

    // The throw's impulse per point of drag on a content scale.
    static float impulseFactorForScale(float contentScale) { return contentScale == 2.0f ? 94.0f : 124.0f; }
    // The preview's speed value for a drag length (before the mass).
    static float cappedDrag(float length) { return length > kDragCap ? kCappedDrag : length / kDragDivisor; }
    // The pay of a goal after s goals in a row.
    static int payForSeries(int s) { return s < 10 ? 2 * s + 2 : 20; }
    // Whether a spawn spot (metres) is far enough from the trunk's centre.
    static bool isSpawnPointClear(const b2Vec2& at, const b2Vec2& trunk);

    static HXBasketballController* current();

    HXBasketballController();
    ~HXBasketballController() override;
    bool init() override;
    // The item's dictionary is not read.
    bool initWithDictionary(const Dictionary*) override { return init(); }

    void setNewBall(float dt = 0);
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void ballScored(HXBasketballBall* ball) override;
    void ballMissed(HXBasketballBall* ball) override;
    void gameDidResetObjects() override;
    void removeHoop();

    // ---- state for the dump and tests ----------------------------------------------------
    HXBasketballBall* ball() const { return ball_.get(); }
    HXBasketballHoop* hoop() const { return hoop_.get(); }
    const std::vector<Ptr<HXBasketballBall>>& ballsPool() const { return ballsPool_; }
    bool isAiming() const { return ballTap_.get() != nullptr; }
    Point initialTouchPoint() const { return initialTouchPoint_; }
    bool isBallReadyForThrow() const { return isBallReadyForThrow_; }
    int scoreSeries() const { return scoreSeries_; }
    unsigned goals() const { return goals_; }
    unsigned misses() const { return misses_; }
    unsigned thrown() const { return thrown_; }
    int lastPay() const { return lastPay_; }
    // Misses the doll laughed at (its voice may be busy).
    unsigned laughs() const { return laughs_; }

    std::string className() const override { return "HXBasketballController"; }

private:
    WeakPtr<HXBasketballBall> ball_;
    Ptr<HXBasketballHoop> hoop_;
    std::vector<Ptr<HXBasketballBall>> ballsPool_;
    WeakPtr<QKTouch> ballTap_;
    Point initialTouchPoint_;
    bool isBallReadyForThrow_ = false;
    int scoreSeries_ = 0;
    unsigned goals_ = 0, misses_ = 0, thrown_ = 0, laughs_ = 0;
    int lastPay_ = 0;
};
