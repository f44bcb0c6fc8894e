// The sniper's bullet picture: it flies up into the crosshair and acts where it arrives
// once its life (0.17 s) is over.
#pragma once

#include "engine/QKSprite.h"

class HXBulletSprite : public QKSprite {
public:
    static constexpr float kLifeTime = 0.17f;
    static Ptr<HXBulletSprite> bulletWithFrameName(const std::string& frame);
    float lifeTime() const { return lifeTime_; }
    void setLifeTime(float t) { lifeTime_ = t; }

private:
    float lifeTime_ = kLifeTime;
};
