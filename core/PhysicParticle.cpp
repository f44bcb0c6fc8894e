/*
 * Steps single particles through fading, fire, motion, collision, rest and righting.
 * PhysicParticleUpdate computes motion on the record and copies it to the node, so the record's
 * position is the one that counts. A ray cast along the step decides between free flight,
 * sticking, passing through and bouncing. Positions and velocities are in points while Box2D works
 * in metres, hence the factor k at each crossing.
 */
#include "core/PhysicParticle.h"

#include <cmath>

#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXHittingUpEffect.h"
#include "engine/QKActionInterval.h"
#include "engine/QKNode.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXGasolineHelper.h"

namespace {
constexpr int32_t kKindPassThrough = 119;
constexpr float kRightingGround = 1.9f;  // metres: the play field's ground level
constexpr float kRightingStartHeight = 6.6f;

// Thawing comes first, and a character already burning isn't lit again. Null is accepted, so a
// caller can pass the result of a failed cast.
void setCharacterOnFire(NewGrumbo* g) {
    if (!g) return;
    if (HXFreezeEffect* freeze = g->existingFreezeEffect())
        if (freeze->isGrumboHasEffectedParts()) freeze->removeGlazeWithAnimationDuration(1.0f);
    if (HXGrumboParticleEffect* effect = g->particleEffect())
        if (effect->currentState() != HXGrumboParticleEffect::kStateBurning) effect->setFireGrumbo(true);
}

void moveTo(PhysicParticle* p, QKNode* node, Point at) {
    p->position = at;
    node->setPosition(at);
}

void startFade(PhysicParticle* p, QKNode* node) {
    p->isFading = true;
    // A particle system fades by ceasing to emit; other nodes fade by opacity, with the action
    // given to each direct child too.
    if (auto* system = dynamic_cast<QKParticleSystem*>(node)) {
        system->stopSystem();
        return;
    }
    node->runAction(QKFadeTo::actionWithDurationOpacity(p->fadeTime, 0).get());
    for (const auto& child : node->children()) child->runAction(QKFadeTo::actionWithDurationOpacity(p->fadeTime, 0).get());
    if (p->isScaling) node->runAction(QKScaleTo::actionWithDurationScale(p->fadeTime, 0).get());
}

void bounceSquash(QKNode* node, float speed) {
    // The tag allows one squash at a time; a second would fight over the scale.
    if (node->getActionByTag(kPhysicParticleBounceTag)) return;
    const Point scale = PhysicParticleBounceScale(speed);
    const float sx = scale.x, sy = scale.y;
    Ptr<QKFiniteTimeAction> squash = QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.1f, sx, sy).get(),
                                                          QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get()});
    squash->setTag(kPhysicParticleBounceTag);
    node->runAction(squash.get());
}
}  // namespace

Point PhysicParticleBounceScale(float speed) {
    if (speed > 100.0f) return Point(1.25f, 0.65f);
    // Stretches x and flattens y as speed grows: 70 gives about (1.09, 0.85), 100 gives (1.21,
    // 0.70). Above 100 the scale is fixed at (1.25, 0.65).
    return Point((speed - 50.0f) * 0.24f / 60.0f + 1.01f, (speed - 50.0f) * (-0.3f) / 60.0f + 0.95f);
}

PhysicParticle::PhysicParticle() {
    grumbo = NewGrumbo::mainCharacter();
}

void PhysicParticleDisposeNodes(PhysicParticle* p) {
    if (!p) return;
    if (Ptr<QKNode> node = p->sprite.lock()) {
        if (auto* system = dynamic_cast<QKParticleSystem*>(node.get())) {
            system->setAutoRemoveOnFinish(true);
            system->stopSystem();
        } else {
            node->removeFromParentWithCleanup();
        }
    }
    if (Ptr<QKParticleSystem> next = p->nextParticleSystem.lock()) {
        next->setAutoRemoveOnFinish(true);
        next->stopSystem();
    }
    p->sprite = nullptr;
    p->nextParticleSystem = nullptr;
    p->idleAnimation = nullptr;
}

void PhysicParticleUpdate(PhysicParticle* p, float dt) {
    // The strong reference keeps the node alive through the whole step, even if a removal drops
    // the last other one.
    Ptr<QKNode> node = p ? p->sprite.lock() : nullptr;
    if (!node) return;
    const float k = HXPTMRatio;

    // 1. Life and fade.
    p->lifeTime -= dt;
    // Expiry takes two stages: the step that crosses zero starts the fade, and later steps count
    // fadeTime down. With the defaults of 1.5 and 1.0 the sprite goes after about 2.5 seconds.
    if (p->lifeTime < 0) {
        if (!p->isFading) {
            startFade(p, node.get());
        } else {
            p->fadeTime -= dt;
            if (p->fadeTime < 0) {
                if (p->removeSpriteOnFinish) {
                    node->removeFromParentWithCleanup();
                    p->sprite = nullptr;
                    return;
                }
                node->setVisible(false);
            }
        }
    }

    // 2. Fire.
    Ptr<NewGrumbo> grumbo = p->grumbo.lock();
    if (p->isFire) {
        if (!p->isStatic) {
            HXGasolineHelper::sharedHelper()->setFireInPosition(p->position);
        } else if (grumbo) {
            if (HXHittingUpEffect* hitting = grumbo->existingHittingEffect()) hitting->stopHittingEffect();
            const b2Vec2 at(p->position.x / k, p->position.y / k);
            // Squared metres: a leg closer than about 1.22 m to the burning spot sets the
            // character alight.
            auto near = [&](b2Body* leg) { return leg && (at - leg->GetPosition()).LengthSquared() < 1.5f; };
            if (near(grumbo->rightLeg()) || near(grumbo->leftLeg())) setCharacterOnFire(grumbo.get());
        }
    }

    // 3. A stuck particle stops here.
    if (p->isStatic) return;

    // 4. Motion.
    const b2Vec2 g = HXWorld ? HXWorld->GetGravity() : b2Vec2(0, 0);
    const float damping = 1.0f - dt * p->linearDamping;
    // The end point below uses the old velocity; the gravity and damping gathered in v2 count from
    // the next step.
    const Point v2((p->dir.x + g.x * k * dt) * damping, (p->dir.y + g.y * k * dt) * damping);
    const Point end(p->position.x + p->dir.x * dt, p->position.y + p->dir.y * dt);
    PhysicParticleQueryCallback hit;
    // A creep of less than a float step in metres makes no ray (the physics library refuses one).
    b2WorldRayCast(HXWorld, &hit, b2Vec2(p->position.x / k, p->position.y / k), b2Vec2(end.x / k, end.y / k));

    auto passThrough = [&](bool dampSpin) {
        p->dir = v2;
        moveTo(p, node.get(), end);
        if (!p->isFixedRotation) {
            node->setRotation(node->rotation() + p->rotationSpeed * dt);
            // Applied once per step passed through a body, not scaled by dt.
            if (dampSpin) p->rotationSpeed *= (1.0f - p->angularDamping);
        }
    };

    if (!hit.fixture) {
        passThrough(false);
    } else {
        b2Fixture* f = hit.fixture;
        b2Body* b = f->GetBody();
        const GameObjectData* d = HXBodyData(b);
        bool passed = false;
        // 6.1 Sticking to the ground.
        if (p->isNeedSetStatic && b->GetType() == b2_staticBody && d && d->type == kGameObjectDataTypeGround) {
            // Stops at the contact point, not at the end of the step, so the particle doesn't sink
            // into the ground.
            moveTo(p, node.get(), Point(hit.point.x * k, hit.point.y * k));
            p->isStatic = true;
            if (p->isFire) {
                if (auto* system = dynamic_cast<QKParticleSystem*>(node.get())) system->stopSystem();
                HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper();
                // The gasoline receives the remaining life, so this must come before lifeTime is
                // zeroed; the zero lets the next step begin the fade.
                gasoline->placeGasolineOnStaticBodyInPositionWithLifeTime(p->position, p->lifeTime);
                gasoline->setFireInPosition(p->position);
                p->lifeTime = 0;
            }
            if (Ptr<QKParticleSystem> next = p->nextParticleSystem.lock()) {
                next->setPosition(node->position());
                next->resetSystem();
                if (auto* old = dynamic_cast<QKParticleSystem*>(node.get())) {
                    old->setAutoRemoveOnFinish(true);
                    old->stopSystem();
                }
                // The record now shows the follow-up system, and node must switch too, because the
                // code below still uses it.
                p->sprite = next.get();
                p->nextParticleSystem = nullptr;
                node = next;
            }
        }
        // 6.2 Fire on the character, and bodies passed through.
        if (d) {
            if (p->isFire && d->type == kGameObjectDataTypeCharacterPart) setCharacterOnFire(dynamic_cast<NewGrumbo*>(d->handler));
            if (d->kind == kKindPassThrough || (d->type != kGameObjectDataTypeGround && p->isCollidableOnlyWithGround)) {
                if (!p->isStatic) passThrough(true);
                passed = true;
            }
        }
        // 6.3 Bounce, from the old velocity; the position stays.
        if (!passed) {
            // Mirrors the velocity about the normal, then scales it. With restitution 0.4, (30,
            // -100) on a floor with normal (0, 1) has nd = -100 and leaves at (12, 40).
            const b2Vec2 n = hit.normal;
            const float nd = n.x * p->dir.x + n.y * p->dir.y;
            p->dir = Point(p->restitution * (p->dir.x - 2 * nd * n.x), p->restitution * (p->dir.y - 2 * nd * n.y));
            if (b->GetType() == b2_dynamicBody) {
                // A body moving towards the particle adds its speed along the normal; one moving
                // away adds nothing.
                const float s = k * b2Dot(n, b->GetLinearVelocity());
                if (s > 0) p->dir = Point(p->dir.x + s * n.x, p->dir.y + s * n.y);
            }
            p->rotationSpeed = p->dir.x * 3.1415927f;
            if (d && d->type == kGameObjectDataTypeGround) {
                const EdgeFixtureData* edge = HXEdgeData(f);
                if (edge && edge->side == kEdgeSideBottom) p->bottomCollisionOccured = true;
            }
            const float speed = std::hypot(p->dir.x, p->dir.y);
            if (p->needPlayBounceEffect && speed > 70.0f) bounceSquash(node.get(), speed);
        }
    }

    // 7. Rest.
    if (std::hypot(p->dir.x, p->dir.y) < 10.0f && p->idleAnimation && !node->getActionByTag(kPhysicParticleIdleTag)) {
        p->idleAnimation->setTag(kPhysicParticleIdleTag);
        node->runAction(p->idleAnimation.get());
    }

    // 8. Righting.
    if (p->isRestrictedRotation) {
        const float y = node->position().y;
        if (!p->isRotationRestrictionStarted) {
            // Righting starts once the particle is at or below 6.6 m and not rising. The height
            // and rotation stored here drive the interpolation in later steps.
            if (std::isfinite(node->rotation()) && y <= kRightingStartHeight * k && p->dir.y <= 0) {
                p->isRotationRestrictionStarted = true;
                p->startRotationRestrictionHeight = y / k;
                float r = node->rotation();
                while (r < 0) r += 360.0f;
                while (r > 360.0f) r -= 360.0f;
                node->setRotation(r);
                p->startRotationForRestriction = r;
                const bool toFull = (p->rotationSpeed > 0 && p->dir.y < 0) || (p->rotationSpeed < 0 && p->dir.y > 0);
                p->endRotationForRestriction = toFull ? 360.0f : 0.0f;
            }
        } else {
            // Rotation follows height, not time, and reaches the end angle at 1.9 m. From 90
            // degrees at 6.6 m towards 360, a particle at 4.25 m is halfway and stands at 225.
            const float r = p->startRotationForRestriction + (p->endRotationForRestriction - p->startRotationForRestriction) *
                                                                 (y / k - p->startRotationRestrictionHeight) /
                                                                 (kRightingGround - p->startRotationRestrictionHeight);
            // A start height equal to the ground level divides by zero; the non-finite result is
            // dropped.
            if (std::isfinite(r)) node->setRotation(r);
        }
        // Once a bottom edge has been hit, this overrides the interpolated angle.
        if (p->bottomCollisionOccured) node->setRotation(0);
    }
}
