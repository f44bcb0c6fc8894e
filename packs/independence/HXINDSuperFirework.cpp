/*
 * Moves a firework body through the states 0, 1 and 2 of currentState_ and a separate solo flight.
 * In state 2 the rear fixture can pick a doll part: handleBeginContact notes it and the next
 * update welds to it, returning to state 0. Ground contact in state 2 leads to state 1, where a
 * timer fades and removes the object. startSolo flies it along its axis until it leaves the field
 * or the timer runs out, and an attached one then bursts. The initializer must precede
 * initPhysicsWithPositionAngle, which sizes the body from the sprite.
 */
#include "packs/independence/HXINDSuperFirework.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBindToBody.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/weapons/HXGunSprites.h"
#include "packs/independence/HXFireWorkMissile.h"
#include "packs/independence/HXFireworksDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXINDSuperFirework, HXGameObject);

// One counter for all instances, returned by reference so that init can advance it and give
// successive fireworks different frames.
unsigned& HXINDSuperFirework::frameCounter() {
    static unsigned n = 0;
    return n;
}

unsigned& HXINDSuperFirework::bursts() {
    static unsigned n = 0;
    return n;
}

HXINDSuperFirework::~HXINDSuperFirework() {
    if (sparkleSystem_) sparkleSystem_->stopSystem();
}

bool HXINDSuperFirework::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!init()) return false;
    publishFireworksSection();
    std::vector<std::string> frames;
    if (const Array* list = dict ? dict->arrayForKey("SpriteFrameName") : nullptr)
        for (const Value& v : *list)
            if (v.isString()) frames.push_back(v.str());
    if (frames.empty()) {
        QKLogOnce("super firework: its definition lists no \"SpriteFrameName\"; no firework is made");
        return false;
    }
    const std::string& frame = frames[frameCounter() % frames.size()];
    // The counter wraps at 3 whatever the list's length: three frames come round as 0, 1, 2, 0,
    // and those past the third are not picked.
    frameCounter() = (frameCounter() + 1) % 3;
    sprite_ = HXGunSprites::looseSprite(frame);
    if (sprite_) {
        HXGunSprites::addToGameLayer(sprite_.get(), 0);
        addNode(sprite_.get());
    }
    return true;
}

void HXINDSuperFirework::initPhysicsWithPositionAngle(const b2Vec2& position, float angle) {
    if (objBody_ || !HXWorld) return;
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = position;
    bd.angle = angle;
    bd.allowSleep = false;
    bd.awake = true;
    objBody_ = HXWorld->CreateBody(&bd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kBodyKind);
    data->sprite = sprite_.get();
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    const Size s = sprite_ ? sprite_->contentSize() : Size(60, 20);
    const float w = s.width / HXPTMRatio, h = s.height / HXPTMRatio;
    // Two boxes along the axis: for the fallback size of 60 by 20 points the front one spans x
    // from -6 to 30 and the thin rear one from -28 to -4.
    b2PolygonShape front, rear;
    front.SetAsBox(0.3f * w, 0.4f * h, b2Vec2(0.2f * w, 0), 0);
    rear.SetAsBox(0.2f * w, 0.1f * h, b2Vec2(-0.8f * h, -0.05f * w), 0);
    b2FixtureDef fd;
    fd.density = 10;
    fd.friction = 0.2f;
    fd.restitution = 0.25f;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    // Box2D never lets two fixtures of the same negative group collide, so fireworks in this group
    // pass through one another.
    fd.filter.groupIndex = -1;
    fd.shape = &front;
    mainFixture_ = objBody_->CreateFixture(&fd);
    fd.shape = &rear;
    // Despite its name this fixture is solid, as isSensor is not set; it is kept apart because its
    // contacts decide the attaching.
    sensorFixture_ = objBody_->CreateFixture(&fd);
    currentState_ = 0;
    removeTimer_ = 0;
    removeTimerLimit_ = 1.0f;
    setIsObjectTakeable(true);
}

// ---- attaching ----------------------------------------------------------------------------------

namespace {
// How a firework sits on a part: the anchor in the firework's own frame in metres, the random
// spread in degrees to either side, and the angle in radians relative to the part.
struct Attachment {
    b2Vec2 anchor;
    unsigned spread;
    float angle;  // NAN: the firework's own
};
// Writes out only when it returns true, so each caller has to test the result and supply its own
// default.
bool attachmentFor(const b2Body* part, Attachment& out) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !part) return false;
    if (part == g->head()) out = {b2Vec2(-2.5f, 0), 0, NAN};
    else if (part == g->leftArm())
        out = {b2Vec2(-1.5f, 0), 15, 2 * kAnglePi / 3};
    else if (part == g->rightArm())
        out = {b2Vec2(-1.5f, 0), 15, kAnglePi / 3};
    else if (part == g->leftLeg())
        out = {b2Vec2(-2.0f, 0), 10, 5 * kAnglePi / 6};
    else if (part == g->rightLeg())
        out = {b2Vec2(-2.0f, 0), 10, kAnglePi / 6};
    else return false;
    return true;
}
}  // namespace

b2Vec2 HXINDSuperFirework::returnAnchorVectorForBody(const b2Body* part) {
    Attachment a;
    return attachmentFor(part, a) ? a.anchor : b2Vec2(0, 0);
}

unsigned HXINDSuperFirework::returnDifferenceForBody(const b2Body* part) {
    Attachment a;
    return attachmentFor(part, a) ? a.spread : 0;
}

float HXINDSuperFirework::returnStartAngleForBody(const b2Body* part) const {
    Attachment a;
    // NAN never equals itself, so the marker for the head has to be found with isnan.
    if (!attachmentFor(part, a) || std::isnan(a.angle)) return objBody_ ? objBody_->GetAngle() : 0;
    return a.angle;
}

bool HXINDSuperFirework::doesExistFireworkOnBody(const b2Body* body) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry || !body) return false;
    for (const auto& o : registry->getObjectsKindOf<HXINDSuperFirework>())
        if (o->attachedBody() == body) return true;
    return false;
}

void HXINDSuperFirework::makeJointWithBody(b2Body* part) {
    // Box2D forbids moving bodies and creating joints while it steps, so this is called from
    // update and not from the contact callback.
    if (joint_ || !part || !objBody_ || !HXWorld) return;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    float a = returnStartAngleForBody(part) +
              static_cast<float>(returnDifferenceForBody(part)) * Random::minusOneToOne() * kAnglePi / 180;
    // The table's angles are relative to the part, while the head's case is already a world angle.
    // A left arm turned by 30 degrees with a random factor of 0.5 gives 120 + 7.5 + 30 = 157.5
    // degrees.
    if (!g || part != g->head()) a += part->GetAngle();
    objBody_->SetTransform(part->GetPosition(), a);
    b2WeldJointDef w;
    w.Initialize(part, objBody_, part->GetPosition());
    // Replaces the anchors that Initialize worked out from the pose. The firework's point behind
    // its centre is pinned to the part's origin, so on the head the centre ends up 2.5 m out along
    // its axis.
    w.localAnchorA = b2Vec2(0, 0);
    w.localAnchorB = returnAnchorVectorForBody(part);
    // Read after SetTransform, so the weld holds the new angle and not the one the firework
    // arrived with.
    w.referenceAngle = objBody_->GetAngle() - part->GetAngle();
    w.collideConnected = false;
    // Zero stiffness makes the Box2D weld rigid instead of springy.
    w.stiffness = 0;
    w.damping = 0;
    joint_ = static_cast<b2WeldJoint*>(HXWorld->CreateJoint(&w));
    attachedBody_ = part;
    jointCreated_ = true;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("pin_hero.wav");
    setCurrentState(0);
}

void HXINDSuperFirework::setFilterGroup(int16 group) {
    for (b2Fixture* f : {mainFixture_, sensorFixture_}) {
        if (!f) continue;
        b2Filter filter;
        filter.categoryBits = 1;
        filter.maskBits = 0xFFFF;
        filter.groupIndex = group;
        f->SetFilterData(filter);
    }
}

void HXINDSuperFirework::setCurrentState(int state) {
    currentState_ = state;
    if (sprite_ && sprite_->parent()) sprite_->parent()->reorderChildZ(sprite_.get(), state == 0 ? 0 : 50);
    // Group 0 leaves collisions to the category and mask bits. State 1 changes no filter, so a
    // firework keeps the group it had before.
    if (state == 0) setFilterGroup(-1);
    else if (state == 2) setFilterGroup(0);
}

void HXINDSuperFirework::startSolo() {
    if (!objBody_) return;
    setFilterGroup(-1);
    // A kinematic body keeps its velocity against gravity and contacts, so a welded firework drags
    // the part along. Box2D makes no contacts between kinematic and static bodies, which is why
    // the end of the flight is found by position in isCollided.
    objBody_->SetType(b2_kinematicBody);
    const float a = objBody_->GetAngle();
    objBody_->SetLinearVelocity(kSpeed * b2Vec2(std::cos(a), std::sin(a)));
    objBody_->SetAwake(true);
    soloStart_ = true;
    // A repeated start reuses the tail instead of adding a second one.
    if (!sparkleSystem_) {
        sparkleSystem_ = HXParticleSystemsCache::systemWithFile("SparklerTail.plist");
        if (sparkleSystem_) {
            sparkleSystem_->setAutoRemoveOnFinish(true);
            bindToBodyRelativePositionRelativeAngle(sparkleSystem_.get(), objBody_, b2Vec2(-1, 0), 180);
            sparkleSystem_->resetSystem();
        }
    }
    HXFireWorkPlayRandomSound(HXFireWorkWhistleSounds);
}

bool HXINDSuperFirework::isCollided() const {
    if (!objBody_) return false;
    const b2Vec2 p = objBody_->GetPosition();
    // The lower limit is 1.6 m and not 0; the other three are the field's edges.
    return p.x < 0 || p.x > HXWorldSize.x || p.y > HXWorldSize.y || p.y < 1.6f;
}

void HXINDSuperFirework::burst() {
    const float a = objBody_->GetAngle();
    // The explosion is centred 1 m behind the body's centre, towards the end that is pinned to the
    // part.
    const b2Vec2 at = objBody_->GetPosition() - b2Vec2(std::cos(a), std::sin(a));
    ++bursts();
    HXFireWorkMissile::createExplosionAtPointWithColorTailsCount(at, HXFireWorkRandomColor(), 4);
    HXFireWorkPlayRandomSound(HXFireWorkExplosionSounds);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey("fireworksUsedCount");
    NewGrumbo* g = NewGrumbo::mainCharacter();
    // The explosion, its sound and the statistics come before this test, so they happen without a
    // doll too.
    if (!g) return;
    if (needDestroyJoints_) {
        if (!g->isKnockedOut()) g->knockOut(15.0f);
        const int part = g->getPartTypeForBodyPart(attachedBody_);
        joint_ = nullptr;  // the part's own joints go; the weld stays until the body goes
        g->destroyDistanceJointForPart(part);
    } else {
        g->applyDamageFromElementCategory(50.0f, "Explosives");
    }
}

void HXINDSuperFirework::update(float dt) {
    if (!objBody_) return;
    // The suicide notification may release the last outside reference, so this one keeps the
    // object alive to the end of the method.
    Ptr<HXINDSuperFirework> keep(this);
    if (soloStart_ && isCollided()) groundContactAppear_ = true;
    if (soloStart_ || currentState_ == 1) removeTimer_ += dt;
    if (groundContactAppear_ || removeTimer_ > removeTimerLimit_) {
        // A firework that flew without being attached is removed with no explosion and no damage.
        if (attachedBody_) burst();
        postSuicideNotification();
        return;
    }
    // Cleared before the attempt, so a request is tried once.
    if (needCreateJoint_ && !jointCreated_) {
        needCreateJoint_ = false;
        makeJointWithBody(bodyForAttach_);
    }
    if (firstContactProcceded_ && currentState_ == 2) {
        setRemoveTimerTo(2.5f);
        setCurrentState(1);
    }
    if (currentState_ == 1 && !spriteStartsFading_ && removeTimer_ > 1.0f && sprite_) {
        // The fade fills the time left to the limit: with a limit of 2.5 s it starts just after 1
        // s and lasts about 1.5 s.
        sprite_->runAction(QKFadeOut::actionWithDuration(std::max(0.0f, removeTimerLimit_ - removeTimer_)).get());
        spriteStartsFading_ = true;
    }
    if (attachedBody_)
        if (NewGrumbo* g = NewGrumbo::mainCharacter(); g && g->isJointDestroyedForPart(attachedBody_) && !soloStart_)
            postSuicideNotification();
}

void HXINDSuperFirework::handleBeginContact(b2Contact* contact) {
    const sContactInfo info = getContactInfo(contact);
    b2Body* other = info.other ? info.other->GetBody() : nullptr;
    const GameObjectData* d = other ? HXBodyData(other) : nullptr;
    if (!d) return;
    if (d->type == kGameObjectDataTypeGround) {
        firstContactProcceded_ = true;
    } else if (auto* explosive = dynamic_cast<HXExplosiveObject*>(d->handler)) {
        // A firework sets off explosives during its solo flight, not while it is carried or lying
        // about.
        if (soloStart_ && explosive->shouldExplodeFromItem(getItemID())) explosive->explodeRequest();
    }
    NewGrumbo* g = NewGrumbo::mainCharacter();
    // Attaching takes the rear fixture, state 2, a part other than the torso and no firework on
    // that part yet. The part is just noted here, as the world is locked during the callback; with
    // several contacts in one step the last one wins.
    if (d->type == kGameObjectDataTypeCharacterPart && info.own == sensorFixture_ && currentState_ == 2 && g &&
        other != g->body() && !doesExistFireworkOnBody(other)) {
        bodyForAttach_ = other;
        needCreateJoint_ = true;
    }
}

void HXINDSuperFirework::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    const sContactInfo info = getContactInfo(contact);
    const GameObjectData* d = info.other ? HXBodyData(info.other->GetBody()) : nullptr;
    if (!d || d->type != kGameObjectDataTypeGround) return;
    b2Vec2 point(0, 0);
    const float v = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &point);
    // Pre-solve runs on each step of a lasting contact, so the threshold keeps a resting firework
    // silent. The volume grows with the logarithm of the speed: about 0.13 at 10, reaching the cap
    // of 1 near 129.
    if (v > 1)
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
            audio->playSingleSoundWithDelayAndVolumeAndPos("tnt_drop.wav", 0.15f, std::min(1.0f, std::log(1 + 2 * v / 150)),
                                                          Point(point.x * HXPTMRatio, point.y * HXPTMRatio));
}
