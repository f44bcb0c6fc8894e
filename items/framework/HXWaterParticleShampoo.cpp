/*
 * Does two separate jobs on one particle system: it reacts to drops that hit the doll, and it lets
 * bubbles rise on a timer. The timer begins as one delayed call that installs the repeating one;
 * each tick picks a live particle and asks the shared pool for a bubble above it. Both jobs reach
 * world space through one cached matrix, renewed whenever the parent or the position is set.
 */
#include "items/framework/HXWaterParticleShampoo.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXShampooBubblesCache.h"
#include "damage/HXSnowEffect.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/LiquidHitSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXWaterParticleShampoo, HXLiquidParticleSystem);

HXWaterParticleShampoo::~HXWaterParticleShampoo() = default;

bool HXWaterParticleShampoo::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    onGrumboMessage_ = "Shampoo_on_Grumbo";
    needResetParticleEffectDelay = needRefreshBubbleEffect = needRemoveParticleEffect = true;
    canMeltSnow = canExtinguish = true;
    grumboSoundKey_ = "Water";
    // Clears a repeating timer that may already run, so that bubbles wait for the first delay
    // again.
    unschedule(schedule_selector(HXWaterParticleShampoo::addBubble));
    scheduleInterval(schedule_selector(HXWaterParticleShampoo::startBubbles), kFirstBubbleDelay);
    refreshTransform();
    return true;
}

void HXWaterParticleShampoo::startBubbles(float) {
    // An interval repeats until it is removed, so this call cancels itself to act as a one-time
    // delay.
    unschedule(schedule_selector(HXWaterParticleShampoo::startBubbles));
    addBubble();
    scheduleInterval(schedule_selector(HXWaterParticleShampoo::addBubble), kBubbleInterval);
}

int HXWaterParticleShampoo::bubbleParticleIndex(unsigned count, unsigned random) {
    if (count == 0) return -1;
    // One live particle leaves nothing to choose from: the bubble rises from it.
    if (count == 1) return 0;
    // Up to 500 particles the last one is never picked, and above that only the first 500 are
    // candidates. Past 100 particles low picks are raised to 100: with 300 live and random 650,
    // 650 % 299 gives 52, which becomes 100. That index exists, as the count is then at least 101.
    unsigned index = count <= 500 ? random % (count - 1) : random % 500;
    if (count > 100 && index < 100) index = 100;
    return static_cast<int>(index);
}

void HXWaterParticleShampoo::addBubble(float) {
    if (!active()) return;
    const int index = bubbleParticleIndex(particleCount(), Random::next32());
    if (index < 0) return;
    Point at = particles()[index].position;
    // Free particles already hold world positions; applying the matrix to them would shift them
    // twice.
    if (positionType() != kQKPositionTypeFree) at = toWorldTransform_.apply(at);
    if (HXShampooBubblesCache* pool = HXShampooBubblesCache::sharedCache())
        pool->setBubbleAtPosition(Point(at.x, at.y + HXPTMRatio));
}

void HXWaterParticleShampoo::refreshTransform() { toWorldTransform_ = nodeToWorldTransform(); }

void HXWaterParticleShampoo::setParent(QKNode* parent) {
    // The base call comes first, because the matrix is computed from the parent it stores.
    HXLiquidParticleSystem::setParent(parent);
    refreshTransform();
}

void HXWaterParticleShampoo::setPosition(Point p) {
    HXLiquidParticleSystem::setPosition(p);
    refreshTransform();
}

void HXWaterParticleShampoo::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_kinematicBody) return;
    if (NewGrumbo* grumbo = grumboOfFixture(fixture)) {
        HXGasolineHelper::sharedHelper()->setGrumboOnFire(false);
        // A frozen doll still has its fire put out, but the drop is then removed, and neither the
        // foam nor the base handling runs.
        if (grumboHasFrozenParts(grumbo)) {
            removeCollidedParticle();
            return;
        }
        const auto* info = static_cast<const GrumboPartInfo*>(HXBodyData(body)->userInfo);
        // A part without a layer takes no foam, yet the hit still goes on to the base handling.
        if (info && info->snow) {
            const AffineTransform toWorld =
                positionType() == kQKPositionTypeFree ? AffineTransform::identity() : toWorldTransform_;
            info->snow->addSnowParticleToWorldTransform(particle->position, toWorld);
        }
    }
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
