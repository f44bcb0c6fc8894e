/*
 * Builds a chain of Box2D bodies from the handle down to the ball and turns the ball's contacts
 * with the character into strikes and sounds. initWithDictionaryPosition makes the parts in order,
 * each link joined to the one before, and reuses shape_ for all of them, so its radius must be set
 * before the part that needs it. Contact callbacks only note a strike; update applies it later,
 * outside the physics step. The finger holds the handle, firstCircle_, while strikes and whooshes
 * follow the ball, objBody_.
 */
#include "items/weapons/HXMace.h"

#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"
#include "items/framework/HXItemTail.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXMace, HXSimpleObject);

namespace {
const HXSwungWeapon::TailLook kBallTails[] = {
    {{0, 1}, 0.35f, 0.35f, 1.0f, {238, 216, 204}, 200},
    {{0, 0.8f}, 0.85f, 0.3f, 0.9f, {214, 183, 167}, 1000},
    {{0, -1}, 0.566667f, 0.25f, 0.7f, {225, 204, 184}, 200},
};
constexpr float kMaceTailMinSpeed = 10.0f;
}  // namespace

HXMace::~HXMace() {
    // The grab goes first, while the handle it may hold still exists. The handle is not objBody_,
    // so it needs its own destruction here.
    deattach();
    destroyOwnBody(firstCircle_);
    releaseLinks();
}

bool HXMace::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    // 1. The plain object, the keys.
    if (!HXSimpleObject::init()) return false;
    if (!d) {
        QKLogLine("HXMace: no definition");
        return false;
    }
    initPropertiesWithDictionary(d);
    blitzPoints_ = HXBlitzPointsForWeaponID(itemID_);
    const float x = position.x, y = position.y;

    // 2. The handle.
    shape_.m_radius = kLinkRadius;
    b2BodyDef handleDef;
    handleDef.position.Set(x, y);
    handleDef.allowSleep = false;
    handleDef.gravityScale = 1;
    firstCircle_ = makeBody(handleDef, shape_, kHandleDensity, 0.2f, 0, nullptr, false, kKind);
    if (!firstCircle_) return false;

    // 3. Nine links, each hinged to the one before and held at its length by a rigid rod.
    b2Body* previous = firstCircle_;
    bool missing = false;
    for (int i = 1; i <= kLinks; ++i) {
        // Odd and even links use different pictures at different depths, so neighbours overlap
        // like a chain.
        Ptr<QKSprite> sprite = i % 2 ? partSprite("Mace3.png", 0, missing) : partSprite("Mace2.png", 1, missing);
        if (sprite) addNode(sprite.get());
        b2BodyDef ld;
        ld.allowSleep = false;
        // The first link starts beside the handle and the others straight below it: link 2 at y -
        // 1.2, link 9 at y - 5.4.
        ld.position = i == 1 ? b2Vec2(x - kLinkLength, y) : b2Vec2(x, y - kLinkLength * static_cast<float>(i));
        b2Body* link = makeBody(ld, shape_, kLinkDensity, 0.2f, 0, sprite.get(), false, kKind);
        if (!link) return false;
        b2RevoluteJointDef hinge;
        hinge.bodyA = previous;
        hinge.bodyB = link;
        // The hinge joins the bottom of the previous part to the top of this one, which puts the
        // centres 0.3 + 0.3 = 0.6 m apart, the same as kLinkLength.
        hinge.localAnchorA.Set(0, -kLinkRadius);
        hinge.localAnchorB.Set(0, kLinkRadius);
        hinge.collideConnected = true;
        addJoint(hinge);
        b2DistanceJointDef rod;
        rod.Initialize(previous, link, previous->GetWorldCenter(), link->GetWorldCenter());
        rod.length = kLinkLength;
        rod.collideConnected = true;
        b2SetFrequencyAndDampingRatio(rod, 0, 0);
        addJoint(rod);
        addLinkObjectForBody(link);
        // After the loop this is the last link, from which the ball is placed and hung.
        previous = link;
    }

    // 4. The ball, the main body and the only one that reports contacts.
    Ptr<QKSprite> ballSprite = partSprite("Mace1.png", 2, missing);
    if (ballSprite) addNode(ballSprite.get());
    shape_.m_radius = kBallRadius;
    shape_.m_p.SetZero();
    bodyDef_.allowSleep = false;
    // Puts the ball's top on the last link's centre, where the hinge below joins them, so the
    // joint starts with no gap to close. The ball's centre is then at y - 5.4 - 1.6375 = y -
    // 7.0375.
    bodyDef_.position = previous->GetPosition() - b2Vec2(0, kBallRadius);
    bodyDef_.angularDamping = 0.5f;
    objBody_ = makeBody(bodyDef_, shape_, kBallDensity, 0.2f, 0.2f, ballSprite.get(), true, kKind);
    if (!objBody_) return false;

    // 5. The ball hangs from the last link; 6. a rope keeps it within the chain's length.
    b2RevoluteJointDef hinge;
    hinge.bodyA = previous;
    hinge.bodyB = objBody_;
    hinge.localAnchorA.SetZero();
    hinge.localAnchorB.Set(0, kBallRadius);
    // The last link starts on the ball's rim, so the two overlap and must not collide.
    hinge.collideConnected = false;
    addJoint(hinge);
    b2RopeJointDef rope;
    rope.bodyA = objBody_;
    rope.bodyB = firstCircle_;
    rope.localAnchorA.Set(0, kBallRadius);
    rope.localAnchorB.SetZero();
    // The rope runs from the ball's top to the handle's centre, 5.4 m at the start, so it has
    // slack until the chain is stretched to 7.0375 m.
    rope.maxLength = kRopeLength;
    rope.collideConnected = false;
    addJoint(b2DistanceJointDefFromRope(rope));

    // 7. Three trails behind the ball, fading from the start.
    for (const TailLook& t : kBallTails)
        if (HXItemTail* tail = addTail(objBody_, t, kMaceTailMinSpeed, 1.0f))
            tail->setConnectedToCenter(true);

    // 8. Grabbed only through its own touch test.
    setIsObjectTakeable(false);
    return true;
}

bool HXMace::queryTouchPoint(const b2Vec2& p) {
    // A mace already held refuses a second finger.
    if (mouseJoint_ || !firstCircle_) return false;
    return (p - firstCircle_->GetPosition()).Length() < kGrabRadius;
}

void HXMace::attachToPoint(const b2Vec2&) {
    // The touch point is ignored: the handle is grabbed at its own centre, so a touch up to 5 m
    // away does not make it jump.
    if (firstCircle_) grabBodyAtTarget(firstCircle_, firstCircle_->GetPosition(), kGrabForcePerMass);
}

void HXMace::update(float) {
    Ptr<HXMace> keep(this);  // a strike may knock the doll out and clear the field
    // Strikes come before the whoosh, and objBody_ is tested only afterwards, because a strike can
    // change the field.
    applyPendingStrikes(false);
    if (objBody_) whooshAtPointWithVelocity(objBody_->GetWorldCenter(), objBody_->GetLinearVelocity());
}

void HXMace::handleBeginContact(b2Contact* contact) {
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!data || data->type != kGameObjectDataTypeCharacterPart || !objBody_) return;
    const float relative = (objBody_->GetLinearVelocity() - other->GetLinearVelocity()).Length();
    // Relative speed decides whether it is a strike, but the ball's own speed is what is noted. A
    // ball at 40 meeting a part that comes at 20 has 60 and is noted with 40; a ball at 50 against
    // a still part is not noted. Box2D locks the world during contact callbacks, so the effects
    // wait for update.
    if (relative > kStrikeSpeed) noteStrike(other, objBody_->GetLinearVelocity().Length());
}

void HXMace::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!data || data->type != kGameObjectDataTypeCharacterPart) return;
    b2Vec2 at(0, 0);
    const float s = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &at);
    // PreSolve runs again on each step while the contact lasts, so the approach speed is tested to
    // keep a resting ball quiet. The third argument grows from 0 at 25 m/s to 0.5 at 50 and 1 at
    // 75.
    if (s > kHitSoundSpeed) playContactSound(hitGrumboSound_, kHitSoundGuard, (s - kHitSoundSpeed) / 50.0f, at);
}
