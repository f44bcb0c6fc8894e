// The compact disc: a saw with a rainbow ("LightSprite") and a gleam ("LightBlick") that
// follow the disc (not its turn) and swing while it spins faster than 50 rad/s.
#pragma once

#include "items/weapons/HXBuzzsaw.h"

class HXCompactDisk : public HXBuzzsaw {
public:
    static constexpr float kSpecularMinOmega = 50.0f;
    static constexpr float kRainbowSwing = 5.0f;  // degrees either way

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void updateSpecular(float dt);

    QKSprite* lightSprite() const { return lightSprite_.get(); }
    QKSprite* lightBlick() const { return lightBlick_.get(); }
    int cdSpecularDirection() const { return cdSpecularDirection_; }

    std::string className() const override { return "HXCompactDisk"; }

private:
    Ptr<QKSprite> lightSprite_, lightBlick_;
    int cdSpecularDirection_ = 1;
};
