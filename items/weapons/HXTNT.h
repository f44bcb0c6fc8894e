// The TNT charge: an explosive fired by the plunger (HXTNTButton). Its body is marked kind
// 42 so the plunger can count it; once the plunger set it ready it goes off 0 to 0.3 s later
// (each charge draws its own delay), so a row of charges bursts in a ripple.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXTNT : public HXExplosiveObject {
public:
    static constexpr int kBodyKind = 42;
    static constexpr float kMaxExplosionTime = 0.3f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;

    bool isReadyToExplodeFromButton() const { return isReadyToExplodeFromButton_; }
    void setIsReadyToExplodeFromButton(bool ready) { isReadyToExplodeFromButton_ = ready; }
    float explosionTime() const { return explosionTime_; }

private:
    bool isReadyToExplodeFromButton_ = false;
    bool explosionScheduled_ = false;
    float explosionTime_ = 0;
};
