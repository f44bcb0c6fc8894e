// One firecracker of the firecracker string: an explosive whose one circle (0.35 m) sits
// `shift` from its body's origin and collides with nothing; only its explosion acts.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXPetard : public HXExplosiveObject {
public:
    static constexpr float kRadius = 0.35f;

    bool initWithDictionaryPositionShift(const Dictionary* dict, const b2Vec2& position, const b2Vec2& shift);
    void createFixtureWithDictionary(const Dictionary* dict) override;
    void createFixtureWithDictionaryShiftSpriteData(const Dictionary* dict, const b2Vec2& shift, QKSprite* sprite,
                                                    void* data) override;
    // The world position of its circle, in points.
    Point getShapePos() const;
    void resetParticleSystems() override;

    b2Vec2 shift() const { return shift_; }
    std::string className() const override { return "HXPetard"; }

private:
    b2Vec2 shift_{0, 0};
};
