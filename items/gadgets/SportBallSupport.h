// What the two sport balls share: a ball's sprite, record and circle, its motion trails,
// the doll they play with and the joints they let go of.
#pragma once

#include <box2d/box2d.h>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGameObject.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXItemTail.h"
#include "platform/Log.h"

struct SportBallLook {
    const char* frame;
    int kind;
    float radius, density, friction, restitution;
};

// The ball's sprite (owned by the ball), its record (the ball handles its contacts) and one
// circle fixture of category 1, mask 0xFFFF, group 0. The sprite may be missing (logged).
inline QKSprite* HXSportBallDress(HXGameObject* ball, b2Body* body, const SportBallLook& look) {
    Ptr<QKSprite> sprite;
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache()) sprite = batches->createSpriteWithFrame(look.frame);
    if (sprite) ball->addNode(sprite.get());
    else QKLog("%s: no sprite frame %s: the ball is not drawn", ball->className().c_str(), look.frame);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, look.kind);
    data->sprite = sprite.get();
    data->setHandlerObject(ball);
    HXSetBodyData(body, data);
    b2CircleShape circle;
    circle.m_radius = look.radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = look.density;
    fixture.friction = look.friction;
    fixture.restitution = look.restitution;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
    return sprite.get();
}

struct SportBallTrail {
    b2Vec2 offset;
    bool heightChanges;
    float halfHeight;  // metres (times the points per metre)
    float lengthFactor;
    qkColor3B colour;
};

// A trail from the body's centre, shown from 10 m/s, on the game layer at z 200, kept in the
// ball's tails.
inline void HXSportBallAddTrail(HXGameObject* ball, b2Body* body, const SportBallTrail& look) {
    Ptr<HXItemTail> tail = HXItemTail::tailWithBodyOffset(body, look.offset);
    if (!tail) return;
    tail->setIsTailHeightChangable(look.heightChanges);
    tail->setTailHalfHeight(HXPTMRatio * look.halfHeight);
    tail->setMinTailSpeed(10);
    tail->setConnectedToCenter(true);
    tail->setTailLengthFactor(look.lengthFactor);
    tail->setColor(look.colour);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(tail.get(), 200);
    tail->startCalculatingTailFadindCoef(1.0f);
    ball->tails().push_back(tail);
}

// The main character of the registry (else the game's).
inline NewGrumbo* HXSportBallsDoll() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = registry ? registry->getMainCharacter() : nullptr;
    return g ? g : NewGrumbo::mainCharacter();
}

// Destroys the joint when it is still in the world (its body may have taken it along).
inline void HXSportBallDestroyJoint(b2Joint* joint) {
    if (!joint || !HXWorld) return;
    for (const b2Joint* j = HXWorld->GetJointList(); j; j = j->GetNext())
        if (j == joint) {
            if (HXPhysicsWorld* w = HXPhysicsWorld::owning(HXWorld)) w->destroyJoint(joint);
            else HXWorld->DestroyJoint(joint);
            return;
        }
}
