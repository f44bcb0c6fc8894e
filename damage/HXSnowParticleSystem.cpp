/*
 * Decides what happens when a snow particle hits a fixture. Hits may put out fire at that point,
 * then the body's type decides: a character part gets a piece of snow through its oldSnow holder,
 * and ground removes the particle unless its top side was hit. Positions go through a transform
 * cached at init and refreshed when the parent or position is set.
 */
#include "damage/HXSnowParticleSystem.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXOldSnowEffect.h"
#include "items/framework/HXGasolineHelper.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXSnowParticleSystem, HXPhysicParticleSystem);

bool HXSnowParticleSystem::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXPhysicParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    enableScreenEffect_ = true;
    updateWorldTransform();
    return true;
}

void HXSnowParticleSystem::updateWorldTransform() { toWorldTransform_ = nodeToWorldTransform(); }

AffineTransform HXSnowParticleSystem::particleToWorld() const {
    // Free particles already have world positions, so applying the node's transform would shift
    // them twice.
    return positionType() == kQKPositionTypeFree ? AffineTransform::identity() : toWorldTransform_;
}

void HXSnowParticleSystem::setParent(QKNode* parent) {
    HXPhysicParticleSystem::setParent(parent);
    updateWorldTransform();
}

void HXSnowParticleSystem::setPosition(Point p) {
    HXPhysicParticleSystem::setPosition(p);
    updateWorldTransform();
}

void HXSnowParticleSystem::stickToPart(b2Body* part, sQKParticle* particle) {
    // userInfo is read as part info, which the caller's check for a character part must establish
    // first.
    auto* info = static_cast<GrumboPartInfo*>(HXBodyData(part)->userInfo);
    if (!info || !info->oldSnow) return;
    info->oldSnow->addSnowParticleToWorldTransform(particle->position, particleToWorld());
}

void HXSnowParticleSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    if (!fixture || !particle) return;
    // Comes before the body data check, so a hit on a body without data still puts out fire.
    if (putsOutFire()) {
        const Point world = particleToWorld().apply(particle->position);
        if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->removeFireInPosition(world);
    }
    b2Body* body = fixture->GetBody();
    const GameObjectData* data = HXBodyData(body);
    if (!data) return;
    if (data->type == kGameObjectDataTypeCharacterPart) {
        stickToPart(body, particle);
        // The particle goes even if the part had no holder or no free place.
        removeCollidedParticle();
    } else if (data->type == kGameObjectDataTypeGround) {
        const EdgeFixtureData* edge = HXEdgeData(fixture);
        // Ground without edge data counts as not being a top side.
        if (!edge || edge->side != kEdgeSideTop) removeCollidedParticle();
    }
}
