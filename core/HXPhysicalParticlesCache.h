// The pool of light particles: items emit into it, it moves them every frame, drops
// those whose node is gone, and keeps their number bounded (default 120; beyond it
// the oldest evictable particle goes first). The game scene schedules its update.
#pragma once

#include <box2d/box2d.h>

#include "core/PhysicParticle.h"
#include "engine/cppArray.h"
#include "engine/QKScheduler.h"
#include "platform/Value.h"

class QKSprite;
class HXCutableSprite;
struct b2Line;
struct _RelativeQuadOffsets;

class HXPhysicalParticlesCache : public Object, public QKUpdatable {
public:
    static constexpr unsigned kDefaultCacheSize = 120;

    static HXPhysicalParticlesCache* sharedCache();

    HXPhysicalParticlesCache();
    ~HXPhysicalParticlesCache() override;

    // Makes room if needed and appends a particle with the defaults (the pool owns it).
    PhysicParticle* createDefaultParticle();
    // A particle from a debris definition; position and velocity in metres (per
    // second), angle in radians.
    PhysicParticle* createParticleWithDictionaryPositionVelocityAngleAngularVelocity(
        const Dictionary* dict, const b2Vec2& position, const b2Vec2& velocity, float angle, float angularVelocity);
    // Flying pieces of a cut part (made with the cutting code in damage/): the sprite's
    // piece between four lines (left, right, top, bottom), in its batch; and a piece with
    // given corners of each sprite (the part sprite first), on the game layer. Null
    // (logged) without a sprite or lines.
    PhysicParticle* particleFromSpriteBetweenLines(QKSprite* sprite, const cppArray<b2Line>& lines);
    PhysicParticle* createParticleWithSpritesAndCoords(const cppArray<HXCutableSprite*>& sprites,
                                                       const cppArray<_RelativeQuadOffsets>& coords);
    void update(float dt) override;
    void setParticlesCacheSize(unsigned n) { particlesCacheSize_ = n; }
    void setParticlesDefaultCacheSize() { particlesCacheSize_ = kDefaultCacheSize; }
    unsigned particlesCacheSize() const { return particlesCacheSize_; }
    void removeAllParticles();
    void deleteCache();

    uint32_t count() const { return particles_.count; }
    PhysicParticle* particleAt(uint32_t i) const { return i < particles_.count ? particles_.arr[i] : nullptr; }
    bool contains(const PhysicParticle* p) const;

private:
    void removeAt(uint32_t index);  // keeps the order of the others

    cppArray<PhysicParticle*> particles_{10};
    unsigned particlesCacheSize_ = kDefaultCacheSize;
};
