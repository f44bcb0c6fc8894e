// The basketball hoop at the left of the stage: five static boxes (the rim's two ends,
// kind 19; the backboard and the board, kind 20; the pole, kind 18) and three sprites
// ("BasketBall1.png" the pole, "BasketBall2.png" the board, "BasketBall3.png" the rim and
// net) at fixed places for the content scale. It lives as long as its controller.
#pragma once

#include <box2d/box2d.h>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"

class HXBasketballHoop : public QKNode {
public:
    static constexpr int kRimKind = 19, kBoardKind = 20, kPoleKind = 18;
    static constexpr int kSpriteZ = 10;

    HXBasketballHoop();
    ~HXBasketballHoop() override;
    bool init();

    b2Body* hoopBody1() const { return hoopBody1_; }
    b2Body* hoopBody2() const { return hoopBody2_; }
    b2Body* backboard() const { return backboard_; }
    b2Body* rack() const { return rack_; }
    b2Body* board() const { return board_; }
    QKSprite* sprite(int i) const { return i == 0 ? sprite_.get() : i == 1 ? sprite2_.get() : sprite3_.get(); }

    std::string className() const override { return "HXBasketballHoop"; }

private:
    b2Body* makeBox(const b2Vec2& at, float halfWidth, float halfHeight, int kind);

    b2Body* hoopBody1_ = nullptr;
    b2Body* hoopBody2_ = nullptr;
    b2Body* backboard_ = nullptr;
    b2Body* rack_ = nullptr;
    b2Body* board_ = nullptr;
    Ptr<QKSprite> sprite_, sprite2_, sprite3_;
};
