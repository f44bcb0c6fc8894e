/*
 * Makes a bottle that pops when it strikes the ground hard enough and then flies on its own jet.
 * The contact callback only takes notes, the impact speed and the doll part that was hit, because
 * Box2D allows no joints to be made during a step; update() acts on them afterwards. In flight,
 * flyEnergy_ falls from 1 to 0 and sets the thrust, cola level, bubbles, sound and bounce. A part
 * hit at speed is dragged along by a mouse joint until the bottle slows or the flight ends.
 */
#include "items/gadgets/HXSodaWater.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "damage/HXBruise.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXStickyDump.h"
#include "items/gadgets/HXTankMissile.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSodaWater, HXSimpleObject);

// Maps the energy left to a thrust from 0 to 1, with a sine of period 2 s as flutter. At E = 1 the
// sine is 0 and A is 2.5, so 6.25 is clamped to 1. The thrust stays full at least down to E =
// 0.52, where A is 1.0 or more whatever the sine; at E = 0.1 it is at most 0.55 squared, about
// 0.3.
float HXSodaWater::thrustForEnergy(float E) {
    const float t = kFlightTime - kFlightTime * E;
    const float A = 2.5f * E + 0.3f * std::sin(b2_pi * t);
    return std::clamp(A * A, 0.0f, 1.0f);
}

HXSodaWater::~HXSodaWater() {
    if (screwtop_) screwtop_->removeFromParentAndCleanup(true);
    // This binder was not handed to addEntity() like the other two, so it is deleted here, and
    // update() has to drive it by hand. After a flight it is already null.
    delete screwtopBinder_;
    if (cola_) {
        cola_->setMaskBinder(nullptr);
        cola_->setMainSpriteBinder(nullptr);
    }
    stopFlying();
}

bool HXSodaWater::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    HXPublishStickySection();
    // Without a body or sprite the object still counts as made, but has no cola, bubbles or cap.
    // The members stay null, which is why later code tests them.
    if (!objBody_ || !sprite_) return true;
    objBody_->SetAngularDamping(10);
    const Size size = sprite_->contentSize();
    bubbleSystem_ = HXParticleSystemsCache::systemWithFile("SodaWater.plist");
    if (bubbleSystem_) {
        bubbleSystem_->setAutoRemoveOnFinish(true);
        bubbleSystem_->stopSystem();
        bubbleSystem_->bindToNodeRelativePositionUpdateAngle(sprite_.get(), Point(size.width / 2, size.height / 2), false);
    }
    const std::string shape = dict->stringValueForKeyDefaultValue("ShapeName", "");
    if (shape.empty()) QKLogLine("HXSodaWater " + itemID_ + ": no \"ShapeName\"; the cola is anchored at the middle");
    // The mask and the cola get the same anchor, so both turn with the body about the same point.
    const Point anchor = shape.empty() ? Point(0.5f, 0.5f) : TzoShapeCache::sharedShapeCache()->anchorPointForShape(shape);
    mask_ = QKSprite::spriteWithFile("Soda_Water_Mask.png");
    if (mask_) {
        mask_->setAnchorPoint(anchor);
        addEntity(new CBodyNodeBinder(mask_.get(), objBody_));
    }
    cola_ = make<HXMaskedSprite>();
    if (cola_->initWithTextureRect(nullptr, Rect(0, 0, size.width, size.height))) {
        if (mask_) cola_->setMask(mask_.get());
        cola_->setColor(qkColor3B{111, 44, 27});
        cola_->setAnchorPoint(anchor);
        addNode(cola_.get());
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(cola_.get(), 500);
        // The pointer is kept besides the entity because update() shifts this offset to lower the
        // cola.
        waterBinder_ = new CBodyNodeBinder(cola_.get(), objBody_, true, true, 0, b2Vec2(0, -1));
        addEntity(waterBinder_);
    }
    if (HXBatchNodeCache* batch = HXBatchNodeCache::sharedBatchNodeCache())
        screwtop_ = batch->createSpriteWithFrame("Game_Soda_water2.png");
    if (screwtop_) screwtopBinder_ = new CBodyNodeBinder(screwtop_.get(), objBody_, true, true, 0, b2Vec2(0, 1.4f));
    return true;
}

void HXSodaWater::setRestitution(float r) {
    if (!objBody_) return;
    for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) f->SetRestitution(r);
}

b2Vec2 HXSodaWater::bottomPoint() const { return objBody_->GetWorldPoint(b2Vec2(0, -1.5f)); }

b2Body* HXSodaWater::caughtPart() const { return catchJoint_ ? catchJoint_->GetBodyB() : nullptr; }

void HXSodaWater::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = HXBodyData(other);
    // Only ground contacts are noted, and only until the bottle has popped, so it flies once in
    // its life. update() compares the speed with kPopSpeed.
    if (!isBoomed_ && data && data->type == kGameObjectDataTypeGround) boomEnergy_ = getApproachVelocityOldManifold(contact, oldManifold);
    if (isFlying_ && data && data->type == kGameObjectDataTypeCharacterPart && objBody_ &&
        objBody_->GetLinearVelocity().Length() > kCatchSpeed) {
        catchRequest_ = true;
        requestBody_ = other;
        // Disabling lasts for one step in Box2D, so it is done again at each contact that
        // qualifies. The part is then not knocked away before the joint can take it.
        contact->SetEnabled(false);
    }
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXSodaWater::startFly() {
    if (isFlying_ || !objBody_) return;
    flyEnergy_ = 1;
    isFlying_ = true;
    setRestitution(1.0f);
    playLoopedSound(kFizzSound);
    if (bubbleSystem_) bubbleSystem_->resetSystem();
    if (screwtop_) {
        const Size win = QKDirector::sharedDirector()->winSize();
        const float diagonal = std::sqrt(win.width * win.width + win.height * win.height);
        const float a = objBody_->GetAngle();
        // The cap leaves along the bottle's own up direction, (-sin a, cos a), for the length of
        // the window's diagonal. It covers 150 world units a second: a diagonal of 30 units takes
        // 0.2 s.
        screwtop_->runAction(QKSequence::actionOneTwo(
                                 QKMoveBy::actionWithDurationPosition(diagonal / HXPTMRatio / 150,
                                                                      Point(-diagonal * std::sin(a), diagonal * std::cos(a)))
                                     .get(),
                                 HXRemoveNodeAction().get())
                                 .get());
        // The action removes the sprite at its end. The binder must go now, or update() would pull
        // the flying cap back onto the bottle.
        screwtop_ = nullptr;
        delete screwtopBinder_;
        screwtopBinder_ = nullptr;
    }
}

void HXSodaWater::stopFlying() {
    // The early return lets the destructor call this whether or not the bottle is flying.
    if (!isFlying_) return;
    isFlying_ = false;
    setRestitution(0.6f);
    decatch();
    stopLoopedSound(kFizzSound);
    if (bubbleSystem_) bubbleSystem_->stopSystem();
}

void HXSodaWater::decatch() {
    if (!catchJoint_) return;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(catchJoint_);
    catchJoint_ = nullptr;
}

void HXSodaWater::update(float dt) {
    Ptr<HXSodaWater> keep(this);
    if (screwtopBinder_) screwtopBinder_->update();
    if (boomEnergy_ > kPopSpeed && !isBoomed_) {
        startFly();
        isBoomed_ = true;
        boomEnergy_ = 0;
    }
    if (isFlying_ && objBody_) {
        // The energy takes kFlightTime seconds to run from 1 to 0, whatever the frame rate.
        flyEnergy_ -= dt / kFlightTime;
        if (flyEnergy_ < 0) {
            stopFlying();
        } else {
            const float E = flyEnergy_;
            const float M = thrustForEnergy(E);
            // At E = 1 the offset is -1, the value set when the bottle was made, so the level does
            // not jump at the start. At E = 0.5 it is -2.05, and it nears -3.1 as the flight ends.
            if (waterBinder_) waterBinder_->setLocalOffset(b2Vec2(0, 2.1f * E - 3.1f));
            soundAttenuation_ = M * M;
            if (bubbleSystem_) bubbleSystem_->setEmissionRate(300 * M);
            // The bounce stays at 1.0 until M drops below 0.1 and then eases to the 0.6 that
            // stopFlying() sets; M = 0.05 gives 0.8.
            setRestitution(0.6f + std::min(4 * M, 0.4f));
            if (objBody_->GetType() == b2_dynamicBody) {
                const float a = objBody_->GetAngle();
                const b2Vec2 up(-std::sin(a), std::cos(a));
                // The push points down the bottle's axis and acts at its upper end, where the cap
                // was. The factors of mass and dt make it an acceleration of kThrust * M, the same
                // for a bottle of any weight and at any frame rate.
                objBody_->ApplyLinearImpulse(-(kThrust * objBody_->GetMass() * dt * M) * up, objBody_->GetWorldPoint(b2Vec2(0, 1.5f)), true);
            }
            // The body was noted during a physics step and may have been destroyed since, so it is
            // checked before use.
            if (catchRequest_ && requestBody_ && isLiveBody(requestBody_)) {
                if (NewGrumbo* g = NewGrumbo::mainCharacter())
                    HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(HXBodyData(requestBody_), g, false, qkColor3B{241, 241, 255});
                // One part is held at a time; further hits during a hold leave only a blot.
                if (!catchJoint_)
                    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
                        b2MouseJointDef def;
                        def.bodyA = world->groundBody() ? world->groundBody() : HXGroundBody;
                        def.bodyB = requestBody_;
                        // Box2D also takes the first target as the grip point on the part, so the
                        // part is held by whatever point of it lies at the bottle's bottom now.
                        def.target = bottomPoint();
                        def.maxForce = 100000 * requestBody_->GetMass();
                        b2SetFrequencyAndDampingRatio(def, 30, 0.7f);
                        catchJoint_ = static_cast<b2MouseJoint*>(world->createJoint(def));
                    }
            }
            catchRequest_ = false;
            // Moving the target each frame is what drags the part along with the bottle.
            if (catchJoint_) catchJoint_->SetTarget(bottomPoint());
            decatchTime_ += dt;
            // The speed is tested only once per interval, so a brief slowdown between two tests
            // does not drop the part.
            if (decatchTime_ > kDecatchInterval) {
                decatchTime_ = 0;
                if (objBody_->GetLinearVelocity().Length() < kCatchSpeed) decatch();
            }
        }
    }
    HXSimpleObject::update(dt);
}
