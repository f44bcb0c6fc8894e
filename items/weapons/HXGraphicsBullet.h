// The hitscan bullet: on the tick after it is made it casts a ray across the stage from
// its start point, pushes the first body it meets, hurts and pays when that is a part of
// the character, and draws a tracer that flies the whole ray; the tick after, it goes.
#pragma once

#include "items/weapons/HXBullet.h"

class HXGraphicsBullet : public HXBullet {
public:
    static constexpr int kTracerZ = 10;
    static constexpr float kTracerSpeed = 200.0f;  // metres per second

    HXGraphicsBullet();
    ~HXGraphicsBullet() override;

    bool initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2& direction,
                                                  const PistolPhysBulletData& data) override;
    void fire();
    void suicide() { postSuicideNotification(); }

    b2Vec2 dir() const { return dir_; }
    // The fixture the last fire hit (null when it hit nothing); for tests.
    b2Fixture* lastHitFixture() const { return lastHit_; }
    bool fired() const { return fired_; }

private:
    b2Vec2 dir_{1, 0};
    b2Fixture* lastHit_ = nullptr;
    bool fired_ = false;
};
