/*
 * Slides an electric chair in from the left, straps the doll to it, lowers a cap and runs a
 * current that shakes, burns and damages him until he is knocked out. Contact callbacks only push
 * the doll and record which legs touch the seat; update reads those flags and drives seating, cap
 * travel, current and strap breaking. The order is fixed: arrival, seating, cap down, current.
 * Several joints tie the doll to the chair, and since Box2D frees joints with their bodies, joint
 * pointers are tested for life before use. Leaving drops the bodies first and lets the sprite
 * slide out afterwards.
 */
#include "items/traps/HXElectricChair.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXElectroShockEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBindToBody.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "items/traps/HXElectricChairController.h"
#include "items/traps/HXElectricTraps.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXElectricChair, HXGameObject);

namespace {
constexpr const char* kDisableArms = "DisableArmsReturnTorque";
constexpr const char* kDisableLegs = "DisableLegsReturnTorque";
constexpr const char* kStoolSound = "electric_stool.wav";
// update picks an entry with a remainder of 6, so that number and this list have to change
// together.
constexpr const char* kChairPartNames[] = {"GrumboHead", "GrumboLLeg", "GrumboRLeg", "GrumboLArm", "GrumboRArm", "GrumboBody"};

// Sends the doll towards the right edge by the distance still left: in a world 30 wide with the
// trunk at 12, the offset is 18. It replaces his current action, and without a doll, trunk or
// action manager nothing happens.
void walkAside(NewGrumbo* g) {
    if (!g || !g->body() || !g->actionManager()) return;
    auto move = make<HXGrumboActionMove>();
    if (move->initWithGrumboOffsetStepLengthSpeed(g, HXWorldSize.x - g->body()->GetPosition().x, 2.0f, 1))
        g->actionManager()->replaceCurrentAction(move.get());
}

// Unfixing comes before the change and fixing after it, so a mood set with 1 is the one that stays
// held. A null doll or a missing face is ignored, which lets callers pass the doll unchecked.
void setMood(NewGrumbo* g, int mood, int fixed /* -1 keep, 0 unfix, 1 fix */) {
    HXGrumboFace* face = g ? g->face() : nullptr;
    if (!face) return;
    if (fixed == 0) face->setIsMoodFixed(false);
    face->forcedSetMood(mood);
    if (fixed == 1) face->setIsMoodFixed(true);
}

// hx and hy are half sizes, and the centre is relative to the body, so boxAt(3.5, 2) is 7 m wide
// and 4 m high.
b2PolygonShape boxAt(float hx, float hy, b2Vec2 centre) {
    b2PolygonShape s;
    s.SetAsBox(hx, hy, centre, 0);
    s.m_radius = 0.01f;
    return s;
}
}  // namespace

HXElectricChair::HXElectricChair() = default;

HXElectricChair::~HXElectricChair() {
    // The binder was given chairBody_, so it goes before the body is destroyed.
    rodBinder_.reset();
    // Only a shock this chair started is switched off, and at once, because no later update will
    // finish a fade.
    if (shockHeld_)
        if (NewGrumbo* g = HXElectricTraps::grumbo())
            if (g->electroShock()) g->electroShock()->switchOffWithoutDelay();
    HXElectricTraps::destroyJoint(rightArmBodyJoint_);
    HXElectricTraps::destroyJoint(leftArmBodyJoint_);
    destroyGrumboWeldJoints();
    if (capBody_) destroyBodyByProxy(&capBody_);
    if (chairBody_) destroyBodyByProxy(&chairBody_);
    objBody_ = nullptr;
}

// Both arguments are ignored: the chair comes in from the left wherever the touch was. It fails
// without a physics world or a chair body.
bool HXElectricChair::initWithDictionaryPosition(const Dictionary*, const b2Vec2&) {
    if (!HXGameObject::init()) return false;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    if (!physics) return false;
    const float p = HXPTMRatio;

    // 1: the rod that carries the cap, cut to its top fifth.
    chairSpriteForRectChange_ = QKSprite::spriteWithFile("Electric_chair1a.png");
    if (chairSpriteForRectChange_) {
        // Anchored at its top middle, the rod grows downwards as update makes its texture
        // rectangle taller.
        chairSpriteForRectChange_->setAnchorPoint(Point(0.5f, 1.0f));
        Rect r = chairSpriteForRectChange_->textureRect();
        r.size.height *= 0.2f;
        rodHeight_ = r.size.height;
        chairSpriteForRectChange_->setTextureRect(r);
        if (layer) layer->addChildZ(chairSpriteForRectChange_.get(), 0);
        addNode(chairSpriteForRectChange_.get());
    }
    // 2: the chair with its back and the cap on top.
    chairSprite1_ = QKSprite::spriteWithSpriteFrameName("Electric_chair1.png");
    if (chairSprite1_) {
        chairSprite1_->setAnchorPoint(Point(1.0f, 0));
        const float h = chairSprite1_->contentSize().height;
        // The right edge starts 50 points left of the origin. The height is the inverse of the sum
        // in update: (y + 0.15 h) / p gives back 3.6 m, the height setStatic settles on.
        chairSprite1_->setPosition(Point(-50, 3.6f * p - 0.15f * h));
        if (layer) layer->addChildZ(chairSprite1_.get(), 0);
        addNode(chairSprite1_.get());
        if (Ptr<QKSprite> back = QKSprite::spriteWithSpriteFrameName("Electric_chair2.png")) {
            back->setAnchorPoint(Point(0.1405f, 0));
            back->setPosition(Point(0, 0));
            chairSprite1_->addChild(back.get());
        }
        chairCapSprite_ = QKSprite::spriteWithSpriteFrameName("Electric_chair3.png");
        if (chairCapSprite_) {
            chairCapSprite_->setAnchorPoint(qkDirectorContentScaleFactor() == 1.0f ? Point(-0.4f, -6.0f) : Point(-0.42f, -6.5f));
            chairSprite1_->addChild(chairCapSprite_.get());
        }
    }
    // 3: the doll walks aside.
    walkAside(HXElectricTraps::grumbo());
    // 4: the chair body.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position.Set(-2, 3);
    chairBody_ = physics->createBody(def);
    if (!chairBody_) return false;
    objBody_ = chairBody_;
    // A block with its top 2 m above the body's centre, and two armrests reaching from 2 to 4.32
    // m, whose inner sides lie at -2.1 and 2.1.
    const b2PolygonShape shapes[] = {boxAt(3.5f, 2.0f, {0, 0}), boxAt(0.7f, 1.16f, {-2.8f, 3.16f}),
                                     boxAt(0.7f, 1.16f, {2.8f, 3.16f})};
    for (const b2PolygonShape& s : shapes) {
        b2FixtureDef fd;
        fd.shape = &s;
        fd.friction = 1.0f;
        fd.restitution = 0.1f;
        fd.density = 500;
        physics->createFixture(chairBody_, fd);
    }
    // The sensor fills the gap between the armrests and spans 2.0 to 2.4 m, just over the block's
    // top, so a leg resting on the seat overlaps it without being pushed.
    const b2PolygonShape seat = boxAt(2.1f, 0.2f, {0, 2.2f});
    b2FixtureDef sd;
    sd.shape = &seat;
    sd.isSensor = true;
    sd.friction = 0;
    sd.restitution = 0;
    sd.density = 10;
    seatFixture_ = physics->createFixture(chairBody_, sd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->setHandler(this);
    HXSetBodyData(chairBody_, data);
    setIsObjectTakeable(false);
    sign_ = 1;
    dateBetweenTransform_ = Clock::shared().wallTime();
    isChairGoIn_ = true;
    isGrumboSitted_ = false;
    // 5: in from the left, a rock, then it stands.
    if (chairSprite1_) {
        const Point to((HXWorldCenter.x + 3) * p, chairSprite1_->position().y);
        chairSprite1_->runAction(QKMoveTo::actionWithDurationPosition(0.4f, to).get());
        // Runs beside the 0.4 s slide. The rock starts halfway through it, turns 30 degrees and
        // back, and ends after 0.2 + 0.25 + 0.25 = 0.7 s; only then does setStatic end the arrival
        // and allow seating.
        std::vector<Ptr<QKFiniteTimeAction>> rock = {
            QKDelayTime::actionWithDuration(0.2f),
            QKEaseIn::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.25f, 30).get(), 2.5f),
            QKEaseIn::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.25f, -30).get(), 2.5f),
            QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXElectricChair::setStatic))};
        chairSprite1_->runAction(QKSequence::actionsWithArray(rock).get());
    } else {
        // With no sprite there is no action to call it, and the chair would stay in its arriving
        // state.
        setStatic();
    }

    // The lambda reads this object through this, so the entry must not outlive the chair. Straps
    // and welds are asked for life instead of compared with null, as a freed joint can leave its
    // pointer behind.
    dump_ = StateDumpEntry("traps", "electricChair", [this] {
        nlohmann::json j;
        j["arriving"] = isChairGoIn_;
        j["leaving"] = isChairGoAway_;
        j["legsOnSeat"] = {isLeftLegOnChair_, isRightLegOnChair_};
        j["seated"] = isGrumboSitting_;
        j["strapped"] = HXElectricTraps::isLiveJoint(rightArmBodyJoint_) && HXElectricTraps::isLiveJoint(leftArmBodyJoint_);
        j["cap"] = isCapMoving_ ? "moving" : (isCapDown_ ? "down" : "up");
        if (capBody_) j["capHeight"] = capBody_->GetPosition().y;
        j["welded"] = HXElectricTraps::isLiveJoint(bodyWeldJoint_) && HXElectricTraps::isLiveJoint(headWeldJoint_);
        j["lever"] = isSwitchOn_ ? "on" : "off";
        j["current"] = isElectroshockOn_;
        j["calls"] = calls_;
        j["executions"] = executions_;
        if (chairBody_) j["position"] = {chairBody_->GetPosition().x, chairBody_->GetPosition().y};
        return j;
    });
    return true;
}

// Ends the arrival. It does nothing once the chair is leaving, since by then the body is being
// given up.
void HXElectricChair::setStatic() {
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    if (!chairBody_ || !physics || isChairGoAway_) return;
    const float p = HXPTMRatio;
    if (chairSprite1_) {
        chairSprite1_->stopAllActions();
        chairSprite1_->setRotation(0);
    }
    // Until here the body followed the sprite; from here the sprite is bound to the body. Clearing
    // the flag stops update from pulling the body back after the sprite.
    isChairGoIn_ = false;
    physics->setBodyTransform(chairBody_, b2Vec2(chairBody_->GetPosition().x, 3.6f), 0);
    physics->setBodyType(chairBody_, b2_staticBody);
    if (chairSprite1_) {
        const Size s = chairSprite1_->contentSize();
        // The offset is the reverse of the one update uses while arriving, so the picture does not
        // jump when the two swap roles.
        bindToBodyRelativePositionUpdateAngle(chairSprite1_.get(), chairBody_, b2Vec2(0.5f * s.width / p, -0.15f * s.height / p),
                                              true);
    }
    if (NewGrumbo* g = HXElectricTraps::grumbo()) {
        g->setIsTakeable(true);
        if (HXStinkyGasEffect* gas = g->stinkyGasEffect()) gas->resetGasAmount();
    }
    if (chairSpriteForRectChange_)
        rodBinder_ = std::make_unique<CNodeBinder<b2Body*>>(chairSpriteForRectChange_.get(), chairBody_, true, true, 0.0f,
                                                   b2Vec2(0, 11.9f));
}

void HXElectricChair::handleBeginContact(b2Contact* contact) {
    const sContactInfo info = getContactInfo(contact);
    // The cap body has this object as its handler too; its contacts stop here.
    if (!info.own || !info.other || info.own->GetBody() != chairBody_) return;
    b2Body* other = info.other->GetBody();
    GameObjectData* data = HXBodyData(other);
    if (!data || data->type != kGameObjectDataTypeCharacterPart) return;
    NewGrumbo* g = NewGrumbo::grumboForPart(other);
    // While the chair slides in, a touch by whichever part shoves the trunk to the right, ahead of
    // the chair, but only if the trunk is dynamic.
    if (isChairGoIn_ && g && g->body() && g->body()->GetType() == b2_dynamicBody)
        g->body()->ApplyLinearImpulse(b2Vec2(50000, 0), g->body()->GetPosition(), true);
    if (info.own == seatFixture_ && g) {
        // Each leg has its own flag, and update seats the doll only when both are up.
        const int part = g->getPartTypeForBodyPart(other);
        if (part == kGrumboPartRightLeg) isRightLegOnChair_ = true;
        if (part == kGrumboPartLeftLeg) isLeftLegOnChair_ = true;
    }
}

// Lifting a leg clears its flag but does not unseat a strapped doll, because update reads the
// flags only while isGrumboSitting_ is false.
void HXElectricChair::handleEndContact(b2Contact* contact) {
    const sContactInfo info = getContactInfo(contact);
    if (!info.own || !info.other || info.own != seatFixture_) return;
    b2Body* other = info.other->GetBody();
    NewGrumbo* g = NewGrumbo::grumboForPart(other);
    if (!g) return;
    const int part = g->getPartTypeForBodyPart(other);
    if (part == kGrumboPartRightLeg) isRightLegOnChair_ = false;
    if (part == kGrumboPartLeftLeg) isLeftLegOnChair_ = false;
}

void HXElectricChair::raiseSeatFlags() {
    flagsHandler()->addFlagForKey(kDisableArms);
    flagsHandler()->addFlagForKey(kDisableLegs);
}

void HXElectricChair::dropSeatFlags() {
    flagsHandler()->removeFlagForKey(kDisableArms);
    flagsHandler()->removeFlagForKey(kDisableLegs);
}

// Ties an arm to the chair by a short undamped spring. Returns null if the arm, the physics world
// or the chair is missing.
b2Joint* HXElectricChair::strapArm(b2Body* arm, const b2Vec2& at) {
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    if (!arm || !physics || !chairBody_) return nullptr;
    // Initialize works out local anchors from where the bodies are now, so the arm has to be moved
    // to the point first. Both anchors are the same point, hence the length is set by hand
    // afterwards.
    physics->setBodyTransform(arm, at, 0);
    b2DistanceJointDef def;
    def.Initialize(chairBody_, arm, at, at);
    def.collideConnected = false;
    def.length = 0.15625f;
    b2SetFrequencyAndDampingRatio(def, 7.0f, 0.0f);
    return physics->createJoint(def);
}

void HXElectricChair::sitGrumboOnAChair() {
    NewGrumbo* g = HXElectricTraps::grumbo();
    if (!g || !chairBody_) return;
    // Set first, since update calls this only while it is false; otherwise the arms would be
    // strapped anew on each update.
    isGrumboSitting_ = true;
    raiseSeatFlags();
    setMood(g, 1, 1);
    const b2Vec2 c = chairBody_->GetPosition();
    // The points lie on the armrests: with the chair at (20, 3.6) the right arm goes to (22.8,
    // 7.6), a little under the armrest's top at 7.92.
    rightArmBodyJoint_ = strapArm(g->rightArm(), c + b2Vec2(2.8f, 4));
    leftArmBodyJoint_ = strapArm(g->leftArm(), c + b2Vec2(-2.8f, 4));
}

// Freezes the doll in his present pose: one weld holds the trunk to the chair, the other the head
// to the trunk. Joints still alive are kept, so a repeated call adds no second weld. The doll
// cannot be picked up while welded.
void HXElectricChair::createGrumboWeldJoints() {
    NewGrumbo* g = HXElectricTraps::grumbo();
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    if (!g || !physics || !g->body()) return;
    g->setIsTakeable(false);
    const b2Vec2 centre = g->body()->GetWorldCenter();
    if (!HXElectricTraps::isLiveJoint(bodyWeldJoint_) && chairBody_) {
        b2WeldJointDef w;
        w.Initialize(chairBody_, g->body(), centre - b2Vec2(0, 4));
        bodyWeldJoint_ = physics->createJoint(w);
    }
    if (!HXElectricTraps::isLiveJoint(headWeldJoint_) && g->head()) {
        b2WeldJointDef w;
        w.Initialize(g->head(), g->body(), centre + b2Vec2(0, 4));
        headWeldJoint_ = physics->createJoint(w);
    }
}

// A weld goes with the chair body; one that went already is not destroyed again.
void HXElectricChair::destroyGrumboWeldJoints() {
    HXElectricTraps::destroyJoint(bodyWeldJoint_);
    HXElectricTraps::destroyJoint(headWeldJoint_);
}

// Builds the cap body on the first use and returns early while one exists. The cap's picture is a
// child of the chair sprite until then and moves to the layer, so that it can travel apart from
// the chair.
void HXElectricChair::createCapBody() {
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    if (capBody_ || !physics || !chairBody_) return;
    if (chairCapSprite_) {
        Ptr<QKSprite> keep = chairCapSprite_;
        keep->removeFromParentAndCleanup(false);
        keep->setAnchorPoint(Point(0.5f, 0.9f));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(keep.get(), 200);
    }
    b2BodyDef def;
    // Static, so gravity leaves it hanging and only setBodyTransform moves it.
    def.type = b2_staticBody;
    def.position.Set(chairBody_->GetPosition().x, 15);
    def.linearDamping = 1000;
    def.allowSleep = false;
    capBody_ = physics->createBody(def);
    if (!capBody_) return;
    NewGrumbo* g = HXElectricTraps::grumbo();
    QKSprite* head = g ? g->getSpriteForPart(g->head()) : nullptr;
    // The side plates spread with the width scale of the head sprite: at scale 1 they sit 2 m to
    // each side, at 1.5 they sit 3 m out. With no doll or head sprite the scale is 1.
    const float s = head ? head->scaleX() : 1.0f;
    const b2PolygonShape shapes[] = {boxAt(1.7f, 0.7f, {0, 0}), boxAt(0.4f, 1.7f, {-2 * s, -1}), boxAt(0.4f, 1.7f, {2 * s, -1})};
    for (const b2PolygonShape& sh : shapes) {
        b2FixtureDef fd;
        fd.shape = &sh;
        fd.friction = 0.5f;
        fd.restitution = 0.1f;
        fd.density = 500;
        physics->createFixture(capBody_, fd);
    }
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = chairCapSprite_.get();
    data->setHandler(this);
    HXSetBodyData(capBody_, data);
    // A parked cap is a sensor and blocks nothing; moveCapBody makes it solid for the way down and
    // update turns it back at the top.
    b2BodySetSensor(capBody_, true);
}

// Starts the cap's travel in the direction away from where it rests; update does the moving.
// Refused while the user holds the doll or the current runs, so the current never runs under a
// travelling cap.
void HXElectricChair::moveCapBody() {
    NewGrumbo* g = HXElectricTraps::grumbo();
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    if (!physics || (g && g->isTakenByUser()) || isElectroshockOn_) return;
    isCapMoving_ = true;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("electric_hat.wav");
    createCapBody();
    if (!capBody_) return;
    if (isCapDown_) {
        // After landing the cap rests slightly below 13. Without this snap the first step would
        // see y < 13 and end the travel as a landing again.
        physics->setBodyTransform(capBody_, b2Vec2(capBody_->GetPosition().x, 13), 0);
        if (g) g->setIsTakeable(true);
    } else {
        // The same at the top, where the cap comes to rest slightly above 15 and would otherwise
        // count as raised at once.
        physics->setBodyTransform(capBody_, b2Vec2(capBody_->GetPosition().x, 15), 0);
        if (g) g->setIsTakeable(false);
        b2BodySetSensor(capBody_, false);
        if (chairSpriteForRectChange_ && chairSpriteForRectChange_->parent())
            chairSpriteForRectChange_->parent()->reorderChildZ(chairSpriteForRectChange_.get(), 400);
        if (chairCapSprite_ && chairCapSprite_->parent()) chairCapSprite_->parent()->reorderChildZ(chairCapSprite_.get(), 400);
        setMood(g, 0, -1);
    }
}

void HXElectricChair::meltAllGrumboParts(NewGrumbo* g) {
    if (g && g->electroShock()) g->electroShock()->meltAllGrumboParts(g);
}

void HXElectricChair::electroshokGrumbo() {
    NewGrumbo* g = HXElectricTraps::grumbo();
    // The current needs a seated, conscious doll with the cap down, and a second call while it
    // runs changes nothing.
    if (!g || g->isKnockedOut() || !isCapDown_ || isElectroshockOn_ || !isGrumboSitting_) return;
    isElectroshockOn_ = true;
    meltAllGrumboParts(g);
    playLoopedSound(kStoolSound);
    if (HXElectroShockEffect* shock = g->electroShock()) {
        shock->switchOnWithAnimation();
        // Remembers that the shock came from this chair, so that stopping or leaving ends it once
        // and leaves a shock from elsewhere alone.
        shockHeld_ = true;
    }
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->reachAchievementForKey("Electrogrumbo");
    HXElectricTraps::postMission("Grumbo_On_ElectricChair");
}

void HXElectricChair::switchOfElectroshockGrumbo() {
    // Comes before the early return, so the loop is stopped even when the current is already off.
    stopLoopedSound(kStoolSound);
    if (!isElectroshockOn_) return;
    isElectroshockOn_ = false;
    if (shockHeld_) {
        shockHeld_ = false;
        if (NewGrumbo* g = HXElectricTraps::grumbo())
            if (g->electroShock()) g->electroShock()->switchOffAnimation();
    }
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    if (!physics || !chairBody_) return;
    // The shaking leaves the chair tilted; this sets it upright at its resting height, at the x
    // where it now stands, and puts the cap back above it.
    physics->setBodyTransform(chairBody_, b2Vec2(chairBody_->GetPosition().x, 3.6f), 0);
    if (capBody_) physics->setBodyTransform(capBody_, b2Vec2(chairBody_->GetPosition().x, 13), 0);
}

void HXElectricChair::update(float) {
    ++calls_;
    if (!chairBody_) return;
    // Holds a reference to itself, so the object lives to the end of this call even if something
    // called below lets go of its last owner.
    Ptr<HXElectricChair> keep(this);
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    NewGrumbo* g = HXElectricTraps::grumbo();
    const float p = HXPTMRatio;
    // 2: arriving, the body follows the sliding sprite.
    if (isChairGoIn_ && chairSprite1_ && physics) {
        const Size s = chairSprite1_->contentSize();
        const Point at = chairSprite1_->position();
        // The sprite's anchor is its right bottom corner, so half the width is taken off to reach
        // the middle: a right edge at 640, a width of 320 and 32 points per metre put the body at
        // x = 15.
        physics->setBodyTransform(chairBody_, b2Vec2((at.x - 0.5f * s.width) / p, (at.y + 0.15f * s.height) / p), 0);
    }
    // 3: seating.
    if (!isGrumboSitting_ && isLeftLegOnChair_ && isRightLegOnChair_ && !isChairGoIn_) sitGrumboOnAChair();
    if (isGrumboSitting_ && !isGrumboSitted_) {
        isGrumboSitted_ = true;
        raiseSeatFlags();
    }
    // 4: the cap travels.
    if (isCapMoving_ && capBody_ && physics) {
        const float y = capBody_->GetPosition().y;
        // Slow near both ends and faster between 13.2 and 14.8 m, so the cap eases in and out.
        const float f = (y >= 13.2f && y <= 14.8f) ? 0.05f : 0.02f;
        const bool goingDown = !isCapDown_;
        if (chairSpriteForRectChange_) {
            Rect r = chairSpriteForRectChange_->textureRect();
            // The rod grows by the distance the cap drops: 0.05 m is 1.6 points at 32 points per
            // metre. rodHeight_ itself is not held to the texture's height, only the drawn
            // rectangle is, so the way up retraces the way down.
            rodHeight_ = std::max(0.0f, rodHeight_ + (goingDown ? f * p : -f * p));
            r.size.height = std::min(rodHeight_, chairSpriteForRectChange_->texture()
                                                     ? chairSpriteForRectChange_->texture()->contentSize().height
                                                     : rodHeight_);
            chairSpriteForRectChange_->setTextureRect(r);
        }
        physics->setBodyTransform(capBody_, b2Vec2(capBody_->GetPosition().x, goingDown ? y - f : y + f), 0);
        // y is the height before this step's move, so the cap stops one step past the limit: read
        // at 12.99, it rests at 12.97.
        if (y < 13) {
            isCapMoving_ = false;
            isCapDown_ = true;
            if (g) g->setIsTakeable(true);
            createGrumboWeldJoints();
        } else if (y > 15) {
            isCapMoving_ = false;
            isCapDown_ = false;
            // The welds hold through the whole way up and are released only here.
            destroyGrumboWeldJoints();
            b2BodySetSensor(capBody_, true);
            if (chairSpriteForRectChange_ && chairSpriteForRectChange_->parent())
                chairSpriteForRectChange_->parent()->reorderChildZ(chairSpriteForRectChange_.get(), 200);
            if (chairCapSprite_ && chairCapSprite_->parent())
                chairCapSprite_->parent()->reorderChildZ(chairCapSprite_.get(), 200);
            setMood(g, 1, -1);
        }
    }
    // 5: the current.
    if (isElectroshockOn_ && g) {
        HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
        const b2Vec2 at = g->body() ? g->body()->GetPosition() : b2Vec2(0, 0);
        if (stats) {
            // The amount shown at the doll is the one returned after the grade level was applied,
            // not the raw 0.1.
            const float credited = stats->addMoneyWithLevel(0.1f, definitionGradeLevel());
            stats->addBlitzPoints(0.1f);
            stats->powerUpManager().applyMoneyAtPosition(credited, at);
        }
        if (isCapDown_) {
            // Counted once per run: switching off clears isElectroshockOn_, and electroshokGrumbo
            // refuses a knocked-out doll.
            if (g->isKnockedOut()) {
                isSwitchOn_ = false;
                switchOfElectroshockGrumbo();
                if (HXGameLayer* layer = HXGameLayer::sharedLayer())
                    if (auto* c = dynamic_cast<HXElectricChairController*>(layer->selectedItemController()))
                        c->moveSwitchSpriteToInitialPosition();
                ++executions_;
                HXElectricTraps::postMission("Execution");
            } else {
                g->applyDamageFromElementCategory(1.0f, "");
                if (stats) stats->powerUpManager().addExperienceAtPosition(0.0004f, at);
                if (HXGrumboDamageHandler* marks = g->grumboDamageHandler())
                    marks->applyBurnDamageToGrumboPart(g->getPartForSymbolicName(kChairPartNames[Random::next32() % 6]));
            }
        }
        const double now = Clock::shared().wallTime();
        // At most about 20 shakes a second, whatever the frame rate. The current is tested again
        // because the knockout above may have stopped it and straightened the chair, which a
        // further shake would tilt.
        if (isElectroshockOn_ && now - dateBetweenTransform_ > 0.05 && physics) {
            dateBetweenTransform_ = now;
            sign_ = -sign_;
            const int n = static_cast<int>(Random::next32() % 40), m = static_cast<int>(Random::next32() % 7);
            const b2Vec2 c = chairBody_->GetPosition();
            const float angle = sign_ * (m + 1) * 0.01f;
            // Side and tilt alternate with sign_. With sign_ -1, n = 9 and m = 2 the chair moves
            // 0.1 m to the right and turns by -0.03 radians; the limits are 0.4 m and 0.07.
            physics->setBodyTransform(chairBody_, b2Vec2(c.x - sign_ * (n + 1) * 0.01f, c.y), angle);
            if (capBody_) {
                QKDevice* device = QKDevice::currentDevice();
                const b2Vec2 offset(0, device && device->isIPad() ? 9.185f : 9.385f);
                // Turning the offset with the chair keeps the cap over the head as if both were
                // one piece: at 0.05 radians, (0, 9.385) becomes about (-0.47, 9.37).
                const b2Vec2 turned = b2Mul(b2Rot(angle), offset);
                physics->setBodyTransform(capBody_, chairBody_->GetPosition() + turned, angle);
            }
        }
    }
    // 6: torn out of the straps.
    if (HXElectricTraps::isLiveJoint(rightArmBodyJoint_) && HXElectricTraps::isLiveJoint(leftArmBodyJoint_) &&
        !isCapDown_ && isGrumboSitting_) {
        // With an inverse step of 1 Box2D returns the last step's impulse, so kStrapBreakForce is
        // measured in that unit. Both arms must exceed it; pulling hard on one arm alone does not
        // free the doll.
        const float r = rightArmBodyJoint_->GetReactionForce(1.0f).Length();
        const float l = leftArmBodyJoint_->GetReactionForce(1.0f).Length();
        if (r > kStrapBreakForce && l > kStrapBreakForce) {
            HXElectricTraps::destroyJoint(rightArmBodyJoint_);
            HXElectricTraps::destroyJoint(leftArmBodyJoint_);
            isGrumboSitting_ = false;
            if (HXGameLayer* layer = HXGameLayer::sharedLayer())
                if (auto* c = dynamic_cast<HXElectricChairController*>(layer->selectedItemController()))
                    c->moveSwitchSpriteToInitialPosition();
            setMood(g, 2, 0);
            if (isGrumboSitted_) {
                isGrumboSitted_ = false;
                dropSeatFlags();
            }
            if (isElectroshockOn_) switchOfElectroshockGrumbo();
        }
    }
}

// Removal from the cache starts the exit animation, unless it is already under way.
void HXElectricChair::objectWillRemoveFromCache() {
    if (!isChairGoAway_) torqueRightAndGoAway();
}

void HXElectricChair::torqueRightAndGoAway() {
    if (isChairGoAway_) return;
    rodBinder_.reset();
    if (chairSpriteForRectChange_) removeNode(chairSpriteForRectChange_.get());
    chairSpriteForRectChange_ = nullptr;
    // Set before the rest, so that a second removal cannot restart the exit and a late setStatic
    // does nothing.
    isChairGoAway_ = true;
    // Also cancels the arrival sequence if the chair is removed while still coming in.
    if (chairSprite1_) chairSprite1_->stopAllActions();
    if (capBody_) {
        destroyBodyByProxy(&capBody_);
        if (chairCapSprite_ && chairSprite1_) {
            chairCapSprite_->removeFromParentAndCleanup(false);
            chairCapSprite_->setAnchorPoint(Point(-0.42f, -6.72f));
            chairCapSprite_->setPosition(Point(0, 0));
            chairCapSprite_->setRotation(0);
            chairSprite1_->addChild(chairCapSprite_.get());
        }
    }
    // Its straps and welds go with the chair body.
    destroyBodyByProxy(&chairBody_);
    objBody_ = nullptr;
    if (chairSprite1_) {
        // During arrival the anchor is still the corner set at creation; only a chair that has
        // settled needs it put back.
        if (!isChairGoIn_) chairSprite1_->changeAnchorPoint(Point(1.0f, 0));
        chairSprite1_->setRotation(0);
        auto tip = QKEaseIn::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.25f, 30).get(), 2.5f);
        auto back = QKEaseIn::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.25f, -30).get(), 2.5f);
        auto out = QKEaseIn::actionWithActionRate(
            QKMoveTo::actionWithDurationPosition(0.5f, Point(-300, chairSprite1_->position().y)).get(), 2.0f);
        chairSprite1_->runAction(
            QKSequence::actionOneTwo(tip.get(), QKSpawn::actionOneTwo(back.get(), out.get()).get()).get());
    }
    prepareBeforeDealloc();
    // Matches the exit: 0.25 s of tipping, then 0.5 s of sliding out, with the turn back running
    // inside the slide.
    runSelectorAfterDelay(this, callfunc_selector(HXElectricChair::removeChair), 0.75f);
}

void HXElectricChair::prepareBeforeDealloc() {
    if (capBody_) destroyBodyByProxy(&capBody_);
    if (chairCapSprite_) chairCapSprite_->removeFromParentAndCleanup(true);
    chairCapSprite_ = nullptr;
    if (isElectroshockOn_) {
        stopLoopedSound(kStoolSound);
        isElectroshockOn_ = false;
    }
    // The head weld joins two parts of the doll and so survives the chair body; without this his
    // head would stay fixed to the trunk.
    destroyGrumboWeldJoints();
    NewGrumbo* g = HXElectricTraps::grumbo();
    setMood(g, 2, 0);
    if (g) g->setIsTakeable(true);
    // Read before the flag is cleared, because the jump at the end is only for a doll who was
    // strapped in.
    const bool wasStrapped = isGrumboSitting_;
    if (isGrumboSitted_) {
        isGrumboSitted_ = false;
        dropSeatFlags();
    }
    isGrumboSitting_ = false;
    rightArmBodyJoint_ = leftArmBodyJoint_ = nullptr;  // gone with the chair body
    // Ends the shock at once, since the chair will not be there to see a fade through.
    if (g && g->electroShock() && shockHeld_) {
        shockHeld_ = false;
        g->electroShock()->switchOffWithoutDelay();
    }
    if (g && wasStrapped && isChairGoAway_ && g->actionManager()) {
        auto jump = make<HXGrumboActionJump>();
        if (jump->initWithGrumboAndDirection(g, 3, 4)) g->actionManager()->replaceCurrentAction(jump.get());
    }
}

// The last step of the exit: only now, with the animation over, does the chair ask to be removed.
void HXElectricChair::removeChair() { postSuicideNotification(); }
