// A burning candle thrown like a dart. It sticks into what it hits and holds hard (cling
// strength 2000); its flame, the dart's bound emitter, keeps pointing up at any tilt,
// starting 0.33 to 0.34 m straight above the binding point. Stuck into the ground it
// wobbles once (0.2 s).
#pragma once

#include "items/weapons/HXDart.h"

class HXCandle : public HXDart {
public:
    static constexpr float kClingStrength = 2000.0f;
    static constexpr int kWobbleTag = 0x0C4D;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void objectDidClungTo(b2Body* body) override;
    void updateFirePosition(QKParticleSystem* system);
    void animationWithCandle();
    // The flame's source above the binding point (points) for a candle at that angle.
    static Point flameOffsetForAngle(float radians);
    // The wobbling copy while it runs, else null.
    QKSprite* wobble() const { return wobble_.get(); }
    unsigned wobbles() const { return wobbles_; }
    std::string className() const override { return "HXCandle"; }

private:
    void endWobble();
    WeakPtr<QKSprite> wobble_;
    unsigned wobbles_ = 0;
};
