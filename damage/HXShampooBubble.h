// One soap bubble: a sprite that grows in, wobbles sideways and rises off the top of
// the screen, where it goes back to the pool (HXShampooBubblesCache) and waits, parked
// above the screen, to be reused. Never in the object cache. Its sprite goes with it.
#pragma once

#include "core/HXGameObject.h"
#include "platform/Geometry.h"

#include "engine/QKSprite.h"

class HXShampooBubble : public HXGameObject {
public:
    static constexpr const char* kFrameName = "Shampoo2.png";
    static constexpr int kSpriteZ = 460;

    ~HXShampooBubble() override;

    bool initWithPosition(Point p);
    void resetAtPosition(Point p);
    void update(float dt) override;
    void returnToCache();

    QKSprite* sprite() const { return sprite_.get(); }
    float initialScale() const { return initialScale_; }
    float multiplier() const { return multiplier_; }
    bool isRising() const { return rising_; }

private:
    Ptr<QKSprite> sprite_;
    float initialScale_ = 1;
    float driftTime_ = 0;
    float multiplier_ = 1;
    bool rising_ = false;
};
