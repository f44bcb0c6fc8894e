/*
 * Pushes the doll's trunk and head to and fro, and gives creatures shared joint helpers. The
 * caller passes its own time step to update, where two countdowns choose the push and flip it. The
 * helpers act on the global HXWorld, through the HXPhysicsWorld that owns it if there is one.
 */
#include "items/creatures/HXFearShake.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "platform/Clock.h"

void HXFearShake::update(NewGrumbo* g, float dt) {
    if (!g) return;
    shakingRandomizeTime -= dt;
    if (shakingRandomizeTime < 0) {
        // Adding keeps the overrun, so draws average 2 s apart; the countdown starts at 0, so the
        // first positive dt draws at once.
        shakingRandomizeTime += kNewImpulseEvery;
        curShakeVector = b2Vec2(strength * (2 * Random::unit() - 1), strength * (2 * Random::unit() - 1));
    }
    shakingTime -= dt;
    if (shakingTime < 0) {
        // Set rather than added: with dt 1/60 s the flip comes on every third call, 0.05 s apart.
        shakingTime = kFlipEvery;
        curShakeVector = -curShakeVector;
        if (b2Body* t = g->body(); t && t->GetType() == b2_dynamicBody) t->ApplyLinearImpulse(curShakeVector, t->GetWorldCenter(), true);
        if (b2Body* h = g->head(); h && h->GetType() == b2_dynamicBody)
            h->ApplyLinearImpulse(0.5f * curShakeVector, h->GetWorldCenter(), true);
    }
}

NewGrumbo* HXCreatureMainCharacter() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = registry ? registry->getMainCharacter() : nullptr;
    return g ? g : NewGrumbo::mainCharacter();
}

// Compares addresses and never reads through the pointer, so a joint Box2D has already freed can
// be asked about.
bool HXCreatureJointAlive(const b2Joint* joint) {
    if (!joint || !HXWorld) return false;
    for (const b2Joint* k = HXWorld->GetJointList(); k; k = k->GetNext())
        if (k == joint) return true;
    return false;
}

void HXCreatureDestroyJoint(b2MouseJoint*& joint) {
    if (joint && HXCreatureJointAlive(joint)) {
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(joint);
        else HXWorld->DestroyJoint(joint);
    }
    joint = nullptr;
}

b2MouseJoint* HXCreatureMouseJoint(b2Body* body, const b2Vec2& target, float forcePerMass, float hz, float damping,
                                   bool collideConnected) {
    if (!body || !HXWorld || !HXGroundBody) return nullptr;
    b2MouseJointDef def;
    def.bodyA = HXGroundBody;
    def.bodyB = body;
    def.target = target;
    // Scaled by mass to give every body the same top acceleration: 100 per kg on a 2 kg body
    // allows 200 N.
    def.maxForce = forcePerMass * body->GetMass();
    def.collideConnected = collideConnected;
    b2SetFrequencyAndDampingRatio(def, hz, damping);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    return static_cast<b2MouseJoint*>(world ? world->createJoint(def) : HXWorld->CreateJoint(&def));
}
