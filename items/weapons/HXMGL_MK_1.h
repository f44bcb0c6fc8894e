// The grenade-launcher grenade: it explodes when it hits the character or an object at its
// "BreakVelocity" or faster (any hit when that is 0), whatever "AutoExplodesFromCollision"
// says; its bound particle systems ("ParticleEmitter") go out 1.5 s after it is made.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXMGL_MK_1 : public HXExplosiveObject {
public:
    static constexpr float kSystemsLife = 1.5f;

    bool init() override;
    void grumboWasHit() override;
    void otherObjectWasHit() override;
    void stopParticleExplosionSystems();

private:
    void explodeIfHitHard();
};
