/*
 * Spawns a cartridge case as a dynamic box body with a half-size sprite, then counts its life down
 * in update until the case asks HXHilzController to let it go. Creation needs HXWorld to exist
 * already. Contacts reach the case through the pre-solve callback, which turns the approach speed
 * at the ground into a clink.
 */
#include "items/weapons/HXHilza.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "items/weapons/HXGunBodies.h"
#include "items/weapons/HXHilzController.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXHilza, HXGameObject);

HXHilza::HXHilza() = default;
HXHilza::~HXHilza() = default;

// The curve is logarithmic: 50 m/s gives log(2), about 0.69, and from about 86 m/s the volume is
// capped at 1.
float HXHilza::clinkVolumeForSpeed(float v) { return v > 1 ? std::min(1.0f, std::log(1 + 3 * v / 150)) : 0; }

bool HXHilza::initHilzWithPositionAndDirectionSpriteName(const b2Vec2& p, const b2Vec2& d, const std::string& name) {
    if (!init()) return false;
    if (!HXWorld) {
        QKLogLine("HXHilza: no physics world");
        return false;
    }
    setIsObjectTakeable(false);
    setDirectIsObjectTaken(false);
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        hilzSprite_ = batches->createSpriteWithFrame(name);
    if (hilzSprite_) {
        hilzSprite_->setScale(0.5f);
        hilzSprite_->setPosition(Point(-100, -100));
        addNode(hilzSprite_.get());
    }
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = p;
    bd.angle = std::atan2(d.y, d.x);
    bd.angularDamping = 0.5f;
    bd.allowSleep = true;
    bd.awake = true;
    b2Body* body = HXGunBodies::createBody(bd, kKind, this, hilzSprite_.get());
    if (!body) return false;
    objBody_ = body;
    b2PolygonShape box;
    box.SetAsBox(0.2f, 0.1f);
    HXGunBodies::addFixture(body, box, 100, 0.1f, 0.3f, 1, 0xFFFF, kGroup);
    body->ApplyAngularImpulse(2 * Random::unit() - 1 + 0.5f, true);
    // d scales the kick, so it should have unit length: (1, 0) gives an impulse of (-55, 45).
    body->ApplyLinearImpulse(b2Vec2(-55 * d.x, -55 * d.y + 45), body->GetWorldCenter(), true);
    return true;
}

void HXHilza::update(float dt) {
    destroyTime_ -= dt;
    // The fade starts after 3 of the 4 seconds and takes 0.9 s, so it is over before destroyTime_
    // falls below 0.
    if (destroyTime_ < 1 && !spriteFaded_) {
        spriteFaded_ = true;
        if (hilzSprite_) hilzSprite_->runAction(QKFadeOut::actionWithDuration(0.9f).get());
    }
    if (destroyTime_ < 0 && !destroyed_) {
        destroyed_ = true;
        needToDestroy_ = true;
    }
    // This stays the last statement: the controller releases its reference, which may be the last
    // one.
    if (needToDestroy_) HXHilzController::sharedController()->removeHilz(this);
}

void HXHilza::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!data || data->type != kGameObjectDataTypeGround) return;
    b2Vec2 point(0, 0);
    const float v = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &point);
    // Slow contacts stay silent, so a case lying on the ground doesn't keep clinking.
    if (v <= 1) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos(dropSound_, kClinkWindow, clinkVolumeForSpeed(v),
                                                       Point(point.x, point.y));
}
