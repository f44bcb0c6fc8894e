/*
 * Hangs a movable box from a fixed holder by a length-limited joint, and can weld that box to a
 * part of the doll. The caller shifts the holder with moveHolderBodyForDiff(); resetPosition()
 * only raises a flag, and update() then brings the holder back in small steps and redraws the
 * chain. The weld may vanish with the doll's part, so sayGoodByeToJoint() clears the stored
 * pointers before anything can use them again.
 */
#include "items/traps/HXRackChain.h"

#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXRackChain, HXGameObject);

namespace {
constexpr int kChainKind = 25;
HXPhysicsWorld* chainWorldOf(b2Body* b) { return b ? HXPhysicsWorld::owning(b->GetWorld()) : HXPhysicsWorld::owning(HXWorld); }
// The body is needed only to find the world the joint lives in. A null joint or body makes this a
// no-op, so freeGrumbo() can be called when nothing is connected.
void destroyJointNow(b2Joint* j, b2Body* any) {
    if (!j || !any) return;
    if (HXPhysicsWorld* w = chainWorldOf(any)) w->destroyJoint(j);
    else any->GetWorld()->DestroyJoint(j);
}
}  // namespace

void HXRackChainRope::createRopePointB(Point a, Point b) {
    createRopePointBSegmentFactorAntisagHackFixedSpriteWidth(a, b, static_cast<int>(1.4333f * HXPTMRatio), 0.1f, true);
}

bool HXRackChain::initWithHolderPosConnectorPos(const b2Vec2& holder, const b2Vec2& connector) {
    if (!init() || !HXWorld) return false;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    auto makeBody = [&](b2BodyType type, const b2Vec2& at) -> b2Body* {
        b2BodyDef bd;
        bd.type = type;
        bd.position = at;
        // Moving the holder with SetTransform() does not wake bodies joined to it, so a sleeping
        // box would not follow.
        bd.allowSleep = false;
        bd.linearDamping = type == b2_dynamicBody ? 0.4f : 0.0f;
        b2Body* body = world ? world->createBody(bd) : HXWorld->CreateBody(&bd);
        if (!body) return nullptr;
        auto* data = new GameObjectData(kGameObjectDataTypeObject, kChainKind);
        data->setHandler(this);
        HXSetBodyData(body, data);
        b2PolygonShape box;
        // SetAsBox() takes half sizes, so this is a 1 m square weighing 300 kg.
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 300;
        fd.friction = 10;
        fd.restitution = 0;
        body->CreateFixture(&fd);
        return body;
    };
    connectedBody_ = makeBody(b2_dynamicBody, connector);
    holderBody_ = makeBody(b2_staticBody, holder);
    if (!connectedBody_ || !holderBody_) return false;
    // The same body under a second name, not a third one. The destructor clears objBody_ after
    // destroying it so that no stale pointer is left.
    objBody_ = connectedBody_;
    initialPosition_ = holder;
    b2RopeJointDef rope;
    rope.bodyA = holderBody_;
    rope.bodyB = connectedBody_;
    rope.localAnchorA.SetZero();
    rope.localAnchorB.Set(0, -0.2f);
    // The limit is one metre shorter than the starting gap, so the chain begins taut and draws the
    // box in: a gap of 8 gives 7. The two points must therefore be more than a metre apart.
    rope.maxLength = (holder - connector).Length() - 1;
    rope.collideConnected = false;
    const b2DistanceJointDef def = b2DistanceJointDefFromRope(rope);
    rope_ = world ? world->createJoint(def) : HXWorld->CreateJoint(&def);
    // The picture is optional. Without the sheet, or if the rope cannot be set up, the chain still
    // works but is not drawn.
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        if (QKSpriteBatchNode* sheet = batches->getNodeForFile("RackChain.png")) {
            chainImg_ = make<HXRackChainRope>();
            if (!chainImg_->initBody2SpriteSheet(holderBody_, connectedBody_, sheet)) chainImg_ = nullptr;
        }
    if (world) {
        world->addDestructionListener(this);
        listening_ = true;
    }
    NSObjectScheduling::scheduleUpdate(this);
    return true;
}

HXRackChain::~HXRackChain() {
    NSObjectScheduling::unscheduleUpdate(this);
    if (listening_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->removeDestructionListener(this);
    freeGrumbo();
    // The picture was built on the two bodies, so its sprites go before the bodies are destroyed.
    // The joint between them goes with the bodies.
    if (chainImg_) chainImg_->removeSprites();
    for (b2Body* b : {connectedBody_, holderBody_}) {
        if (!b) continue;
        HXDeleteBodyData(b);
        if (HXPhysicsWorld* w = chainWorldOf(b)) w->destroyBody(b);
        else b->GetWorld()->DestroyBody(b);
    }
    objBody_ = nullptr;
}

void HXRackChain::sayGoodByeToJoint(b2Joint* joint) {
    if (joint == grumboJoint_) {
        grumboJoint_ = nullptr;
        isChainConnectedToGrumbo_ = false;
    }
    if (joint == rope_) rope_ = nullptr;
}

float HXRackChain::holderStep(float s, float middle, float at) {
    // Dividing by the whole metres left keeps the step between one and two times s, pointing to
    // the middle when s is positive. With s 0.5, middle 20 and at 17.5, the distance 2.5 gives 0.5
    // x 2.5 / 2 = 0.625.
    const float whole = std::trunc(middle - at);
    if (whole == 0) return 0;  // within a metre of the middle: the axis stays put
    return s * (middle - at) / std::fabs(whole);
}

void HXRackChain::moveHolderBodyForDiff(float degrees) {
    if (!holderBody_) return;
    // The sign is turned round, so opposite degrees move the holder in opposite directions along
    // the line to the middle. Each axis is stepped on its own and may stop before the other.
    const float s = -kStepPerDegree * degrees;
    const b2Vec2 p = holderBody_->GetPosition();
    holderBody_->SetTransform(b2Vec2(p.x + holderStep(s, kMiddleX, p.x), p.y + holderStep(s, HXWorldSize.y / 2, p.y)),
                              holderBody_->GetAngle());
}

void HXRackChain::update(float dt) {
    if (isRestoringPosition_ && holderBody_) {
        // One fixed step per update, whatever dt is. Steps rarely land exactly on the start, so
        // within a metre the holder is put there and the return ends.
        moveHolderBodyForDiff(kRestoreStep);
        if ((holderBody_->GetPosition() - initialPosition_).Length() < 1) {
            holderBody_->SetTransform(initialPosition_, holderBody_->GetAngle());
            isRestoringPosition_ = false;
        }
    }
    if (chainImg_) {
        chainImg_->update(dt);
        chainImg_->updateSprites();
    }
}

void HXRackChain::resetPosition() { isRestoringPosition_ = true; }

void HXRackChain::connectToGrumboPart(b2Body* part) {
    if (!part || !connectedBody_) return;
    freeGrumbo();
    // The box jumps to the part's centre first, so both anchors coincide and the weld starts
    // without a pull.
    connectedBody_->SetTransform(part->GetWorldCenter(), connectedBody_->GetAngle());
    b2WeldJointDef wd;
    wd.bodyA = connectedBody_;
    wd.bodyB = part;
    wd.localAnchorA = connectedBody_->GetLocalPoint(part->GetWorldCenter());
    wd.localAnchorB = part->GetLocalPoint(part->GetWorldCenter());
    // Keeps the angle the two have now: a part at 0.5 rad and a box at 0.2 give 0.3, so the part
    // is not twisted on connecting.
    wd.referenceAngle = part->GetAngle() - connectedBody_->GetAngle();
    HXPhysicsWorld* world = chainWorldOf(connectedBody_);
    grumboJoint_ = static_cast<b2WeldJoint*>(world ? world->createJoint(wd) : connectedBody_->GetWorld()->CreateJoint(&wd));
}

void HXRackChain::freeGrumbo() {
    b2Joint* j = grumboJoint_;
    // Cleared before the joint is destroyed, so a callback to sayGoodByeToJoint() during that call
    // no longer finds a match.
    grumboJoint_ = nullptr;
    isChainConnectedToGrumbo_ = false;
    destroyJointNow(j, connectedBody_);
}

void HXRackChain::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    // The chain's bodies collide with nothing. Box2D enables contacts again on each step, so this
    // has to be repeated in every pre-solve call.
    if (contact) contact->SetEnabled(false);
}
