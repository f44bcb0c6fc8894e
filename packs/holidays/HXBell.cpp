/*
 * Hangs a swinging tongue inside the bell and rings when the two strike. The tongue is a second
 * body jointed to the bell at its origin and must be destroyed with it. Strikes are found during
 * the physics step in the pre-solve handler, which stores the latest one in tenonCollition_; the
 * next update() plays it and clears it. That way several contacts in one step give a single ring.
 */
#include "packs/holidays/HXBell.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "packs/holidays/HXChristmasDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBell, HXSimpleObject);

// Loudness grows with the logarithm of speed: v equal to kVolumeSpeed gives ln 2, about 0.69, and
// full volume is reached at about 1.72 times that speed. A v of 0 gives silence.
float HXBell::volumeForApproachVelocity(float v) { return std::min(1.0f, std::log(1 + v / kVolumeSpeed)); }

float HXBell::clampedTongueAngle(float bellAngle, float tongueAngle) {
    if (tongueAngle > bellAngle + kSwing) return bellAngle + kSwing;
    if (tongueAngle < bellAngle - kSwing) return bellAngle - kSwing;
    return tongueAngle;
}

HXBell::~HXBell() { destroyTongue(); }

// Can be called repeatedly: both pointers are null afterwards, so the destructor finds nothing
// left to do once the bell has been taken from the cache.
void HXBell::destroyTongue() {
    if (tenonBody_ && isLiveBody(tenonBody_)) destroyBodyByProxy(&tenonBody_);  // the joint goes with it
    tenonBody_ = nullptr;
    tenonJoint_ = nullptr;
}

void HXBell::objectWillRemoveFromCache() {
    destroyTongue();
    HXSimpleObject::objectWillRemoveFromCache();
}

bool HXBell::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& P) {
    publishChristmasSection();
    if (!HXSimpleObject::initWithDictionaryPosition(dict, P)) return false;
    if (!objBody_ || !HXWorld) return false;
    // Weight low in the bell, in no collision.
    b2PolygonShape weight;
    // SetAsBox takes half sizes, so this is 4 by 1.6 m; at density 10 it adds 64 to the mass,
    // centred 6.3 m below the origin.
    weight.SetAsBox(2.0f, 0.8f, b2Vec2(0, -6.3f), 0);
    b2FixtureDef wd;
    wd.shape = &weight;
    wd.friction = 0.3f;
    wd.restitution = 0.1f;
    wd.density = 10.0f;
    // A sensor still counts towards the body's mass but pushes nothing.
    wd.isSensor = true;
    objBody_->CreateFixture(&wd);

    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (layer && layer->batchNodeCache()) tongueSprite_ = layer->batchNodeCache()->createSpriteWithFrameZ(kTongueFrame, -1);
    if (tongueSprite_) {
        // The anchor lies above the image's top edge, so the picture hangs below the pivot by 0.3
        // of its height.
        tongueSprite_->setAnchorPoint(Point(0.5f, 1.3f));
        addNode(tongueSprite_.get());
    } else {
        qkLogMissingResource(kTongueFrame);
    }
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = P;
    bd.angle = 0;
    bd.allowSleep = true;
    bd.awake = true;
    bd.enabled = true;
    bd.gravityScale = 1;
    tenonBody_ = HXWorld->CreateBody(&bd);
    b2CircleShape ball;
    ball.m_radius = 0.6f;
    ball.m_p.Set(0, -7.0f);
    b2FixtureDef fd;
    fd.shape = &ball;
    fd.friction = 0.5f;
    fd.restitution = 0.7f;
    fd.density = 5.0f;
    tenonBody_->CreateFixture(&fd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kTongueKind);
    data->setHandler(this);
    data->sprite = tongueSprite_.get();
    HXSetBodyData(tenonBody_, data);

    b2RevoluteJointDef jd;
    jd.Initialize(objBody_, tenonBody_, P);
    // Box2D by default lets jointed bodies pass through each other; without this the tongue would
    // never strike the bell.
    jd.collideConnected = true;
    jd.enableLimit = true;
    jd.lowerAngle = -kSwing;
    jd.upperAngle = kSwing;
    jd.enableMotor = false;
    tenonJoint_ = static_cast<b2RevoluteJoint*>(HXWorld->CreateJoint(&jd));
    return true;
}

void HXBell::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    // The base class goes first so that the decisions below have the last word on whether the
    // contact counts.
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    if (!contact) return;
    b2Body* own = getCollidingBody(contact);
    b2Fixture* otherFixture = getCollidedFixture(contact);
    if (!own || !otherFixture) return;
    b2Body* other = otherFixture->GetBody();
    const GameObjectData* otherData = HXBodyData(other);
    // Matches any bell's tongue by its kind, whereas the strike test below compares bodies, so
    // another bell's tongue can hit this one without ringing it.
    if (own == objBody_ && otherData && otherData->type == kGameObjectDataTypeObject && otherData->kind == kTongueKind)
        contact->SetEnabled(true);
    if (own == tenonBody_ && otherData && otherData->type == kGameObjectDataTypeGround) contact->SetEnabled(false);
    const bool strike = (own == tenonBody_ && other == objBody_) || (own == objBody_ && other == tenonBody_);
    if (!strike) return;
    b2Vec2 point(0, 0);
    const float v = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &point);
    // Only approaching surfaces count, so a tongue resting against the bell doesn't keep ringing.
    if (v > 0) tenonCollition_ = HXBellNames::TenonCollitionParams{point, v};
}

void HXBell::update(float dt) {
    if (objBody_ && tenonBody_) {
        const float a = objBody_->GetAngle();
        const float t = tenonBody_->GetAngle();
        const float kept = clampedTongueAngle(a, t);
        // Backs up the joint's limit, which a hard swing can overrun within a step. The tongue's
        // origin is the pivot, so placing it at the bell's position keeps the joint closed.
        if (kept != t) tenonBody_->SetTransform(objBody_->GetPosition(), kept);
    }
    if (tenonCollition_) {
        lastRingVolume_ = volumeForApproachVelocity(tenonCollition_->approachVelocity);
        ++rings_;
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer(); audio && !hitGroundSound_.empty())
            audio->playSingleSoundWithDelayAndVolumeAndPos(hitGroundSound_, kRingWindow, lastRingVolume_,
                                                           Point(tenonCollition_->point.x, tenonCollition_->point.y));
        tenonCollition_.reset();
    }
    HXSimpleObject::update(dt);
}
