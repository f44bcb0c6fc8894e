/*
 * Tests collidable particles against the physics world and changes their course on a hit. Setup
 * finds the world and stores its rectangle in points, then the file's values choose what reflects
 * and whether a hit removes the particle. Before each update preStep walks the particles, looks
 * for a body's fixture first and a ground edge second, and hands a hit to the handler. Particle
 * positions are in points and the physics world's in metres, so each test converts by HXPTMRatio.
 */
#include "core/HXPhysicParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXGameScene.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXPhysicParticleSystem, QKParticleSystemQuad);

namespace {
constexpr float kBoundsMargin = 0.1f;

// Prefers the running scene's world and falls back to the owner of the global one, so a system
// made outside a scene can still collide.
HXPhysicsWorld* currentPhysicsWorld() {
    if (HXGameScene* scene = HXGameScene::sharedGameScene())
        if (HXPhysicsWorld* world = scene->physicsWorld()) return world;
    return HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr;
}
}  // namespace

HXPhysicParticleSystem::HXPhysicParticleSystem() = default;
HXPhysicParticleSystem::~HXPhysicParticleSystem() = default;

bool HXPhysicParticleSystem::initWithTotalParticles(unsigned numberOfParticles) {
    if (!QKParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    HXPhysicsWorld* world = currentPhysicsWorld();
    physicsWorld_ = world;
    reflectionType_ = ReflectionFromEverything;
    didCollideWithObjects_ = didCollideWithGround_ = true;
    if (world) {
        const Rect& r = world->worldRect();
        worldPixelRect_ = Rect(r.origin.x * HXPTMRatio, r.origin.y * HXPTMRatio, r.size.width * HXPTMRatio,
                               r.size.height * HXPTMRatio);
    }
    return true;
}

// The string key wins over the boolean one. A string that matches none of the three names turns
// reflection off, while a file with neither key reflects from everything.
void HXPhysicParticleSystem::setValuesFromDictionary(const Dictionary* dict) {
    QKParticleSystemQuad::setValuesFromDictionary(dict);
    if (!dict) return;
    shouldRemove_ = dict->boolValueForKeyDefaultValue("shouldRemoveOnCollision", false);
    const Value& type = dict->objectForKey("reflectionFromFixturesType");
    if (type.isString()) {
        const std::string& t = type.str();
        reflectionType_ = t == "ReflectionFromGround"       ? ReflectionFromGround
                          : t == "ReflectionFromWorld"      ? ReflectionFromWorld
                          : t == "ReflectionFromEverything" ? ReflectionFromEverything
                                                            : ReflectionNone;
    } else {
        setShouldReflect(dict->boolValueForKeyDefaultValue("shouldReflectFromFixtures", true));
    }
    optimized_ = dict->boolValueForKeyDefaultValue("optimized", false);
}

b2Fixture* HXPhysicParticleSystem::fixtureContaining(b2World* world, const b2Vec2& p) {
    if (!world) return nullptr;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody) {
            // Box2D puts new bodies at the head of its list, so stopping at the ground body also
            // leaves out any body created before it.
            const GameObjectData* d = HXBodyData(b);
            if (d && d->type == kGameObjectDataTypeGround) break;
        }
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const b2Shape* shape = f->GetShape();
            // A cheap box test, widened by the margin, spares most shapes the exact one. Circles
            // skip it because their exact test is just a distance check. Disabled bodies skip it
            // because Box2D drops their proxies, and GetAABB needs one.
            if (shape->GetType() != b2Shape::e_circle && b->IsEnabled()) {
                b2AABB box = f->GetAABB(0);
                if (p.x < box.lowerBound.x - kBoundsMargin || p.y < box.lowerBound.y - kBoundsMargin ||
                    p.x > box.upperBound.x + kBoundsMargin || p.y > box.upperBound.y + kBoundsMargin)
                    continue;
            }
            if (b2ShapeTestPoint(shape, b->GetTransform(), p)) return f;
        }
    }
    return nullptr;
}

void HXPhysicParticleSystem::preStep(float) {
    HXPhysicsWorld* world = physicsWorld_.get();
    b2World* b2w = world ? world->world() : HXWorld;
    currentIdx_ = 0;
    while (currentIdx_ < particleCount_) {
        sQKParticle* p = &particles()[currentIdx_];
        if (p->collidable) {
            const b2Vec2 at(p->position.x / HXPTMRatio, p->position.y / HXPTMRatio);
            b2Fixture* f = didCollideWithObjects_ ? fixtureContaining(b2w, at) : nullptr;
            // The ground edges are asked when no body was hit, so one particle gets at most one
            // hit per step.
            if (!f && didCollideWithGround_ && world) f = world->collidedFixture(at);
            if (f) handleCollidedFixtureWithParticle(f, p);
        }
        currentIdx_ += 1;
        // Optimized systems step by one or two at even odds, so about two thirds of the particles
        // are tested in a pass. The choice is random, so a particle missed now is likely to be
        // tested soon after.
        if (optimized_ && (Random::next32() & 1u)) currentIdx_ += 1;
        currentIdx_ = std::min(currentIdx_, particleCount_);
        particleCount_ = std::min(particleCount_, totalParticles_);
    }
}

// Relies on the index that preStep is at, so it is meant to be called from within the collision
// handler.
void HXPhysicParticleSystem::removeCollidedParticle() { removeParticleAtIndex(currentIdx_); }

// The normal runs from the body's centre of mass to the particle, whatever the shape. With normal
// (1, 0), velocity (-100, 50) and damping 0.8, d is -100 and the result is (80, 40). A particle
// already moving away has d of zero or more and keeps its velocity, so it isn't turned back into
// the body.
void HXPhysicParticleSystem::reflectOffBody(sQKParticle* particle, b2Body* body, float damping) {
    const b2Vec2 c = body->GetWorldCenter();
    b2Vec2 n(particle->position.x - c.x * HXPTMRatio, particle->position.y - c.y * HXPTMRatio);
    const float length = n.Length();
    if (length >= 1.1920929e-7f) n *= 1.0f / length;
    Point& v = particle->mode.A.direction;
    const float d = n.x * v.x + n.y * v.y;
    if (d < 0) {
        v = Point((v.x - 2 * d * n.x) * damping, (v.y - 2 * d * n.y) * damping);
    }
}

void HXPhysicParticleSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    if (shouldRemoveOnCollision(fixture)) removeCollidedParticle();
    if (!shouldReflect(fixture)) return;
    Point& v = particle->mode.A.direction;
    b2Body* body = fixture->GetBody();
    if (body == HXGroundBody || (physicsWorld_ && body == physicsWorld_->groundBody())) {
        const EdgeFixtureData* edge = HXEdgeData(fixture);
        if (!edge) return;
        const bool groundOnly = reflectionType_ == ReflectionFromGround;
        // Each side turns the velocity just when it points outwards, so a particle touching the
        // edge for several steps doesn't flip back and forth. In ground-only mode the bottom is
        // the one side that turns it.
        switch (edge->side) {
            case kEdgeSideBottom:
                if (v.y < 0) v.y = -v.y;
                break;
            case kEdgeSideTop:
                if (v.y > 0 && !groundOnly) v.y = -v.y;
                break;
            case kEdgeSideLeft:
                if (v.x < 0 && !groundOnly) v.x = -v.x;
                break;
            case kEdgeSideRight:
                if (v.x > 0 && !groundOnly) v.x = -v.x;
                break;
            default: break;
        }
        // Damping applies even when no side turned the particle. At the bottom, (50, -100) first
        // becomes (50, 100) and then (40, 80).
        v = Point(v.x * kGroundDamping, v.y * kGroundDamping);
        // Puts a particle that has crossed the edge back inside the world; optimized systems save
        // this work.
        if (!optimized_) {
            const Rect& r = worldPixelRect_;
            particle->position.x = std::clamp(particle->position.x, r.origin.x, r.origin.x + r.size.width);
            particle->position.y = std::clamp(particle->position.y, r.origin.y, r.origin.y + r.size.height);
        }
        return;
    }
    // The two narrower modes end here for ordinary bodies, leaving the particle's course as it
    // was.
    if (reflectionType_ == ReflectionFromEverything) reflectOffBody(particle, body, kGroundDamping);
}
