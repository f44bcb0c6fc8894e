/*
 * Builds a thrown piercing object in two stages: the init method picks a sprite and fills in the
 * fixture definition, box size and damage values, then createPhysicsWithPositionWithAngle turns
 * those fields into a spinning body. The variant with a velocity runs the same path and only
 * afterwards sets the body moving.
 */
#include "packs/holidays/HXSnowFlake.h"

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "packs/holidays/HXChristmasDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSnowFlake, HXPierceObject);

bool HXSnowFlake::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishChristmasSection();
    if (!HXPierceObject::initWithDictionary(dict)) return false;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (layer && layer->batchNodeCache()) sprite_ = layer->batchNodeCache()->createSpriteWithFrame(kFrame);
    // Without a sprite from the batch node the frame is loaded on its own and has to be added to
    // the layer here.
    if (!sprite_) {
        qkLogMissingResource(kFrame);
        sprite_ = QKSprite::spriteWithSpriteFrameName(kFrame);
        if (sprite_ && layer) layer->addChild(sprite_.get());
    }
    if (sprite_) {
        sprite_->setPosition(Point(position.x, position.y) * HXPTMRatio);
        addNode(sprite_.get());
    }
    edgeData()->type = kGameObjectDataTypeObject;
    fixtureDef_.friction = 70.7f;
    fixtureDef_.restitution = 0;
    fixtureDef_.density = 70;
    // In Box2D, fixtures that share a negative group index do not collide with each other.
    fixtureDef_.filter.groupIndex = -8;
    b2SetUserData(fixtureDef_, edgeData());
    // SetAsBox takes half extents, so the box is 0.2 m by 1 m.
    shapeObjectSize_.Set(0.1f, 0.5f);
    damage_ = 10;
    money_ = 0.8f;
    kImpulse_ = 100;
    // Comes after the fixture, size and sprite assignments, since the body is built from those
    // members.
    createPhysicsWithPositionWithAngle(position, 0);
    HXAudioPlayer::sharedPlayer()->playSingleSoundWithDelay(kSound, 0.02f);
    return objBody_ != nullptr;
}

bool HXSnowFlake::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                                        const b2Vec2& velocity, float, float) {
    if (!initWithDictionaryPosition(dict, position)) return false;
    // The body exists here, because the init above returns true only with a non-null objBody_.
    objBody_->SetLinearVelocity(velocity);
    return true;
}

void HXSnowFlake::createPhysicsWithPositionWithAngle(const b2Vec2& position, float angle) {
    if (!HXWorld || objBody_) return;
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = position;
    bd.angle = angle;
    bd.angularVelocity = kSpin;
    bd.angularDamping = kAngularDamping;
    bd.awake = true;
    bd.bullet = true;
    bd.enabled = true;
    bd.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&bd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = sprite_.get();
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    edgeData()->third = data;
    b2PolygonShape box;
    box.SetAsBox(shapeObjectSize_.x, shapeObjectSize_.y);
    // A local copy takes the pointer to the stack-allocated box, so the member definition never
    // keeps a dangling shape.
    b2FixtureDef fd = fixtureDef_;
    fd.shape = &box;
    objBody_->CreateFixture(&fd);
}
