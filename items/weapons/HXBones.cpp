/*
 * Builds a single dynamic body out of two overlapping circles and links it to the given sprite
 * through a data record. Failure to get a body makes the init return false and the factory return
 * null, so callers must expect that during a physics step.
 */
#include "items/weapons/HXBones.h"

#include "core/GameObjectData.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBones, HXGameObject);

Ptr<HXBones> HXBones::bonesWithSpritePositionSize(QKSprite* sprite, const b2Vec2& position, float size) {
    auto bones = make<HXBones>();
    return bones->initWithSpritePositionSize(sprite, position, size) ? bones : nullptr;
}

HXBones::~HXBones() = default;

bool HXBones::initWithSpritePositionSizeDensityHandled(QKSprite* sprite, const b2Vec2& position, float size,
                                                        float density, bool handled) {
    if (!init() || !HXWorld) return false;
    setIsObjectTakeable(false);
    sprite_ = sprite;
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = position;
    bd.awake = true;
    // The body never falls asleep, so it keeps reacting for as long as it exists.
    bd.allowSleep = false;
    bd.gravityScale = 1;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    b2Body* body = world ? world->createBody(bd) : HXWorld->CreateBody(&bd);
    if (!body) {
        QKLogLine("HXBones: no body during the physics step; no bone");
        return false;
    }
    objBody_ = body;
    // The small limbs lie side by side, trunk and head stand one circle above the other.
    const b2Vec2 offset = size < 0.5f ? b2Vec2(0.7f * size, 0) : b2Vec2(0, 0.7f * size);
    // A size of 0.4 puts the centres at x -0.28 and 0.28, for a total width of 1.36. A size of 1
    // puts them at y -0.7 and 0.7, for a height of 3.4.
    for (const b2Vec2& at : {-offset, offset}) {
        b2CircleShape circle;
        circle.m_radius = size;
        circle.m_p = at;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = density;
        fd.friction = kFriction;
        fd.restitution = 0;
        fd.filter.categoryBits = 1;
        fd.filter.maskBits = 0xFFFF;
        fd.filter.groupIndex = 0;
        body->CreateFixture(&fd);
    }
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kBodyKind);
    // An unhandled bone still carries the record, so its kind and sprite can be read from the
    // body.
    if (handled) data->setHandler(this);
    data->sprite = sprite;
    HXSetBodyData(body, data);
    if (sprite) {
        sprite->setPosition(Point(position.x * HXPTMRatio, position.y * HXPTMRatio));
        addNode(sprite);
    }
    return true;
}

void HXBones::objectWillRemoveFromCache() {
    if (sprite_) sprite_->cleanup();
}
