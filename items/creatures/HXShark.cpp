/*
 * Builds a shark from sprites, one dynamic body with a mouth sensor, and three kinematic bodies
 * bound to the jaws and the body sprite, then runs its meal on the doll part by part. A slow touch
 * of a doll part on the mouth starts the meal; update drags that part to the swallow point and
 * welds it there, and the weld schedules the choice of the next part. isEatenGrumbo_ spans the
 * whole meal, while isEatingGrumbo_ is true only while a part is being pulled in. After the last
 * part a delayed reanimateGrumbo puts the doll together again and clears the meal's state, and the
 * destructor does the same for a meal cut short.
 */
#include "items/creatures/HXShark.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXGrumboRopes.h"
#include "damage/HXOldSnowEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionCamera.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBindBody.h"
#include "engine/QKParticleSystemQuad.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "items/framework/HXGasolineHelper.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXShark, HXGameObject);

namespace {
// An eating weld is recognised by the address of this record, not by its contents, so it needs
// static storage that outlives the joints pointing to it.
const HXJointLabelRecord kEatingLabel{HXShark::kEatingJointName, 0};

// Compares addresses as well: two records with equal names are still different, so one shark's
// sensor is not taken for another's. A null fixture matches nothing.
bool isNamed(const b2Fixture* f, const FixtureData& record) {
    return f && reinterpret_cast<const FixtureData*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) == &record;
}

// Gives a unit vector, or zero for a vector too short to divide by, so that callers then apply no
// push instead of a huge or undefined one.
b2Vec2 directionOf(const b2Vec2& v) {
    const float l = v.Length();
    return l < b2_epsilon ? b2Vec2(0, 0) : (1.0f / l) * v;
}
}  // namespace

// The shark faces left at angle 0, hence the half turn added to the angle: with a = 0 the point
// lies kMouthReach to the left of o.
b2Vec2 HXShark::mouthPoint(const b2Vec2& o, float a) {
    return o + kMouthReach * b2Vec2(std::cos(a + b2_pi), std::sin(a + b2_pi));
}

// Runs on an ellipse around o, not a circle: at a = 0 the offset is (-3.3, 0), and at a quarter
// turn it is (0, -2).
b2Vec2 HXShark::suctionPoint(const b2Vec2& o, float a) {
    return o + b2Vec2(3.3f * std::cos(a + b2_pi), 2.0f * std::sin(a + b2_pi));
}

// The extra 0.25 rad puts the point below the axis of the level shark: at a = 0 the offset is
// about (-2.06, -0.77).
b2Vec2 HXShark::swallowPoint(const b2Vec2& o, float a) {
    return o + b2Vec2(2.13f * std::cos(a + b2_pi + 0.25f), 3.1f * std::sin(a + b2_pi + 0.25f));
}

// Never slower than kPullSpeed. A trunk moving at twice kPullSpeedDivisor doubles the pull, so
// that a part still reaches the mouth when the doll is flying about.
float HXShark::pullSpeedFor(float fastestTrunkSpeed) {
    return kPullSpeed * std::max(1.0f, fastestTrunkSpeed / kPullSpeedDivisor);
}

bool HXShark::isEatingJoint(const b2Joint* joint) {
    return joint && reinterpret_cast<const HXJointLabelRecord*>(const_cast<b2Joint*>(joint)->GetUserData().pointer) == &kEatingLabel;
}

// The fixtures of the main body keep the addresses of these two records: one marks the mouth
// sensor, the other both solid shapes. The contact handlers tell them apart by that.
HXShark::HXShark() {
    mouthRecord_.type = 1;
    mouthRecord_.name = kMouthName;
    headRecord_.type = 1;
    headRecord_.name = kHeadName;
}

// The doll is restored first, whether or not a meal is on, so a shark removed halfway leaves no
// part welded to it or shrunk to nothing. The shark's own sprites and kinematic bodies go after
// that.
HXShark::~HXShark() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (g && g->actionManager()) g->actionManager()->disbanRandonAction(kBannedIdleAction);
    // Nothing scheduled or delayed holds it any more (those hold their receivers), so there is
    // nothing to unschedule: touching the schedulers here would take hold of a dying object.
    reanimateGrumbo();
    if (sharkAttackSystem_) {
        sharkAttackSystem_->stopSystem();
        sharkAttackSystem_->removeFromParentWithCleanup();
    }
    if (clawsNode_) clawsNode_->stopAllActions();
    for (QKSprite* s : {upperJawSprite_.get(), lowerJawSprite_.get(), bodySprite_.get(), tailSprite_.get()})
        if (s) s->stopAllActions();  // the bindings go before their bodies
    if (bodySprite_) bodySprite_->removeFromParentWithCleanup();
    for (b2Body** b : {&upJawBody_, &lowJawBody_, &sharkBody_}) {
        destroyBody(*b);
        *b = nullptr;
    }
}

// Starts at the main body's position, so the main body has to be created first; without one the
// new body starts at the origin. The body is returned even when its shape is missing, which leaves
// the binding to the sprite something to move. No fixture record is passed, so the contact
// handlers do not match these fixtures; during a meal they are turned into sensors instead.
b2Body* HXShark::makeKinematicBody(const char* shape, const b2Vec2& scale) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.allowSleep = false;
    def.position = objBody_ ? objBody_->GetPosition() : b2Vec2(0, 0);
    b2Body* body = HXWorld->CreateBody(&def);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, 0);
    HXSetBodyData(body, data);
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    if (!shapes || !shapes->shapeNamed(shape)) QKLog("HXShark: no shape \"%s\": that part of the shark pushes nothing", shape);
    else shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(body, shape, scale, b2Vec2(0, 0), nullptr);
    return body;
}

// Fails only when the base init fails or there is no world; a missing sprite frame, shape or
// particle file costs just that piece. The order matters: the body data and the bindings need the
// sprites, and the kinematic bodies need the main body's position.
bool HXShark::initWithPos(const b2Vec2& o) {
    if (!HXGameObject::init()) return false;
    if (!HXWorld) {
        QKLogLine("HXShark: no world, no shark");
        return false;
    }
    const float r = HXPTMRatio;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // 1. The sprites.
    bodySprite_ = QKSprite::spriteWithSpriteFrameName("Shark2.png");
    tailSprite_ = QKSprite::spriteWithSpriteFrameName("Shark1.png");
    upperJawSprite_ = QKSprite::spriteWithSpriteFrameName("Shark3.png");
    lowerJawSprite_ = QKSprite::spriteWithSpriteFrameName("Shark4.png");
    eyeSprite_ = QKSprite::spriteWithSpriteFrameName("Shark5.png");
    // Both jaws hang on this node, so the chewing wobble turns them together while opening and
    // closing turns each jaw sprite on its own.
    clawsNode_ = make<QKNode>();
    if (!bodySprite_) QKLogLine("HXShark: no sprite frame Shark2.png");
    if (tailSprite_) {
        tailSprite_->setAnchorPoint(Point(0.05f, 0.5f));
        // A starting place only: update sets the tail's position from the main body on its first
        // run.
        tailSprite_->setPosition(Point(2.4f * r, 0.6f * r));
        if (layer) layer->addChildZ(tailSprite_.get(), kSpriteZ);
        addNode(tailSprite_.get());
        // Each quarter swing lasts 0.2 s and takes a start angle and a change. The tail goes 0 to
        // 25 and back, then 0 to -25 and back, so a cycle takes 0.8 s and ends where it began, and
        // the endless repeat shows no jump.
        auto orbit = [](float from, float by) {
            return QKOrbitCamera::actionWithDurationRadiusDeltaRadiusAngleZDeltaAngleZAngleXDeltaAngleX(0.2f, 2, 0, from, by, 0, 0);
        };
        Ptr<QKSequence> out = QKSequence::actionOneTwo(orbit(0, 25).get(), orbit(25, -25).get());
        Ptr<QKSequence> back = QKSequence::actionOneTwo(orbit(0, -25).get(), orbit(-25, 25).get());
        tailSprite_->runAction(QKRepeatForever::actionWithAction(QKSequence::actionOneTwo(out.get(), back.get()).get()).get());
    }
    if (bodySprite_) {
        bodySprite_->setAnchorPoint(Point(0.4f, 0.5f));
        bodySprite_->setPosition(Point(o.x * r, o.y * r));
        if (layer) layer->addChildZ(bodySprite_.get(), kSpriteZ);
        addNode(bodySprite_.get());
        clawsNode_->setAnchorPoint(Point(1, 0.5f));
        clawsNode_->setPosition(Point(2.3f * r, 3.2f * r));
        bodySprite_->addChildZ(clawsNode_.get(), kJawsZ);
    }
    if (lowerJawSprite_) {
        lowerJawSprite_->setAnchorPoint(Point(0.9f, 0.9f));
        lowerJawSprite_->setPosition(Point(-1.5f * r, -0.2f * r));
        clawsNode_->addChildZ(lowerJawSprite_.get(), kJawsZ);
    }
    if (upperJawSprite_) {
        upperJawSprite_->setAnchorPoint(Point(1, 0.5f));
        // The jaw is anchored at its right edge so that it turns about its hinge. Adding half the
        // width puts the middle of the picture at -3.8 units, whatever its size.
        upperJawSprite_->setPosition(Point(-3.8f * r + upperJawSprite_->contentSize().width / 2, 0.1f * r));
        clawsNode_->addChildZ(upperJawSprite_.get(), kJawsZ);
        if (eyeSprite_) {
            // As a child of the upper jaw the eye tilts with it. The same rest place, (2.6, 1.9),
            // is written again in update and has to stay in step with this one.
            eyeSprite_->setPosition(Point(2.6f * r, 1.9f * r));
            upperJawSprite_->addChildZ(eyeSprite_.get(), 1);
        }
    }
    // 3. The main body: the mouth sensor and the head and body shapes.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = o;
    def.angularDamping = 0.5f;
    def.allowSleep = false;
    objBody_ = HXWorld->CreateBody(&def);
    b2PolygonShape mouth;
    // SetAsBox takes half sizes, so the mouth is 4.6 by 1.2 units, tilted by about 26 degrees,
    // ahead of and below the body's origin. As a sensor it reports touches without pushing, and
    // its zero density adds no mass.
    mouth.SetAsBox(2.3f, 0.6f, b2Vec2(-3.5f, -1.3f), -b2_pi / 7);
    b2FixtureDef fd;
    fd.shape = &mouth;
    fd.friction = 7.7f;
    fd.restitution = 0.1f;
    fd.density = 0;
    fd.isSensor = true;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    b2SetUserData(fd, &mouthRecord_);
    objBody_->CreateFixture(&fd);
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    for (const char* name : {"sharkBody", "sharkHead"}) {
        if (!shapes || !shapes->shapeNamed(name)) QKLog("HXShark: no shape \"%s\": the shark has no such fixture", name);
        else shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(objBody_, name, b2Vec2(0.6f, 0.6f),
                                                                                              b2Vec2(0, 0), &headRecord_);
    }
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = bodySprite_.get();
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    // 2. The three kinematic bodies follow the jaws and the body sprite.
    upJawBody_ = makeKinematicBody("Shark_up_jaw", b2Vec2(1, 1));
    lowJawBody_ = makeKinematicBody("Shark_low_jaw", b2Vec2(1, 1));
    sharkBody_ = makeKinematicBody("sharkBody", b2Vec2(0.65f, 0.65f));
    for (auto [sprite, body] : {std::pair{upperJawSprite_.get(), upJawBody_}, std::pair{lowerJawSprite_.get(), lowJawBody_},
                                std::pair{bodySprite_.get(), sharkBody_}})
        if (sprite && body) sprite->runAction(QKBindBody::actionWithSourceBody(body).get());
    // 4. Closed, nothing eaten, not taken by the generic drag.
    setIsObjectTakeable(false);
    jawIsOpened_ = false;
    attractVel_ = b2Vec2(0, 0);
    needResetTouches_ = false;
    // 5. The spit, stopped.
    Ptr<QKParticleSystemQuad> spit = make<QKParticleSystemQuad>();
    // sharkAttackSystem_ is set only when the file loads, so its uses test it for null.
    // applyForcesToGrumbo starts the spit during a meal.
    if (spit->initWithFile("SharkSpitSystem.plist")) {
        sharkAttackSystem_ = spit;
        if (layer) layer->addChildZ(spit.get(), kSpitZ);
        spit->stopSystem();
    } else {
        QKLogLine("HXShark: no SharkSpitSystem.plist, no spit");
    }
    // 6. The doll keeps still while the shark is about; the use is counted.
    if (NewGrumbo* g = HXCreaturesMainCharacter(); g && g->actionManager()) g->actionManager()->banRandomAction(kBannedIdleAction);
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) statistic->increaseStatisticsForKey("timesUseShark");
    return true;
}

// Gives -1 for whatever is not a doll part: a null body, one without data, or one of another type.
// The type is checked before the cast because userInfo is untyped and may point to something else
// on other bodies.
int HXShark::partIndexOf(const b2Body* body) const {
    const GameObjectData* data = body ? HXBodyData(body) : nullptr;
    const auto* info = data && data->type == kGameObjectDataTypeCharacterPart ? static_cast<const GrumboPartInfo*>(data->userInfo)
                                                                             : nullptr;
    return info ? info->partIndex : -1;
}

// The jaws turn to absolute angles in opposite directions, so a second call does not open them
// wider. The flag is set at once, before the turn has finished, so update does not start it again
// on its next run.
void HXShark::openJaws() {
    jawIsOpened_ = true;
    if (lowerJawSprite_) lowerJawSprite_->runAction(QKRotateTo::actionWithDurationAngle(kJawTime, -kJawAngle).get());
    if (upperJawSprite_) upperJawSprite_->runAction(QKRotateTo::actionWithDurationAngle(kJawTime, kJawAngle).get());
}

void HXShark::closeJaws() {
    jawIsOpened_ = false;
    if (lowerJawSprite_) lowerJawSprite_->runAction(QKRotateTo::actionWithDurationAngle(kJawTime, 0).get());
    if (upperJawSprite_) upperJawSprite_->runAction(QKRotateTo::actionWithDurationAngle(kJawTime, 0).get());
}

// The steps run in a fixed order, and step 7 leaves early while a part is on its way to the mouth,
// so the shark neither breathes nor rights itself during the pull.
void HXShark::update(float dt) {
    if (!objBody_) return;
    // Holds the shark until the end of the call, even if something called from here lets go of it.
    Ptr<HXShark> keep(this);
    NewGrumbo* g = HXCreaturesMainCharacter();
    b2Body* trunk = g ? g->body() : nullptr;
    const b2Vec2 o = objBody_->GetPosition();
    const float a = objBody_->GetAngle();
    const float r = HXPTMRatio;
    // 1. Nobody holds the doll while it is eaten.
    if (needResetTouches_ && g) g->resetGrumboTouches();
    // 2-4. The spit at the mouth, the eye on the doll, the tail behind.
    if (sharkAttackSystem_) {
        // The spit sits 2.8 units from the body's origin, at a = 0 about 2.71 to the left and 0.69
        // down, and the added 180 degrees send it out of the mouth.
        const b2Vec2 s = o + 2.8f * b2Vec2(std::cos(a + b2_pi + 0.25f), std::sin(a + b2_pi + 0.25f));
        sharkAttackSystem_->setPosition(Point(s.x * r, s.y * r));
        sharkAttackSystem_->setAngle(a * kAngleRadToDeg + 180);
    }
    if (eyeSprite_ && trunk) {
        // The eye shifts by 0.23 units from its rest place: for a doll straight above it goes from
        // (2.6, 1.9) to (2.6, 2.13). A doll at the very same point gives a shift of practically
        // nothing, not a division by zero.
        const b2Vec2 d = trunk->GetWorldCenter() - o;
        const b2Vec2 u = d.Length() < 1.1920929e-7f ? d : directionOf(d);
        eyeSprite_->setPosition(Point((2.6f + 0.23f * u.x) * r, (1.9f + 0.23f * u.y) * r));
    }
    if (tailSprite_) {
        // The tail is no child of the body sprite, so its place is worked out here: the length of
        // tailOffset_ away, 0.23 rad round from the body's axis. The minus on the rotation is
        // there because sprite angles run opposite to the body's.
        const float l = tailOffset_.Length();
        tailSprite_->setPosition(Point((o.x + l * std::cos(a + 0.23f)) * r, (o.y + l * std::sin(a + 0.23f)) * r));
        tailSprite_->setRotation(-a * kAngleRadToDeg);
    }
    // 5. A flap every 3 s.
    flapDelay_ -= dt;
    // A held shark flaps without the sound, but the flap is still counted and the push still
    // given. The delay is set anew, not added to, so one long frame gives one flap and not
    // several. The push acts at the body's origin, so it can also turn the shark when the centre
    // of mass lies elsewhere.
    if (flapDelay_ < 0) {
        if (!sharkJoint_)
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("shark_flap.wav");
        flapDelay_ = kFlapInterval;
        ++flaps_;
        if (objBody_->GetType() == b2_dynamicBody) {
            objBody_->SetAwake(true);
            objBody_->ApplyLinearImpulse(b2Vec2(0, kFlapImpulse), o, true);
        }
    }
    // 6. The jaws open for a doll near the mouth and suck its trunk in (not during a meal).
    if (trunk) {
        const b2Vec2 t = trunk->GetPosition();
        if ((t - mouthPoint(o, a)).Length() < kJawsDistance) {
            // openJaws sets the flag tested here, so the suction is a single push per opening; the
            // doll has to move away and come back to get another. During a meal neither branch
            // runs, and the jaws are moved by the bite code alone.
            if (!jawIsOpened_ && !isEatenGrumbo_) {
                openJaws();
                if (trunk->GetType() == b2_dynamicBody) {
                    trunk->SetAwake(true);
                    trunk->ApplyLinearImpulse(kSuctionImpulse * directionOf(suctionPoint(o, a) - t), trunk->GetPosition(), true);
                }
            }
        } else if (jawIsOpened_ && !isEatenGrumbo_) {
            closeJaws();
            trunk->SetLinearVelocity(b2Vec2(0, 0));
        }
    }
    // 7. Pulling the part in, then holding it.
    if (isEatingGrumbo_ && eatingBody_ && g) {
        const b2Vec2 p = swallowPoint(o, a);
        const b2Vec2 e = eatingBody_->GetPosition();
        const float limit = eatingBody_ == trunk ? kTrunkLimit : kPartLimit;
        if ((p - e).Length() > limit) {
            // attractVel_ keeps the fastest trunk velocity seen since this part was taken, so the
            // pull speeds up with the doll but does not slow down again before the part arrives.
            // The velocity is aimed afresh on every call, which lets the part follow a moving
            // shark.
            if (trunk && trunk->GetLinearVelocity().Length() > attractVel_.Length()) attractVel_ = trunk->GetLinearVelocity();
            lastPullSpeed_ = pullSpeedFor(attractVel_.Length());
            const b2Vec2 v = lastPullSpeed_ * directionOf(p - e);
            if (v.LengthSquared() > 0) eatingBody_->SetAwake(true);
            eatingBody_->SetLinearVelocity(v);
            return;
        }
        // Close enough. The weld clears isEatingGrumbo_, so this block is not entered again until
        // eatNextPart takes another part.
        weldEatenPart(g);
    }
    // 8. Breathing.
    if (!isEatingGrumbo_) {
        timeForScale_ -= dt;
        if (timeForScale_ < 0) {
            if (bodySprite_) {
                // The two scales alternate, one per interval, so a full breath takes two
                // intervals.
                if (isTimeForScale_) bodySprite_->runAction(QKScaleTo::actionWithDurationScaleXScaleY(0.2f, 0.97f, 0.92f).get());
                else bodySprite_->runAction(QKScaleTo::actionWithDurationScaleXScaleY(0.2f, 1, 1).get());
            }
            isTimeForScale_ = !isTimeForScale_;
            timeForScale_ = kBreathInterval;
        }
    }
    // 9. It rights itself unless held.
    if (!isObjectTaken() && objBody_->GetType() == b2_dynamicBody) {
        objBody_->SetAwake(true);
        // asin(sin(a)) folds the angle into -90 to 90 degrees, so whole turns do not build up
        // torque: a = 2π + 0.3 is treated as 0.3. The torque is strongest with the shark on its
        // side and fades to nothing both upright and upside down.
        objBody_->ApplyTorque(-kRightingTorque * std::asin(std::sin(a)), true);
    }
}

// Fixes the pulled part in the mouth and plans what follows. It creates a joint and moves a body,
// which Box2D forbids during a world step, so it is called from update and not from the contact
// handler.
void HXShark::weldEatenPart(NewGrumbo* g) {
    b2Body* part = eatingBody_;
    const b2Vec2 p = swallowPoint(objBody_->GetPosition(), objBody_->GetAngle());
    part->SetLinearVelocity(b2Vec2(0, 0));
    part->SetAngularVelocity(0);
    // The part is stopped and moved before the joint is set up, because Initialize records the
    // anchors and the relative angle from where the bodies are at that moment. Frequency and
    // damping of 0 make the weld rigid.
    part->SetTransform(p, part->GetAngle());
    b2WeldJointDef weld;
    weld.Initialize(objBody_, part, part->GetWorldCenter());
    b2SetFrequencyAndDampingRatio(weld, 0, 0);
    weld.userData.pointer = reinterpret_cast<uintptr_t>(&kEatingLabel);
    eatingJoint_ = HXWorld->CreateJoint(&weld);
    if (part == g->getPartForSymbolicName("GrumboHead")) {
        if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
            statistic->addMoneyWithLevelAtPosition(kHeadMoney, 0, p);
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("Bad_Choice.wav");
        g->knockOut(kHeadKnockOut);
    }
    g->applyDamageFromElementCategory(kPartDamage, kDamageCategory);
    // The pull is over but the meal is not: isEatenGrumbo_ stays true, so a new touch on the mouth
    // cannot start a second meal in the pause before the next part.
    isEatingGrumbo_ = false;
    // The count went up when the part was taken, so it is already complete at the last weld.
    // eatNextPart is scheduled even then: finding no uneaten part, it goes to its ending and stops
    // the chewing. That relies on its firing before reanimateGrumbo, which clears the eaten flags.
    if (eatenCount_ == kGrumboPartsCount) {
        runSelectorAfterDelay(this, callfunc_selector(HXShark::sip), kSipDelay);
        runSelectorAfterDelay(this, callfunc_selector(HXShark::reanimateGrumbo), kReanimateDelay);
        if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
            statistic->missionsManager().postMessageWithInfo("Eaten_By_Shark", HXMissionInfoWithValue(1).get());
    }
    meltGrumboPartWithGrumbo(part, g);
    runSelectorAfterDelay(this, callfunc_selector(HXShark::eatNextPart), kNextPartDelay);
}

// Box2D calls this during its step, while the world is locked, so it only marks the part and
// starts actions and timers; update does the pulling and welding.
void HXShark::handleBeginContact(b2Contact* contact) {
    if (!contact || !objBody_) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Box2D gives the two fixtures in no useful order, so the mouth is looked for on both sides.
    b2Fixture* other = isNamed(a, mouthRecord_) ? b : isNamed(b, mouthRecord_) ? a : nullptr;
    if (!other) return;
    b2Body* candidate = other->GetBody();
    const int index = partIndexOf(candidate);
    // Not while a meal is on: between two parts no part is being pulled in, yet the doll is
    // still being eaten, and a second meal would count past six and skip the head.
    if (index < 0 || isEatenGrumbo_) return;
    // Both the shark and the part have to be slow, so a doll flung past is not bitten. Written as
    // a negated less-than, the test also turns away a speed that is not a number.
    if (!(objBody_->GetLinearVelocity().Length() < kBiteSpeedLimit) ||
        !(candidate->GetLinearVelocity().Length() < kBiteSpeedLimit))
        return;
    NewGrumbo* g = HXCreaturesMainCharacter();
    // 1. From now on the jaws and body let the doll through.
    for (b2Body* k : {upJawBody_, lowJawBody_, sharkBody_})
        if (k) b2BodySetSensor(k, true);
    // 2. The bite.
    eatingBody_ = candidate;
    needResetTouches_ = true;
    eatenParts_[index] = true;
    isEatingGrumbo_ = isEatenGrumbo_ = true;
    ++eatenCount_;
    // 3. The doll thaws, stops bubbling, wakes from idling and despairs.
    if (g) {
        if (HXFreezeEffect* freeze = g->existingFreezeEffect(); freeze && freeze->frozenPartsCount() > 0)
            freeze->removeGlazeWithAnimationDuration(1);
        if (HXGrumboBubbleEffect* bubbles = g->bubbleEffect()) bubbles->stopEffect();
        g->resetInactivity();
        if (HXGrumboFace* face = g->face()) face->setMood(HXGrumboFace::kMoodVerySad);
        // 4. The part shrinks away.
        if (QKSprite* s = g->getSpriteForPart(candidate)) s->runAction(QKScaleTo::actionWithDurationScale(0.5f, 0).get());
    }
    // 5. Chewing starts.
    closeJaws();
    randomClawsRotate();
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXShark::applyForcesToGrumbo), kForcesInterval);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("shark_bite.wav");
    claws();
}

// While a meal is on, the main body's solid shapes must not push the doll away from the mouth.
// Box2D enables the contact again at every step, so it has to be disabled here each time. The
// shapes stay solid for everything that is not a doll part.
void HXShark::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!contact || !isEatenGrumbo_) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    auto own = [this](b2Fixture* f) { return isNamed(f, mouthRecord_) || isNamed(f, headRecord_); };
    b2Fixture* other = own(a) ? b : own(b) ? a : nullptr;
    if (other && partIndexOf(other->GetBody()) >= 0) contact->SetEnabled(false);
}

// Wobbles the jaws without end: the turn by n is undone after 0.4 s in all, and the block then
// starts the next one with a new n. The block holds the shark weakly, so the chain does not keep
// it alive, and it ends when the node's actions are stopped.
void HXShark::randomClawsRotate() {
    if (!clawsNode_) return;
    const float n = clawsWobbleFor(Random::next32());
    WeakPtr<HXShark> weak(this);
    clawsNode_->runAction(QKSequence::actions({QKRotateBy::actionWithDurationAngle(0.2f, n).get(),
                                               QKRotateBy::actionWithDurationAngle(0.2f, -n).get(),
                                               QKCallBlock::actionWithBlock([weak] {
                                                   if (Ptr<HXShark> s = weak.lock()) s->randomClawsRotate();
                                               }).get()})
                              .get());
}

void HXShark::applyForcesToGrumbo(float) {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g) return;
    for (b2Body* part : {g->body(), g->head(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()}) {
        // The division is between integers, so the angle is a whole number of radians from 0 to 6:
        // a remainder of 457 gives 4. Each part gets its own direction on each call, which makes
        // the doll jerk about.
        const float angle = static_cast<float>(Random::next32() % 628 / 100);
        if (part && part->GetType() == b2_dynamicBody)
            part->ApplyForce(kForceOnParts * b2Vec2(std::cos(angle), std::sin(angle)), part->GetPosition(), true);
    }
    // Restarts the spit when it has run out, so it lasts as long as the meal.
    if (sharkAttackSystem_ && !sharkAttackSystem_->active()) sharkAttackSystem_->resetSystem();
}

// Finishes the part just welded, then either takes the next one or ends the meal. The next part is
// picked first, because both outcomes share the hiding of the current one.
void HXShark::eatNextPart() {
    Ptr<HXShark> keep(this);
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g || !objBody_) return;
    attractVel_ = b2Vec2(0, 0);
    // 1. The nearest uneaten part near the suction point.
    const b2Vec2 q = suctionPoint(objBody_->GetPosition(), objBody_->GetAngle());
    b2Body* next = nullptr;
    float best = kNextPartReach;
    // Doll parts are found by their body data among the bodies of the world. The index is checked
    // against the array's size before the eaten flags are read. best starts at the reach, so a
    // part farther away is never chosen, and at equal distance the first one found stays.
    for (b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext()) {
        const int index = partIndexOf(b);
        if (index < 0 || index >= kGrumboPartsCount || eatenParts_[index]) continue;
        const float d = (b->GetPosition() - q).Length();
        if (d < best) {
            best = d;
            next = b;
        }
    }
    // 2. The part just eaten disappears.
    b2Body* current = eatingBody_;
    // Null when reanimateGrumbo has cleared the meal in the meantime.
    if (current) {
        if (QKSprite* s = g->getSpriteForPart(current)) s->setScale(0);
        if (HXGrumboRopes* ropes = g->grumboRopes()) {
            ropes->setRopeForBodyVisible(current, false);
            if (current == g->body()) ropes->setRopesVisible(false);
        }
        if (QKSprite* s = g->getSpriteForPart(current))
            if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->removeFireInPosition(s->position());
    }
    // 3. Nothing left near: the meal ends here.
    if (!next) {
        // Stopping the wobble midway would leave the jaws tilted, so the node is put back to the
        // rotation and place it had at creation. The doll stays silent until reanimateGrumbo lets
        // it speak again.
        isEatenGrumbo_ = isEatingGrumbo_ = false;
        NSObjectScheduling::unschedule(this, schedule_selector(HXShark::applyForcesToGrumbo));
        if (clawsNode_) {
            clawsNode_->stopAllActions();
            clawsNode_->setRotation(0);
            clawsNode_->setPosition(Point(2.3f * HXPTMRatio, 3.2f * HXPTMRatio));
        }
        if (sharkAttackSystem_) sharkAttackSystem_->stopSystem();
        g->setCanSpeak(false);
        if (HXGrumboParticleEffect* effects = g->particleEffect()) effects->stopAllSystems();
        return;
    }
    // 4. The next part is taken.
    if (current) g->destroyDistanceJointForPart(partIndexOf(current));
    meltGrumboPartWithGrumbo(next, g);
    eatingBody_ = next;
    // Once the trunk is swallowed, each later part has its own distance joint cut as it is taken,
    // so that it comes in alone. The flag lasts until reanimateGrumbo.
    if (current == g->body()) isBodySwallowed_ = true;
    if (isBodySwallowed_) g->destroyDistanceJointForPart(partIndexOf(next));
    if (QKSprite* s = g->getSpriteForPart(next)) {
        Ptr<QKScaleTo> shrink = QKScaleTo::actionWithDurationScale(0.5f, 0);
        // The tag lets destroyEatingJointForPart stop this shrinking if the doll is restored
        // before it is done.
        shrink->setTag(kShrinkTag);
        s->runAction(shrink.get());
    }
    eatenParts_[partIndexOf(next)] = true;
    isEatingGrumbo_ = true;
    ++eatenCount_;
    // One snap, open and shut again. jawIsOpened_ is left alone, because the jaws end closed.
    if (lowerJawSprite_)
        lowerJawSprite_->runAction(QKSequence::actions({QKRotateTo::actionWithDurationAngle(kJawTime, -kJawAngle).get(),
                                                        QKRotateTo::actionWithDurationAngle(kJawTime, 0).get()})
                                       .get());
    if (upperJawSprite_)
        upperJawSprite_->runAction(QKSequence::actions({QKRotateTo::actionWithDurationAngle(kJawTime, kJawAngle).get(),
                                                        QKRotateTo::actionWithDurationAngle(kJawTime, 0).get()})
                                       .get());
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("shark_bite.wav");
    if (HXGrumboSpeech* speech = g->speech()) speech->playWeaponHitForKey("");
    runSelectorAfterDelay(this, callfunc_selector(HXShark::claws), 0.6f);
}

void HXShark::sip() {
    // eatingBody_ is still the last part here, since eatNextPart changes it only when it finds
    // another one.
    if (NewGrumbo* g = HXCreaturesMainCharacter(); g && eatingBody_)
        if (QKSprite* s = g->getSpriteForPart(eatingBody_)) s->setScale(0);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("shark_chew.wav");
}

void HXShark::claws() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("shark_claws.wav");
}

void HXShark::meltGrumboPartWithGrumbo(b2Body* part, NewGrumbo* grumbo) {
    const int index = partIndexOf(part);
    if (!grumbo || index < 0) return;
    if (GrumboPartInfo* info = grumbo->partInfo(index); info && info->snow) info->snow->removeAllParticlesAnimated(false);
}

// Removes the eating welds from one part and leaves the doll's own joints in place. It walks the
// part's joint list instead of using eatingJoint_, which knows just the latest weld while earlier
// parts still hang on theirs.
void HXShark::destroyEatingJointForPart(b2Body* part) {
    if (!part || !HXWorld) return;
    NewGrumbo* g = HXCreaturesMainCharacter();
    for (b2JointEdge* e = part->GetJointList(); e;) {
        b2Joint* joint = e->joint;
        // The edge belongs to the joint and is freed with it, so the step to the next one comes
        // before the destruction.
        e = e->next;
        if (!isEatingJoint(joint)) continue;
        if (joint == eatingJoint_) eatingJoint_ = nullptr;
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(joint);
        else HXWorld->DestroyJoint(joint);
    }
    if (QKSprite* s = g ? g->getSpriteForPart(part) : nullptr) {
        // A shrink still running would take the sprite back to nothing after the scale is reset.
        s->stopActionByTag(kShrinkTag);
        s->setScale(1);
        s->setPosition(Point(-100, -100));
    }
}

// Each weld ties one doll part to the shark, and the shark is not walked here, so no joint is
// counted twice.
int HXShark::eatingJointsOnGrumbo() const {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g) return 0;
    int n = 0;
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (b2Body* part = g->getPartBodyForType(i))
            for (b2JointEdge* e = part->GetJointList(); e; e = e->next)
                if (isEatingJoint(e->joint)) ++n;
    return n;
}

// Puts the doll back together and resets the meal's state, which happens even when there is no
// doll. It runs on a delay after the last part and again from the destructor.
void HXShark::reanimateGrumbo() {
    NewGrumbo* g = HXCreaturesMainCharacter();
    ++reanimations_;
    if (g) {
        g->wakeUp();
        if (HXGrumboFace* face = g->face()) face->setMood(HXGrumboFace::kMoodNeutral);
        g->setIsTakeable(true);
        if (HXGrumboRopes* ropes = g->grumboRopes()) ropes->setRopesVisible(true);
        // The welds go before the doll's joints are made and its position is reset; otherwise its
        // parts would still be tied to the shark while being moved.
        for (b2Body* part : {g->head(), g->rightArm(), g->leftArm(), g->rightLeg(), g->leftLeg(), g->body()})
            destroyEatingJointForPart(part);
        for (auto sel : {callfunc_selector(NewGrumbo::destroyHeadJoints), callfunc_selector(NewGrumbo::destroyLARMJoint),
                         callfunc_selector(NewGrumbo::destroyRARMJoint), callfunc_selector(NewGrumbo::destroyLLEGJoint),
                         callfunc_selector(NewGrumbo::destroyRLEGJoint)})
            while (isSelectorRun(g, sel)) stopSelector(g, sel);
        g->initGrumboJoints();
        g->resetPosition();
        g->setCanSpeak(true);
    }
    needResetTouches_ = isEatenGrumbo_ = isBodySwallowed_ = isEatingGrumbo_ = false;
    eatenCount_ = 0;
    attractVel_ = b2Vec2(0, 0);
    eatenParts_.fill(false);
    eatingBody_ = nullptr;
}

// Delayed and scheduled calls hold the shark, so they are stopped here to let it go at once. A
// waiting reanimateGrumbo is not lost by that, since the destructor calls it.
void HXShark::objectWillRemoveFromCache() {
    NSObjectScheduling::stopAllActions(this);
    stopSelector(this, callfunc_selector(HXShark::eatNextPart));
    NSObjectScheduling::unscheduleAllSelectors(this);
    if (clawsNode_) clawsNode_->stopAllActions();
}
