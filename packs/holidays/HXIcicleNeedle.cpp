/*
 * Builds a needle as a sprite, a dynamic body and a rigid weld to the struck part, then waits for
 * a hard knock against the ground. The contact point supplies only the direction from the part's
 * origin; the distance comes from a table by part and the sprite's width. Building needs an
 * unlocked world, so it must be called outside the physics step. The ground contact in turn only
 * schedules the splash and the removal.
 */
#include "packs/holidays/HXIcicleNeedle.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXIcicleNeedle, HXGameObject);

namespace {
std::string needleFrame(int i) { return "IcicleNeedle" + std::to_string(i) + ".png"; }
}  // namespace

// Metres from the part's origin. Any other index, including the -1 of a part without an owner,
// gets the last value.
float HXIcicleNeedle::partOffset(int partIndex) {
    if (partIndex == 0) return 1.682f;
    if (partIndex == 1) return 1.537f;
    return 0.754f;
}

HXIcicleNeedle::~HXIcicleNeedle() {
    if (sprite_) sprite_->removeFromParentAndCleanup(true);
}

bool HXIcicleNeedle::collideToBodyWorldContactPoint(b2Body* P, const b2Vec2& C) {
    // Box2D creates no bodies or joints while the world is locked. On false the caller must not
    // register the needle.
    if (!init() || !P || !HXWorld || HXWorld->IsLocked()) return false;
    setIsObjectTakeable(false);
    part_ = P;
    HXBatchNodeCache* cache = HXBatchNodeCache::sharedBatchNodeCache();
    sprite_ = cache ? cache->createSpriteWithFrame(needleFrame(1 + static_cast<int>(Random::next32() % 3))) : nullptr;
    if (!sprite_) {
        QKLog("HXIcicleNeedle: no needle frame; no needle");
        return false;
    }
    sprite_->setPosition(Point(-200, -200));
    addNode(sprite_.get());
    sprite_->setScale(1 + 0.25f * Random::minusOneToOne());
    const b2Vec2 d = C - P->GetPosition();
    const float theta = std::atan2(d.y, d.x);
    // The needle's local x axis points back at the part's origin, half a turn from the direction
    // to the contact. If the contact lies exactly on the origin, atan2 gives 0 and the needle sits
    // along the world's x axis.
    const float a = theta + b2_pi;
    const NewGrumbo* g = NewGrumbo::grumboForPart(P);
    const int index = g ? static_cast<int>(g->getPartTypeForBodyPart(P)) : -1;
    const Size size = sprite_->contentSize();
    // A fifth of the sprite's width is added, so longer frames sit further out: a head hit with a
    // frame one metre wide gives 1.537 + 0.2 = 1.737.
    offset_ = partOffset(index) + 0.2f * size.width / HXPTMRatio;
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = sprite_.get();
    data->setHandler(this);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = P->GetPosition() + offset_ * b2Vec2(std::cos(theta), std::sin(theta));
    def.angle = a;
    def.allowSleep = false;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&def);
    HXSetBodyData(objBody_, data);
    b2PolygonShape box;
    // The lower bound keeps a frame of zero size from making a degenerate polygon.
    box.SetAsBox(std::max(0.01f, size.width / 2 / HXPTMRatio), std::max(0.01f, size.height / 2 / HXPTMRatio));
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = 0.2f;
    fd.restitution = 0;
    fd.density = 5;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    // Fixtures sharing a negative group never collide, so needles pass through one another.
    fd.filter.groupIndex = -1;
    objBody_->CreateFixture(&fd);
    b2WeldJointDef weld;
    weld.bodyA = P;
    weld.bodyB = objBody_;
    weld.localAnchorA.Set(0, 0);
    // Both anchors meet at the part's origin. With theta 0 and offset 2 the body lies at +2 turned
    // by pi, so its local (2, 0) maps back to the origin. Together with the reference angle this
    // starts the joint without error; otherwise the solver would jerk the needle into place.
    weld.localAnchorB.Set(offset_, 0);
    weld.referenceAngle = a - P->GetAngle();
    // Zero stiffness makes the weld fully rigid in Box2D instead of a soft spring.
    weld.stiffness = 0;
    weld.damping = 0;
    weld.collideConnected = false;
    weld_ = HXWorld->CreateJoint(&weld);
    shards_ = 1 + (Random::next32() & 1);
    for (unsigned i = 0; i < shards_; ++i) {
        Ptr<QKSprite> shard = QKSprite::spriteWithSpriteFrameName(needleFrame(1 + static_cast<int>(Random::next32() & 1)));
        if (!shard) continue;
        const Size s = shard->contentSize();
        const float y = s.height * 0.2f * Random::minusOneToOne();
        shard->setPosition(Point(s.width * (0.5f + 0.2f * Random::unit()), y));
        const float k = static_cast<float>(Random::next32() % 15);
        // Shards lean by 15 to 29 degrees, with the sign following the side of the axis they sit
        // on: k = 4 gives 19 for y >= 0 and -19 below.
        shard->setRotation(y >= 0 ? 15 + k : -(15 + k));
        shard->setScale(1 + 0.25f * Random::minusOneToOne());
        sprite_->addChild(shard.get());
    }
    return true;
}

void HXIcicleNeedle::handleBeginContact(b2Contact* contact) {
    b2Body* other = contact ? getCollidedBody(contact) : nullptr;
    const GameObjectData* d = other ? HXBodyData(other) : nullptr;
    if (!d || d->type != kGameObjectDataTypeGround || !objBody_) return;
    if (objBody_->GetLinearVelocity().Length() <= kSplashSpeed) return;
    // A contact callback runs inside the physics step, so the removal waits for the scheduler even
    // with a delay of 0.
    runSelectorAfterDelay(this, callfunc_selector(HXIcicleNeedle::splashAndGo), 0);
}

void HXIcicleNeedle::splashAndGo() {
    // The body is checked again because it may have gone between the contact and this call; the
    // needle then leaves without a splash.
    if (objBody_)
        if (Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFileZOrder(kSplashFile, kSplashZ)) {
            s->setAutoRemoveOnFinish(true);
            s->setPosition(Point(objBody_->GetPosition().x * HXPTMRatio, objBody_->GetPosition().y * HXPTMRatio));
            s->resetSystem();
        }
    postSuicideNotification();
}
