// A card picture on a slot-machine reel that blurs when the strip runs fast: a batch of
// four copies of one frame (opacities 255, 127, 85, 63) whose fainter copies trail behind
// the node's motion of the last frame, up to 5 points a step vertically.
#pragma once

#include <array>
#include <string>

#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"

class HXMotionBlurSprite : public QKSpriteBatchNode {
public:
    static constexpr float kStillDistance = 0.6f;
    static constexpr float kMaxVerticalStep = 5.0f;

    // Null (logged) when the frame is missing.
    static Ptr<HXMotionBlurSprite> spriteWithSpriteFrameName(const std::string& frame);
    bool initWithSpriteFrameName(const std::string& frame);

    void onEnter() override;
    void updateVelocity(float dt);
    // Places the copies for a displacement δ (previous minus current world position).
    void placeCopiesForDelta(Point delta);

    const std::array<Ptr<QKSprite>, 4>& motionSprites() const { return motionSprites_; }
    std::string className() const override { return "HXMotionBlurSprite"; }

private:
    std::array<Ptr<QKSprite>, 4> motionSprites_;
    Point prevPosition_;
    Point prevDeltaPos_;
};
