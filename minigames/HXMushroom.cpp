/*
 * Builds a mushroom from a set of pictures and moves it by shifting the target of a mouse joint a
 * little each frame. init() sets the speeds and limits, buildWithLook() makes the sprites, the
 * body and the joint, and update() turns the mushroom at its limits, steps the target and aims the
 * eyes. Contacts pass the landing rule and go on to the delegate, which decides whether the
 * trample counts. Without a body or a joint update() does nothing.
 */
#include "minigames/HXMushroom.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXModHandler.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "engine/NSObjectScheduling.h"
#include "minigames/HXMushroomDelegate.h"
#include "platform/Clock.h"
#include "platform/Log.h"

bool HXMushroom::isLandingPart(int index, int n) {
    switch (index) {
        case kGrumboPartRightArm:
        case kGrumboPartLeftArm: return n <= 1;
        case kGrumboPartBody: return n <= 2;
        case kGrumboPartHead: return n <= 3;
        default: return false;
    }
}

bool HXMushroom::isLandingContact(b2Contact* contact, int fallCount) {
    const GameObjectData* a = HXBodyData(contact->GetFixtureA()->GetBody());
    const GameObjectData* b = HXBodyData(contact->GetFixtureB()->GetBody());
    if (!a || !b) return false;
    const GameObjectData* part = a->type == kGameObjectDataTypeCharacterPart ? a
                                 : b->type == kGameObjectDataTypeCharacterPart ? b
                                                                               : nullptr;
    // Both pointers are checked first, because the part index is read through an unchecked cast of
    // userInfo.
    if (!part || !part->handler || !part->userInfo) return false;
    return isLandingPart(static_cast<const GrumboPartInfo*>(part->userInfo)->partIndex, fallCount);
}

HXMushroom::HXMushroom() = default;
HXMushroom::~HXMushroom() = default;

bool HXMushroom::init() {
    if (!HXGameObject::init()) return false;
    // Sideways the step is 0.030 to 0.069 m an update. The vertical 0.09 is a rate, not a
    // distance: update() multiplies it by the gap to jumpHeight_.
    mushroomSpeed_ = Point((30 + Random::next32() % 40) * 0.001f, 0.09f);
    // Runs before the limits below are set, so limits chosen in an override of it would be
    // overwritten.
    initializePhysics();
    setIsObjectTakeable(false);
    price_ = 0;
    minX_ = 1;
    maxX_ = HXWorldSize.x - 1;
    minY_ = 1.3f;
    maxY_ = 2.3f;
    jumpHeight_ = 2.5f;
    return true;
}

void HXMushroom::buildWithLook(const Look& look) {
    const float ptm = HXPTMRatio;
    stipeSprite_ = QKSprite::spriteWithSpriteFrameName(look.stem);
    stipeSprite_->setPosition(Point(-100, -100));
    addNode(stipeSprite_.get());
    // A size factor of 0.95 to 1.05. The cast to int comes before the subtraction, since an
    // unsigned 0 - 5 would wrap round.
    const float s = 1 + (static_cast<int>(Random::next32() % 11) - 5) * 0.01f;
    sizeFactor_ = s;
    mushroomHeadSprite_ = QKSprite::spriteWithSpriteFrameName(look.cap);
    mushroomHeadSprite_->setScale(s);
    mushroomHeadSprite_->setPosition(Point(look.capAt.x * s * ptm, look.capAt.y * s * ptm));
    // The two moves cancel out, so the endless bobbing doesn't drift away from the cap's place.
    mushroomHeadSprite_->runAction(QKRepeatForever::actionWithAction(
                                       QKSequence::actionOneTwo(QKMoveBy::actionWithDurationPosition(0.5f, Point(0, 0.3f * s * ptm)).get(),
                                                                QKMoveBy::actionWithDurationPosition(0.5f, Point(0, -0.3f * s * ptm)).get())
                                           .get())
                                       .get());
    if (look.eyes) {
        leftEyeAt_ = Point(look.leftEye.x * ptm, look.leftEye.y * ptm);
        rightEyeAt_ = Point(look.rightEye.x * ptm, look.rightEye.y * ptm);
        leftEyeSprite_ = QKSprite::spriteWithSpriteFrameName("Game_Shrooms_Eye.png");
        rightEyeSprite_ = QKSprite::spriteWithSpriteFrameName("Game_Shrooms_Eye.png");
        leftEyeSprite_->setPosition(leftEyeAt_);
        rightEyeSprite_->setPosition(rightEyeAt_);
        stipeSprite_->addChildZ(leftEyeSprite_.get(), 3);
        stipeSprite_->addChildZ(rightEyeSprite_.get(), 3);
    }
    stipeSprite_->setAnchorPoint(Point(0.5f, 0.45f * s));
    stipeSprite_->setScale(s);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(stipeSprite_.get(), 100);
    stipeSprite_->addChildZ(mushroomHeadSprite_.get(), 2);
    if (!HXWorld || !HXGroundBody) {
        QKLogLine("HXMushroom: no world, no body");
        return;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.angle = 0;
    def.fixedRotation = true;
    def.allowSleep = false;
    def.awake = true;
    def.enabled = true;
    def.linearDamping = 5;
    def.angularDamping = 2.5f;
    def.gravityScale = 1;
    // The body starts 1.5 m outside a side edge, and the sign of the step must lead it inwards.
    // The turn in update() ignores a mushroom that is outside its limits but heading in.
    if (Random::next32() & 1) {
        def.position.Set(HXWorldSize.x + 1.5f, 1.8f);
        mushroomSpeed_.x = -mushroomSpeed_.x;
    } else {
        def.position.Set(-1.5f, 1.8f);
    }
    objBody_ = HXWorld->CreateBody(&def);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = stipeSprite_.get();
    data->setHandlerObject(this);
    HXSetBodyData(objBody_, data);
    b2PolygonShape box;
    // SetAsBox takes half sizes: the box is 3 m wide and 0.8 m high, and lies from 0.8 to 1.6 m
    // above the body's origin.
    box.SetAsBox(1.5f, 0.4f, objBody_->GetLocalCenter() + b2Vec2(0, 1.2f), 0);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 4000;
    fixture.friction = 0.8f;
    fixture.restitution = 0.25f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    objBody_->CreateFixture(&fixture);
    b2MouseJointDef joint;
    joint.bodyA = HXGroundBody;
    joint.bodyB = objBody_;
    joint.collideConnected = false;
    // The joint grips the body at the point that lies under the target when it is made, here the
    // world's origin and not the body's centre. So the target is an offset: moving it by (0.05, 0)
    // draws a body at (-1.5, 1.8) towards (-1.45, 1.8). That is why update() adds steps to the
    // target and never sets it to a place.
    joint.target.Set(0, 0);
    // Needs the mass, so it must come after CreateFixture().
    joint.maxForce = 30000 * objBody_->GetMass();
    b2SetFrequencyAndDampingRatio(joint, 30.0f, 0.7f);
    mushroomJoint_ = static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&joint));
}

float HXMushroom::entryFactor(float x, float step) {
    // Also true just after a turn at a side: turned at x below 1, a mushroom runs at three times
    // its step until x reaches 2.
    const bool entering = (step < 0 && x > HXWorldSize.x - 2) || (step > 0 && x < 2);
    return entering ? 3.0f : 1.0f;
}

void HXMushroom::update(float) {
    if (!objBody_ || !mushroomJoint_) return;
    const b2Vec2 at = objBody_->GetPosition();
    const float w = HXWorldSize.x;
    if (shouldLeaveScreen_) {
        if ((mushroomSpeed_.x > 0 && at.x > w + 4) || (mushroomSpeed_.x < 0 && at.x < -4)) {
            // Keeps the mushroom alive through the callback, in which the delegate may let go of
            // it.
            Ptr<HXMushroom> keep(this);
            if (delegate_) delegate_->mushroomRemoved(this);
            return;
        }
    } else if ((mushroomSpeed_.x > 0 && at.x > maxX_) || (mushroomSpeed_.x < 0 && at.x < minX_)) {
        // Turns only when heading outwards, so a mushroom still beyond the limit in the next frame
        // doesn't turn back again.
        mushroomSpeed_.x = -mushroomSpeed_.x;
    }
    if (at.y > maxY_ && mushroomSpeed_.y > 0) mushroomSpeed_.y = -mushroomSpeed_.y;
    else if (at.y < minY_ && mushroomSpeed_.y < 0) mushroomSpeed_.y = -mushroomSpeed_.y;
    const float f = entryFactor(at.x, mushroomSpeed_.x);
    HXModHandler* motion = HXModHandler::sharedHandler();
    const float k = motion ? motion->slowTimeFactor() : 1.0f;
    const b2Vec2 t = mushroomJoint_->GetTarget();
    // The vertical step shrinks towards the top: 0.09 * (2.5 - 1.3) = 0.108 m at the lower limit,
    // 0.09 * (2.5 - 2.3) = 0.018 m at the upper. jumpHeight_ must stay above maxY_, or the step
    // would fade to nothing or change sign before the turn.
    mushroomJoint_->SetTarget(b2Vec2(t.x + f * mushroomSpeed_.x * k, t.y + mushroomSpeed_.y * k * (jumpHeight_ - at.y)));
    aimEyes();
}

void HXMushroom::aimEyes() {
    if (!leftEyeSprite_ || !rightEyeSprite_) return;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* grumbo = registry ? registry->getMainCharacter() : nullptr;
    if (!grumbo) grumbo = NewGrumbo::mainCharacter();
    if (!grumbo || !grumbo->head()) return;
    const b2Vec2 head = grumbo->head()->GetWorldCenter();
    const Point stem = stipeSprite_->position();
    float vx = head.x * HXPTMRatio - stem.x, vy = head.y * HXPTMRatio - stem.y;
    const float len = std::hypot(vx, vy);
    // With the head exactly on the stem there is no direction; the division is skipped and the
    // eyes rest at their own places.
    if (len >= 1.1920929e-7f) {
        vx /= len;
        vy /= len;
    }
    const float d = 0.133f * HXPTMRatio;
    leftEyeSprite_->setPosition(Point(leftEyeAt_.x + vx * d, leftEyeAt_.y + vy * d));
    rightEyeSprite_->setPosition(Point(rightEyeAt_.x + vx * d, rightEyeAt_.y + vy * d));
}

void HXMushroom::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    // Box2D enables a touching contact anew in each step, so it has to be disabled in each
    // pre-solve, and before the delegate check, so that a mushroom without a delegate pushes
    // nothing either.
    contact->SetEnabled(false);
    if (!delegate_) return;
    if (isLandingContact(contact, delegate_->getGrumboFallCount())) mushroomTrampled();
}

void HXMushroom::mushroomTrampled() {
    // The removal is reported only for an accepted trample; a refused one leaves the mushroom in
    // play.
    if (delegate_ && delegate_->mushroomTrampled(this)) delegate_->mushroomRemoved(this);
}

void HXMushroom::mushroomWillRemove() { NSObjectScheduling::unscheduleAllSelectors(this); }
