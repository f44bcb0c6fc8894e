/*
 * Keeps the judging of a contact apart from the burst: the pre-solve handler at most raises
 * needToDestroy_, and the next update explodes. explosionAction adds the shock wave to what the
 * base class does. The fire tail is bound to the sprite in flight and let go when the missile
 * leaves the cache.
 */
#include "items/gadgets/HXAirStrikeMissile.h"

#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWave.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAirStrikeMissile, HXExplosiveObject);

namespace {
unsigned gWaves = 0;
}

unsigned HXAirStrikeMissile::waves() { return gWaves; }

bool HXAirStrikeMissile::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    smokeSystem_ = HXParticleSystemsCache::systemWithFile("FireTail.plist");
    if (smokeSystem_) {
        smokeSystem_->setAutoRemoveOnFinish(false);
        smokeSystem_->setTotalParticles(kSmokeParticles);
        if (sprite_) {
            smokeSystem_->setPosition(sprite_->position());
            // At the tail, the middle of the picture's foot.
            smokeSystem_->bindToNodeRelativePositionRelativeAngle(sprite_.get(),
                                                                 Point(sprite_->contentSize().width / 2, 0), 180);
        }
        smokeSystem_->resetSystem();
    }
    HXPlaySound("Raketa_Start.wav");
    return true;
}

bool HXAirStrikeMissile::explodesOn(bool otherIsStatic, const GameObjectData* d, int edgeSide) {
    if (!otherIsStatic) return true;
    if (!d || d->type != kGameObjectDataTypeGround) return true;
    return edgeSide == kEdgeSideBottom;
}

void HXAirStrikeMissile::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    b2Fixture* other = contact ? getCollidedFixture(contact) : nullptr;
    if (!other) return;
    const EdgeFixtureData* edge = HXEdgeData(other);
    // Box2D forbids destroying bodies inside a contact callback, so a hit is just noted. Disabling
    // a contact lasts one step, but pre-solve runs again in each step of the touch, so the edge
    // never stops the missile.
    if (explodesOn(other->GetBody()->GetType() == b2_staticBody, HXBodyData(other->GetBody()), edge ? edge->side : 0))
        needToDestroy_ = true;
    else
        contact->SetEnabled(false);  // the top and side edges: it flies through
}

void HXAirStrikeMissile::update(float dt) {
    Ptr<HXAirStrikeMissile> keep(this);
    if (needToDestroy_) {
        // Cleared before the burst, so that an update reached from inside explode would not start
        // a second one.
        needToDestroy_ = false;
        explode();
        return;
    }
    HXExplosiveObject::update(dt);
}

void HXAirStrikeMissile::explosionAction() {
    if (objBody_)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
            // Apart from its place and its 2 s duration this is the wave HXAirStrikeController
            // makes ready off the stage, so change both together.
            const float P = HXPTMRatio;
            const b2Vec2 at = objBody_->GetPosition();
            layer->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
                                 Point(at.x * P, at.y * P), 0.7f, 1, 14 * P, 2 * P, P, qkGridSize{20, 20}, 2.0f)
                                 .get());
            ++gWaves;
        }
    HXExplosiveObject::explosionAction();
}

void HXAirStrikeMissile::objectWillRemoveFromCache() {
    // The flag goes on before the stop, so the emitter can remove itself once its last particles
    // are gone.
    if (smokeSystem_) {
        smokeSystem_->setAutoRemoveOnFinish(true);
        smokeSystem_->stopSystem();
    }
    HXExplosiveObject::objectWillRemoveFromCache();
}
