// A sprite uncovered or covered progressively along its height, like writing or
// burning (a burning sparkler stick, a melting ice-cream ball): a write-out takes the
// fraction sizeCoefficient of its height away over the duration, keeping the frame's
// lower part, from the top (direction 0) or toward the bottom (direction 1).
#pragma once

#include "engine/QKSprite.h"

class HandwriteSprite : public QKSprite {
public:
    static Ptr<HandwriteSprite> spriteWithTextureRect(QKTexture2D* texture, const Rect& rect);
    static Ptr<HandwriteSprite> spriteWithSpriteFrameName(const std::string& name);

    bool initWithTextureRect(QKTexture2D* texture, const Rect& rect) override;

    // Nothing while an animation runs.
    void beginWriteOutAnimationWithDurationDirectionAterDelay(float duration, int direction, float delay);
    void setSizeCoefficient(float c) { sizeCoefficient_ = c; }
    float sizeCoefficient() const { return sizeCoefficient_; }
    // Ends a running animation where it is; the elapsed time stays for the next one.
    void stopAnimation();
    // The anchor point changes without the sprite moving on screen.
    void changeAnchorPoint(Point p) override;
    void beginAnimation();
    void update(float dt) override;

    const Rect& initialRect() const { return initialRect_; }
    bool animationRunning() const { return animationRunning_; }
    float curTime() const { return curTime_; }

    std::string className() const override { return "HandwriteSprite"; }

private:
    Rect initialRect_;
    float curTime_ = 0, animationDuration_ = 0;
    bool isWriteInAnimation_ = false, animationRunning_ = false;
    int currentDirection_ = 0;
    float sizeCoefficient_ = 1;
};
