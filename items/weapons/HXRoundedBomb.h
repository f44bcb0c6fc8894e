// The round bomb with a burning fuse: sparks ("RoundedBombSparkles.plist") ride the fuse's tip
// (1.4 m from the centre, 0.2 rad off the bomb's up axis) and the fuse hisses
// ("Classic_bomb_fitil.wav", looped) until it goes; a chain reaction fires it on the next tick
// however much of its own fuse is left.
#pragma once

#include "audio/JQSource.h"
#include "items/framework/HXExplosiveObject.h"

class HXRoundedBomb : public HXExplosiveObject {
public:
    static constexpr int kSparksZ = 30;
    static constexpr float kFuseLength = 1.4f;
    static constexpr float kFuseAngle = 0.2f;

    ~HXRoundedBomb() override;
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    void update(float dt) override;
    void explodeRequest() override;
    void objectWillRemoveFromCache() override;
    // The fuse's tip, in points, for a bomb at the position (metres) and angle.
    static Point fuseTipAt(const b2Vec2& position, float angle);
    QKParticleSystem* sparks() const { return sparks_.get(); }

private:
    void stopFuse();
    Ptr<QKParticleSystem> sparks_;
    Ptr<JQSource> fuseSound_;
};
