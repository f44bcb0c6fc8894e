/*
 * Turns a held finger into a whirling field that ties the doll to it and pulls other bodies round
 * the doll. A touch plays a 0.3 s opening, after which foreverAnimationForMainSprite starts the
 * physics: an anchor body, a joint to the doll, and two schedules, update for steering and
 * addNewSlop for new boulders. Dragging moves anchor and sprites together. Lifting the finger,
 * changing controller and destruction go through endField, which takes down anchor, flag, shake
 * and sound. currentTouch_ is set from the first moment of a hold but newBody_ only once the
 * physics runs, so code that ends a hold tests both.
 */
#include "items/gadgets/HXNewGravityController.h"

#include <cmath>

#include "character/HXFlagsHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "core/HXParticleSystemsCache.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/gadgets/HXBoulder.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "items/gadgets/HXDisastersDump.h"
#include "engine/QKActionInterval.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXNewGravityController, HXGameItemController);

namespace {
// Returns a reference to the pointer, so init and the destructor assign through the same call that
// others read.
HXNewGravityController*& currentNewGravityController() {
    static HXNewGravityController* c = nullptr;
    return c;
}
// cos 90 degrees as single precision computes it, not exactly 0.
const float kCos90 = std::cos(static_cast<float>(M_PI) / 2);

// Collected afresh from the registry at each call. The pointers are plain, so use them at once and
// don't keep them across frames.
std::vector<HXBoulder*> liveBoulders() {
    std::vector<HXBoulder*> out;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const auto& o : registry->getObjectsKindOfClass("HXBoulder")) out.push_back(static_cast<HXBoulder*>(o.get()));
    return out;
}
Point glLocation(const QKTouch* t) { return QKDirector::sharedDirector()->convertToGL(t->locationInView()); }
}  // namespace

HXNewGravityController* HXNewGravityController::liveController() { return currentNewGravityController(); }

HXNewGravityController::HXNewGravityController() = default;

HXNewGravityController::~HXNewGravityController() {
    // Cleared only if it still points here: a newer controller may have registered itself before
    // this one is destroyed.
    if (currentNewGravityController() == this) currentNewGravityController() = nullptr;
    // A field still held when the item goes ends as if its finger had lifted: otherwise the
    // doll would stay tied to the anchor and ignore the world's edges.
    if (newBody_ || currentTouch_) endField(true, true);
    stopLoopedSound(kSound);
    for (auto* s : {&beamSprite_, &mainSprite_, &lastSprite_})
        if (*s) (*s)->removeFromParentWithCleanup();
    if (system_) {
        system_->stopSystem();
        system_->removeFromParentWithCleanup();
    }
}

QKSprite* HXNewGravityController::makeFieldSprite(const char* frame, int z) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    if (!s) {
        qkLogMissingResource(frame);
        return nullptr;
    }
    // Hidden and at scale 0, so that the opening animation grows the sprite from nothing.
    s->setVisible(false);
    s->setScale(0);
    s->setBlendType(QKBlendAdditive);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(s.get(), z);
    return s.get();
}

bool HXNewGravityController::init() {
    if (!HXGameItemController::init()) return false;
    currentNewGravityController() = this;
    // The gate in touchesBegin counts from here, so a touch sooner than kTouchGate after init
    // starts no field.
    startTime_ = HXClockNow();
    mainSprite_ = makeFieldSprite("Gravity_2.png", 200);
    lastSprite_ = makeFieldSprite("Gravity_0.png", 400);
    newBody_ = nullptr;
    grumbo_ = NewGrumbo::mainCharacter();
    currentAngle_ = 0;
    if (HXParticleSystemsCache* cache = HXParticleSystemsCache::sharedCache())
        system_ = cache->createSystemWithFileZOrder(kSystem, 400);
    if (system_) {
        // One system serves every hold and is restarted by resetSystem, so it must not remove
        // itself when it runs out. It is stopped next so that it waits for the first hold.
        system_->setAutoRemoveOnFinish(false);
        system_->stopSystem();
    }
    const float W = HXWorldSize.x, H = HXWorldSize.y, cx = HXWorldCenter.x, cy = HXWorldCenter.y;
    // Spawn points in metres: the four corners, then the middles of the four edges. addNewSlop
    // indexes them with & 7, so the list has to keep eight entries; with fewer the index could run
    // past the end.
    positionArray_ = {b2Vec2(0, 0), b2Vec2(W, 0), b2Vec2(W, H), b2Vec2(0, H),
                      b2Vec2(cx, 0), b2Vec2(cx, H), b2Vec2(0, cy), b2Vec2(W, cy)};
    dumpEntry_ = HXDisastersDump::entry("field", [this] {
        nlohmann::json j;
        j["held"] = isHeld();
        j["anchor"] = newBody_ != nullptr;
        j["touch"] = {touchVec_.x, touchVec_.y};
        j["angle"] = currentAngle_;
        j["bouldersMade"] = bouldersMade_;
        nlohmann::json list = nlohmann::json::array();
        for (HXBoulder* b : liveBoulders()) {
            const b2Body* body = b->objBody();
            list.push_back({{"contactReseted", b->contactReseted()},
                            {"kicks", b->kicks()},
                            {"position", body ? nlohmann::json{body->GetPosition().x, body->GetPosition().y}
                                              : nlohmann::json()}});
        }
        j["boulders"] = list;
        NewGrumbo* g = grumbo_.get();
        j["groundCollisionDisabled"] = g ? g->isFlagRaised("DisableGroundCollision") : false;
        return j;
    });
    return true;
}

void HXNewGravityController::touchesBegin(const QKTouchSet& touches) {
    // One finger owns the field at a time, and further touches are ignored until endField clears
    // currentTouch_. endField also resets startTime_, so the same gate separates two holds.
    if (currentTouch_ || touches.empty() || HXClockNow() - startTime_ < kTouchGate) return;
    currentTouch_ = touches.front().get();
    const Point p = glLocation(currentTouch_);
    touchVec_ = b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
    // Built at the first accepted touch and then reused by later holds.
    if (!beamSprite_) {
        beamSprite_ = QKSprite::spriteWithSpriteFrameName("Gravity_5.png");
        if (beamSprite_) {
            beamSprite_->setBlendType(QKBlendAdditive);
            beamSprite_->setAnchorPoint(Point(0.5f, 0));
            // The parent ray stands at 0 degrees and its children at 72, 144, 216 and 288, which
            // makes an even five-pointed star. Each child sits at the parent's bottom centre, the
            // parent's own anchor, so all five turn about one point.
            for (int k = 1; k <= 4; ++k) {
                Ptr<QKSprite> ray = QKSprite::spriteWithSpriteFrameName("Gravity_5.png");
                ray->setAnchorPoint(Point(0.5f, 0));
                ray->setBlendType(QKBlendAdditive);
                ray->setPosition(Point(beamSprite_->contentSize().width / 2, 0));
                ray->setRotation(72.0f * k);
                beamSprite_->addChild(ray.get());
            }
            beamSprite_->setScale(0);
            beamSprite_->setVisible(false);
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(beamSprite_.get(), 300);
        } else {
            qkLogMissingResource("Gravity_5.png");
        }
    }
    playStartAnimationAtLocation(p);
    playLoopedSound(kSound);
}

namespace {
// Scales to a in ta seconds, then to b in tb seconds. Both are absolute scales, so the sequence
// can be repeated without drifting.
Ptr<QKFiniteTimeAction> scaleTwice(float a, float ta, float b, float tb) {
    return QKSequence::actions({QKScaleTo::actionWithDurationScale(ta, a).get(), QKScaleTo::actionWithDurationScale(tb, b).get()});
}
void runGravityForever(QKNode* n, QKFiniteTimeAction* a) {
    // Only interval actions can be repeated forever; anything else is dropped without a message.
    if (auto* interval = dynamic_cast<QKActionInterval*>(a)) n->runAction(QKRepeatForever::actionWithAction(interval).get());
}
}  // namespace

void HXNewGravityController::playStartAnimationAtLocation(Point p) {
    const float s = qkDirectorContentScaleFactor();
    if (mainSprite_) {
        mainSprite_->setPosition(p);
        mainSprite_->setVisible(true);
        mainSprite_->runAction(scaleTwice(1.2f * s, 0.2f, s, 0.1f).get());
        runGravityForever(mainSprite_.get(), QKRotateBy::actionWithDurationAngle(0.3f, -360).get());
    }
    if (lastSprite_) {
        lastSprite_->setPosition(p);
        lastSprite_->setVisible(true);
        lastSprite_->runAction(scaleTwice(4 * s, 0.2f, 1.75f * s, 0.1f).get());
        runGravityForever(lastSprite_.get(), QKRotateBy::actionWithDurationAngle(0.3f, 360).get());
    }
    if (beamSprite_) {
        beamSprite_->setPosition(p);
        beamSprite_->setVisible(true);
        beamSprite_->runAction(scaleTwice(1.2f * s, 0.2f, s, 0.1f).get());
        runGravityForever(beamSprite_.get(), QKRotateBy::actionWithDurationAngle(0.3f, -360).get());
    }
    // The delay equals the opening scale, 0.2 + 0.1 s, so the endless loops and the physics begin
    // when the sprites have settled at their size.
    runSelectorAfterDelay(this, callfunc_selector(HXNewGravityController::foreverAnimationForMainSprite), 0.3f);
}

void HXNewGravityController::foreverAnimationForMainSprite() {
    const float s = qkDirectorContentScaleFactor();
    if (mainSprite_) {
        // The opening left an endless rotation running; without this stop it would add to the
        // slower one started below.
        mainSprite_->stopAllActions();
        runGravityForever(mainSprite_.get(), scaleTwice(0.9f * s, 0.33f, 1.1f * s, 0.33f).get());
        runGravityForever(mainSprite_.get(), QKRotateBy::actionWithDurationAngle(0.3f, -60).get());
        if (system_) {
            system_->setPosition(mainSprite_->position());
            system_->resetSystem();
        }
    }
    if (lastSprite_) {
        lastSprite_->stopAllActions();
        runGravityForever(lastSprite_.get(), scaleTwice(4 * s, 0.2f, 1.75f * s, 0.6f).get());
        runGravityForever(lastSprite_.get(), QKRotateBy::actionWithDurationAngle(0.6f, 45).get());
        runGravityForever(lastSprite_.get(), QKSequence::actions({QKFadeIn::actionWithDuration(0.5f).get(),
                                                           QKFadeOut::actionWithDuration(1.5f).get()}).get());
    }
    if (beamSprite_) {
        beamSprite_->stopAllActions();
        runGravityForever(beamSprite_.get(), scaleTwice(0.9f * s, 0.15f, 1.1f * s, 0.15f).get());
        runGravityForever(beamSprite_.get(), QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.33f, 76).get(),
                                                           QKFadeTo::actionWithDurationOpacity(0.33f, 178).get()}).get());
        runGravityForever(beamSprite_.get(), QKRotateBy::actionWithDurationAngle(0.1f, -60).get());
    }
    startPhisycEffects();
    startShakeScreen();
}

void HXNewGravityController::startShakeScreen() {
    // The shake is horizontal only and has no end of its own; playEndAnimation stops it.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addInfiniteShakeWithAmplitudeAndDampTime(Point(std::floor(10 * qkDirectorContentScaleFactor()), 0), 0);
}

void HXNewGravityController::startPhisycEffects() {
    NewGrumbo* g = grumbo_.get();
    // A second anchor would leave the first one in the world with nothing pointing to it.
    if (newBody_ || !HXWorld) return;
    b2BodyDef bd;
    // A kinematic body is not moved by forces or joints, so the doll's weight cannot drag the
    // anchor away from the finger. It also keeps the anchor out of the loop in update, which
    // handles dynamic bodies only.
    bd.type = b2_kinematicBody;
    // touchesMoved keeps touchVec_ current during the opening too, so the anchor appears under the
    // finger even if it has moved since the touch.
    bd.position = touchVec_;
    bd.awake = true;
    bd.allowSleep = false;
    newBody_ = HXWorld->CreateBody(&bd);
    HXSetBodyData(newBody_, new GameObjectData(kGameObjectDataTypeObject, kAnchorKind));
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 100;
    fd.friction = 0.2f;
    fd.restitution = 0;
    // As a sensor the anchor pushes nothing it overlaps.
    fd.isSensor = true;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    newBody_->CreateFixture(&fd);
    if (g && g->body()) {
        b2DistanceJointDef jd;
        jd.bodyA = newBody_;
        jd.bodyB = g->body();
        jd.localAnchorA = newBody_->GetLocalCenter();
        jd.localAnchorB = g->body()->GetLocalCenter();
        jd.length = kJointLength;
        jd.collideConnected = false;
        b2SetFrequencyAndDampingRatio(jd, kJointHz, kJointDamping);
        HXWorld->CreateJoint(&jd);  // it goes with the anchor
    }
    flagsHandler()->addFlagForKey("DisableGroundCollision");
    schedule(schedule_selector(HXNewGravityController::update));
    scheduleInterval(schedule_selector(HXNewGravityController::addNewSlop), kSpawnInterval);
    for (HXBoulder* b : liveBoulders()) b->resetState();
}

// For a body 1 m left of the trunk, d is (10, 0) and the result about (10, -10): half towards the
// trunk, half across, which bends the path into an inward spiral. The speed is about 1.41 times
// the length of d.
b2Vec2 HXNewGravityController::spiralVelocity(const b2Vec2& d) {
    // d plus d turned by -90 degrees.
    return b2Vec2(d.x + (d.x * kCos90 + d.y), d.y + (-d.x + d.y * kCos90));
}

// Throws the boulder at right angles to d, with a speed of 15 to 24 taken from r. For d = (10, 0)
// and r = 27 the angle is -90 degrees and the speed 22, giving about (0, -22).
b2Vec2 HXNewGravityController::kickVelocity(const b2Vec2& d, unsigned r) {
    const float phi = std::atan2(d.y, d.x) - static_cast<float>(M_PI) / 2;
    const float speed = 15.0f + static_cast<float>(r % 10);
    return b2Vec2(speed * std::cos(phi), speed * std::sin(phi));
}

void HXNewGravityController::update(float) {
    NewGrumbo* g = grumbo_.get();
    if (!g || !g->body() || !HXWorld) return;
    // The force on the trunk turns by 18 degrees a call, so it goes round in about 20 calls and
    // shakes the doll in a circle instead of pushing it one way.
    currentAngle_ += static_cast<float>(M_PI) / 10;
    if (currentAngle_ >= 2 * static_cast<float>(M_PI)) currentAngle_ = 0;
    b2Body* trunk = g->body();
    trunk->ApplyForce(trunk->GetMass() * kWhirlForce * b2Vec2(std::cos(currentAngle_), std::sin(currentAngle_)),
                      trunk->GetWorldCenter(), true);
    if (b2Body* head = g->head()) {
        const b2Vec2 D = head->GetPosition() - trunk->GetPosition();
        // D turned by +90 degrees. With the head straight above the trunk, D = (0, 1) gives about
        // (-1, 0), a sideways push that spins the doll counterclockwise and grows with the
        // distance.
        const b2Vec2 turned(D.x * kCos90 - D.y, D.x + D.y * kCos90);
        head->ApplyForce(head->GetMass() * kHeadForce * turned, head->GetWorldCenter(), true);
    }
    for (b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        const GameObjectData* data = HXBodyData(b);
        if (!data || data->type == 0) continue;
        // Ten times the offset to the trunk, used directly as a velocity: a part 0.5 m away is
        // sent back at 5 m/s, and slower as it comes nearer.
        const b2Vec2 d = 10.0f * (trunk->GetPosition() - b->GetPosition());
        if (data->type == kGameObjectDataTypeCharacterPart) {
            if (NewGrumbo* owner = NewGrumbo::grumboForPart(b)) {
                owner->resetInactivity();
                // The trunk is left out, since the joint and the whirl force move it and a set
                // velocity would wipe out their effect. This holds for the trunks of other dolls
                // as well.
                if (b != owner->body()) b->SetLinearVelocity(d);
            }
        } else if (data->kind == HXBoulder::kKind) {
            auto* h = dynamic_cast<HXBoulder*>(data->handler);
            if (!h) continue;
            // As d is ten times the offset, a length under 20 means closer than 2 m. Such a
            // boulder is kicked once, and with its change flag lowered neither branch touches it
            // until the flag is raised again.
            if (!h->contactReseted() && d.Length() < 20 && h->avaliableChangeDirection()) {
                b->SetLinearVelocity(kickVelocity(d, Random::next32()));
                h->setAvaliableChangeDirection(false);
                h->playKickSound();
            } else if (h->avaliableChangeDirection()) {
                b->SetLinearVelocity(spiralVelocity(d));
            }
        }
    }
    HXMainCharacterSays("Disaster");
}

void HXNewGravityController::addNewSlop(float) {
    const b2Vec2 p = positionArray_[Random::next32() & 7];
    // Direction from the spawn point to the finger. The impulse below is at right angles to it, so
    // the boulder starts sideways and the spiral in update brings it in: from (0, 0) with the
    // finger at (5, 0), delta is 0 and the impulse (0, 2000).
    const float delta = std::atan2(touchVec_.y - p.y, touchVec_.x - p.x);
    const std::string name = "Boulder" + std::to_string(1 + Random::next32() % 8);
    Ptr<HXGameObject> o = HXObjectFactory::sharedFactory()->createNewObjectInPosition(name, p);
    if (!o || !o->objBody()) return;  // refused under the limits: no impulse
    ++bouldersMade_;
    o->objBody()->ApplyLinearImpulseToCenter(2000 * b2Vec2(-std::sin(delta), std::cos(delta)), true);
}

void HXNewGravityController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& t : touches) {
        if (t.get() != currentTouch_) continue;
        const Point p = glLocation(t.get());
        touchVec_ = b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
        // The anchor is placed, not pushed, and the joint then pulls the doll after it. Before the
        // opening is over there is no anchor, and only touchVec_ and the sprites follow.
        if (newBody_) newBody_->SetTransform(touchVec_, 0);
        for (QKNode* n : {static_cast<QKNode*>(mainSprite_.get()), static_cast<QKNode*>(system_.get()),
                          static_cast<QKNode*>(lastSprite_.get()), static_cast<QKNode*>(beamSprite_.get())})
            if (n) n->setPosition(p);
    }
}

void HXNewGravityController::touchesEnded(const QKTouchSet& touches) {
    // Other fingers may lift without ending the field.
    for (const auto& t : touches)
        if (t.get() == currentTouch_) {
            endField(false, false);
            return;
        }
}

// resetBouldersNow resets the boulders' contacts at once instead of 0.1 s later; going is true
// only from the destructor, where nothing may be scheduled on this object any more.
void HXNewGravityController::endField(bool resetBouldersNow, bool going) {
    currentTouch_ = nullptr;
    if (!going) {  // a controller that goes has its actions and schedules stopped with it
        // Clearing comes before playEndAnimation, because that queues the delayed resetContact,
        // which a later clearing could take away.
        stopAllActions();
        unscheduleAllSelectors();
    }
    playEndAnimation(going);
    if (resetBouldersNow) {
        // endPhisycEffects has just queued the same call; it is cancelled because the reset
        // happens right here.
        if (!going) stopSelector(this, callfunc_selector(HXNewGravityController::resetContact));
        resetContact();
    }
    startTime_ = HXClockNow();
    stopLoopedSound(kSound);
}

void HXNewGravityController::controllerWillChangedTo(const std::string*) {
    // A hold in its opening phase has a touch but no anchor yet, and it must be ended too.
    if (newBody_ || currentTouch_) endField(true, false);
    unscheduleAllSelectors();
}

void HXNewGravityController::playEndAnimation(bool going) {
    endPhisycEffects(going);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->stopInfiniteShake();
    const float s = qkDirectorContentScaleFactor();
    if (mainSprite_) {
        // The endless loops have to stop first, or they would go on scaling and turning against
        // the closing animation.
        mainSprite_->stopAllActions();
        mainSprite_->runAction(scaleTwice(1.2f * s, 0.1f, 0, 0.2f).get());
        mainSprite_->runAction(QKRotateBy::actionWithDurationAngle(0.3f, -360).get());
    }
    if (system_) system_->stopSystem();
    if (lastSprite_) {
        lastSprite_->stopAllActions();
        lastSprite_->runAction(scaleTwice(4 * s, 0.1f, 0, 0.19f).get());
        lastSprite_->runAction(QKRotateBy::actionWithDurationAngle(0.3f, 360).get());
    }
    if (beamSprite_) {
        beamSprite_->stopAllActions();
        beamSprite_->runAction(scaleTwice(1.2f * s, 0.1f, 0, 0.2f).get());
        beamSprite_->runAction(QKRotateBy::actionWithDurationAngle(0.3f, -360).get());
    }
}

void HXNewGravityController::endPhisycEffects(bool going) {
    if (newBody_) {
        // The attached data goes first, while the body is still valid. Destroying the body also
        // destroys the joint, which frees the doll.
        HXDeleteBodyData(newBody_);
        if (HXWorld) HXWorld->DestroyBody(newBody_);
        newBody_ = nullptr;
    }
    // Runs even when the hold ended before the physics began and this controller had not yet added
    // the flag.
    flagsHandler()->removeFlagForKey("DisableGroundCollision");
    if (!going) runSelectorAfterDelay(this, callfunc_selector(HXNewGravityController::resetContact), 0.1f);
}

void HXNewGravityController::resetContact() {
    for (HXBoulder* b : liveBoulders()) b->resetBodyContact(true);
}
