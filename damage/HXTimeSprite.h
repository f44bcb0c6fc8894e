// A sprite with a life time: the marks that age out (stings, bullet holes).
#pragma once

#include "engine/QKSprite.h"

class HXTimeSprite : public QKSprite {
public:
    static constexpr float kDefaultLifeTime = 10.0f;

    static Ptr<HXTimeSprite> spriteWithSpriteFrameName(const std::string& name);

    float lifeTime() const { return lifeTime_; }
    void setLifeTime(float seconds) { lifeTime_ = seconds; }

    std::string className() const override { return "HXTimeSprite"; }

private:
    float lifeTime_ = kDefaultLifeTime;
};
