// The scorpion item: made at selection ("CreateObjectOnInit"). A tap on the scorpion makes
// it attack (taps of one 0.4 s window shorten the repeated stings: 1.15 s less 0.15 s a
// tap, down to 0.55 s); a finger elsewhere, once the scorpion has walked in, makes it walk
// to that half of the screen until it passes the finger's x or the finger lifts.
#pragma once

#include "items/creatures/HXScorpions.h"
#include "items/framework/HXObjectCreateController.h"

class HXScorpionsController : public HXObjectCreateController {
public:
    static constexpr float kAttackWindow = 0.4f;
    static constexpr float kSteerDeadZone = 25;  // × content scale, points

    HXScorpionsController();
    ~HXScorpionsController() override;
    bool init() override;
    std::string className() const override { return "HXScorpionsController"; }
    void update(float dt) override;
    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void attackCountUpdate(float dt);

    HXScorpions* scorpion() const { return scorpion_.get(); }
    unsigned attackTouchCount() const { return attackTouchCount_; }
    float scorpionPositionX() const { return scorpionPositionX_; }
    bool steering() const { return movingTouch_.get() != nullptr; }

private:
    WeakPtr<QKTouch> movingTouch_;
    float scorpionPositionX_ = 0;
    WeakPtr<HXScorpions> scorpion_;
    uint32_t attackTouchCount_ = 0;
};
