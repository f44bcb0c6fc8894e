/*
 * Resolves a shot with a single ray cast instead of a flying body. Init keeps the direction and
 * schedules fire, which casts the ray, applies fire, push and damage to what it meets, starts the
 * tracer and schedules the bullet's own end. The tracer is a separate sprite that removes itself,
 * so it can outlive the bullet.
 */
#include "items/weapons/HXGraphicsBullet.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/weapons/HXGunSprites.h"
#include "items/weapons/MyRayCastCallback.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGraphicsBullet, HXBullet);

namespace {
constexpr int32_t kKindJelly = 68;
}  // namespace

HXGraphicsBullet::HXGraphicsBullet() = default;
HXGraphicsBullet::~HXGraphicsBullet() = default;

bool HXGraphicsBullet::initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2& direction,
                                                                const PistolPhysBulletData& data) {
    if (!HXBullet::initPatronAtPositionWithDirectionGunData(position, direction, data)) return false;
    setIsObjectTakeable(false);
    dir_ = direction;
    runSelectorAfterDelay(this, callfunc_selector(HXGraphicsBullet::fire), 0);
    return true;
}

void HXGraphicsBullet::fire() {
    // The diagonal is the longest straight line in the stage, so a ray from inside it with a unit
    // direction always reaches the edge: a 30 by 40 stage gives 50. A longer direction would
    // stretch both the ray and the push.
    const float length = std::hypot(HXWorldSize.x, HXWorldSize.y);
    const b2Vec2 start = initialPosition_;
    const b2Vec2 end = start + length * dir_;
    lastHit_ = nullptr;
    fired_ = true;
    // Box2D asserts on a ray of zero length, so a zero direction skips the cast.
    if (HXWorld && (end - start).LengthSquared() > 0) {
        MyRayCastCallback ray;
        HXWorld->RayCast(&ray, start, end);
        if (b2Fixture* f = ray.m_fixture) {
            lastHit_ = f;
            b2Body* body = f->GetBody();
            if (info_.fireGrumbo)
                if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper())
                    gas->setFireInPosition(Point(ray.m_point.x * HXPTMRatio, ray.m_point.y * HXPTMRatio));
            if (body->GetType() == b2_dynamicBody) {
                const GameObjectData* data = HXBodyData(body);
                // For kind 68 the push grows with mass, so every such body gains the same speed:
                // impulse 3 on mass 5 gives 30, a change of 6. Other bodies get a fixed impulse,
                // so lighter ones fly off faster.
                const b2Vec2 impulse = data && data->kind == kKindJelly ? info_.impulse * 2 * body->GetMass() * dir_
                                                                        : info_.impulse * kImpulseFactor * dir_;
                // Applied at the body's origin, not at the point the ray met.
                body->ApplyLinearImpulse(impulse, body->GetPosition(), true);
                if (data && data->type == kGameObjectDataTypeCharacterPart)
                    if (NewGrumbo* grumbo = NewGrumbo::grumboForPart(body)) {
                        hurtGrumboPartWithBody(grumbo, body);
                        grumbo->resetInactivity();
                    }
            }
        }
    }
    if (!info_.spriteFrame.empty())
        if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
            if (Ptr<QKSprite> tracer = batches->createSpriteWithFrameZ(info_.spriteFrame.front(), kTracerZ)) {
                tracer->setPosition(Point(start.x * HXPTMRatio, start.y * HXPTMRatio));
                // A shot to the left gives 0 degrees, straight up 90 and to the right 180, so the
                // picture is used unturned for a leftward shot.
                tracer->setRotation((b2_pi - std::atan2(dir_.y, dir_.x)) * kAngleRadToDeg);
                tracer->setScale(info_.scale);
                // The time covers the whole ray, hit or not: 50 metres take 0.25 s.
                const float seconds = length / kTracerSpeed;
                tracer->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(
                                                           seconds, Point(end.x * HXPTMRatio, end.y * HXPTMRatio))
                                                           .get(),
                                                       HXGunSprites::removeSelf().get()})
                                      .get());
            }
    runSelectorAfterDelay(this, callfunc_selector(HXGraphicsBullet::suicide), 0);
}
