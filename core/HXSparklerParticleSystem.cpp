/*
 * Drives an emitter whose sparks flicker, bounce and ignite. Initialisation schedules updateSpeed,
 * which keeps redrawing the emission rate, while handleCollidedFixtureWithParticle treats a hit
 * after the base class has seen it: ground edges redirect the spark, other dynamic bodies may
 * reflect it, and a character part can also thaw, earn money and catch fire.
 */
#include "core/HXSparklerParticleSystem.h"

#include <cmath>

#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXHittingUpEffect.h"
#include "engine/QKDirector.h"
#include "items/framework/HXGasolineHelper.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "ui/HXMiniHelp.h"

GRUMBO_REGISTER_CLASS(HXSparklerParticleSystem, HXPhysicParticleSystem);

namespace {
constexpr int32_t kKindNoSparklerResponse = 35;
}

bool HXSparklerParticleSystem::initWithDefaults() {
    needToFireGrumbo_ = true;
    // Capacity grows with the content scale: 300 particles at 1, 600 at 2.
    return initWithTotalParticles(static_cast<unsigned>(qkContentScaleFactor() * 300.0f));
}

bool HXSparklerParticleSystem::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXPhysicParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    scheduleInterval(schedule_selector(HXSparklerParticleSystem::updateSpeed), 0.1f);
    return true;
}

void HXSparklerParticleSystem::updateSpeed(float) {
    // Gives a rate from 0 to totalParticles() - 1; the check avoids a modulo by zero.
    setEmissionRate(static_cast<float>(totalParticles() ? Random::next32() % totalParticles() : 0));
}

void HXSparklerParticleSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    HXPhysicParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
    b2Body* body = fixture->GetBody();
    const GameObjectData* d = HXBodyData(body);
    if (!d) return;
    Point& v = particle->mode.A.direction;
    if (body->GetType() == b2_staticBody && d->type == kGameObjectDataTypeGround) {
        const EdgeFixtureData* edge = HXEdgeData(fixture);
        switch (edge ? edge->side : 0) {
            // The sign is forced rather than flipped, so a spark already heading inward that
            // touches the edge again isn't sent back out.
            case kEdgeSideBottom: v.y = std::fabs(v.y); break;
            case kEdgeSideTop:
                if (v.y > 0) v.y = -v.y;
                break;
            case kEdgeSideLeft: v.x = std::fabs(v.x); break;
            case kEdgeSideRight:
                if (v.x > 0) v.x = -v.x;
                break;
            default: break;
        }
        return;
    }
    if (body->GetType() != b2_dynamicBody || d->type == kGameObjectDataTypeObject || d->kind == kKindNoSparklerResponse) return;
    reflectOffBody(particle, body, 1.0f);
    if (!needToFireGrumbo_ || d->type != kGameObjectDataTypeCharacterPart) return;
    auto* grumbo = dynamic_cast<NewGrumbo*>(d->handler);
    if (!grumbo) return;
    if (HXFreezeEffect* freeze = grumbo->freezeEffect())
        if (freeze->isGrumboHasEffectedParts()) freeze->removeGlazeWithAnimationDuration(1.0f);
    if (HXHittingUpEffect* hitting = grumbo->hittingEffect()) hitting->stopHittingEffect();
    float money = 0.015f;
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    // Lighting a character that isn't burning, with no effect delay running, pays 5 instead of
    // 0.015. The state has to be read before setFireGrumbo below, or the lighting spark could be
    // taken for one on a burning character.
    if (effect && effect->currentState() != HXGrumboParticleEffect::kStateBurning && !(effect->effectDelay() > 0)) {
        HXMiniHelp::sharedHelp()->showMessage("FlameHelp");
        money = 5.0f;
    }
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) statistic->addMoneyWithLevelAtPosition(money, elementGradeLevel_, body->GetPosition());
    HXGasolineHelper::sharedHelper()->setGrumboOnFire(true);
    if (effect) effect->setFireGrumbo(true);
}
